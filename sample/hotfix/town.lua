-- The town screen (20014), where the player lands after logging in.

local Town = Class("UIMain", "UIHandler")

-- The stage list (10012) is the town's way into a stage.
Town:Method("OnClickBtn", 2, function(self, tag, node)
    if tag == "stageList" then
        Native("UIManager").CreateUI(10012, true)
        return
    end
    self:Base("OnClickBtn", tag, node)
end)

Town:Method("OnHide", 0, function(self) self:Base("OnHide") end)
Town:Method("OnClose", 0, function(self) self:Base("OnClose") end)
