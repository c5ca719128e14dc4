#include "ui/ui_helper.h"

#include "assets/hotfix/hotfix_mgr.h"
#include "core/debug.h"

#include <array>

namespace {

std::array<Engine::ValueList, 4>& Lists()
{
    static std::array<Engine::ValueList, 4> lists{Engine::ValueList{}, Engine::ValueList(1), Engine::ValueList(2),
                                                  Engine::ValueList(3)};
    return lists;
}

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
        Engine::ValueList& list = Lists()[count];
        std::size_t i = 0;
        ((list[i++] = Engine::Value(std::forward<Args>(args))), ...);
        CallShowUI(className, list);
    }
}

} // namespace

const Engine::ValueList& UIHelper::SharedParams(std::size_t count)
{
    return Lists().at(count);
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

void UIHelper::ShowUIChapterComment(std::int32_t chapterId)
{
    Open("UIChapterComment", chapterId);
}

void UIHelper::ShowUIChapter(std::int32_t jumpStageId, std::int32_t jumpChapterId, std::int32_t selectedStageId)
{
    Open("UIChapter", jumpStageId, jumpChapterId, selectedStageId);
}
