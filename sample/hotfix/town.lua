-- The town screen (20014), where the player lands after logging in.

local Town = Class("UIMain", "UIHandler")

-- The stage list (10012) is the town's way into a stage; the level-up test screen (10030) and the test scene are
-- the developers' ways into the test tools.
Town:Method("OnClickBtn", 2, function(self, tag, node)
    if tag == "stageList" then
        Native("UIManager").CreateUI(10012, true)
        return
    end
    if tag == "test" then
        Native("UIManager").CreateUI(10030, true)
        return
    end
    if tag == "testScene" then
        Native("TestMain").OpenTestScene()
        return
    end
    self:Base("OnClickBtn", tag, node)
end)

Town:Method("OnHide", 0, function(self) self:Base("OnHide") end)
Town:Method("OnClose", 0, function(self) self:Base("OnClose") end)
