#pragma once

#include "core/state/state_define.h"
#include "engine/scene/component.h"

#include <glm/vec3.hpp>

#include <cstdint>

namespace Engine {
class Gyroscope;
}

/// Sways its node with the tilting of the phone, in the main town only: the gyroscope's rotation rate becomes a
/// small offset around the starting pose, limited per axis, that the node eases towards.
class ScreenGyroscopes final : public Engine::Component {
public:
    enum class MotionMode : std::uint8_t { Postion = 1, Rotation = 2 };

    struct SettingData {
        float sensitivity = 30.0f;
        float maxTilt = 35.0f;
        float posRate = 1.5f;
    };

    /// The device's gyroscope (a desktop's has no rotation); null restores that default. Not owned.
    static void SetGyroscope(Engine::Gyroscope* gyroscope);

    bool AxialX = true;
    bool AxialY = true;
    bool AxialZ = false;
    MotionMode motionMode = MotionMode::Rotation;
    SettingData setting;
    /// The largest deviation from the starting pose per axis: degrees, or units in position mode.
    glm::vec3 OffestVect3{1.0f, 1.0f, 1.0f};
    /// Limit of the rotation rate per axis.
    float GyroOffest = 5.0f;

    float GetLimit(float value) const;
    /// Whether `a` and `b` differ by more than `offset`.
    static bool VectAbs(float a, float b, float offset);

    const glm::vec3& TargetPose() const { return m_tagerTransform; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Hearth::StateDefine state = Hearth::StateDefine::STATE_NONE;
    glm::vec3 m_MobileOrientation{0.0f};
    glm::vec3 m_tagerTransform{0.0f};
    glm::vec3 m_tagerPos{0.0f};
    glm::vec3 m_tagerRotation{0.0f};
};
