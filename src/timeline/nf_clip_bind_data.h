#pragma once

#include "engine/base/handle.h"
#include "engine/scene/node.h"

#include <cstdint>
#include <string>

/// A stored record inside clip assets that finds one node, by name, below a model or screen of the cut-scene.
class NFCommonClipBindTargetData {
public:
    const std::string& BindTransName() const { return mBindTransName; }

    void SetBindTransName(std::string name) { mBindTransName = std::move(name); }

    std::int32_t BindAssetID() const { return mBindAssetID; }

    void SetBindAssetID(std::int32_t id) { mBindAssetID = id; }

    std::int32_t BindInstanceID() const { return mBindInstanceID; }

    void SetBindInstanceID(std::int32_t id) { mBindInstanceID = id; }

    Engine::Handle<Engine::Node> BindTarget() const { return mBindTarget; }

    /// Also takes the node's name (empty for none).
    void SetBindTarget(Engine::Handle<Engine::Node> target);

    /// Asks the cut-scene player for the object of the two ids and finds the named node in it, the object first
    /// (inactive ones included); logs when the object has no such node.
    void Init();

    std::string mBindTransName;
    std::int32_t mBindAssetID = -1;
    std::int32_t mBindInstanceID = -1;

private:
    Engine::Handle<Engine::Node> mBindTarget;
};

/// A stored record naming one node below a root, whose component of type `T` it binds.
template <typename T>
class NFNodeBindData {
public:
    virtual ~NFNodeBindData() = default;

    const std::string& BindNodeName() const { return mBindNodeName; }

    void SetBindNodeName(std::string name) { mBindNodeName = std::move(name); }

    Engine::Handle<T> BindTemplate() const { return mBindTemplate; }

    /// A new component is stored with its node's name, then `OnBindNewNode` runs.
    void SetBindTemplate(Engine::Handle<T> component)
    {
        if (component == mBindTemplate) {
            return;
        }
        mBindTemplate = component;
        mBindNodeName = component ? component->GetNode().Name() : std::string();
        OnBindNewNode(component);
    }

    /// Finds the first active node of the name, the root first, and binds its component; `OnInit` runs with what
    /// is bound, matched or not.
    virtual void Init(Engine::Handle<Engine::Node> root)
    {
        if (!root || mBindNodeName.empty()) {
            return;
        }
        Engine::Handle<T> found;
        root->Walk(false, [&](const Engine::Node& node) {
            if (node.Name() != mBindNodeName) {
                return true;
            }
            found = node.GetComponent<T>();
            return false;
        });
        if (found) {
            SetBindTemplate(found);
        }
        OnInit(mBindTemplate);
    }

    std::string mBindNodeName;

protected:
    virtual void OnBindNewNode(Engine::Handle<T> component) {}

    virtual void OnInit(Engine::Handle<T> component) {}

    Engine::Handle<T> mBindTemplate;
};
