-- The login screen (20002): the logo over the arena, the version, and one button that enters the game. Offline the
-- button plays against the client's own server; online it logs the account typed into the two fields in to the
-- login server and offers the game servers of its reply on the server list.

local Login = Class("UILogin", "UIHandler")

local kLoginGateSuccess = 2005
local kLoginGateFailed = 2006
local kServerList = 20003
-- A login with a field left empty names what is missing: "请输入账号和密码", "请输入账号", "请输入密码".
local kNoAccountText = 110056
local kNoAccountNameText = 110057
local kNoPasswordText = 110058

-- What was last typed into the two fields. A failed connection takes the game back to the login, which opens the
-- screen anew: the player finds the fields as he left them and only presses Start again.
local typed = {account = "", password = ""}

local function IsOnline()
    return not Native("LoginManager").IsOfflineMode()
end

-- The login server's reply lists the game servers; the player picks one on the list.
local function OfferServers(reply)
    local screens = Native("UIManager")
    screens.CreateUI(kServerList, true)
    local list = screens.GetUI(kServerList)
    if list ~= nil then list:SetUIData({reply}) end
end

Login:Method("OnInit", 0, function(self)
    self:Base("OnInit")
    self:AddEventListener(kLoginGateSuccess, OfferServers)
    -- A refused login names the message that tells the player why.
    self:AddEventListener(kLoginGateFailed, function(messageId)
        Native("MessageManager").ShowMessage(messageId)
    end)
end)

local function MissingText(account, password)
    if account == "" and password == "" then return kNoAccountText end
    if account == "" then return kNoAccountNameText end
    if password == "" then return kNoPasswordText end
    return nil
end

Login:Method("OnShow", 0, function(self)
    self:Base("OnShow")
    local utility = Native("UIUtility")
    local account = self:GetBindObject("account")
    local password = self:GetBindObject("password")
    utility.SetObjActive(account, IsOnline())
    utility.SetObjActive(password, IsOnline())
    if IsOnline() then
        utility.SetInputText(account, typed.account)
        utility.SetInputText(password, typed.password)
    end
end)

Login:Method("OnClickBtn", 2, function(self, tag, node)
    if tag == "start" then
        if not IsOnline() then
            Native("LoginManager").LoginLocalGameServer()
            return
        end
        local utility = Native("UIUtility")
        local account = utility.GetInputText(self:GetBindObject("account"))
        local password = utility.GetInputText(self:GetBindObject("password"))
        typed.account = account
        typed.password = password
        local missing = MissingText(account, password)
        if missing ~= nil then
            Native("MessageManager").ShowMultiShotMessage(Native("LanguageManager").GetText(missing, {}))
            return
        end
        Native("LoginManager").SendLogin_LoginServer(account, password)
        return
    end
    self:Base("OnClickBtn", tag, node)
end)

Login:Method("OnHide", 0, function(self) self:Base("OnHide") end)
Login:Method("OnClose", 0, function(self) self:Base("OnClose") end)
