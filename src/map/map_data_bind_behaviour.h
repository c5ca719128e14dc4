#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "map/map_room_data.h"

#include <functional>
#include <memory>

/// Ties a scene object to the map record it was placed from, and tells whoever asks when that object goes.
class MapDataBindBehaviour final : public Engine::Component {
public:
    /// Stores the record and its kind.
    void BindData(std::shared_ptr<MapRoomDataBase> record, MapRoomDataType kind);

    std::shared_ptr<MapRoomDataBase> data;
    MapRoomDataType dataType = MapRoomDataType::Invalid;
    /// Called with this component when its scene object is destroyed.
    std::function<void(Engine::Handle<MapDataBindBehaviour>)> OnDestoryEvt;

protected:
    void OnDestroy() override;
};
