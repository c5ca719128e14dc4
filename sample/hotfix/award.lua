-- The result screen (20404) that the client opens when a battle stage ends, won or lost. Its one button leaves the
-- stage for the town.

local Award = Class("UIBattleAward", "UIHandler")

Award:Static("ShowUI", 1, function(result)
    Native("UIManager").CreateUI(20404, true)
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
