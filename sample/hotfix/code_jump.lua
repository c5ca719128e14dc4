-- The jump handler: the client hands it jump codes (a clickable scene object, the town after a battle) and asks it
-- to drop what it keeps at every game-server login. A code that arrives while it cannot open yet is kept and opens
-- the next time the town has loaded.

local Jump = Class("HFCodeJump")

local kSystem = Native("e_type_System")
-- The screen each code opens in the sample; the other systems have no screen here.
local kScreens = {}

local function FirstChapter()
    for _, chapter in ipairs(Native("CSVChapter").GetAllDic(false)) do
        if chapter.IsValid then return chapter.ChapterID end
    end
    return 0
end

-- The codes whose screens open through the client's openers, with the screen each opens.
local kOpeners = {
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
    local screens = Native("UIManager")
    local opener = kOpeners[code]
    if opener ~= nil then
        opener.open()
        -- The comment board opens with the server's reply: online the callback gets nil.
        if callback ~= nil then callback(screens.GetUI(opener.screen)) end
        return
    end
    local screen = kScreens[code]
    if screen == nil then return end
    screens.CreateUI(screen, true)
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
