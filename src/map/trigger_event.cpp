#include "map/trigger_event.h"

#include "actor/base_actor.h"
#include "actor/event/base_event.h"
#include "battle/battle_random.h"
#include "battle/stage_manager.h"
#include "core/debug.h"
#include "core/global/global.h"
#include "core/utility/scene_utility.h"
#include "core/xml/xml_tool.h"
#include "dialogue/bubble_dialog.h"
#include "dialogue/dialog_group_manager.h"
#include "dialogue/ui_full_screen_dialog.h"
#include "engine/base/number_text.h"
#include "net/client_send_message.h"
#include "ui/ui_manager.h"

#include <array>
#include <functional>
#include <string>
#include <utility>

namespace {

std::string InteractTypeName(InteractEventTypeEnum type)
{
    switch (type) {
    case InteractEventTypeEnum::Invalid:
        return "Invalid";
    case InteractEventTypeEnum::DialogInteract:
        return "DialogInteract";
    case InteractEventTypeEnum::ItemInteract:
        return "ItemInteract";
    case InteractEventTypeEnum::SummonNPCInteract:
        return "SummonNPCInteract";
    case InteractEventTypeEnum::DropItemInteract:
        return "DropItemInteract";
    case InteractEventTypeEnum::MapCustomIDInteract:
        return "MapCustomIDInteract";
    case InteractEventTypeEnum::ChooseItemInteract:
        return "ChooseItemInteract";
    case InteractEventTypeEnum::Plot:
        return "Plot";
    case InteractEventTypeEnum::EnterBattleStand:
        return "EnterBattleStand";
    }
    return std::to_string(static_cast<std::int32_t>(type));
}

std::int32_t Int(pugi::xml_node element, std::string_view name)
{
    return XMLTool::GetIntAttribute(element, name, 0);
}

template <typename E>
E Enum(pugi::xml_node element, std::string_view name)
{
    return static_cast<E>(Int(element, name));
}

/// The integers of a comma-separated list; other parts are skipped without a word.
std::vector<std::int32_t> QuietIntList(std::string_view text)
{
    std::vector<std::int32_t> values;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view part = text.substr(0, comma);
        if (const std::optional<std::int32_t> value = Engine::ParseInteger<std::int32_t>(part)) {
            values.push_back(*value);
        }
        if (comma == std::string_view::npos) {
            break;
        }
        text.remove_prefix(comma + 1);
    }
    return values;
}

} // namespace

// --- base ---

void TriggerEventBase::Load(pugi::xml_node element)
{
    AutoLoad(element);
}

void TriggerEventBase::Execute()
{
    OnExecute(nullptr, nullptr);
}

InteractResultTypeEnum TriggerEventBase::Execute(BaseActor* triggerActor, BaseActor* ownerActor)
{
    return OnExecute(triggerActor, ownerActor);
}

void TriggerEventBase::RegisterExcuteBeginEFunc(const EventManager::EventDelegate& handler)
{
    if (handler) {
        ExcuteBeginCallback.push_back(handler);
    }
}

void TriggerEventBase::RegisterExcuteEndFunc(const EventManager::EventDelegate& handler)
{
    if (handler) {
        ExcuteEndCallback.push_back(handler);
    }
}

void TriggerEventBase::DoBeginCallback(const EventManager::EventArgs& args)
{
    // A copy: a handler may register another.
    const std::vector<EventManager::EventDelegate> handlers = ExcuteBeginCallback;
    for (const EventManager::EventDelegate& handler : handlers) {
        handler(&args);
    }
}

void TriggerEventBase::DoEndCallback(const EventManager::EventArgs& args)
{
    const std::vector<EventManager::EventDelegate> handlers = ExcuteEndCallback;
    for (const EventManager::EventDelegate& handler : handlers) {
        handler(&args);
    }
}

// --- dialogue ---

void TriggerEventForDialog::Load(pugi::xml_node element)
{
    TriggerEventBase::Load(element);
    m_triggerDialogType = Enum<TriggerDialogTypeEnum>(element, "TriggerDialogType");
    m_dialogTargetIDList = XMLTool::GetListIntAttribute(element, "DialogTargetID");
    mBubbleExistTime = Int(element, "BubbleExistTime");
    const glm::vec3 offset = XMLTool::GetVector2Attribute(element, "BubbleOffset", glm::vec2(0.0f, 100.0f));
    m_bubbleOffset = glm::vec2(offset.x, offset.y);
}

std::int32_t TriggerEventForDialog::DrawDialogId() const
{
    const auto count = static_cast<std::int32_t>(m_dialogTargetIDList.size());
    std::int32_t index = 0;
    for (std::int32_t draw = 0; draw < count; ++draw) {
        index = BattleRandom::Random(0, count);
        if (index >= 1) {
            break;
        }
    }
    return m_dialogTargetIDList[static_cast<std::size_t>(index)];
}

InteractResultTypeEnum TriggerEventForDialog::OnExecute(BaseActor* triggerActor, BaseActor* ownerActor)
{
    if (IsExecuting()) {
        return InteractResultTypeEnum::Running;
    }
    const bool known = m_triggerDialogType == TriggerDialogTypeEnum::BubbleDialog ||
                       m_triggerDialogType == TriggerDialogTypeEnum::DialogGroup ||
                       m_triggerDialogType == TriggerDialogTypeEnum::FullScreenDialog;
    if (!known) {
        return InteractResultTypeEnum::Success;
    }
    if (m_dialogTargetIDList.empty()) {
        Debug::LogError("对话触发事件没有对话ID，请检查地图数据！");
        return InteractResultTypeEnum::FailedAndDeActiveSelf;
    }
    // Drawn before the owner is checked: a failed bubble still takes its draws.
    const std::int32_t dialogId = DrawDialogId();
    if (m_triggerDialogType == TriggerDialogTypeEnum::BubbleDialog) {
        if (ownerActor == nullptr) {
            Debug::LogError("尝试激活头顶泡泡对话，但是对话拥有者为空！");
            return InteractResultTypeEnum::FailedAndDeActiveSelf;
        }
        if (!ownerActor->TransformAgent) {
            Debug::LogError("对话拥有者的 TransformAgent 为空！");
            return InteractResultTypeEnum::FailedAndDeActiveSelf;
        }
    }
    // Executing before the start: a dialogue that ends while it starts (a group without lines) clears it again.
    SetIsExecuting(true);
    if (!StartDialog(m_triggerDialogType, dialogId, triggerActor, ownerActor)) {
        SetIsExecuting(false);
        return InteractResultTypeEnum::FailedAndDeActiveSelf;
    }
    return InteractResultTypeEnum::Success;
}

bool TriggerEventForDialog::StartDialog(TriggerDialogTypeEnum type, std::int32_t dialogId, BaseActor* triggerActor,
                                        BaseActor* ownerActor)
{
    // The dialogue side may end the dialogue after the trigger and this event are gone (a bubble ends when its actor's
    // object goes): its callbacks hold the event weakly.
    const std::weak_ptr<TriggerEventBase> weak = weak_from_this();
    const auto ended = [weak] {
        if (const std::shared_ptr<TriggerEventBase> self = weak.lock()) {
            self->SetIsExecuting(false);
        }
    };
    switch (type) {
    case TriggerDialogTypeEnum::BubbleDialog: {
        const auto bubble = BehaviourExtendtions::GetOrAddComponent<BubbleDialogController>(
            ownerActor != nullptr ? ownerActor->TransformAgent : Engine::Handle<Engine::Node>());
        if (!bubble) {
            Debug::LogError("对话拥有者的组件无法获得，请检查！");
            return false;
        }
        const std::shared_ptr<TriggerEventForDialog> self =
            std::static_pointer_cast<TriggerEventForDialog>(weak.lock());
        const EventManager::EventDelegate finished =
            self != nullptr ? EventManager::EventDelegate::Bind(self, &TriggerEventForDialog::OnDialogFinish)
                            : EventManager::EventDelegate();
        // A bubble that does not show never calls back: the event stays executing and its trigger does not run it
        // again.
        bubble->Init(dialogId, mBubbleExistTime, finished, m_bubbleOffset.x, m_bubbleOffset.y);
        return true;
    }
    case TriggerDialogTypeEnum::DialogGroup:
        GDialog::DialogGroupManager::Instance().BeginDialogGroupByID(triggerActor, ownerActor, dialogId, ended, true);
        return true;
    case TriggerDialogTypeEnum::FullScreenDialog: {
        auto& screens = UIManager::Instance();
        if (screens.GetUI(eUIType::FullScreenDialog) == nullptr) {
            screens.CreateAndShowUI(eUIType::FullScreenDialog);
        }
        const auto screen = screens.GetUI<UIFullScreenDialog>(eUIType::FullScreenDialog);
        if (screen == nullptr) {
            Debug::LogError("获取的对话窗口没有包含UIDialog！");
            return false;
        }
        if (const Engine::Handle<Engine::Node> root = screen->GetUIObject()) {
            root->SetAsLastSibling();
        }
        // Like a bubble, a text that does not show leaves the event executing.
        screen->StartDialogByID(dialogId, ended, 0);
        return true;
    }
    }
    return false;
}

// --- items ---

void TriggerEventForItem::Load(pugi::xml_node element)
{
    TriggerEventBase::Load(element);
    m_itemIDList = XMLTool::GetListIntAttribute(element, "ItemTableID");
    m_itemCountList = XMLTool::GetListIntAttribute(element, "ItemCount");
}

void TriggerEventForSummonObject::Load(pugi::xml_node element)
{
    TriggerEventBase::Load(element);
    m_existTime = Int(element, "ExistTime");
}

void TriggerEventForDropItem::Load(pugi::xml_node element)
{
    TriggerEventForSummonObject::Load(element);
    RandomGiftTableID = Int(element, "RandomGiftTableID");
    m_randomType = Enum<RandomTypeEnum>(element, "RandomType");
}

void TriggerEventForMapCustomID::Load(pugi::xml_node element)
{
    TriggerEventBase::Load(element);
    MapPointID = Int(element, "MapPointID");
    MapPointValue = Int(element, "MapPointValue");
    m_operatType = Enum<ValueOperationTypeEnum>(element, "MapPointOperationType");
}

InteractResultTypeEnum TriggerEventForMapCustomID::OnExecute(BaseActor* /*triggerActor*/, BaseActor* /*ownerActor*/)
{
    switch (m_operatType) {
    case ValueOperationTypeEnum::DirectChange:
    case ValueOperationTypeEnum::Add:
    case ValueOperationTypeEnum::Sub:
        break;
    default:
        Debug::LogError("操作枚举没有处理函数，枚举类型是：{}", static_cast<std::int32_t>(m_operatType));
        break;
    }
    return InteractResultTypeEnum::Success;
}

void TriggerEventForChooseItem::SetChooseMoneyCount(std::int32_t count)
{
    if (count >= 0) {
        m_chooseMoneyCount = count;
    }
}

void TriggerEventForChooseItem::Load(pugi::xml_node element)
{
    TriggerEventBase::Load(element);
    SetChooseMoneyCount(Int(element, "ChooseMoneyCount"));
    RandomGiftTableID = Int(element, "RandomGiftTableID");
    m_itemRewardRandomType = Enum<RandomTypeEnum>(element, "RandomType");
    m_chooseItemCount = Int(element, "ChooseItemCount");
    RandomMarkTableID = Int(element, "RandomMarkTableID");
    m_markRewardRandomType = Enum<RandomTypeEnum>(element, "MarkRewardRandomType");
    m_chooseMarkCount = Int(element, "ChooseMarkCount");
}

// --- battle ---

void TriggerEventForTurnbasedBattle::AutoLoad(pugi::xml_node element)
{
    m_monsterGroupID = Int(element, "m_monsterGroupID");
    m_loseCondition = Enum<TurnBasedBattleLoseCondition>(element, "m_loseCondition");
    m_winCondition = Enum<TurnBasedBattleWinCondition>(element, "m_winCondition");
    m_rewardID = Int(element, "m_rewardID");
    m_newBattleSceneStageID = Int(element, "m_newBattleSceneStageID");
}

void TriggerEventForTurnbasedBattle::Load(pugi::xml_node element)
{
    TriggerEventBase::Load(element);
    m_eventAfterBattleList.clear();
    m_battleVoiceOverIDStr = XMLTool::GetStringAttribute(element, "BattleVoiceOverIDList", "");
    const std::vector<std::int32_t> voiceOvers = QuietIntList(m_battleVoiceOverIDStr);
    m_battleVoiceOverIDList.insert(m_battleVoiceOverIDList.end(), voiceOvers.begin(), voiceOvers.end());
    for (pugi::xml_node child = element.child("EventAfterBattle"); child;
         child = child.next_sibling("EventAfterBattle")) {
        const std::string className = XMLTool::GetStringAttribute(child, "NodeType", "");
        std::shared_ptr<IEvent> event = TriggerEventFactory::CreateEventByClassName(className);
        if (event == nullptr) {
            Debug::LogError("尝试加载战后事件，但是加载失败了，类的类型是：[{}]", className);
            continue;
        }
        event->Load(child);
        m_eventAfterBattleList.push_back(std::move(event));
    }
}

void TriggerEventForTurnbasedBattle::OnBattleFinish(std::int32_t /*battleResult*/)
{
    const std::vector<std::shared_ptr<IEvent>> events = m_eventAfterBattleList;
    for (const std::shared_ptr<IEvent>& event : events) {
        event->Execute();
    }
}

InteractResultTypeEnum TriggerEventForTurnbasedBattle::OnExecute(BaseActor* /*triggerActor*/, BaseActor* /*ownerActor*/)
{
    auto data = std::make_shared<TriggerBattleData>();
    data->TurnedBaseBattleStageID = m_newBattleSceneStageID;
    data->BattleVoiceOverIDList = m_battleVoiceOverIDList;
    const bool anotherBattleRuns = IsBattleRunning();
    // Refused only because another battle runs, the trigger keeps its count: spending it would lose this battle.
    if (!StartBattle(data) && anotherBattleRuns) {
        return InteractResultTypeEnum::Failed;
    }
    return InteractResultTypeEnum::Success;
}

bool TriggerEventForTurnbasedBattle::StartBattle(const std::shared_ptr<TriggerBattleData>& data)
{
    return CClientSendMessage::SendTriggerBattle(*data);
}

bool TriggerEventForTurnbasedBattle::IsBattleRunning() const
{
    const std::shared_ptr<StageManager>& stage = Global::GlobalStageManager();
    return stage != nullptr && stage->TurnBased() != nullptr;
}

// --- factory ---

std::shared_ptr<TriggerEventBase> TriggerEventFactory::CreateIntearctInstance(InteractEventTypeEnum type)
{
    switch (type) {
    case InteractEventTypeEnum::DialogInteract:
        return std::make_shared<TriggerEventForDialog>();
    case InteractEventTypeEnum::ItemInteract:
        return std::make_shared<TriggerEventForItem>();
    case InteractEventTypeEnum::DropItemInteract:
        return std::make_shared<TriggerEventForDropItem>();
    case InteractEventTypeEnum::MapCustomIDInteract:
        return std::make_shared<TriggerEventForMapCustomID>();
    case InteractEventTypeEnum::ChooseItemInteract:
        return std::make_shared<TriggerEventForChooseItem>();
    case InteractEventTypeEnum::EnterBattleStand:
        return std::make_shared<TriggerEventForTurnbasedBattle>();
    default:
        break;
    }
    throw TriggerFactoryError("尝试创建互动数据，但是没有对应的创建函数，类型是：" + InteractTypeName(type));
}

std::shared_ptr<IEvent> TriggerEventFactory::CreateEventByClassName(std::string_view className)
{
    using Creator = std::shared_ptr<IEvent> (*)();
    static const std::array<std::pair<std::string_view, Creator>, 6> kCreators{{
        {"TriggerEventForDialog",
         []() -> std::shared_ptr<IEvent> { return std::make_shared<TriggerEventForDialog>(); }},
        {"TriggerEventForItem", []() -> std::shared_ptr<IEvent> { return std::make_shared<TriggerEventForItem>(); }},
        {"TriggerEventForDropItem",
         []() -> std::shared_ptr<IEvent> { return std::make_shared<TriggerEventForDropItem>(); }},
        {"TriggerEventForMapCustomID",
         []() -> std::shared_ptr<IEvent> { return std::make_shared<TriggerEventForMapCustomID>(); }},
        {"TriggerEventForChooseItem",
         []() -> std::shared_ptr<IEvent> { return std::make_shared<TriggerEventForChooseItem>(); }},
        {"TriggerEventForTurnbasedBattle",
         []() -> std::shared_ptr<IEvent> { return std::make_shared<TriggerEventForTurnbasedBattle>(); }},
    }};
    for (const auto& [name, create] : kCreators) {
        if (name == className) {
            return create();
        }
    }
    return BaseEvent::GetEventFromClassName(className);
}
