/*
 * Blends stored start and end values by a fraction or a time, and tells a real vector from the
 * unset marker; nothing is kept between calls.
 */
#include "timeline/tracks/nf_tween_records.h"

#include <algorithm>

bool IsVectorSet(const glm::vec3& value)
{
    // The vectors differ as soon as one component does, so two negative infinities and a 0 still
    // count as set.
    return value != kUnsetVector3;
}

NFTweenFloatData::NFTweenFloatData(std::string startName, std::string endName)
    : mStartName(std::move(startName)), mEndName(std::move(endName))
{}

float NFTweenFloatData::GetLerpValue(float fraction) const
{
    const float p = std::clamp(fraction, 0.0f, 1.0f);
    return mStartValue + (mEndValue - mStartValue) * p;
}

NFTweenVector3Data::NFTweenVector3Data(std::string startName, std::string endName)
    : mStartName(std::move(startName)), mEndName(std::move(endName))
{}

glm::vec3 NFTweenVector3Data::GetLerpValue(float fraction) const
{
    const float p = std::clamp(fraction, 0.0f, 1.0f);
    return mStartValue + (mEndValue - mStartValue) * p;
}

NFCommonFloatFadeDataFromZeroToOne::Result NFCommonFloatFadeDataFromZeroToOne::Calculate(float time) const
{
    if (time > EndTime || time < StartTime) {
        return {};
    }
    const float fraction = EndTime != 0.0f ? time / EndTime : 1.0f;
    // With times 1 to 2 and values 0 to 1, time 1 already gives fraction 0.5 and so value 0.5.
    const float value = StartValue + (EndValue - StartValue) * fraction;
    return {std::clamp(value, 0.0f, 1.0f), true};
}
