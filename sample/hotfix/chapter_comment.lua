-- The comment board of a chapter (10014). Opened with a chapter id, it asks the game server for the board; the
-- client hands the reply back as the player's own comment (nil when there is none), the newest and the most liked
-- comments. A tap on a comment's like button likes it or takes the like back. Online the player rates the chapter
-- and writes a comment; the offline server keeps no comments, so it offers no writing and hears of no likes.

local Board = Class("UIChapterComment", "UIHandler")

local kScreen = 10014
-- Each list shows this many comments; a board that holds more shows its first ones.
local kRows = 3
local kMostStars = 5
-- The game server's answer to a written comment, with the comment as stored.
local kCommitReply = 2620
-- "你还没有评论这一章"; "赞 {0}"; "已赞 {0}"
local kNoCommentText = 120309
local kLikeText = 120310
local kLikedText = 120311

-- A comment's text is shown up to this many characters, in whole sentences where it has them, so that it fits its
-- two lines and never stops mid-sentence.
local kShownCharacters = 44
local kSentenceEnds = {["。"] = true, ["！"] = true, ["？"] = true, ["."] = true, ["!"] = true, ["?"] = true}
local kCut = "…"

-- The board as last received, and the chapter it belongs to.
local board = {chapter = 0, mine = nil, lists = {new = {}, hot = {}}}
-- The rating that the player's next comment gives.
local rating = kMostStars

local function IsOnline()
    return not Native("LoginManager").IsOfflineMode()
end

local function Stars(count)
    count = math.max(0, math.min(kMostStars, count or 0))
    return string.rep("★", count) .. string.rep("☆", kMostStars - count)
end

local function LikeLabel(comment)
    return Native("LanguageManager").GetText(comment.isLike and kLikedText or kLikeText, {comment.likeNum})
end

-- The text as shown: whole when it fits; else its whole sentences that fit, or its first characters, and a mark
-- that more follows.
local function ShownText(text)
    text = text or ""
    if (utf8.len(text) or 0) <= kShownCharacters then return text end
    local sentencesEnd, charactersEnd = nil, nil
    local count = 0
    for position, code in utf8.codes(text) do
        count = count + 1
        -- The mark takes the last place.
        if count >= kShownCharacters then break end
        local character = utf8.char(code)
        charactersEnd = position + #character - 1
        if kSentenceEnds[character] then sentencesEnd = charactersEnd end
    end
    return text:sub(1, sentencesEnd or charactersEnd) .. kCut
end

-- The most liked first; comments liked alike keep the server's order.
local function ByLikes(comments)
    local ordered = {}
    for index, comment in ipairs(comments or {}) do ordered[index] = {comment = comment, index = index} end
    table.sort(ordered, function(a, b)
        if a.comment.likeNum ~= b.comment.likeNum then return a.comment.likeNum > b.comment.likeNum end
        return a.index < b.index
    end)
    for index, entry in ipairs(ordered) do ordered[index] = entry.comment end
    return ordered
end

-- What strangers wrote is shown as plain text: the template turns rich text off on these fields.
local function ShowComment(screen, tag, comment)
    local utility = Native("UIUtility")
    utility.SetCom_Active(screen, tag, comment ~= nil, true)
    if comment == nil then return end
    utility.SetCom_Text(screen, tag .. "Name", comment.name, true)
    utility.SetCom_Text(screen, tag .. "Stars", Stars(comment.star), true)
    utility.SetCom_Text(screen, tag .. "Text", ShownText(comment.content), true)
    utility.SetCom_Text(screen, tag .. "Likes", LikeLabel(comment), true)
end

local function Show(screen)
    local utility = Native("UIUtility")
    local mine = board.mine
    utility.SetCom_Text(screen, "mineStars", mine ~= nil and Stars(mine.star) or "", true)
    utility.SetCom_Text(screen, "mineText",
        mine ~= nil and mine.content or Native("LanguageManager").GetText(kNoCommentText, {}), true)
    utility.SetCom_Active(screen, "write", IsOnline(), true)
    utility.SetCom_Text(screen, "rateStars", Stars(rating), true)
    for list, comments in pairs(board.lists) do
        for row = 1, kRows do
            ShowComment(screen, list .. row, comments[row])
        end
    end
end

-- A comment can be both new and popular: every shown copy of it changes.
local function ToggleLike(comment)
    local liked = not comment.isLike
    local count = liked and comment.likeNum + 1 or math.max(0, comment.likeNum - 1)
    local id = comment.uniqueId
    for _, comments in pairs(board.lists) do
        for _, shown in ipairs(comments) do
            if shown.uniqueId == id then
                shown.isLike = liked
                shown.likeNum = count
            end
        end
    end
    if not IsOnline() then return end
    local sender = Native("CClientSendMessage")
    if liked then sender.SendLikeChapterComment(id) else sender.SendUnLikeChapterComment(id) end
end

Board:Static("ShowUI", 1, function(chapterId)
    board.chapter = chapterId
    Native("CClientSendMessage").SendGetChapterComment(chapterId)
end)

Board:Static("ShowUI", 3, function(mine, newest, hottest)
    board.mine = mine
    board.lists = {new = newest or {}, hot = ByLikes(hottest)}
    local screens = Native("UIManager")
    screens.CreateUI(kScreen, true)
    local screen = screens.GetUI(kScreen)
    if screen ~= nil then Show(screen) end
end)

Board:Method("OnInit", 0, function(self)
    self:Base("OnInit")
    self:AddEventListener(kCommitReply, function(comment)
        if comment == nil then return end
        board.mine = comment
        Native("UIUtility").SetInputText(self:GetBindObject("input"), "")
        Show(self)
    end)
end)

Board:Method("OnClickBtn", 2, function(self, tag, node)
    local list, row = tag:match("^(%a+)(%d)Like$")
    local comments = list ~= nil and board.lists[list] or nil
    if comments ~= nil and comments[tonumber(row)] ~= nil then
        ToggleLike(comments[tonumber(row)])
        Show(self)
        return
    end
    if tag == "rate" then
        rating = rating % kMostStars + 1
        Show(self)
        return
    end
    if tag == "send" then
        local text = Native("UIUtility").GetInputText(self:GetBindObject("input")):match("^%s*(.-)%s*$")
        if text ~= "" then Native("CClientSendMessage").SendWriteNewChapterComment(board.chapter, text, rating) end
        return
    end
    if tag == "close" then
        self:Close()
        return
    end
    self:Base("OnClickBtn", tag, node)
end)

Board:Method("OnHide", 0, function(self) self:Base("OnHide") end)
Board:Method("OnClose", 0, function(self) self:Base("OnClose") end)
