/*
 * Keeps the list of loaded guide trees and decides which of them is ticked. Init clears the old
 * state, reads the id list, loads a tree for each unfinished guide and creates the screen. While
 * mCurrentRunNode is empty, Update ticks all trees; StartGuid makes one of them current, and from
 * then on only that tree is ticked. EndCurrentRunningGuide records it, drops it from the list and
 * gives the tick back to the rest. The screen is held by a weak pointer, so each use has to lock
 * it and cope with its absence.
 */
#include "ui/guide/guide_manager.h"

#include "battle/stage_manager.h"
#include "behaviour_tree/xml/create_node_tool.h"
#include "core/debug.h"
#include "core/global/global.h"
#include "core/settings/setting_manager.h"
#include "data/player/user_player.h"
#include "engine/base/json.h"
#include "screens/guide/guide_nodes.h"
#include "ui/guide/ui_guide.h"
#include "ui/ui_bind_object_agent.h"
#include "ui/ui_manager.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

/// A guide screen that can be used again. One closed this frame still has its root until the frame's end, but it is
/// gone all the same.
bool IsOpen(const std::shared_ptr<UIGuide>& screen)
{
    return screen != nullptr && !screen->IsClose() && screen->GetUIObject().IsAlive();
}

const char* const kSettingPath = "Data/Guide/setting.txt";

// A missing or malformed file gives nothing; a readable object without the key gives an empty list.
std::optional<GuideManager::GuideSetting> ReadSetting()
{
    const std::optional<std::string> bytes = SettingManager::Instance().GetDataByte(kSettingPath);
    if (!bytes) {
        // A game without guides ships no setting file.
        Debug::LogWarning(fmt::format("无法加载文件：[{0}]", kSettingPath));
        return std::nullopt;
    }
    std::string error;
    const std::optional<Engine::Value> json = Engine::ParseJson(*bytes, &error);
    if (!json || json->Map() == nullptr) {
        Debug::LogError("Guide setting {} is not a JSON object {}", kSettingPath, error);
        return std::nullopt;
    }
    GuideManager::GuideSetting setting;
    const Engine::Value* list = json->Map()->Find("LoadIDList");
    if (list == nullptr || list->List() == nullptr) {
        return setting;
    }
    for (const Engine::Value& entry : *list->List()) {
        const std::optional<double> id = entry.Number();
        if (!id) {
            Debug::LogError("Guide setting {} lists a guide id that is not a number", kSettingPath);
            // One bad entry is skipped and the remaining ids still load.
            continue;
        }
        // Numbers arrive as doubles, and the cast cuts off a fraction.
        setting.LoadIDList.push_back(static_cast<std::int32_t>(*id));
    }
    return setting;
}

// Walks the whole tree. A node that is not a BTNode has no id to set here, but its children are
// still visited. FindTree depends on the id of the root.
void SetTreeID(BaseNode& node, std::int32_t guideId)
{
    if (auto* runnable = dynamic_cast<BTNode*>(&node)) {
        runnable->treeId = guideId;
    }
    for (const auto& child : node.GetChildenNode()) {
        if (child != nullptr) {
            SetTreeID(*child, guideId);
        }
    }
}

} // namespace

void GuideManager::Init()
{
    // Comes first so that calling Init again does not list the same guides twice.
    ClearData();
    if (LoadAll()) {
        CreateGuideUI();
    }
}

void GuideManager::ClearData()
{
    // The step of a dropped guide still leaves, and the pauses it set go with it; nothing is recorded.
    if (const std::shared_ptr<BTNode> running = std::exchange(mCurrentRunNode, nullptr)) {
        // mCurrentRunNode is already empty at this point, so if OnExit leads back to
        // EndCurrentRunningGuide, nothing is recorded.
        if (running->State() == ActionResult::Running) {
            running->OnExit(nullptr);
        }
        running->InitData();
        ClearStagePauses();
    }
    mCurrentGuideId = -1;
    if (const std::shared_ptr<UIGuide> screen = mGuideUI.lock()) {
        screen->Close();
    }
    mGuideUI.reset();
    mTotalGuideList.clear();
}

bool GuideManager::LoadAll()
{
    const std::optional<GuideSetting> setting = ReadSetting();
    if (!setting) {
        return false;
    }
    for (const std::int32_t id : setting->LoadIDList) {
        // Without a profile no guide counts as complete, so every listed one is loaded.
        if (GuideIsComplete(id)) {
            continue;
        }
        if (std::shared_ptr<BTNode> tree = LoadByID(id)) {
            mTotalGuideList.push_back(std::move(tree));
        }
    }
    // True means the setting was readable, even if no tree was loaded.
    return true;
}

std::shared_ptr<BTNode> GuideManager::LoadByID(std::int32_t guideId)
{
    // Guide 12 is read from "Data/Guide/12.xml".
    const std::string path = GuideFilePath + "/" + std::to_string(guideId) + ".xml";
    const std::optional<std::string> bytes = SettingManager::Instance().GetDataByte(path);
    if (!bytes || bytes->empty()) {
        Debug::LogError("无法加载文件：[{0}]", path);
        return nullptr;
    }
    std::shared_ptr<BTNode> tree = LoadFromFile(*bytes, path);
    if (tree != nullptr) {
        SetTreeID(*tree, guideId);
    }
    return tree;
}

std::shared_ptr<BTNode> GuideManager::LoadFromFile(std::string_view bytes, std::string_view path)
{
    // The factory can be reset to the engine's own classes; the guide's nodes are put back before a file is read.
    RegisterGuideNodes();
    std::shared_ptr<BaseNode> root = LoadXmlTree(bytes, path);
    // The root has to be a BTNode because Update calls RunNode on it; other node kinds are
    // refused.
    auto tree = std::dynamic_pointer_cast<BTNode>(root);
    if (tree == nullptr && root != nullptr) {
        Debug::LogError("Guide {} has a root that does not run", path);
    }
    return tree;
}

bool GuideManager::CreateGuideUI()
{
    // With no guides there is nothing to show, so the missing screen counts as success.
    if (mTotalGuideList.empty()) {
        return true;
    }
    std::shared_ptr<UIGuide> screen = mGuideUI.lock();
    if (!IsOpen(screen)) {
        mGuideUI.reset();
        // mGuideUI is read right after this call, so the callback has to run before CreateUI
        // returns; otherwise creation is reported as failed.
        UIManager::Instance().CreateUI(eUIType::UI_Guide, [this](const UIHandler::Ptr& created) {
            if (auto guide = std::dynamic_pointer_cast<UIGuide>(created)) {
                mGuideUI = guide;
            }
        });
        screen = mGuideUI.lock();
    }
    if (screen == nullptr) {
        Debug::LogError("无法创建指引界面，请检查代码！");
        return false;
    }
    screen->SetDontDestroyOnStateTransform(true);
    return true;
}

void GuideManager::Update(float seconds, std::int32_t milliseconds)
{
    if (SettingManager::Instance().Local()) {
        return;
    }
    // Held here: a tree may end its own guide, which drops it from the list, in the middle of its tick.
    if (const std::shared_ptr<BTNode> running = mCurrentRunNode) {
        running->RunNode(seconds, milliseconds, nullptr);
        return;
    }
    // Goes by index because a tick may change the list: StartGuid can append a tree and
    // EndCurrentRunningGuide can erase one, which would invalidate iterators. The copied pointer
    // keeps the tree alive until its tick returns.
    for (std::size_t i = 0; i < mTotalGuideList.size(); ++i) {
        const std::shared_ptr<BTNode> tree = mTotalGuideList[i];
        tree->RunNode(seconds, milliseconds, nullptr);
    }
}

std::shared_ptr<BTNode> GuideManager::FindTree(std::int32_t guideId) const
{
    const auto found =
        std::ranges::find_if(mTotalGuideList, [guideId](const auto& tree) { return tree->treeId == guideId; });
    return found != mTotalGuideList.end() ? *found : nullptr;
}

bool GuideManager::StartGuid(std::int32_t guideId, bool testMode)
{
    if (mCurrentRunNode != nullptr) {
        // Starting the guide that already runs is a success and changes nothing.
        if (guideId == mCurrentGuideId) {
            return true;
        }
        Debug::LogError("无法开始指引，因为现在正在进行一个指引！当前Id={0}，新Id={1}", mCurrentGuideId, guideId);
        return false;
    }
    if (!testMode && GuideIsComplete(guideId)) {
        Debug::LogError("尝试开启一个已经完成的指引：[{0}]", guideId);
        return false;
    }
    std::shared_ptr<BTNode> tree = FindTree(guideId);
    // Reached for an id the setting does not list, or for a finished guide in test mode. The tree
    // joins the list, so a later start finds it there.
    if (tree == nullptr) {
        tree = LoadByID(guideId);
        if (tree == nullptr) {
            Debug::LogError("无法加载指引，其ID是： {0}", guideId);
            return false;
        }
        mTotalGuideList.push_back(tree);
    }
    mCurrentRunNode = tree;
    // The tree is in the list by now, which CreateGuideUI needs, since it creates nothing for an
    // empty list. If creation fails, the guide still starts, only without a screen.
    if (!IsOpen(mGuideUI.lock())) {
        CreateGuideUI();
    }
    if (const std::shared_ptr<UIGuide> screen = mGuideUI.lock()) {
        screen->Show();
    }
    mCurrentGuideId = guideId;
    return true;
}

void GuideManager::EndCurrentRunningGuide()
{
    // Without a running guide nothing is recorded, yet the mask and the pauses that steps may have set still go.
    if (mCurrentRunNode != nullptr) {
        // RecordCurrentGuideFinish may have recorded this guide earlier; the test avoids reporting
        // it to the server a second time.
        if (!GuideIsComplete(mCurrentGuideId)) {
            SetPlayerGuideStatusValue(mCurrentGuideId);
        }
        std::erase(mTotalGuideList, mCurrentRunNode);
        // mCurrentGuideId keeps the id of the ended guide, so IsPlayingGuide, not the id, tells
        // whether one is running.
        mCurrentRunNode = nullptr;
    }
    SetMaskActive(false, 0.0f, false, 0.0f);
    ClearStagePauses();
}

void GuideManager::ClearStagePauses() const
{
    const std::shared_ptr<StageManager>& stage = Global::GlobalStageManager();
    if (stage == nullptr) {
        return;
    }
    // All four pauses are lifted together, without checking which of them a guide step had set.
    stage->SetPauseStageTurnBased(false);
    stage->SetPauseStageTurnBasedTurn(false);
    stage->SetPauseSelectTargetTime(false);
    stage->SetGamePause(false);
}

void GuideManager::RecordCurrentGuideFinish()
{
    if (mCurrentRunNode == nullptr) {
        Debug::LogError("当前没有激活的指引！");
        return;
    }
    // The guide stays current and goes on ticking; only its completion is stored.
    SetPlayerGuideStatusValue(mCurrentGuideId);
}

bool GuideManager::GuideIsComplete(std::int32_t guideId) const
{
    const std::shared_ptr<UserPlayer>& player = UserPlayer::MyUserPlayer();
    return player != nullptr && player->GetPlayerGuideStatusValue(guideId);
}

void GuideManager::SetPlayerGuideStatusValue(std::int32_t guideId)
{
    if (const std::shared_ptr<UserPlayer>& player = UserPlayer::MyUserPlayer()) {
        player->SetPlayerGuideStatusValue(guideId);
    }
}

Engine::Handle<Engine::Node> GuideManager::GetUIBindObject(const std::shared_ptr<UIHandler>& screen,
                                                           const std::string& tag)
{
    if (screen == nullptr) {
        return {};
    }
    const std::shared_ptr<UIBindEntity> entity = screen->GetUIBindEntityInChildren(tag);
    // A missing screen and an unknown tag both give an empty handle, so callers have one case to
    // test.
    return entity != nullptr ? entity->GameObj() : Engine::Handle<Engine::Node>{};
}

void GuideManager::SetMaskActive(bool show, float alpha, bool tween, float duration)
{
    // Without a screen the call does nothing, which lets EndCurrentRunningGuide hide the mask
    // unconditionally.
    if (const std::shared_ptr<UIGuide> screen = mGuideUI.lock()) {
        screen->SetMaskActive(show, alpha, tween, duration);
    }
}

void GuideManager::SetTopMaskActive(bool show)
{
    if (const std::shared_ptr<UIGuide> screen = mGuideUI.lock()) {
        screen->SetTopMaskActive(show);
    }
}

std::shared_ptr<UIGuide> GuideManager::GuideUIHandler() const
{
    // Locking only tells whether the screen object still exists. Unlike IsOpen, it does not rule
    // out one that has been closed.
    return mGuideUI.lock();
}
