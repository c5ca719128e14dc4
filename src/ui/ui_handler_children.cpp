/*
 * Manages what hangs below a screen: child screens, items made from assets or clones, listeners
 * and nodes bound to tags. An item is instantiated, asked for its handler through
 * UIConfigBehaviour, marked inner, initialised and then placed under its parent by FinishItem,
 * which also takes it off the manager's registry. Tag and node lookups go through bindObjectAgent
 * and find nothing while that is null. Event subscriptions are mirrored in eventHash, so that they
 * can be replaced one at a time or dropped together.
 */
#include "assets/asset_manager.h"
#include "core/debug.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/selectable.h"
#include "engine/scene/rect_transform.h"
#include "presentation/audio/sound_player.h"
#include "ui/input/ui_event_listener.h"
#include "ui/ui_config_behaviour.h"
#include "ui/ui_handler.h"
#include "ui/ui_manager.h"

#include <fmt/format.h>

namespace {

// Serves both as the mask node's name and as its bind tag, by which SetMaskCollider finds the mask
// again.
constexpr std::string_view kMaskTag = "UITag_Mask";

void ResetLocalPlacement(Engine::Handle<Engine::Node> node)
{
    // The glm quaternion constructor takes w first, so (1, 0, 0, 0) is no rotation.
    node->SetLocalPlacement(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), glm::vec3(1.0f));
}

} // namespace

// Keeps the hash and the list in step: a child whose sequence id is already recorded is refused
// before its state is touched. An inner child stays out of mChildUISorter, so it gets no turn of
// its own when the children are sorted.
void UIHandler::AddChildUI(const Ptr& child, bool inner)
{
    if (child == nullptr) {
        Debug::LogError("UIHandler.AddChildUI() ERROR, childUI is null!");
        return;
    }
    if (mChildUIHash.contains(child->sequenceId())) {
        Debug::LogError(fmt::format("UIHandler.AddChildUI() ERROR, childUI have exist ,  childUI.sequenceId = {}"
                                    ",childUI.uiType={}",
                                    child->sequenceId(), child->SelfUIType()));
        return;
    }
    child->SetState(State_InnerUI, inner);
    mChildUIHash.emplace(child->sequenceId(), child);
    mChildUIList.push_back(child);
    if (!inner) {
        mChildUISorter.AddUI(child);
    }
}

// Undoes AddChildUI. The hash is checked first, so an unknown child changes nothing. The sorter is
// asked for inner children as well, although AddChildUI does not enter them there.
void UIHandler::RemoveChildUI(const Ptr& child)
{
    if (child == nullptr) {
        Debug::LogError("UIHandler.RemoveChildUI() ERROR, childUI is null!");
        return;
    }
    if (!mChildUIHash.contains(child->sequenceId())) {
        Debug::LogError(fmt::format("UIHandler.RemoveChildUI() ERROR, childUI have not exist ,  childUI.sequenceId = "
                                    "{},childUI.uiType={}",
                                    child->sequenceId(), child->SelfUIType()));
        return;
    }
    mChildUIHash.erase(child->sequenceId());
    std::erase(mChildUIList, child);
    mChildUISorter.RemoveUI(child.get());
}

// Builds an inner item from an asset and returns null when the asset gives no instance or the
// instance carries no handler. The caller may pass a null parent to have the item placed under
// this screen's own root.
UIHandler::Ptr UIHandler::AddUIItem(std::int32_t assetId, Engine::Handle<Engine::Node> parent)
{
    auto& assets = Hearth::AssetManager::AssetManager::Instance();
    const Engine::Handle<Engine::Node> instance = assets.LoadAssetAndInstantiate(assetId, true);
    if (!instance) {
        return nullptr;
    }
    const auto behaviour = instance->GetComponent<UIConfigBehaviour>();
    const Ptr item = behaviour ? behaviour->GetUIHandler() : nullptr;
    if (item == nullptr) {
        Debug::LogError(fmt::format("Add UIItem Faild, 只能Add UiHandler, 尝试加载的UI是:{}", assetId));
        // Nothing would own the instance: it would stay in the scene for good.
        assets.DestroySceneNode(instance);
        return nullptr;
    }
    // Set before InitUI and OnInitImpl, so that both already find the handler marked as inner.
    item->SetState(State_InnerUI, true);
    item->InitUI(assetId, instance, Self(), {});
    item->OnInitImpl();
    return FinishItem(item, instance, parent ? parent : mUIObject);
}

// Last step shared by AddUIItem and CloneUIHandler, run once the handler is initialised. It
// returns the handler it was given, even when there is no instance to place.
UIHandler::Ptr UIHandler::FinishItem(const Ptr& item, Engine::Handle<Engine::Node> instance,
                                     Engine::Handle<Engine::Node> parent)
{
    if (instance) {
        instance->SetParent(parent, false);
        // Removes the handler from the manager's registry with logging off, so one that was never
        // registered passes quietly, and asks for a new depth sort.
        UIManager::Instance().OnInnerUIAdd(item.get());
        ResetLocalPlacement(instance);
    }
    return item;
}

// Copies this screen's node tree and starts a fresh handler on the copy. It needs a parent, an
// inner screen and a live root, and returns null otherwise. The clone becomes a sibling of this
// screen and not its child, since it is given ParentHandler() as its parent.
UIHandler::Ptr UIHandler::CloneUIHandler(Engine::Handle<Engine::Node> parent)
{
    if (!parent) {
        Debug::LogError("尝试克隆一个UIHandler, 但是父节点为空！");
        return nullptr;
    }
    if (!IsInnerUI()) {
        Debug::LogWarning("CloneUIHandler() ERROR,目前只支持innerui的克隆");
        return nullptr;
    }
    if (!mUIObject) {
        return nullptr;
    }
    auto& assets = Hearth::AssetManager::AssetManager::Instance();
    const Engine::Handle<Engine::Node> copy = Engine::Clone(mUIObject, parent, false);
    if (!copy) {
        return nullptr;
    }
    const auto behaviour = copy->GetComponent<UIConfigBehaviour>();
    const Ptr clone = behaviour ? behaviour->GetUIHandler() : nullptr;
    if (clone == nullptr) {
        // The copy already sits under the parent at this point, so it has to be destroyed before
        // giving up.
        assets.DestroySceneNode(copy);
        return nullptr;
    }
    clone->SetState(State_InnerUI, IsInnerUI());
    clone->mUIType = mUIType;
    clone->InitUI(mUIType, copy, ParentHandler(), behaviour);
    clone->OnInitImpl();
    return FinishItem(clone, copy, parent);
}

// Adopts a screen that already exists and hangs it below the node bound to targetTag. Both the
// target and the screen's root are checked before anything is changed, so a false result leaves
// both screens as they were.
bool UIHandler::AddInnerUI(const Ptr& screen, const std::string& tag, const std::string& targetTag)
{
    const Engine::Handle<Engine::Node> target = GetBindObject(targetTag);
    if (!target) {
        Debug::LogError("UIHandler.AddInnerUI() ERROR, targetObj is null, targetTag=" + targetTag);
        return false;
    }
    if (screen == nullptr || !screen->GetUIObject()) {
        return false;
    }
    screen->parentHandler = Self();
    AddChildUI(screen, true);
    // From here on the adopted root can be looked up on this screen by its tag, like a node of the
    // template.
    AddBindObject(tag, screen->GetUIObject());
    screen->GetUIObject()->SetParent(target, false);
    ResetLocalPlacement(screen->GetUIObject());
    UIManager::Instance().OnInnerUIAdd(screen.get());
    return true;
}

// Keeps one handler per event id for this screen. Adding A and then B for event 7 takes A off the
// bus and leaves B as the one recorded and subscribed.
void UIHandler::AddEventListener(std::int32_t eventId, const EventManager::EventDelegate& handler)
{
    EventManager& bus = EventManager::Instance();
    if (const auto found = eventHash.find(eventId); found != eventHash.end()) {
        // The bus needs the stored delegate to know what to remove, so this comes before the entry
        // is erased.
        bus.RemoveUIEventListener(this, eventId, found->second);
        eventHash.erase(found);
    }
    // emplace does not overwrite an existing key; the erase above is what lets the new handler be
    // recorded.
    eventHash.emplace(eventId, handler);
    bus.AddUIEventListener(this, eventId, handler);
}

// Wraps a script function in a native delegate and hands it to AddEventListener. A value that is
// not a function is logged and refused, and a listener already held for that event stays in place.
void UIHandler::AddScriptEventListener(std::int32_t eventId, const Engine::Value& handler)
{
    const auto function = handler.TryGet<Engine::ValueFunction>();
    if (!function) {
        Debug::LogError(fmt::format("UIHandler.AddEventListener() ERROR, the handler of event {} is not a function, "
                                    "uiType={}",
                                    eventId, mUIType));
        return;
    }

    // Adapter that owns the script function and passes on its liveness, so that a holder of the
    // delegate can tell when the function is gone.
    struct ScriptCall final : EventManager::EventDelegate::Callable {
        Engine::ValueFunction function;

        explicit ScriptCall(Engine::ValueFunction f) : function(std::move(f)) {}

        bool Alive() const override { return function.IsAlive(); }

        void Invoke(const EventManager::EventArgs* args) const override
        {
            // An event sent without arguments reaches the script as an empty list, not as a null.
            function(args != nullptr ? *args : Engine::ValueList{});
        }
    };

    // The script function's own identity, so that adding the same function again finds the earlier one.
    AddEventListener(eventId, EventManager::EventDelegate::FromCallable(std::make_shared<ScriptCall>(*function),
                                                                        function->Identity()));
}

// Unsubscribes with the very delegates stored by AddEventListener. The map is cleared after the
// loop, because erasing entries during it would invalidate the iteration.
void UIHandler::RemoveAllEventListeners()
{
    EventManager& bus = EventManager::Instance();
    for (const auto& [eventId, handler] : eventHash) {
        bus.RemoveUIEventListener(this, eventId, handler);
    }
    eventHash.clear();
}

void UIHandler::AddUIData(const std::string& key, Engine::Value value)
{
    dataHash[key] = std::move(value);
}

// A missing key yields a default Value, which a caller can't tell from a default Value stored
// under that key.
Engine::Value UIHandler::GetUIData(const std::string& key) const
{
    const auto found = dataHash.find(key);
    return found != dataHash.end() ? found->second : Engine::Value();
}

// Stores the data on the node's bind entity and not in the screen, so the node has to be bound
// first. A null node is ignored without a message, while an unbound one is logged.
void UIHandler::AddObjectData(Engine::Handle<Engine::Node> node, Engine::Value data)
{
    if (!node) {
        return;
    }
    const auto entity = GetBindEntityBySceneNode(node);
    if (entity == nullptr) {
        Debug::LogError("UIHandler.AddObjectData() ERROR, the object is not bound, add it to the bind list of the "
                        "template's UIConfigBehaviour: " +
                        node->Name());
        return;
    }
    entity->data = std::move(data);
}

Engine::Value UIHandler::GetObjectData(Engine::Handle<Engine::Node> node) const
{
    const auto entity = GetBindEntityBySceneNode(node);
    return entity != nullptr ? entity->data : Engine::Value();
}

// The routine runs on the screen's UIConfigBehaviour. An id of 0 is returned when there is no
// behaviour to run it.
Engine::RoutineId UIHandler::StartRoutine(Engine::Routine routine)
{
    UIConfigBehaviour* behaviour = uiConfigBehaviour.Get();
    if (behaviour == nullptr) {
        Debug::LogError("UIHandler.StartRoutine() ERROR, the screen has no UIConfigBehaviour!");
        return 0;
    }
    return behaviour->StartRoutine(std::move(routine));
}

void UIHandler::StopRoutine(Engine::RoutineId id)
{
    UIConfigBehaviour* behaviour = uiConfigBehaviour.Get();
    if (behaviour == nullptr) {
        Debug::LogError("UIHandler.StopRoutine() ERROR, the screen has no UIConfigBehaviour!");
        return;
    }
    behaviour->StopRoutine(id);
}

namespace {

void AddOrRemove(UIEventListener::Slot& slot, const UIHandler::PointerEventDelegate& handler, bool add)
{
    if (add) {
        slot.Add(handler);
    } else {
        slot.Remove(handler);
    }
}

} // namespace

// This and the similar methods below do nothing when no listener can be had for the node. To undo
// a registration, call again with the same node and handler and with add set to false.
void UIHandler::RegisterClick(Engine::Handle<Engine::Node> node, const PointerEventDelegate& handler, bool add)
{
    if (auto listener = UIEventListener::Get(node)) {
        AddOrRemove(listener->onPointerClick, handler, add);
    }
}

void UIHandler::RegisterDown(Engine::Handle<Engine::Node> node, const PointerEventDelegate& handler, bool add)
{
    if (auto listener = UIEventListener::Get(node)) {
        AddOrRemove(listener->onPointerDown, handler, add);
    }
}

// Treats three things as a release: the pointer going up, the pointer leaving the node, and the
// node being disabled. If a node is disabled while held down, the handler runs with a null event,
// so handlers given here must accept one.
void UIHandler::RegisterUp(Engine::Handle<Engine::Node> node, const PointerEventDelegate& handler, bool add)
{
    auto listener = UIEventListener::Get(node);
    if (!listener) {
        return;
    }
    AddOrRemove(listener->onPointerUp, handler, add);
    AddOrRemove(listener->onPointerExit, handler, add);
    const std::int64_t nodeId = node.InstanceId();
    // Both parts are compared because one handler may serve several nodes, and one node may have
    // several handlers.
    const auto found = std::find_if(mUpOnDisable.begin(), mUpOnDisable.end(), [&](const UpOnDisable& entry) {
        return entry.nodeId == nodeId && entry.handler == handler;
    });
    if (add && found == mUpOnDisable.end()) {
        // The closure adapts the handler to a delegate without arguments. It has to be kept in
        // mUpOnDisable, since it can't be found again from the handler alone. A repeated add of
        // the same pair makes no second closure.
        auto call = Engine::Delegate<void()>::FromClosure([handler, node] { handler(node, nullptr); });
        listener->onDisable.Add(call);
        mUpOnDisable.push_back({nodeId, handler, std::move(call)});
    } else if (!add && found != mUpOnDisable.end()) {
        // The delegate lives inside the entry, so it is taken off the listener before the entry is
        // erased.
        listener->onDisable.Remove(found->call);
        mUpOnDisable.erase(found);
    }
}

void UIHandler::RegisterDragBegin(Engine::Handle<Engine::Node> node, const PointerEventDelegate& handler, bool add)
{
    if (auto listener = UIEventListener::Get(node)) {
        AddOrRemove(listener->onBeginDrag, handler, add);
    }
}

void UIHandler::RegisterDrag(Engine::Handle<Engine::Node> node, const PointerEventDelegate& handler, bool add)
{
    if (auto listener = UIEventListener::Get(node)) {
        AddOrRemove(listener->onDrag, handler, add);
    }
}

void UIHandler::RegisterDragEnd(Engine::Handle<Engine::Node> node, const PointerEventDelegate& handler, bool add)
{
    if (auto listener = UIEventListener::Get(node)) {
        AddOrRemove(listener->onEndDrag, handler, add);
    }
}

void UIHandler::Register(Engine::Handle<Engine::Button> button, const Engine::Delegate<void()>& action, bool add)
{
    if (!button) {
        return;
    }
    if (add) {
        button->onClick.Add(action);
    } else {
        button->onClick.Remove(action);
    }
}

// Forwards a button's clicks to DeliverClick under the given tag. A null node, or one without a
// Button, is skipped without a message.
void UIHandler::RegisterObjectClick(const std::string& tag, Engine::Handle<Engine::Node> node)
{
    if (!node) {
        return;
    }
    auto button = node->GetComponent<Engine::Button>();
    if (!button) {
        return;
    }
    // Captured weakly, so the button's connection does not keep the screen alive, and a click that
    // comes after the screen is gone does nothing.
    const std::weak_ptr<UIHandler> weak = weak_from_this();
    button->onClick.Connect([weak, tag, node] {
        if (const Ptr screen = weak.lock()) {
            screen->DeliverClick(tag, node);
        }
    });
}

void UIHandler::DeliverClick(const std::string& tag, Engine::Handle<Engine::Node> node)
{
    // Holds a reference for the length of the call, since OnClickBtn may close the screen and drop
    // the last other one.
    const Ptr self = Self();
    Guard("OnClickBtn", [&] { OnClickBtn(tag, node); });
}

Engine::Handle<Engine::Node> UIHandler::GetBindObject(const std::string& tag) const
{
    const auto entity = GetBindEntityByTag(tag);
    return entity != nullptr ? entity->GameObj() : Engine::Handle<Engine::Node>();
}

// A tag whose node has been destroyed counts as missing, because the handle is tested for life and
// not just the entity for presence.
bool UIHandler::IsBindObjectExist(const std::string& tag) const
{
    return GetBindObject(tag).IsAlive();
}

std::shared_ptr<UIBindEntity> UIHandler::GetBindEntityByTag(std::string_view tag) const
{
    return bindObjectAgent != nullptr ? bindObjectAgent->GetBindEntityByTag(tag) : nullptr;
}

std::shared_ptr<UIBindEntity> UIHandler::GetBindEntityBySceneNode(Engine::Handle<Engine::Node> node) const
{
    return bindObjectAgent != nullptr ? bindObjectAgent->GetBindEntityBySceneNode(node) : nullptr;
}

void UIHandler::AddBindObject(const std::string& tag, Engine::Handle<Engine::Node> node)
{
    if (bindObjectAgent != nullptr) {
        bindObjectAgent->AddBindObject(tag, node, true, true);
    }
}

void UIHandler::AddBindObject(const std::string& tag, SceneNodeProvider provider)
{
    if (bindObjectAgent != nullptr) {
        bindObjectAgent->AddBindObject(tag, std::move(provider));
    }
}

// Binds the node on the root screen and not on this one, so a later GetBindObject(tag) has to be
// asked of the root. Without a root nothing is bound.
void UIHandler::AddBindEntityByTag(const std::string& tag, Engine::Handle<Engine::Node> node)
{
    if (const Ptr root = GetRootUI()) {
        root->AddBindObject(tag, node);
    }
}

// Depth-first search: this screen's own tags come first, then those of its inner children in list
// order. With children X and Y both binding a tag, anything X or its descendants hold is returned
// before Y is looked at.
std::shared_ptr<UIBindEntity> UIHandler::GetUIBindEntityInChildren(std::string_view tag)
{
    if (const auto entity = GetBindEntityByTag(tag)) {
        if (entity->GameObj()) {
            return entity;
        }
        // Not a final failure: an entity without its node is logged and the search goes on among
        // the children.
        Debug::LogError("GetUIBindEntityInChildren() ERROR,为什么Bind SceneNode is null, tag=" + std::string(tag));
    }
    for (std::size_t i = 0; i < mChildUIList.size(); ++i) {
        const Ptr child = mChildUIList[i];
        // Children that are not inner are passed over, along with everything below them.
        if (child->IsInnerUI() && child->GetUIObject()) {
            if (auto found = child->GetUIBindEntityInChildren(tag)) {
                return found;
            }
        }
    }
    return nullptr;
}

// Looks only at this screen's own tags; unlike GetUIBindEntityInChildren it does not search the
// children.
UIHandler::Ptr UIHandler::GetUIHandlerByTag(std::string_view tag) const
{
    const auto entity = GetBindEntityByTag(tag);
    if (entity == nullptr) {
        LogMissingTag("GetUIHandler ByTag Failed  Tags = ", tag);
        return nullptr;
    }
    return entity->GetUIHandler();
}

// Switches the mask behind the screen's content on or off. The mask is built the first time it is
// asked for and only toggled after that; asking for false before it exists builds nothing.
void UIHandler::SetMaskCollider(bool flag)
{
    if (!mUIObject) {
        return;
    }
    if (bindObjectAgent == nullptr) {
        Debug::LogError("UIHandler.SetMaskCollider() ERROR, bindObjectAgent is null!");
        return;
    }
    if (const Engine::Handle<Engine::Node> existing = GetBindObject(std::string(kMaskTag))) {
        existing->SetActive(flag);
        return;
    }
    if (!flag) {
        return;
    }
    UIManager& manager = UIManager::Instance();
    const Engine::Handle<Engine::Node> mask = Engine::Node::Create(std::string(kMaskTag), mUIObject);
    // Put first among the siblings, so that the screen's own content comes after it in the child
    // order.
    mask->SetAsFirstSibling();
    auto rect = mask->AddComponent<Engine::RectTransform>();
    // With both anchors at the same point, the size delta is the whole size: a canvas of 1280 by
    // 720 gives a mask of 1280 by 720.
    rect->SetAnchorMin(glm::vec2(0.5f));
    rect->SetAnchorMax(glm::vec2(0.5f));
    rect->SetSizeDelta(manager.UIScreenSize());
    if (const auto rootCanvas = manager.RootCanvas()) {
        // Centred on the root canvas and not on the screen, whose root may lie elsewhere.
        mask->SetPosition(rootCanvas->GetNode().Position());
    }
    mask->SetLocalScale(glm::vec3(1.0f));
    const UIConfigBehaviour* behaviour = uiConfigBehaviour.Get();
    auto image = mask->AddComponent<Engine::Image>();
    if (behaviour != nullptr) {
        image->SetColor(behaviour->MaskColor);
    }
    mask->AddComponent<Engine::Button>();
    mask->SetLayer(mUIObject->Layer());
    if (behaviour != nullptr && behaviour->bgSEId > 0) {
        mask->AddComponent<SoundPlayer>()->SetAssetID(behaviour->bgSEId);
    }
    // This binding is what the lookup at the top finds on the next call; without it each call with
    // true would build another mask.
    bindObjectAgent->AddBindObject(std::string(kMaskTag), mask, false, true);
    // A click on the mask arrives in OnClickBtn with the mask's tag, like that of any other
    // registered button.
    RegisterObjectClick(std::string(kMaskTag), mask);
}
