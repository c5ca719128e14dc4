-- The shop (20900), which a jump to the shop opens through the client (`UIHelper.ShowShop`). It lists the player's
-- goods, each with the count the item data manager holds, and says whether the player's shop is open. The client has
-- no shop messages, so nothing can be bought here, and the screen says so.

local Shop = Class("UIShopMainPanel", "UIHandler")

local kScreen = 20900
-- The screen has this many rows; the item table's first ones are shown.
local kRows = 5
-- "商店已开放", "商店尚未开放", "拥有 {0}"
local kOpenText = 120133
local kClosedText = 120134
local kCountText = 120136

local function Text(id, args)
    return Native("LanguageManager").GetText(id, args or {})
end

local function Fill(screen)
    local utility = Native("UIUtility")
    local player = Native("UserPlayer").MyUserPlayer()
    local open = player ~= nil and player:ShopIsOpen()
    utility.SetCom_Text(screen, "state", Text(open and kOpenText or kClosedText), true)
    local items = HFDataMgr.get_Instance():get_ItemData()
    local rows = Native("CSVItem").GetAllDic(false) or {}
    for row = 1, kRows do
        local tag = "item" .. row
        local item = rows[row]
        if item ~= nil then
            utility.SetCom_Image(screen, tag .. "Icon", item.IconId, true)
            utility.SetCom_Text(screen, tag .. "Name", item.ItemName, true)
            utility.SetCom_Text(screen, tag .. "Count", Text(kCountText, {items:GetItemCount(item.ItemId)}), true)
        end
        utility.SetCom_Active(screen, tag, item ~= nil, true)
    end
end

Shop:Static("ShowUI", 0, function()
    Native("UIManager").CreateUI(kScreen, true)
end)

Shop:Method("OnShow", 0, function(self)
    self:Base("OnShow")
    Fill(self)
    HFDataMgr.get_Instance():Watch("shop", function() Fill(self) end)
end)

Shop:Method("OnClickBtn", 2, function(self, tag, node)
    if tag == "close" then
        self:Close()
        return
    end
    self:Base("OnClickBtn", tag, node)
end)

Shop:Method("OnHide", 0, function(self) self:Base("OnHide") end)

Shop:Method("OnClose", 0, function(self)
    HFDataMgr.get_Instance():Watch("shop", nil)
    self:Base("OnClose")
end)
