-- The result screen (20404) that the client opens when a battle stage ends, won or lost: its title says which. Its
-- one button leaves the stage for the town.

local Award = Class("UIBattleAward", "UIHandler")

local kVictoryText = 120110
local kDefeatText = 120111

-- The result that the screen opened for: the client hands it to ShowUI, before the screen exists.
local shownResult = nil

Award:Static("ShowUI", 1, function(result)
    shownResult = result
    Native("UIManager").CreateUI(20404, true)
end)

Award:Method("OnShow", 0, function(self)
    self:Base("OnShow")
    if shownResult == nil then return end
    local title = Native("LanguageManager").GetText(shownResult.IsWin and kVictoryText or kDefeatText, {})
    Native("UIUtility").SetCom_Text(self, "title", title, true)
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
