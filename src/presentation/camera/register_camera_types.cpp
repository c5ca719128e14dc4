#include "presentation/camera/register_camera_types.h"

#include "engine/base/type_registry.h"
#include "presentation/camera/simple_camera.h"

void RegisterCameraTypes(Engine::TypeRegistry& types)
{
    types.Add<SimpleCamera, Engine::Component>("SimpleCamera")
        .Field("smoothing", &SimpleCamera::smoothing)
        .Field("m_positionOffsetInTurnBattle", &SimpleCamera::m_positionOffsetInTurnBattle)
        .Field("m_rotateOffsetInTurnBattle", &SimpleCamera::m_rotateOffsetInTurnBattle)
        .Field("m_FieldViewInTurnBattle", &SimpleCamera::m_FieldViewInTurnBattle)
        .Field("m_positionOfffset", &SimpleCamera::m_positionOfffset)
        .Field("m_rotationOffset", &SimpleCamera::m_rotationOffset)
        .Field("m_FieldView", &SimpleCamera::m_FieldView);
}
