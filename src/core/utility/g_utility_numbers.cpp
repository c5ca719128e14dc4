/*
 * Converts between floats and thousandths held as 32-bit integers, so 1.5 becomes 1500, and holds
 * the finite-value checks and a guarded callback call.
 */
#include "core/utility/g_utility.h"
#include "engine/base/number_text.h"

#include <cmath>

std::int32_t GUtility::FloatToInt(float value)
{
    const float thousandths = value * 1000.0f;
    return Engine::SaturatingCast<std::int32_t>(thousandths);
}

float GUtility::IntToFloat(std::int32_t value)
{
    return static_cast<float>(value) * 0.001f;
}

bool GUtility::IsFloatValid(float value)
{
    return std::isfinite(value);
}

bool GUtility::IsVector3Valid(const glm::vec3& value)
{
    return IsFloatValid(value.x) && IsFloatValid(value.y) && IsFloatValid(value.z);
}

// Calling an empty std::function throws std::bad_function_call, so an empty one is skipped.
void GUtility::DoAction(const std::function<void()>& callback)
{
    if (callback) {
        callback();
    }
}
