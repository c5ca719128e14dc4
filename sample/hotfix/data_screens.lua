-- The screens that show the player's data, which the client opens through its openers: the shop (20900,
-- `UIHelper.ShowShop`) and the hero cards (20800, `UIHelper.ShowUICardSelectMain`). Each follows the data managers
-- while it is open, so a list that arrives after it opened shows at once.

local function Text(id, args)
    return Native("LanguageManager").GetText(id, args or {})
end

-- A screen class whose static ShowUI opens `screen`, filled by `fill` when shown and after each change of the data.
local function DataScreen(className, screen, fill)
    local Screen = Class(className, "UIHandler")
    Screen:Static("ShowUI", 0, function()
        Native("UIManager").CreateUI(screen, true)
    end)
    Screen:Method("OnShow", 0, function(self)
        self:Base("OnShow")
        fill(self)
        HFDataMgr.get_Instance():Watch(className, function() fill(self) end)
    end)
    Screen:Method("OnClickBtn", 2, function(self, tag, node)
        if tag == "close" then
            self:Close()
            return
        end
        self:Base("OnClickBtn", tag, node)
    end)
    Screen:Method("OnHide", 0, function(self) self:Base("OnHide") end)
    Screen:Method("OnClose", 0, function(self)
        HFDataMgr.get_Instance():Watch(className, nil)
        self:Base("OnClose")
    end)
end

-- The shop lists the player's goods, each with the count the item data manager holds, and says whether the
-- player's shop is open. Nothing is on sale in it, and its template says so under the goods.
-- It has this many rows; the item table's first ones are shown.
local kGoodsRows = 5
-- "商店已开放", "商店尚未开放", "拥有 {0}"
local kOpenText = 120133
local kClosedText = 120134
local kCountText = 120136

DataScreen("UIShopMainPanel", 20900, function(screen)
    local utility = Native("UIUtility")
    local player = Native("UserPlayer").MyUserPlayer()
    local open = player ~= nil and player:ShopIsOpen()
    utility.SetCom_Text(screen, "state", Text(open and kOpenText or kClosedText), true)
    local items = HFDataMgr.get_Instance():get_ItemData()
    local rows = {}
    for _, item in pairs(Native("CSVItem").GetAllDic(false) or {}) do rows[#rows + 1] = item end
    for row = 1, kGoodsRows do
        local tag = "item" .. row
        local item = rows[row]
        if item ~= nil then
            utility.SetCom_Image(screen, tag .. "Icon", item.IconId, true)
            utility.SetCom_Text(screen, tag .. "Name", item.ItemName, true)
            utility.SetCom_Text(screen, tag .. "Count", Text(kCountText, {items:GetItemCount(item.ItemId)}), true)
        end
        utility.SetCom_Active(screen, tag, item ~= nil, true)
    end
end)

-- The hero cards show the player's heroes, each with its portrait, name, level and stars as the hero data manager
-- holds them. There are this many cards; a player with more heroes is shown the first ones.
local kCards = 5
-- "等级 {0}"
local kLevelText = 120137
local kStar = "★"

DataScreen("UICardSelectMain", 20800, function(screen)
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
            utility.SetCom_Text(screen, tag .. "Level", Text(kLevelText, {hero.level}), true)
            utility.SetCom_Text(screen, tag .. "Star", string.rep(kStar, hero.star), true)
        end
        utility.SetCom_Active(screen, tag, row ~= nil, true)
    end
    utility.SetCom_Active(screen, "empty", heroes[1] == nil, true)
end)
