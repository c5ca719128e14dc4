/*
 * Links tags to scene objects and carries the data, handler and action attached to each link.
 * InitComBindObjects walks the template's bind list, resolves each entry against the root and
 * enters it as a static binding; dynamic ones are added for a ready object or for a provider. An
 * object binding puts one shared UIBindEntity in both maps, so data set through the tag is also
 * seen through the object. A provider binding goes into the tag map alone.
 */
#include "ui/ui_bind_object_agent.h"

#include "core/debug.h"
#include "core/utility/g_utility.h"
#include "ui/ui_config_behaviour.h"
#include "ui/ui_handler.h"

namespace {

std::string NameOf(Engine::Handle<Engine::Node> node)
{
    return node ? node->Name() : std::string();
}

} // namespace

std::shared_ptr<UIHandler> UIBindEntity::GetUIHandler()
{
    // The flag is set before the lookup, so a miss is remembered and not retried. An entity made
    // with a provider has no sceneNode and gets none here. The handler is held weakly: lock()
    // gives null once its owners have let it go.
    if (!isUIHandlerInit) {
        isUIHandlerInit = true;
        if (sceneNode) {
            if (auto behaviour = sceneNode->GetComponent<UIConfigBehaviour>()) {
                uiHandler = behaviour->GetUIHandler();
            }
        }
    }
    return uiHandler.lock();
}

void UIBindEntity::ClearData()
{
    data = Engine::Value();
    dataHash.clear();
}

void UIBindEntity::AddDataObject(const std::string& key, Engine::Value value)
{
    if (value.IsNone()) {
        return;
    }
    if (dataHash.contains(key)) {
        Debug::LogError("UIBindEntity.AddDataObject() ERROR, object already exist, key=" + key);
        return;
    }
    dataHash.emplace(key, std::move(value));
}

Engine::Value UIBindEntity::GetDataObject(std::string_view key) const
{
    const auto found = dataHash.find(std::string(key));
    return found != dataHash.end() ? found->second : Engine::Value();
}

void UIBindObjectAgent::InitComBindObjects()
{
    if (ownerUIHandler == nullptr) {
        Debug::LogError("UIBindObjectAgent.InitComBingObjects() ERROR,ownerUIHandler is null!");
        return;
    }
    const UIConfigBehaviour* behaviour = uiConfigBehaviour.Get();
    if (behaviour == nullptr) {
        Debug::LogError("UIBindObjectAgent.InitComBingObjects() ERROR,uiConfigBehaviour is null!");
        return;
    }
    const Engine::Handle<Engine::Node> root = behaviour->Owner();
    // Copied: binding runs no screen code, but a list entry's provider might.
    const std::vector<UIBindObject> entries = behaviour->bindObjectList;
    for (const UIBindObject& entry : entries) {
        const Engine::Handle<Engine::Node> node = entry.GameObj(root);
        AddBindObject(entry.tag, node, false, !entry.CanBeNull());
        ownerUIHandler->RegisterObjectClick(entry.tag, node);
    }
}

void UIBindObjectAgent::AddBindObject(const std::string& tag, Engine::Handle<Engine::Node> node, bool dynamic,
                                      bool reportMissing)
{
    if (!node) {
        if (reportMissing) {
            Debug::LogError("UIHandler.AddBindObject() ERROR, sceneNode is null,tag=" + tag + "，" + TemplateName());
        }
        return;
    }
    if (GUtility::isNullText(tag)) {
        Debug::LogError("UIHandler.AddBindObject() ERROR, tag is isNullText,tag=" + tag);
        return;
    }
    // A static add fails on any taken tag, even a dynamic one; a dynamic add fails only where the
    // tag is static. So a second dynamic "item" passes both checks and replaces the first, while a
    // "close" from the bind list stays.
    if (const auto found = comBindObjectHash.find(tag); found != comBindObjectHash.end()) {
        if (!dynamic) {
            Debug::LogError("UIHandler.AddBindObject() ERROR, 重复的ui绑定对象(1)，请ui template制作人员检查UI根部的"
                            "UIConfigBehaviour脚本！ ,  tag = " +
                            tag + ",sceneNode=" + node->Name());
            return;
        }
        if (!found->second->isDynamic) {
            Debug::LogError("UIHandler.AddBindObject() ERROR, 重复的ui绑定对象(3)，请ui 编码人员检查动态添加的tag是否"
                            "已经在UI根部的UIConfigBehaviour脚本里！ ,  tag = " +
                            tag + ",sceneNode=" + node->Name());
            return;
        }
    }
    auto entity = std::make_shared<UIBindEntity>(tag, node);
    entity->isDynamic = dynamic;
    comBindObjectHash[tag] = entity;
    // When one object is bound under two tags, the later binding is the one
    // GetBindEntityBySceneNode returns, while each tag keeps its own entity.
    objectDataHash[node.InstanceId()] = std::move(entity);
}

void UIBindObjectAgent::AddBindObject(const std::string& tag, SceneNodeProvider provider)
{
    if (!provider) {
        return;
    }
    if (GUtility::isNullText(tag)) {
        Debug::LogError("UIHandler.AddBindObject() ERROR, tag is isNullText,tag=" + tag);
        return;
    }
    if (const auto found = comBindObjectHash.find(tag); found != comBindObjectHash.end() && !found->second->isDynamic) {
        Debug::LogError("UIHandler.AddBindObject() ERROR, 重复的ui绑定对象(3)，请ui 编码人员检查动态添加的tag是否已经"
                        "在UI根部的UIConfigBehaviour脚本里！ ,  tag = " +
                        tag);
        return;
    }
    // The provider is not called here, so there is no instance id yet to file the entity under.
    auto entity = std::make_shared<UIBindEntity>(tag, std::move(provider));
    entity->isDynamic = true;
    comBindObjectHash[tag] = std::move(entity);
}

std::shared_ptr<UIBindEntity> UIBindObjectAgent::GetBindEntityByTag(std::string_view tag) const
{
    const auto found = comBindObjectHash.find(std::string(tag));
    return found != comBindObjectHash.end() ? found->second : nullptr;
}

std::shared_ptr<UIBindEntity> UIBindObjectAgent::GetBindEntityBySceneNode(Engine::Handle<Engine::Node> node) const
{
    if (!node) {
        return nullptr;
    }
    const auto found = objectDataHash.find(node.InstanceId());
    return found != objectDataHash.end() ? found->second : nullptr;
}

void UIBindObjectAgent::ClearData()
{
    // Both maps are walked because neither covers the other: provider bindings have no object
    // entry, and a dynamic binding replaced under its tag can remain in the object map alone.
    // Entities found in both are cleared twice, with the same result.
    for (auto& [tag, entity] : comBindObjectHash) {
        entity->ClearData();
    }
    for (auto& [id, entity] : objectDataHash) {
        entity->ClearData();
    }
}

std::string UIBindObjectAgent::TemplateName() const
{
    const UIConfigBehaviour* behaviour = uiConfigBehaviour.Get();
    return behaviour != nullptr ? NameOf(behaviour->Owner()) : std::string();
}
