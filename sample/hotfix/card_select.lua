-- The card selection (20800), which a jump to the hero cards opens through the client
-- (`UIHelper.ShowUICardSelectMain`): the player's heroes as cards, each with its portrait, name, level and stars as
-- the hero data manager holds them. The list arrives from the server after the town opens; an open screen follows it.

local Cards = Class("UICardSelectMain", "UIHandler")

local kScreen = 20800
-- The screen has this many cards; a player with more heroes is shown the first ones.
local kCards = 5
-- "等级 {0}"
local kLevelText = 120137
local kStar = "★"

local function Fill(screen)
    local utility = Native("UIUtility")
    local heroes = HFDataMgr.get_Instance():get_HeroData():Heroes()
    for index = 1, kCards do
        local tag = "card" .. index
        local hero = heroes[index]
        local row = hero ~= nil and Native("CSVHero").GetHero(hero.heroId) or nil
        if row ~= nil then
            utility.SetCom_Image(screen, tag .. "Frame", "40020,CardGrade" .. row.Grade, true)
            utility.SetCom_Image(screen, tag .. "Icon", row.LittleIcon, true)
            utility.SetCom_Text(screen, tag .. "Name", row.Name, true)
            utility.SetCom_Text(screen, tag .. "Level", Native("LanguageManager").GetText(kLevelText, {hero.level}), true)
            utility.SetCom_Text(screen, tag .. "Star", string.rep(kStar, hero.star), true)
        end
        utility.SetCom_Active(screen, tag, row ~= nil, true)
    end
    utility.SetCom_Active(screen, "empty", heroes[1] == nil, true)
end

Cards:Static("ShowUI", 0, function()
    Native("UIManager").CreateUI(kScreen, true)
end)

Cards:Method("OnShow", 0, function(self)
    self:Base("OnShow")
    Fill(self)
    HFDataMgr.get_Instance():Watch("cards", function() Fill(self) end)
end)

Cards:Method("OnClickBtn", 2, function(self, tag, node)
    if tag == "close" then
        self:Close()
        return
    end
    self:Base("OnClickBtn", tag, node)
end)

Cards:Method("OnHide", 0, function(self) self:Base("OnHide") end)

Cards:Method("OnClose", 0, function(self)
    HFDataMgr.get_Instance():Watch("cards", nil)
    self:Base("OnClose")
end)
