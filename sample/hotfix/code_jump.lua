-- The jump handler: the client hands it jump codes (a clickable scene object, the town after a battle) and asks it
-- to drop what it keeps at every game-server login. A code that arrives while it cannot open yet is kept and opens
-- the next time the town has loaded.

local Jump = Class("HFCodeJump")

local kSystem = Native("e_type_System")
-- The screen each code opens in the sample; the other systems have no screen here.
local kScreens = {[kSystem.heroCardMain] = 20800, [kSystem.shop] = 20900, [kSystem.Chapter] = 10012}
-- The module's screens that the client's openers show.
local kOpeners = {[kSystem.heroCardMain] = "ShowUICardSelectMain", [kSystem.shop] = "ShowShop"}

local handler = nil
local pending = nil

Jump:Static("GetInstance", 0, function()
    if handler == nil then handler = Jump:New() end
    return handler
end)

Jump:Method("Jump", 3, function(self, code, params, callback)
    local screen = kScreens[code]
    if screen == nil then return end
    local screens = Native("UIManager")
    if kOpeners[code] ~= nil then
        Native("UIHelper")[kOpeners[code]]()
    else
        screens.CreateUI(screen, true)
    end
    if callback ~= nil then callback(screens.GetUI(screen)) end
end)

Jump:Method("CacheBattleJumpCode", 1, function(self, code)
    pending = {code = code}
end)

Jump:Method("CacheBattleJumpCodeData", 3, function(self, code, params, callback)
    pending = {code = code, params = params, callback = callback}
end)

Jump:Method("OpenPreJumpCodeData", 0, function(self)
    if pending == nil then return end
    local jump = pending
    pending = nil
    self:Jump(jump.code, jump.params, jump.callback)
end)

Jump:Method("CleanData", 0, function(self)
    pending = nil
end)
