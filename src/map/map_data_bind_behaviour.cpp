#include "map/map_data_bind_behaviour.h"

#include <utility>

void MapDataBindBehaviour::BindData(std::shared_ptr<MapRoomDataBase> record, MapRoomDataType kind)
{
    data = std::move(record);
    dataType = kind;
}

void MapDataBindBehaviour::OnDestroy()
{
    // Taken out first: the listener may bind a new callback or destroy more objects.
    if (auto listener = std::exchange(OnDestoryEvt, nullptr)) {
        listener(SelfAs<MapDataBindBehaviour>());
    }
}
