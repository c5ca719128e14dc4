-- The stage loading screens: battle (20399) and story (20400). While a stage loads, the game sends its loading
-- screen message 1 with the percentage loaded; the story screen first gets message 3, whether the game's opening
-- animation plays over it. Once a story stage told by a cut-scene has loaded, the comment screen opens over it; a
-- stage that is only walked has nothing to comment on.

local kPercentMessage = 1
local kOpenAnimMessage = 3
-- "载入中 {0}%"
local kPercentText = 110048
-- Raised once a stage has loaded, just before its cut-scene plays.
local kStageLoaded = 2412
-- Other players' comments on the cut-scene, scrolling over it.
local kCommentScreen = 22176

-- Only story stages load behind the story screen, and only they have cut-scenes that players comment on.
local storyStage = false

-- The percentage as text over the bar, and as the filled part of the bar, which grows from its left end.
local function ShowPercent(screen, percent)
    local text = Native("LanguageManager").GetText(kPercentText, {percent})
    Native("UIUtility").SetCom_Text(screen, "Percent", text, true)
    local fill = screen:GetBindObject("Fill")
    if fill ~= nil then
        fill:SetLocalScale({math.max(0, math.min(percent, 100)) / 100, 1, 1})
    end
end

local BattleLoading = Class("UIBattleLoading", "UIHandler")

BattleLoading:Method("MessageReceive", 3, function(self, sender, id, data)
    if id == kPercentMessage then
        storyStage = false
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
        storyStage = true
        -- The opening animation fills the screen: the progress bar would only show through it.
        Native("UIUtility").SetCom_Active(self, "Bar", not data, true)
    end
end)

StoryLoading:Method("OnHide", 0, function(self) self:Base("OnHide") end)
StoryLoading:Method("OnClose", 0, function(self) self:Base("OnClose") end)

-- Whether the running stage opens with a cut-scene.
local function TellsCutScene()
    local stage = Native("Global").GlobalStageManager()
    if stage == nil then return false end
    local data = stage:CurrentStageData()
    return data ~= nil and data.TimeLineAssetID > 0
end

-- The comments of a story stage's cut-scene came with its loading; their screen opens before the cut-scene plays and
-- closes with the stage's other screens when the player leaves.
Native("EventManager").AddEventListener(kStageLoaded, function()
    if not storyStage then return end
    storyStage = false
    if TellsCutScene() then
        Native("UIManager").CreateUI(kCommentScreen, true)
    end
end)
