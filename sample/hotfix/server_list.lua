-- The server list (20003), which the login opens over its screen: the game servers of the login server's reply,
-- each with its state. A tap on one enters it. The choice is kept, so that a lost connection returns to the same
-- server and the next start remembers it.

local ServerList = Class("UISelectServer", "UIHandler")

-- The list has this many rows; a login server that offers more is shown its first ones.
local kRows = 4
-- What the list says of a server in each state: free, under maintenance, busy.
local kStatusTexts = {[1] = 100004, [2] = 100005, [3] = 100002}
local kMaintenance = 2
-- "该服务器维护中，请稍后再来"
local kInMaintenanceText = 120109

-- The servers on the rows, by row.
local offered = {}

local function Text(id)
    return Native("LanguageManager").GetText(id, {})
end

local function Enter(area)
    if area.openStatus == kMaintenance then
        Native("MessageManager").ShowMultiShotMessage(Text(kInMaintenanceText))
        return
    end
    local server = Native("ServerInfo").CreateLastServerInfo(area.serverId, area.name, area.areaIp, area.areaPort,
        area.openStatus, area.tag, area.extraInfo, "")
    Native("UserInfo").SetLastSelectServerInfo(server)
    Native("DataManager").SaveLoginServerData()
    Native("LoginManager").LoginGameServer(area.areaIp, area.areaPort, area.serverId)
end

-- The screen's data is the login server's reply.
ServerList:Method("SetUIData", 1, function(self, data)
    local reply = data[1]
    local utility = Native("UIUtility")
    offered = {}
    for row = 1, kRows do
        local tag = "server" .. row
        if row <= reply:Size("areas") then
            local area = reply:At("areas", row)
            offered[row] = area
            local status = kStatusTexts[area.openStatus]
            utility.SetCom_Text(self, tag .. "Name", area.name, true)
            utility.SetCom_Text(self, tag .. "Status", status ~= nil and Text(status) or "", true)
        end
        utility.SetCom_Active(self, tag, offered[row] ~= nil, true)
    end
end)

ServerList:Method("OnClickBtn", 2, function(self, tag, node)
    local row = tonumber(tag:match("^server(%d)$") or "")
    if row ~= nil and offered[row] ~= nil then
        Enter(offered[row])
        return
    end
    -- Back at the login, the player may log in with another account.
    if tag == "back" then
        self:Close()
        return
    end
    self:Base("OnClickBtn", tag, node)
end)

ServerList:Method("OnHide", 0, function(self) self:Base("OnHide") end)
ServerList:Method("OnClose", 0, function(self) self:Base("OnClose") end)
