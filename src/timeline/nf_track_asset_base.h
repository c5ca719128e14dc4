#pragma once

#include "engine/base/handle.h"
#include "engine/timeline/timeline_asset.h"

#include <cstdint>

namespace Engine {
class Node;
}

class CommonResourceBind;

/// How a track finds its bound object when a cut-scene is loaded.
enum class TimelineBindTypeEnum : std::int32_t {
    None = 0,
    /// A model the cut-scene loads itself, by asset id and instance id.
    CustomeLoad = 1,
    /// The main camera; such a track is not bound at load.
    MainCamera = 2,
    MapEditorObject = 3,
    /// A scene object whose binding marker carries the instance id.
    SceneObject = 4,
    /// A screen of the asset id, made for the instance id.
    UIObject = 5,
};

/// What the cut-scene player asks of a track of the game's kinds: what it is bound to and how to bind it.
class NFTrackAssetInterface {
public:
    virtual ~NFTrackAssetInterface() = default;

    virtual TimelineBindTypeEnum GetBindObjectType() const = 0;
    virtual std::int32_t GetBindAssetID() const = 0;
    virtual std::int32_t GetBindInstanceID() const = 0;
    virtual std::int32_t GetMapEditorIDType() const = 0;
    virtual std::int32_t GetMapEditorID() const = 0;
    virtual Engine::Handle<Engine::Node> GetBindObject() const = 0;
    virtual void SetBindObject(Engine::Handle<Engine::Node> target, bool isInitSet) = 0;
    virtual void InitWithBindObjct(Engine::Handle<Engine::Node> target) = 0;
};

/// The base of every track kind of the game. It remembers what it is bound to, so that the cut-scene player finds
/// or makes the object again at load, and prepares every clip of the game's kinds when the graph is built: the
/// clip gets linear blend curves (unless they are manual), its owner track and timeline clip, then `Init`.
class NFTrackAssetBase : public Engine::TrackAsset, public NFTrackAssetInterface {
public:
    Engine::Playable* CreateClipPlayable(Engine::PlayableGraph& graph, Engine::Handle<Engine::Node> owner,
                                         Engine::TimelineClip& clip) override;

    TimelineBindTypeEnum GetBindObjectType() const override { return m_bindObjectType; }

    std::int32_t GetBindAssetID() const override { return m_bindAssetID; }

    std::int32_t GetBindInstanceID() const override { return m_bindInstanceID; }

    std::int32_t GetMapEditorIDType() const override { return m_mapEditorIDType; }

    std::int32_t GetMapEditorID() const override { return m_mapEditorID; }

    Engine::Handle<Engine::Node> GetBindObject() const override { return mBindObject; }

    TimelineBindTypeEnum BindObjectType() const { return m_bindObjectType; }

    void SetBindObjectType(TimelineBindTypeEnum type) { m_bindObjectType = type; }

    bool IsCameraBind() const { return m_isCameraBind; }

    std::int32_t BindAssetID() const { return m_bindAssetID; }

    void SetBindAssetID(std::int32_t id) { m_bindAssetID = id; }

    std::int32_t BindInstanceID() const { return m_bindInstanceID; }

    void SetBindInstanceID(std::int32_t id) { m_bindInstanceID = id; }

    std::int32_t MapEditorIDType() const { return m_mapEditorIDType; }

    void SetMapEditorIDType(std::int32_t type) { m_mapEditorIDType = type; }

    std::int32_t MapEditorID() const { return m_mapEditorID; }

    void SetMapEditorID(std::int32_t id) { m_mapEditorID = id; }

    Engine::Handle<Engine::Node> BindObject() const { return mBindObject; }

    void SetBindObject(Engine::Handle<Engine::Node> target) { SetBindObject(target, false); }

    /// Binds an object: the ids follow its binding marker. An object without a marker is refused (logged); none
    /// unbinds and sets both ids to -1. `isInitSet` is true when the player binds at load.
    void SetBindObject(Engine::Handle<Engine::Node> target, bool isInitSet) override;
    /// Tells every clip of the game's kinds about the new bound object.
    virtual void OnTrackBindTargetChange(Engine::Handle<Engine::Node> target);

    /// What the player calls at load with the object it found.
    void InitWithBindObjct(Engine::Handle<Engine::Node> target) override { SetBindObject(target, true); }

    void ResetResourceInfo();
    void InitForStandAlongBind(const CommonResourceBind* marker);
    void InitForMapEditorBind(const CommonResourceBind* marker);
    void InitforSceneObject(const CommonResourceBind* marker);
    void InitForUIHandler(std::int32_t assetId, std::int32_t instanceId);
    void CleanBindInfo();
    void ToggleCameraBind();

    // Stored with the cut-scene.
    TimelineBindTypeEnum m_bindObjectType = TimelineBindTypeEnum::None;
    bool m_isCameraBind = false;
    std::int32_t m_bindAssetID = -1;
    std::int32_t m_bindInstanceID = -1;
    std::int32_t m_mapEditorIDType = -1;
    std::int32_t m_mapEditorID = -1;

protected:
    Engine::Handle<Engine::Node> mBindObject;
};
