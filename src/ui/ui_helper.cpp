/*
 * Opens screens written in script by calling the static ShowUI of a class given by name. Each
 * opener passes its arguments to Open, which packs them into the shared list of that size and
 * hands it to CallShowUI. A failure there is logged and does not reach the caller.
 */
#include "ui/ui_helper.h"

#include "assets/hotfix/hotfix_mgr.h"
#include "core/debug.h"

#include <stdexcept>

namespace {

// Made once and shared by every opener of that size; the script takes the values out during its call.
Engine::ValueList param1(1);
Engine::ValueList param2(2);
Engine::ValueList param3(3);
// Three entries like `param3`; no opener passes it.
Engine::ValueList param4(3);

// Supports sizes 1 to 3; any other size throws, including 0, which Open handles before coming
// here.
Engine::ValueList& ListOfSize(std::size_t count)
{
    switch (count) {
    case 1:
        return param1;
    case 2:
        return param2;
    case 3:
        return param3;
    default:
        throw std::out_of_range("UIHelper has no shared list of that size");
    }
}

// Catches what derives from std::exception, so a failing script costs the caller only the screen
// it wanted.
void CallShowUI(std::string_view className, const Engine::ValueList& args)
{
    HotfixMgr& host = HotfixMgr::Instance();
    if (!host.IsLoaded()) {
        Debug::LogError("UIHelper: no hot-fix module to open " + std::string(className));
        return;
    }
    try {
        host.CallStatciMethod(className, "ShowUI", static_cast<int>(args.size()), &args);
    } catch (const std::exception& error) {
        Debug::LogError("UIHelper: " + std::string(className) + ".ShowUI failed: " + error.what());
    }
}

template <typename... Args>
void Open(std::string_view className, Args&&... args)
{
    constexpr std::size_t count = sizeof...(Args);
    if constexpr (count == 0) {
        // The openers without arguments pass a fresh empty list.
        const Engine::ValueList none;
        CallShowUI(className, none);
    } else {
        // The values stay in the list after the call, until the next opener of the same size
        // overwrites them.
        Engine::ValueList& list = ListOfSize(count);
        std::size_t i = 0;
        ((list[i++] = Engine::Value(std::forward<Args>(args))), ...);
        CallShowUI(className, list);
    }
}

} // namespace

const Engine::ValueList& UIHelper::SharedParams(std::size_t count)
{
    return ListOfSize(count);
}

void UIHelper::ShowShop()
{
    Open("UIShopMainPanel");
}

void UIHelper::ShowUICardSelectMain()
{
    Open("UICardSelectMain");
}

void UIHelper::ShowUIBattleAward(const Engine::Value& battleResult)
{
    Open("UIBattleAward", battleResult);
}

void UIHelper::ShowUIDramaAward(const Engine::Value& award, std::int32_t type)
{
    Open("UIDramaAward", award, type);
}

void UIHelper::ShowUIChapterComment(const Engine::Value& playerComment, const Engine::Value& newComments,
                                    const Engine::Value& hotComments)
{
    Open("UIChapterComment", playerComment, newComments, hotComments);
}

// Opens the same script class as the overload above, but with one argument instead of three, so
// its ShowUI has to accept both counts.
void UIHelper::ShowUIChapterComment(std::int32_t chapterId)
{
    Open("UIChapterComment", chapterId);
}

void UIHelper::ShowUIChapter(std::int32_t jumpStageId, std::int32_t jumpChapterId, std::int32_t selectedStageId)
{
    Open("UIChapter", jumpStageId, jumpChapterId, selectedStageId);
}
