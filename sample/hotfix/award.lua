-- The result screen (20404) that the client opens when a battle stage ends, won or lost: its title says which, and
-- below it the stage, the turns fought and each of the stage's objectives, starred when met. Its one button leaves
-- the stage for the town.

local Award = Class("UIBattleAward", "UIHandler")

local kVictoryText = 120110
local kDefeatText = 120111
-- "回合数 {0}"
local kTurnsText = 120112
-- The objective kinds of the StageTarget table, told with the texts of the Text table so that they follow the
-- language; a kind without a text of its own is told by its table row.
local kObjectiveTexts = {[1] = 120113, [2] = 120114, [3] = 120115}
-- The screen has this many objective rows.
local kObjectiveRows = 3
local kMet = "★ "
local kNotMet = "☆ "

-- The result that the screen opened for: the client hands it to ShowUI, before the screen exists.
local shownResult = nil

Award:Static("ShowUI", 1, function(result)
    shownResult = result
    Native("UIManager").CreateUI(20404, true)
end)

local function ObjectiveText(target)
    local values = target.mValues
    local textId = kObjectiveTexts[values[1]]
    if textId == nil then return Native("BattleTargetData").GetDes(target) end
    local arguments = {}
    for i = 2, #values do arguments[#arguments + 1] = values[i] end
    return Native("LanguageManager").GetText(textId, arguments)
end

local function ShowStage(screen)
    local utility = Native("UIUtility")
    local manager = Native("Global").GlobalStageManager()
    local data = manager ~= nil and manager:CurrentStageData() or nil
    local row = data ~= nil and Native("CSVStage").GetStage(data.StageId) or nil
    utility.SetCom_Text(screen, "stage", row ~= nil and row.StageName or "", true)
    local turns = manager ~= nil and manager.TurnCount or 0
    utility.SetCom_Text(screen, "turns", Native("LanguageManager").GetText(kTurnsText, {turns}), true)
    local targets = {}
    if row ~= nil and row.BattleTarget ~= "" then
        targets = Native("BattleTargetSystem").CreateBattleTargetDataList(row.BattleTarget)
    end
    for index = 1, kObjectiveRows do
        local tag = "objective" .. index
        local target = targets[index]
        utility.SetCom_Active(screen, tag, target ~= nil, true)
        if target ~= nil then
            local met = Native("BattleTargetData").IsComplete(target)
            utility.SetCom_Text(screen, tag, (met and kMet or kNotMet) .. ObjectiveText(target), true)
        end
    end
end

Award:Method("OnShow", 0, function(self)
    self:Base("OnShow")
    if shownResult == nil then return end
    local title = Native("LanguageManager").GetText(shownResult.IsWin and kVictoryText or kDefeatText, {})
    Native("UIUtility").SetCom_Text(self, "title", title, true)
    ShowStage(self)
end)

Award:Method("OnClickBtn", 2, function(self, tag, node)
    if tag == "back" then
        Native("UIManager").CloseUI(20404)
        Native("CClientSendMessage").SendSceneRefresh()
        return
    end
    self:Base("OnClickBtn", tag, node)
end)

Award:Method("OnHide", 0, function(self) self:Base("OnHide") end)
Award:Method("OnClose", 0, function(self) self:Base("OnClose") end)
