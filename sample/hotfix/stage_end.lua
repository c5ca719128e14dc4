-- A story stage has no result screen: once it ends, the game goes straight back to the town. So that the player
-- still learns how it went, the town greets them with a box that names the stage and says whether it was cleared.

local kBattleResult = 2401
local kStateChangeEnd = 1002
-- "完成了！", "队伍倒下了，再试一次吧。", "好"
local kClearedText = 120116
local kFellText = 120117
local kOkText = 120118

-- The story stage that just ended and its outcome, until the town shows them.
local ended = nil

local function Text(id)
    return Native("LanguageManager").GetText(id, {})
end

local events = Native("EventManager")

events.AddEventListener(kBattleResult, function(result)
    if result == nil or result.BattleType ~= Native("EStageType").MainDrama then return end
    local manager = Native("Global").GlobalStageManager()
    local data = manager ~= nil and manager:CurrentStageData() or nil
    local row = data ~= nil and Native("CSVStage").GetStage(data.StageId) or nil
    ended = {name = row ~= nil and row.StageName or "", won = result.IsWin}
end)

-- A scene change has ended; with no stage left running, it was the way back to the town.
events.AddEventListener(kStateChangeEnd, function()
    if ended == nil or Native("Global").GlobalStageManager() ~= nil then return end
    local shown = ended
    ended = nil
    Native("MessageManager").ShowMessageBox(shown.name, Text(shown.won and kClearedText or kFellText), Text(kOkText),
        nil)
end)
