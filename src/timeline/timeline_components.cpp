/*
 * Checks the window an animation is asked to play and logs bad values; nothing is played.
 */
#include "timeline/timeline_components.h"

#include "core/debug.h"

void NFTimelineAnimationController::StartPlayWithInterception(float startTime, float endTime, float clipTime)
{
    if (startTime < 0.0f || startTime > endTime) {
        Debug::LogError("参数错误，请输入正确的参数");
    }
    if (endTime > clipTime) {
        Debug::LogError("结束时间参数无效，请检查！");
    }
}
