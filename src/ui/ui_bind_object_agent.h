#pragma once

#include "engine/base/delegate.h"
#include "engine/base/handle.h"
#include "engine/base/value.h"
#include "engine/scene/node.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

class UIConfigBehaviour;
class UIHandler;

/// Gives a bound object on demand (a binding whose object is made or found later).
using SceneNodeProvider = std::function<Engine::Handle<Engine::Node>()>;

/// One binding of a tag to an object of a screen, with the screen's data for that object.
class UIBindEntity {
public:
    UIBindEntity(std::string tag, Engine::Handle<Engine::Node> node) : tag(std::move(tag)), sceneNode(node) {}

    UIBindEntity(std::string tag, SceneNodeProvider provider)
        : tag(std::move(tag)), mGetSceneNodeFun(std::move(provider))
    {}

    /// The provider's object when there is a provider, else the bound object.
    Engine::Handle<Engine::Node> GameObj() const { return mGetSceneNodeFun ? mGetSceneNodeFun() : sceneNode; }

    /// The handler of the bound object's template, looked up on the first call only; the answer, none included, is
    /// kept.
    std::shared_ptr<UIHandler> GetUIHandler();

    /// Drops the per-object data and the data map; the binding stays.
    void ClearData();

    /// Adds a value under a new key; an existing key is logged and keeps its value. A none value adds nothing.
    void AddDataObject(const std::string& key, Engine::Value value);
    /// The value of the key, or none.
    Engine::Value GetDataObject(std::string_view key) const;

    void SetActionDelegate(std::function<void()> action) { actionDelegate = std::move(action); }

    void DoActionDelegate() const
    {
        if (actionDelegate) {
            actionDelegate();
        }
    }

    bool isUIHandlerInit = false;
    std::string tag;
    Engine::Handle<Engine::Node> sceneNode;
    SceneNodeProvider mGetSceneNodeFun;
    std::weak_ptr<UIHandler> uiHandler;
    bool isDynamic = false;
    /// The screen's data for this object (`UIHandler::AddObjectData`).
    Engine::Value data;
    std::unordered_map<std::string, Engine::Value> dataHash;
    std::function<void()> actionDelegate;
};

/// A screen's bindings: tag to binding and object to binding, filled from the template's bind list and by code.
class UIBindObjectAgent {
public:
    UIBindObjectAgent(UIHandler* owner, Engine::Handle<UIConfigBehaviour> behaviour)
        : ownerUIHandler(owner), uiConfigBehaviour(behaviour)
    {}

    /// Binds every entry of the template's bind list and subscribes the owner's `OnClickBtn` to those that are
    /// buttons, in list order.
    void InitComBindObjects();

    /// Binds an object to a tag. A static binding is never replaced; a dynamic one may replace a dynamic one. A
    /// missing object is logged only with `reportMissing`.
    void AddBindObject(const std::string& tag, Engine::Handle<Engine::Node> node, bool dynamic, bool reportMissing);
    /// Binds a provider to a tag (by tag only), unless the tag has a static binding.
    void AddBindObject(const std::string& tag, SceneNodeProvider provider);

    std::shared_ptr<UIBindEntity> GetBindEntityByTag(std::string_view tag) const;
    std::shared_ptr<UIBindEntity> GetBindEntityBySceneNode(Engine::Handle<Engine::Node> node) const;

    /// Clears the data of every binding.
    void ClearData();

private:
    std::string TemplateName() const;

    UIHandler* ownerUIHandler;
    Engine::Handle<UIConfigBehaviour> uiConfigBehaviour;
    /// By instance id, which outlives the object (a handle key would change its hash when the object goes).
    std::unordered_map<std::int64_t, std::shared_ptr<UIBindEntity>> objectDataHash;
    std::unordered_map<std::string, std::shared_ptr<UIBindEntity>> comBindObjectHash;
};
