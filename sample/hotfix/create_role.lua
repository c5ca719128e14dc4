-- The role creation (20005), which the client opens when the chosen game server has no role for the account yet.
-- The player types a name or rolls one from the server's dice; the server registers the role under it and
-- completes the login, and the town opens.

local CreateRole = Class("UICreateRole", "UIHandler")

-- A name, trimmed, has this many characters.
local kShortest = 2
local kLongest = 12
-- Why a name is refused: "请输入名字，或随机一个", "名字至少要2个字", "名字最多12个字".
local kNoName = 120106
local kTooShort = 120107
local kTooLong = 120108

local kRandomName = Native("MessageParser").Of("Proto.S2CRandomPlayerName")

-- The name as it is registered, or nil and the text that says why it is refused.
local function CheckName(typed)
    local name = typed:match("^%s*(.-)%s*$")
    local length = utf8.len(name) or 0
    if length == 0 then return nil, kNoName end
    if length < kShortest then return nil, kTooShort end
    if length > kLongest then return nil, kTooLong end
    return name
end

local function SayWhy(screen, text)
    Native("UIUtility").SetCom_Text(screen, "reason", text, true)
end

CreateRole:Method("OnClickBtn", 2, function(self, tag, node)
    local utility = Native("UIUtility")
    if tag == "dice" then
        Native("LoginManager").RandomPlayerName(function(message)
            utility.SetInputText(self:GetBindObject("name"), message:DeSerializeProtocol(kRandomName).name)
            SayWhy(self, "")
        end)
        return
    end
    if tag == "create" then
        local name, why = CheckName(utility.GetInputText(self:GetBindObject("name")))
        if name == nil then
            SayWhy(self, Native("LanguageManager").GetText(why, {}))
            return
        end
        SayWhy(self, "")
        Native("LoginManager").RegisterPlayer(name)
        return
    end
    self:Base("OnClickBtn", tag, node)
end)

CreateRole:Method("OnHide", 0, function(self) self:Base("OnHide") end)
CreateRole:Method("OnClose", 0, function(self) self:Base("OnClose") end)
