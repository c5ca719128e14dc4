#pragma once

#include "engine/scene/component.h"

#include <cstdint>

/// The marker on every object a cut-scene can bind to (loaded models, scene objects, screens, sounds): the ids by
/// which tracks and clips find it again. Every id is -1 (not set) when the marker is added.
class CommonResourceBind : public Engine::Component {
public:
    static constexpr std::int32_t kStandAlone = 0;
    static constexpr std::int32_t kMapEditor = 1;
    static constexpr std::int32_t kSceneObject = 2;
    static constexpr std::int32_t kScreen = 3;

    std::int32_t BindType() const { return m_bindType; }

    void SetBindType(std::int32_t type) { m_bindType = type; }

    std::int32_t BindAssetID() const { return m_bindAssetID; }

    void SetBindAssetID(std::int32_t id) { m_bindAssetID = id; }

    std::int32_t BindInstanceID() const { return m_bindInstanceID; }

    void SetBindInstanceID(std::int32_t id) { m_bindInstanceID = id; }

    std::int32_t MapEditorID() const { return m_mapEditorID; }

    void SetMapEditorID(std::int32_t id) { m_mapEditorID = id; }

    std::int32_t MapEditorIDType() const { return m_mapEditorIDType; }

    void SetMapEditorIDType(std::int32_t type) { m_mapEditorIDType = type; }

    // In each initialiser an instance id of -1 leaves the stored one as it is.
    void InitForStandAlongBind(std::int32_t assetId, std::int32_t instanceId);
    void InitForUIHandler(std::int32_t assetId, std::int32_t instanceId);
    void InitForSceneObject(std::int32_t instanceId);
    /// Also stores the asset id, which the track reading a map-editor marker takes from it.
    void InitForMapEditorBind(std::int32_t assetId, std::int32_t mapEditorId, std::int32_t idType);

    std::int32_t m_bindType = -1;
    std::int32_t m_bindAssetID = -1;
    std::int32_t m_bindInstanceID = -1;
    std::int32_t m_mapEditorID = -1;
    std::int32_t m_mapEditorIDType = -1;

private:
    void SetInstanceUnlessNone(std::int32_t instanceId);
};
