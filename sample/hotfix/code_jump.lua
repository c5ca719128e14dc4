-- The jump handler: the client hands it jump codes (a clickable scene object, the town after a battle) and asks it
-- to drop what it keeps at every game-server login. A code that arrives while it cannot open yet is kept and opens
-- the next time the town has loaded.

local Jump = Class("HFCodeJump")

local kSystem = Native("e_type_System")

local function FirstChapter()
    for _, chapter in pairs(Native("CSVChapter").GetAllDic(false)) do
        if chapter.IsValid then return chapter.ChapterID end
    end
    return 0
end

-- The codes that have a screen in the sample, each opened through the client's opener, with the screen it opens;
-- the other systems have no screen here.
local kOpeners = {
    [kSystem.heroCardMain] = {screen = 20800, open = function() Native("UIHelper").ShowUICardSelectMain() end},
    [kSystem.shop] = {screen = 20900, open = function() Native("UIHelper").ShowShop() end},
    [kSystem.Chapter] = {screen = 10013, open = function() Native("UIHelper").ShowUIChapter(0, 0, 0) end},
    [kSystem.ChapterComment] = {screen = 10014,
                                open = function() Native("UIHelper").ShowUIChapterComment(FirstChapter()) end},
}

local handler = nil
local pending = nil

Jump:Static("GetInstance", 0, function()
    if handler == nil then handler = Jump:New() end
    return handler
end)

Jump:Method("Jump", 3, function(self, code, params, callback)
    local opener = kOpeners[code]
    if opener == nil then return end
    opener.open()
    -- The comment board opens with the server's reply: online the callback gets nil.
    if callback ~= nil then callback(Native("UIManager").GetUI(opener.screen)) end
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
