-- The player's items and heroes, which the client asks the module about (a guide's conditions) and the module's
-- screens show. The heroes come from the game server's hero list, asked for when the town opens after a login, and
-- from its hero pushes. A currency is one of the player's attributes; any other item comes from the item list and
-- its pushes, which only a real game server sends: the offline server keeps no items.

local kHeroList = 20401
local kHeroUpdate = 20402
local kHeroDelete = 20403
local kItemList = 20501
local kItemUpdate = 20502

-- Keys of a hero's attributes.
local kLevelAttr = 22
local kStarAttr = 23

-- The item kinds that are the player's attributes, and the profile's reading of each.
local kCurrencies = {[102] = "Diamond", [103] = "Gold", [104] = "Energy", [105] = "Exp"}

local kHeroes = Native("MessageParser").Of("Proto.S2CGetHero")
local kHeroUpdates = Native("MessageParser").Of("Proto.S2CUpdateHero")
local kHeroDeletes = Native("MessageParser").Of("Proto.S2CDeleteHero")
local kItems = Native("MessageParser").Of("Proto.S2CItemList")
local kItemUpdates = Native("MessageParser").Of("Proto.S2CItemUpdate")

local ItemData = Class("ItemDataMgr")

ItemData:Method("Ctor", 0, function(self)
    self.held = {}
    self.kinds = nil
end)

ItemData:Method("Clear", 0, function(self) self.held = {} end)

-- The item table's kind of each item, read once.
local function KindOf(self, itemId)
    if self.kinds == nil then
        self.kinds = {}
        for _, row in pairs(Native("CSVItem").GetAllDic(false) or {}) do
            self.kinds[row.ItemId] = row.ItemType
        end
    end
    return self.kinds[itemId]
end

ItemData:Method("GetItemCount", 1, function(self, itemId)
    local reading = kCurrencies[KindOf(self, itemId)]
    if reading ~= nil then
        local player = Native("UserPlayer").MyUserPlayer()
        return player ~= nil and player[reading](player) or 0
    end
    return self.held[itemId] or 0
end)

-- The items of a list or a push; a count of 0 means the player has none left.
ItemData:Method("Take", 1, function(self, items)
    for _, item in ipairs(items) do
        self.held[item.itemId] = item.num > 0 and item.num or nil
    end
end)

local HeroData = Class("HeroDataMgr")

HeroData:Method("Clear", 0, function(self)
    self.byId = {}
    self.order = {}
end)

HeroData:Method("Ctor", 0, function(self) self:Clear() end)

-- A hero of the server's records: its row, level and stars.
local function ReadHero(record)
    local hero = {uniqueId = record.heroUniqueId, heroId = record.heroId, level = 0, star = 0}
    for _, attr in ipairs(record.CommonAttrs) do
        if attr.key == kLevelAttr then hero.level = attr.value end
        if attr.key == kStarAttr then hero.star = attr.value end
    end
    return hero
end

HeroData:Method("Take", 1, function(self, records)
    for _, record in ipairs(records) do
        local hero = ReadHero(record)
        if self.byId[hero.uniqueId] == nil then self.order[#self.order + 1] = hero.uniqueId end
        self.byId[hero.uniqueId] = hero
    end
end)

HeroData:Method("Drop", 1, function(self, uniqueIds)
    for _, uniqueId in ipairs(uniqueIds) do
        self.byId[uniqueId] = nil
    end
    local kept = {}
    for _, uniqueId in ipairs(self.order) do
        if self.byId[uniqueId] ~= nil then kept[#kept + 1] = uniqueId end
    end
    self.order = kept
end)

-- The player's heroes in the order the server listed them.
HeroData:Method("Heroes", 0, function(self)
    local heroes = {}
    for _, uniqueId in ipairs(self.order) do heroes[#heroes + 1] = self.byId[uniqueId] end
    return heroes
end)

-- A hero the player does not have is at level 0 with no stars.
HeroData:Method("GetHeroLevel", 1, function(self, uniqueId)
    local hero = self.byId[uniqueId]
    return hero ~= nil and hero.level or 0
end)

HeroData:Method("GetHeroStar", 1, function(self, uniqueId)
    local hero = self.byId[uniqueId]
    return hero ~= nil and hero.star or 0
end)

-- Global, so that the module's screens reach the same managers as the client.
HFDataMgr = Class("HFDataMgr")

local instance = nil

HFDataMgr:Static("get_Instance", 0, function()
    if instance == nil then instance = HFDataMgr:New() end
    return instance
end)

HFDataMgr:Method("Ctor", 0, function(self)
    self.items = ItemData:New()
    self.heroes = HeroData:New()
    self.loadedFor = nil
    self.listening = false
    self.watchers = {}
end)

HFDataMgr:Method("get_ItemData", 0, function(self) return self.items end)
HFDataMgr:Method("get_HeroData", 0, function(self) return self.heroes end)

-- A screen that shows the data watches it while it is open, under a name of its own: its function runs after each
-- change. Nil ends the watch.
HFDataMgr:Method("Watch", 2, function(self, name, onChange)
    local kept = {}
    for _, watcher in ipairs(self.watchers) do
        if watcher.name ~= name then kept[#kept + 1] = watcher end
    end
    if onChange ~= nil then kept[#kept + 1] = {name = name, onChange = onChange} end
    self.watchers = kept
end)

local function Changed(self)
    for _, watcher in ipairs(self.watchers) do watcher.onChange() end
end

-- A handler of a reply or push: its body read by `parser`, handed to `take`. A reply without a body changes nothing.
local function Receiver(self, parser, take)
    return function(message)
        local body = message:DeSerializeProtocol(parser)
        if body == nil then return end
        take(body)
        Changed(self)
    end
end

local function Listen(self)
    local dispatcher = Native("Service").LogicHandleMessage()
    if self.listening or dispatcher == nil then return end
    self.listening = true
    dispatcher:RegisterHandlerMessage(kHeroUpdate, Receiver(self, kHeroUpdates, function(body)
        self.heroes:Take(body.Heros)
    end))
    dispatcher:RegisterHandlerMessage(kHeroDelete, Receiver(self, kHeroDeletes, function(body)
        self.heroes:Drop(body.HeroUniqueIds)
    end))
    dispatcher:RegisterHandlerMessage(kItemUpdate, Receiver(self, kItemUpdates, function(body)
        self.items:Take(body.Items)
    end))
end

-- The town calls this each time it opens: the first time after a login, the lists of that player are asked for.
HFDataMgr:Method("Refresh", 0, function(self)
    local player = Native("UserPlayer").MyUserPlayer()
    if player == nil or self.loadedFor == player:PlayerID() then return end
    -- The client keeps the managers it was given, so they stay and only forget the last player.
    self.loadedFor = player:PlayerID()
    self.items:Clear()
    self.heroes:Clear()
    Listen(self)
    local service = Native("Service")
    service.SendNetMessage(kHeroList, Message("Proto.C2SGetHero"), Receiver(self, kHeroes, function(body)
        self.heroes:Take(body.Heros)
    end), false)
    if not Native("UserPlayer").IsOfflineMode() then
        service.SendNetMessage(kItemList, Message("Proto.C2SItemList"), Receiver(self, kItems, function(body)
            self.items:Take(body.Items)
        end), false)
    end
end)
