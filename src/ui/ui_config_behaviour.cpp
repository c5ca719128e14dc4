/*
 * Turns the names stored in a screen template into live objects: a bind entry into its scene
 * object, and a class name into the handler that runs the screen. The handler is made on the first
 * usable GetUIHandler call and kept; Start only forwards to one that already exists.
 */
#include "ui/ui_config_behaviour.h"

#include "assets/hotfix/hotfix_mgr.h"
#include "core/debug.h"
#include "engine/base/type_registry.h"
#include "engine/scene/node.h"
#include "ui/ui_handler.h"

#include <fmt/format.h>

namespace {

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

} // namespace

Engine::Handle<Engine::Node> UIBindObject::GameObj(Engine::Handle<Engine::Node> root) const
{
    // A path that leads nowhere gives none; the provider is not tried as a fallback. It is asked
    // only when the path is empty or there is no root.
    if (root && !path.empty()) {
        if (Engine::Handle<Engine::Node> found = root->Find(path)) {
            return found;
        }
        return {};
    }
    if (root && path.empty() && !mSceneNodeFun) {
        return root;
    }
    return mSceneNodeFun ? mSceneNodeFun() : Engine::Handle<Engine::Node>();
}

std::shared_ptr<UIHandler> UIConfigBehaviour::GetUIHandler()
{
    if (mHandlerMade) {
        return mOwnerUIHandler;
    }
    const std::string name = Trimmed(handleName);
    if (name.empty()) {
        Debug::LogError(fmt::format("GetUIHandler() ERROR, handleName is null, handleType={},handleName={} objName ={}",
                                    "HandlerClass", handleName, GetNode().Name()));
        return nullptr;
    }
    if (handleType != eHandleType::HandlerClass) {
        return nullptr;
    }
    // Set before the attempt, so a failed creation is kept as null and not repeated. The earlier
    // returns leave it unset, so those cases are checked again on each call.
    mHandlerMade = true;
    mOwnerUIHandler = MakeHandler(name);
    return mOwnerUIHandler;
}

std::shared_ptr<UIHandler> UIConfigBehaviour::MakeHandler(const std::string& className) const
{
    const auto& registry = Engine::TypeRegistry::Instance();
    const Engine::TypeInfo* base = registry.Get<UIHandler>();
    if (const Engine::TypeInfo* type = registry.Find(className); type != nullptr && type->CanCreate()) {
        if (base == nullptr || !type->IsA(*base)) {
            Debug::LogError("GetUIHandler() ERROR, " + className +
                            " is not a screen class, objName =" + GetNode().Name());
            return nullptr;
        }
        std::shared_ptr<void> made = type->CreateShared();
        // UpcastTo yields the address of the UIHandler part, which may differ from made.get(). The
        // aliasing constructor points there while sharing ownership with made, so the whole object
        // lives as long as the handler pointer.
        return std::shared_ptr<UIHandler>(made, static_cast<UIHandler*>(type->UpcastTo(made.get(), *base)));
    }
    HotfixMgr& host = HotfixMgr::Instance();
    if (!host.GetType(className)) {
        Debug::LogError("GetUIHandler() ERROR, no screen class " + className + ", objName =" + GetNode().Name());
        return nullptr;
    }
    try {
        return host.CreateInstance<UIHandler>(className);
    } catch (const std::exception& error) {
        Debug::LogError("GetUIHandler() ERROR, the script class " + className + " cannot be a screen (" + error.what() +
                        "), objName =" + GetNode().Name());
        return nullptr;
    }
}

void UIConfigBehaviour::Start()
{
    if (mOwnerUIHandler != nullptr) {
        // The local copy keeps the handler alive until OnStart returns, even if this component is
        // destroyed meanwhile.
        const std::shared_ptr<UIHandler> handler = mOwnerUIHandler;
        handler->OnStart();
    }
}
