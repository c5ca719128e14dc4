-- The chapter screen (10013): one chapter of the Chapter table at a time, with its stages in order of play. The
-- client opens it with the stage to jump to, the chapter to show and the stage to mark, each 0 when it names none.
-- A marked stage is entered as from the town's stage list, and the chapter's comment board is a tap away.

local Chapter = Class("UIChapter", "UIHandler")

local kScreen = 10013
-- The screen has this many stage rows; a chapter with more shows its first ones.
local kRows = 6
-- "第{0}章，共{1}章"
local kPositionText = 120301

-- The chapters in table order, and which of them shows and which of its stages is marked.
local chapters = {}
local shownIndex = 1
local markedStage = 0

local function LoadChapters()
    chapters = {}
    for _, row in pairs(Native("CSVChapter").GetAllDic(false)) do
        if row.IsValid then chapters[#chapters + 1] = row end
    end
end

local function Holds(chapter, stageId)
    for _, id in ipairs(chapter.StageList) do
        if id == stageId then return true end
    end
    return false
end

-- The chapter the opener names, else the one holding the stage it names, else the first.
local function ChooseChapter(chapterId, stageId)
    for index, chapter in ipairs(chapters) do
        if chapter.ChapterID == chapterId then return index end
    end
    for index, chapter in ipairs(chapters) do
        if Holds(chapter, stageId) then return index end
    end
    return 1
end

local function Show(screen)
    local utility = Native("UIUtility")
    local chapter = chapters[shownIndex]
    if chapter == nil then return end
    utility.SetCom_Text(screen, "name", chapter.ChapterName, true)
    utility.SetCom_Text(screen, "position",
        Native("LanguageManager").GetText(kPositionText, {shownIndex, #chapters}), true)
    utility.SetCom_Active(screen, "previous", shownIndex > 1, true)
    utility.SetCom_Active(screen, "next", shownIndex < #chapters, true)
    if not Holds(chapter, markedStage) then markedStage = chapter.StageList[1] or 0 end
    local info = ""
    for row = 1, kRows do
        local tag = "stage" .. row
        local id = chapter.StageList[row]
        local stage = id ~= nil and Native("CSVStage").GetStage(id) or nil
        if stage ~= nil then
            utility.SetCom_Text(screen, tag .. "Name", stage.StageName, true)
            utility.SetCom_Active(screen, tag .. "Mark", stage.StageId == markedStage, true)
            if stage.StageId == markedStage then info = stage.StageInfo end
        end
        utility.SetCom_Active(screen, tag, stage ~= nil, true)
    end
    utility.SetCom_Text(screen, "info", info, true)
end

Chapter:Static("ShowUI", 3, function(jumpStage, jumpChapter, selectedStage)
    LoadChapters()
    markedStage = selectedStage ~= 0 and selectedStage or jumpStage
    shownIndex = ChooseChapter(jumpChapter, markedStage)
    local screens = Native("UIManager")
    screens.CreateUI(kScreen, true)
    local screen = screens.GetUI(kScreen)
    if screen ~= nil then Show(screen) end
end)

Chapter:Method("OnClickBtn", 2, function(self, tag, node)
    local row = tonumber(tag:match("^stage(%d)$") or "")
    local chapter = chapters[shownIndex]
    if row ~= nil and chapter ~= nil and chapter.StageList[row] ~= nil then
        markedStage = chapter.StageList[row]
        Show(self)
        return
    end
    if tag == "previous" or tag == "next" then
        shownIndex = math.max(1, math.min(#chapters, shownIndex + (tag == "next" and 1 or -1)))
        Show(self)
        return
    end
    if tag == "enter" then
        if markedStage > 0 then Native("CClientSendMessage").SendEnterBattleRoom(markedStage) end
        return
    end
    if tag == "comments" then
        if chapter ~= nil then Native("UIHelper").ShowUIChapterComment(chapter.ChapterID) end
        return
    end
    if tag == "close" then
        self:Close()
        return
    end
    self:Base("OnClickBtn", tag, node)
end)

Chapter:Method("OnHide", 0, function(self) self:Base("OnHide") end)
Chapter:Method("OnClose", 0, function(self) self:Base("OnClose") end)
