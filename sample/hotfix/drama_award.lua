-- The story award (20405), which the client opens when a story stage ends with a hero among its awards: the hero's
-- portrait and name. Its one button leaves the stage for the town.

local DramaAward = Class("UIDramaAward", "UIHandler")

local kScreen = 20405

-- The award that the screen opened for, taken out of the client's arguments before the screen exists.
local shownHero = nil

local function ShowHero(screen)
    if shownHero == nil then return end
    local utility = Native("UIUtility")
    utility.SetCom_Image(screen, "portrait", shownHero.LittleIcon, true)
    utility.SetCom_Text(screen, "name", shownHero.Name, true)
end

-- The client names the award and the kind of opening (always 1 for a story stage's end).
DramaAward:Static("ShowUI", 2, function(award, kind)
    shownHero = award ~= nil and Native("CSVHero").GetHero(award.id) or nil
    local screens = Native("UIManager")
    screens.CreateUI(kScreen, true)
    local screen = screens.GetUI(kScreen)
    if screen ~= nil then ShowHero(screen) end
end)

DramaAward:Method("OnClickBtn", 2, function(self, tag, node)
    if tag == "back" then
        Native("UIManager").CloseUI(kScreen)
        Native("CClientSendMessage").SendSceneRefresh()
        return
    end
    self:Base("OnClickBtn", tag, node)
end)

DramaAward:Method("OnHide", 0, function(self) self:Base("OnHide") end)
DramaAward:Method("OnClose", 0, function(self) self:Base("OnClose") end)
