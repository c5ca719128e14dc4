/*
 * Loads the guide's behaviour-tree records from XML, carries out the actions and tests of their
 * nodes, and adds both to the tree factory. An attribute travels from AutoLoad into a record, and
 * the node's Execute hands that record to Act or Holds. These work on shared managers for screens,
 * guide, stage and player data and keep no progress between ticks. Enumerated choices stay plain
 * integers until a node casts them, so an unlisted number gets past loading and is met only when
 * the node runs.
 */
#include "screens/guide/guide_nodes.h"

#include "assets/hotfix/data_mgr.h"
#include "battle/stage_base.h"
#include "battle/stage_manager.h"
#include "battle/stage_turn_based.h"
#include "behaviour_tree/xml/create_node_tool.h"
#include "core/global/global.h"
#include "core/state/state_manager.h"
#include "core/xml/xml_tool.h"
#include "data/player/user_player.h"
#include "screens/guide/gan_click_ui_button.h"
#include "ui/guide/guide_manager.h"
#include "ui/ui_manager.h"

#include <stdexcept>

namespace {

// The screen whose CurHeroId names the hero that GCNCheckUICardHeroAtr looks at.
constexpr auto kHeroCardDetailMain = static_cast<eUIType>(20802);

// Assigns the whole record, base fields included. A clone of an unrelated type fails the cast and
// is left as it was, without an error.
template <typename Record>
void CopyInto(const Record& from, RWXmlBase& clone)
{
    if (auto* to = dynamic_cast<Record*>(&clone)) {
        *to = from;
    }
}

// With 0 as the fallback, a missing mType picks whichever enumerator is numbered 0: Create for
// GANOperationUI, On for GANSetMaskActive.
std::int32_t Int(pugi::xml_node root, std::string_view name)
{
    return XMLTool::GetIntAttribute(root, name, 0);
}

// The callers pass the player's figure as x and the record's value as y. Order matters for unequal
// comparisons: a count of 3 against a value of 5 arrives as (3, 5).
bool Compare(std::int32_t type, std::int32_t x, std::int32_t y)
{
    return BaseNode::CompareValue(static_cast<ComparisonType>(type), x, y);
}

// Gives a pointer that does not own the stage manager and may be null. Callers fetch it anew on
// each run and test it before use; it should not be stored.
StageManager* RunningStage()
{
    return Global::GlobalStageManager().get();
}

} // namespace

// The base call reads the attributes common to action records; without it they would keep their
// starting values. The same holds for the other loaders below.
void GANOperationUIData::AutoLoad(pugi::xml_node root)
{
    BTActionNodeData::AutoLoad(root);
    TargetUIType = Int(root, "TargetUIType");
    mType = Int(root, "mType");
}

// Each record with fields of its own needs this override, because CopyInto takes its type from
// *this. An inherited version would copy only the base's part and drop the added fields.
void GANOperationUIData::AutoClone(RWXmlBase& clone) const
{
    CopyInto(*this, clone);
}

// The fallbacks differ from the member initialisers: an element with only mType="0" turns the mask
// on with alpha 0, no tween and duration 0, not 0.5 and 0.35.
void GANSetMaskActiveData::AutoLoad(pugi::xml_node root)
{
    BTActionNodeData::AutoLoad(root);
    mType = Int(root, "mType");
    alpha = XMLTool::GetFloatAttribute(root, "alpha", 0.0f);
    isTween = XMLTool::GetBoolAttribute(root, "isTween", false);
    duration = XMLTool::GetFloatAttribute(root, "duration", 0.0f);
}

void GANSetMaskActiveData::AutoClone(RWXmlBase& clone) const
{
    CopyInto(*this, clone);
}

// Leaving out isPause means false, so the step then clears the chosen pause.
void GANSetPauseData::AutoLoad(pugi::xml_node root)
{
    BTActionNodeData::AutoLoad(root);
    mType = Int(root, "mType");
    isPause = XMLTool::GetBoolAttribute(root, "isPause", false);
}

void GANSetPauseData::AutoClone(RWXmlBase& clone) const
{
    CopyInto(*this, clone);
}

void GCNCheckUIStateData::AutoLoad(pugi::xml_node root)
{
    BTConditionNodeData::AutoLoad(root);
    TargetUIType = Int(root, "TargetUIType");
    mType = Int(root, "mType");
}

void GCNCheckUIStateData::AutoClone(RWXmlBase& clone) const
{
    CopyInto(*this, clone);
}

// SceneNodeTag is the key under which the node is later looked up among the screen's bound
// objects.
void GCNCheckUISceneNodeStateData::AutoLoad(pugi::xml_node root)
{
    BTConditionNodeData::AutoLoad(root);
    TargetUIType = Int(root, "TargetUIType");
    SceneNodeTag = XMLTool::GetStringAttribute(root, "SceneNodeTag", "");
    mType = Int(root, "mType");
}

void GCNCheckUISceneNodeStateData::AutoClone(RWXmlBase& clone) const
{
    CopyInto(*this, clone);
}

// Reads the two fields shared by the comparing records. GCNCheckEquipDupDebrisData adds none and
// uses this loader and the clone below unchanged.
void GuideCompareData::AutoLoad(pugi::xml_node root)
{
    BTConditionNodeData::AutoLoad(root);
    comparisonType = Int(root, "comparisonType");
    value = Int(root, "value");
}

void GuideCompareData::AutoClone(RWXmlBase& clone) const
{
    CopyInto(*this, clone);
}

// Goes through GuideCompareData rather than the condition base; skipping that level would leave
// comparisonType and value at 0.
void GCNCheckUICardHeroAtrData::AutoLoad(pugi::xml_node root)
{
    GuideCompareData::AutoLoad(root);
    AtrType = Int(root, "AtrType");
}

void GCNCheckUICardHeroAtrData::AutoClone(RWXmlBase& clone) const
{
    CopyInto(*this, clone);
}

void GCNCheckItemData::AutoLoad(pugi::xml_node root)
{
    GuideCompareData::AutoLoad(root);
    ItemId = Int(root, "ItemId");
}

void GCNCheckItemData::AutoClone(RWXmlBase& clone) const
{
    CopyInto(*this, clone);
}

void GCNCheckStageIdData::AutoLoad(pugi::xml_node root)
{
    BTConditionNodeData::AutoLoad(root);
    Id = Int(root, "Id");
}

void GCNCheckStageIdData::AutoClone(RWXmlBase& clone) const
{
    CopyInto(*this, clone);
}

// With both attributes missing, the ID becomes 0, not -1, and IsCheckFinish false, so the
// condition holds as long as guide 0 is not complete.
void GCNIsTargetGuideFinishData::AutoLoad(pugi::xml_node root)
{
    BTConditionNodeData::AutoLoad(root);
    TargetGuideID = Int(root, "TargetGuideID");
    IsCheckFinish = XMLTool::GetBoolAttribute(root, "IsCheckFinish", false);
}

void GCNIsTargetGuideFinishData::AutoClone(RWXmlBase& clone) const
{
    CopyInto(*this, clone);
}

// The tree comes from the node's own treeId, not from the record, which is why the record is
// unused.
void GANStartGuide::Act(const GANStartGuideData&)
{
    GuideManager::Instance().StartGuid(treeId, false);
}

// Neither this action nor GANRecordGuideFinish names a guide: the manager applies both to
// whichever one is current when the node runs.
void GANEndCurrentRunningGuide::Act(const GANEndCurrentRunningGuideData&)
{
    GuideManager::Instance().EndCurrentRunningGuide();
}

void GANRecordGuideFinish::Act(const GANRecordGuideFinishData&)
{
    GuideManager::Instance().RecordCurrentGuideFinish();
}

// An mType outside the enum, such as 7, matches no case: no screen is touched, yet the step still
// returns the record's endRes.
void GANOperationUI::Act(const GANOperationUIData& data)
{
    UIManager& screens = UIManager::Instance();
    const auto type = static_cast<eUIType>(data.TargetUIType);
    switch (static_cast<EGuideOperationUIType>(data.mType)) {
    case EGuideOperationUIType::Create:
        screens.CreateUI(type);
        break;
    case EGuideOperationUIType::On:
        screens.CreateAndShowUI(type);
        break;
    case EGuideOperationUIType::Off:
        screens.CloseAllUI(type);
        break;
    case EGuideOperationUIType::Show:
        screens.ShowUI(type);
        break;
    case EGuideOperationUIType::Hide:
        screens.HideUI(type);
        break;
    }
}

// On is 0 and Off is 1, so mType must not be read as a boolean: 1 hides the mask. Alpha and tween
// settings are passed on in both cases, and other numbers do nothing.
void GANSetMaskActive::Act(const GANSetMaskActiveData& data)
{
    switch (static_cast<EGuideOnOff>(data.mType)) {
    case EGuideOnOff::On:
        GuideManager::Instance().SetMaskActive(true, data.alpha, data.isTween, data.duration);
        break;
    case EGuideOnOff::Off:
        GuideManager::Instance().SetMaskActive(false, data.alpha, data.isTween, data.duration);
        break;
    }
}

void GANSetPause::Act(const GANSetPauseData& data)
{
    // Checked before the stage is looked up, so a bad number such as 5 throws even while no stage
    // runs. None (0) passes and changes nothing.
    if (data.mType < 0 || data.mType > static_cast<std::int32_t>(EGuidePauseType::GamePause)) {
        throw std::out_of_range("EGuidePauseType " + std::to_string(data.mType));
    }
    StageManager* stage = RunningStage();
    if (stage == nullptr) {
        return;
    }
    switch (static_cast<EGuidePauseType>(data.mType)) {
    case EGuidePauseType::None:
        break;
    case EGuidePauseType::PauseStageTurnBased:
        stage->SetPauseStageTurnBased(data.isPause);
        break;
    case EGuidePauseType::PauseStageTurnBasedTurn:
        stage->SetPauseStageTurnBasedTurn(data.isPause);
        break;
    case EGuidePauseType::PauseSelectTargetTime:
        stage->SetPauseSelectTargetTime(data.isPause);
        break;
    case EGuidePauseType::GamePause:
        stage->SetGamePause(data.isPause);
        break;
    }
}

// Off also holds for a screen that does not exist, while Exist ignores visibility. A screen that
// was created but is hidden therefore satisfies both Off and Exist.
bool GCNCheckUIState::Holds(const GCNCheckUIStateData& data) const
{
    const UIHandler::Ptr screen = UIManager::Instance().GetUI(static_cast<eUIType>(data.TargetUIType));
    switch (static_cast<EGuideCheckUIState>(data.mType)) {
    case EGuideCheckUIState::On:
        return screen != nullptr && screen->IsVisible();
    case EGuideCheckUIState::Off:
        return screen == nullptr || !screen->IsVisible();
    case EGuideCheckUIState::Exist:
        return screen != nullptr;
    case EGuideCheckUIState::Inexistence:
        return screen == nullptr;
    }
    // Reached only by an mType outside the enum, since each case returns.
    throw std::out_of_range("EGuideCheckUIState " + std::to_string(data.mType));
}

// A missing screen or an unbound tag fails both tests, so Hide is not simply the opposite of Show.
bool GCNCheckUISceneNodeState::Holds(const GCNCheckUISceneNodeStateData& data) const
{
    const UIHandler::Ptr screen = UIManager::Instance().GetUI(static_cast<eUIType>(data.TargetUIType));
    if (screen == nullptr) {
        return false;
    }
    const Engine::Handle<Engine::Node> node = GuideManager::Instance().GetUIBindObject(screen, data.SceneNodeTag);
    if (!node) {
        return false;
    }
    switch (static_cast<EGuideCheckUISceneNodeState>(data.mType)) {
    case EGuideCheckUISceneNodeState::Show:
        return node->ActiveInHierarchy();
    // Looks at the node's own switch, whereas Show needs its parents on as well. A node switched
    // on under a parent that is off is neither Show nor Hide.
    case EGuideCheckUISceneNodeState::Hide:
        return !node->ActiveSelf();
    }
    return false;
}

bool GCNCheckUICardHeroAtr::Holds(const GCNCheckUICardHeroAtrData& data) const
{
    // Unknown attribute types throw before the screen is looked up, so the error does not depend
    // on what is open. It also lets the choice below treat whatever is not Level as Star.
    if (data.AtrType != static_cast<std::int32_t>(EGuideUICardHeroAtrType::Level) &&
        data.AtrType != static_cast<std::int32_t>(EGuideUICardHeroAtrType::Star)) {
        throw std::out_of_range("EGuideUICardHeroAtrType " + std::to_string(data.AtrType));
    }
    const UIHandler::Ptr screen = UIManager::Instance().GetUI(kHeroCardDetailMain);
    if (screen == nullptr) {
        return false;
    }
    // Falls back to 0 when the screen has no such key, and IDs of 0 or less count as no hero.
    const auto heroId = screen->GetConfigKey<std::int64_t>("CurHeroId", 0);
    if (heroId <= 0) {
        return false;
    }
    const std::int32_t attribute = data.AtrType == static_cast<std::int32_t>(EGuideUICardHeroAtrType::Level)
                                       ? DataMgr::Instance().GetHeroLevel(heroId)
                                       : DataMgr::Instance().GetHeroStar(heroId);
    return Compare(data.comparisonType, attribute, data.value);
}

bool GCNCheckItem::Holds(const GCNCheckItemData& data) const
{
    return Compare(data.comparisonType, DataMgr::Instance().GetItemCount(data.ItemId), data.value);
}

// Without a player the test fails whatever the comparison; the absence is not treated as 0 debris,
// which a "less than" would accept.
bool GCNCheckEquipDupDebris::Holds(const GCNCheckEquipDupDebrisData& data) const
{
    const std::shared_ptr<UserPlayer>& player = UserPlayer::MyUserPlayer();
    return player != nullptr && Compare(data.comparisonType, player->EquipDupDebris(), data.value);
}

// The order of the checks matters: a stage manager may exist without current stage data, and
// StageId is read only once both are known to be there.
bool GCNCheckStageId::Holds(const GCNCheckStageIdData& data) const
{
    const StageManager* stage = RunningStage();
    return stage != nullptr && stage->CurrentStageData() != nullptr && stage->CurrentStageData()->StageId == data.Id;
}

// Follows the same guard order: manager, then its turn-based part, then that part's state.
bool GCNCheckIsInTurnBasedBattle::Holds(const GCNCheckIsInTurnBasedBattleData&) const
{
    const StageManager* stage = RunningStage();
    return stage != nullptr && stage->TurnBased() != nullptr && stage->TurnBased()->IsStart();
}

bool GCNCheckIsMainScene::Holds(const GCNCheckIsMainSceneData&) const
{
    return Hearth::StateManager::Instance().GetCurrentState() == Hearth::StateDefine::STATE_WORLD;
}

bool GCNIsTargetGuideFinish::Holds(const GCNIsTargetGuideFinishData& data) const
{
    return GuideManager::Instance().GuideIsComplete(data.TargetGuideID) == data.IsCheckFinish;
}

bool GCNMainSceneFistEffectIsFinish::Holds(const GCNMainSceneFistEffectIsFinishData&) const
{
    const std::shared_ptr<UserPlayer>& player = UserPlayer::MyUserPlayer();
    return player != nullptr && player->MainSceneFistEffectIsFinish;
}

namespace {

// Takes the key from a temporary node's ClassName, so name and class cannot drift apart. The
// lookup creates a trial node and discards it; a non-null result means the name is taken and the
// earlier factory stays. Node constructors thus run during registration and should have no side
// effects.
template <typename Node>
void AddNode()
{
    const std::string name = Node().ClassName();
    if (CreateNodeTool::CreateBTNode(name) == nullptr) {
        CreateNodeTool::RegisterNode(name, [] { return std::make_shared<Node>(); });
    }
}

// Works like AddNode, but the name is passed by hand and the compiler does not check it against
// Record.
template <typename Record>
void AddRecord(const char* name)
{
    if (CreateNodeTool::CreateBTNodeData(name) == nullptr) {
        CreateNodeTool::RegisterNodeData(name, [] { return std::make_shared<Record>(); });
    }
}

} // namespace

// Each node needs its matching record here. If a node is given a record of another type, the cast
// in its SetData yields null and a GuideAction or GuideCondition returns Failure. Calling this
// again changes nothing, as taken names are skipped.
void RegisterGuideNodes()
{
    AddNode<GANClickUIButton>();
    AddNode<GANStartGuide>();
    AddNode<GANEndCurrentRunningGuide>();
    AddNode<GANRecordGuideFinish>();
    AddNode<GANOperationUI>();
    AddNode<GANSetMaskActive>();
    AddNode<GANSetPause>();
    AddNode<GCNCheckUIState>();
    AddNode<GCNCheckUISceneNodeState>();
    AddNode<GCNCheckUICardHeroAtr>();
    AddNode<GCNCheckItem>();
    AddNode<GCNCheckEquipDupDebris>();
    AddNode<GCNCheckStageId>();
    AddNode<GCNCheckIsInTurnBasedBattle>();
    AddNode<GCNCheckIsMainScene>();
    AddNode<GCNIsTargetGuideFinish>();
    AddNode<GCNMainSceneFistEffectIsFinish>();

    AddRecord<GANClickUIButtonData>("GANClickUIButtonData");
    AddRecord<GANStartGuideData>("GANStartGuideData");
    AddRecord<GANEndCurrentRunningGuideData>("GANEndCurrentRunningGuideData");
    AddRecord<GANRecordGuideFinishData>("GANRecordGuideFinishData");
    AddRecord<GANOperationUIData>("GANOperationUIData");
    AddRecord<GANSetMaskActiveData>("GANSetMaskActiveData");
    AddRecord<GANSetPauseData>("GANSetPauseData");
    AddRecord<GCNCheckUIStateData>("GCNCheckUIStateData");
    AddRecord<GCNCheckUISceneNodeStateData>("GCNCheckUISceneNodeStateData");
    AddRecord<GCNCheckUICardHeroAtrData>("GCNCheckUICardHeroAtrData");
    AddRecord<GCNCheckItemData>("GCNCheckItemData");
    AddRecord<GCNCheckEquipDupDebrisData>("GCNCheckEquipDupDebrisData");
    AddRecord<GCNCheckStageIdData>("GCNCheckStageIdData");
    AddRecord<GCNCheckIsInTurnBasedBattleData>("GCNCheckIsInTurnBasedBattleData");
    AddRecord<GCNCheckIsMainSceneData>("GCNCheckIsMainSceneData");
    AddRecord<GCNIsTargetGuideFinishData>("GCNIsTargetGuideFinishData");
    AddRecord<GCNMainSceneFistEffectIsFinishData>("GCNMainSceneFistEffectIsFinishData");
    // Records that files may name although no node of theirs exists; they read their base's attributes.
    for (const char* name :
         {"GANClickSceneObjectData", "GANCloseGuideData", "GANCreateUIData", "GANDelayedData",
          "GANSetBlackGuideMaskStateData", "GANStopCurrentGuideData", "ActionRecordVisibleAndHideForAllUIData",
          "ActionRecoverAllUIFromRecordData", "ActionRecoverCameraFollowParamsData",
          "ActionRecoverCameraParamsForBattleData", "ActionSetAllUIVisibleData"}) {
        AddRecord<BTActionNodeData>(name);
    }
    // Conditions need their own loop because the record type is a template argument, fixed at
    // compile time.
    for (const char* name : {"GCNIsPlayingDialoggroupData", "GCNIsTargetUIShowData"}) {
        AddRecord<BTConditionNodeData>(name);
    }
}
