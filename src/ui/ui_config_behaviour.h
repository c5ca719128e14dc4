#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "ui/ui_bind_object_agent.h"
#include "ui/ui_config_element.h"
#include "ui/ui_types.h"

#include <glm/vec4.hpp>

#include <memory>
#include <string>
#include <vector>

class UIHandler;

namespace Engine {
class Camera;
class RectTransform;
} // namespace Engine

/// An entry of a template's bind list: a tag and the object it names, given as a path of child names below the
/// template's root (empty for the root itself), or a provider set by code.
struct UIBindObject {
    UIBindObject() = default;

    UIBindObject(std::string tag, std::string path) : tag(std::move(tag)), path(std::move(path)) {}

    UIBindObject(std::string tag, SceneNodeProvider provider) : tag(std::move(tag)), mSceneNodeFun(std::move(provider))
    {}

    /// The object at `path` below `root`, else the provider's object, else none.
    Engine::Handle<Engine::Node> GameObj(Engine::Handle<Engine::Node> root) const;

    bool CanBeNull() const { return mCanBeNull; }

    std::string tag;
    std::string path;
    SceneNodeProvider mSceneNodeFun;
    /// A missing object is reported only when this is false.
    bool mCanBeNull = true;
};

/// Names the tag that a screen member is bound from and whether its object may be missing. It describes members of
/// screen classes; the framework binds by the template's list and does not read it.
class UIConfigTagAttribute {
public:
    UIConfigTagAttribute() = default;

    UIConfigTagAttribute(std::string tagName, bool canBeNull) : mTagName(std::move(tagName)), mCanBeNull(canBeNull) {}

    const std::string& TagName() const { return mTagName; }

    void SetTagName(std::string tagName) { mTagName = std::move(tagName); }

    bool CanBeNull() const { return mCanBeNull; }

    void SetCanBeNull(bool canBeNull) { mCanBeNull = canBeNull; }

private:
    std::string mTagName;
    bool mCanBeNull = false;
};

/// The template component on the root of every screen template: which handler class runs the screen, its layer,
/// window type and mutex settings, its bind list, its configuration list and its click-catching mask. In a template:
///
///     {"type": "UIConfigBehaviour", "handleName": "UIShop", "UILayer": "Layer_High", "windowType": "FullWindow",
///      "bindObjectList": [{"tag": "close", "path": "Top/Close", "canBeNull": false}],
///      "configList": [{"cfgKey": "speed", "type": 1, "rawValue": "{\"Value\": 2.5}"}]}
class UIConfigBehaviour : public Engine::Component {
public:
    /// The handler of this template instance, made once by class name: a class of the game first, else a script
    /// class of the hot-fix module. None (logged) for a blank name or a class that nobody offers.
    std::shared_ptr<UIHandler> GetUIHandler();

    /// The handler if one has been made, without making it.
    const std::shared_ptr<UIHandler>& OwnerUIHandler() const { return mOwnerUIHandler; }

    bool IsActiveUpdate() const { return mIsActiveUpdate; }

    void SetIsActiveUpdate(bool value) { mIsActiveUpdate = value; }

    eHandleType handleType = eHandleType::HandlerClass;
    e_type_UILayer UILayer = e_type_UILayer::Layer_Normal;
    WindowTypeEnum windowType = WindowTypeEnum::Window;
    bool IsMutex = false;
    e_type_UIMutexGroup MutexGroup = e_type_UIMutexGroup::Group1;
    e_type_UILayer UIMutexGroupLayer = e_type_UILayer::Layer_Normal;
    std::string handleName;
    std::vector<UIBindObject> bindObjectList;
    /// Stored with the template for its editor; not read at run time.
    std::vector<UIBindObject> dynamicObjectList;
    std::vector<UIConfigElement> configList;
    /// Stored with the template for its editor; not read at run time.
    std::vector<UIConfigElement> dynamicConfigList;
    /// Sound played by the mask each time it shows; 0 or less for none.
    std::int32_t bgSEId = 0;
    bool isSetMaskCollider = false;
    glm::vec4 MaskColor{1.0f / 42.0f, 1.0f / 48.0f, 1.0f / 76.0f, 1.0f / 77.0f};

protected:
    void Start() override;

private:
    std::shared_ptr<UIHandler> MakeHandler(const std::string& className) const;

    std::shared_ptr<UIHandler> mOwnerUIHandler;
    bool mHandlerMade = false;
    bool mIsActiveUpdate = false;
};

/// Marks the root of the screens' canvas and names its camera; the screen manager finds the camera by its tag.
class UIRoot : public Engine::Component {
public:
    Engine::Handle<Engine::RectTransform> RootCanvasTrans() const { return mRootCanvasTrans; }

    Engine::Handle<Engine::Camera> UICamera() const { return mUICamera; }

    Engine::Handle<Engine::RectTransform> mRootCanvasTrans;
    Engine::Handle<Engine::Camera> mUICamera;
};
