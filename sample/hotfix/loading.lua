-- The stage loading screens: battle (20399) and story (20400). While a stage loads, the game sends its loading
-- screen message 1 with the percentage loaded; the story screen first gets message 3, whether the game's opening
-- animation plays over it.

local kPercentMessage = 1
local kOpenAnimMessage = 3
-- "载入中 {0}%"
local kPercentText = 110048

local function ShowPercent(screen, percent)
    local text = Native("LanguageManager").GetText(kPercentText, {percent})
    Native("UIUtility").SetCom_Text(screen, "Percent", text, true)
end

local BattleLoading = Class("UIBattleLoading", "UIHandler")

BattleLoading:Method("MessageReceive", 3, function(self, sender, id, data)
    if id == kPercentMessage then
        ShowPercent(self, data)
    end
end)

BattleLoading:Method("OnHide", 0, function(self) self:Base("OnHide") end)
BattleLoading:Method("OnClose", 0, function(self) self:Base("OnClose") end)

local StoryLoading = Class("UIStoryLoading", "UIHandler")

StoryLoading:Method("MessageReceive", 3, function(self, sender, id, data)
    if id == kPercentMessage then
        ShowPercent(self, data)
    elseif id == kOpenAnimMessage then
        -- The opening animation fills the screen: the progress bar would only show through it.
        Native("UIUtility").SetCom_Active(self, "Bar", not data, true)
    end
end)

StoryLoading:Method("OnHide", 0, function(self) self:Base("OnHide") end)
StoryLoading:Method("OnClose", 0, function(self) self:Base("OnClose") end)
