#pragma once

#include "core/global/global.h"

#include <glm/vec3.hpp>

#include <limits>
#include <string>

/// A position or rotation whose three components are all negative infinity counts as not set in clip assets.
inline const glm::vec3 kUnsetVector3(-std::numeric_limits<float>::infinity());

/// Whether a stored position or rotation was set.
bool IsVectorSet(const glm::vec3& value);

/// A start and an end value of one float, interpolated by a clamped fraction. Both start at the default field of
/// view, the one value the records are used for.
class NFTweenFloatData {
public:
    NFTweenFloatData() = default;
    NFTweenFloatData(std::string startName, std::string endName);

    float GetLerpValue(float fraction) const;

    std::string mStartName;
    std::string mEndName;
    // Stored.
    float mStartValue = Global::DefaultCameraFieldView;
    float mEndValue = Global::DefaultCameraFieldView;
};

/// A start and an end vector, interpolated by a clamped fraction.
class NFTweenVector3Data {
public:
    NFTweenVector3Data() = default;
    NFTweenVector3Data(std::string startName, std::string endName);

    glm::vec3 GetLerpValue(float fraction) const;

    std::string mStartName;
    std::string mEndName;
    glm::vec3 mStartValue{0.0f};
    glm::vec3 mEndValue{0.0f};
};

/// Start and end of a world pose; positions and rotations (Euler degrees) start unset, scales at one.
class NFCommonDataForTransform {
public:
    glm::vec3 mStartWorldPosition = kUnsetVector3;
    glm::vec3 mEndWorldPosition = kUnsetVector3;
    glm::vec3 mStartWorldRotation = kUnsetVector3;
    glm::vec3 mEndWorldRotation = kUnsetVector3;
    glm::vec3 mStartScale{1.0f};
    glm::vec3 mEndScale{1.0f};
};

/// A value faded over a window of a clip's time, for volumes.
class NFCommonFloatFadeDataFromZeroToOne {
public:
    struct Result {
        float value = 0.0f;
        bool inWindow = false;
    };

    /// 0 and false outside [StartTime, EndTime]. Inside, the fraction is t / EndTime (not measured from the
    /// window's start, which stored clips are tuned to), and the value stays within 0..1. A window that ends at 0
    /// shows its end value.
    Result Calculate(float time) const;

    float StartTime = 0.0f;
    float EndTime = 1.0f;
    float StartValue = 1.0f;
    float EndValue = 1.0f;
};
