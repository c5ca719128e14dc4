-- The login screen (20002): the logo over the arena, the version, and one button that enters the game. Offline the
-- button plays against the client's own server; online it logs the account typed into the two fields in to the
-- login server and enters the first game server of its reply.

local Login = Class("UILogin", "UIHandler")

local kLoginGateSuccess = 2005
local kLoginGateFailed = 2006

local function IsOnline()
    return not Native("LoginManager").IsOfflineMode()
end

-- The login server's reply lists the game servers; the sample has one, and enters it. The choice is kept, so that a
-- lost connection returns to the same server.
local function EnterFirstServer(reply)
    if reply:Size("areas") < 1 then return end
    local area = reply:At("areas", 1)
    local server = Native("ServerInfo").CreateLastServerInfo(area.serverId, area.name, area.areaIp, area.areaPort,
        area.openStatus, area.tag, area.extraInfo, "")
    Native("UserInfo").SetLastSelectServerInfo(server)
    Native("DataManager").SaveLoginServerData()
    Native("LoginManager").LoginGameServer(area.areaIp, area.areaPort, area.serverId)
end

Login:Method("OnInit", 0, function(self)
    self:Base("OnInit")
    self:AddEventListener(kLoginGateSuccess, EnterFirstServer)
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
        if account == "" or password == "" then return end
        Native("LoginManager").SendLogin_LoginServer(account, password)
        return
    end
    self:Base("OnClickBtn", tag, node)
end)

Login:Method("OnHide", 0, function(self) self:Base("OnHide") end)
Login:Method("OnClose", 0, function(self) self:Base("OnClose") end)
