-- The login screen (20002): the logo over the arena, the version, and one button that enters the game. Offline the
-- button plays against the client's own server; online it logs the account typed into the two fields in to the
-- login server and offers the game servers of its reply on the server list.

local Login = Class("UILogin", "UIHandler")

local kLoginGateSuccess = 2005
local kLoginGateFailed = 2006
local kServerList = 20003
-- "请输入账号和密码": a login without both says so instead of doing nothing.
local kNoAccount = 301031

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

Login:Method("OnShow", 0, function(self)
    self:Base("OnShow")
    local utility = Native("UIUtility")
    utility.SetObjActive(self:GetBindObject("account"), IsOnline())
    utility.SetObjActive(self:GetBindObject("password"), IsOnline())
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
        if account == "" or password == "" then
            Native("MessageManager").ShowMessage(kNoAccount)
            return
        end
        Native("LoginManager").SendLogin_LoginServer(account, password)
        return
    end
    self:Base("OnClickBtn", tag, node)
end)

Login:Method("OnHide", 0, function(self) self:Base("OnHide") end)
Login:Method("OnClose", 0, function(self) self:Base("OnClose") end)
