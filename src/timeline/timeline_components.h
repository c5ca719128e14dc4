#pragma once

#include "core/global/singleton.h"
#include "engine/scene/component.h"

#include <cstdint>

/// Marks the persistent object that carries the cut-scene director.
class TimeLineDirector : public Engine::Component {};

/// The factory of cut-scene events; it has nothing to make yet.
class TimeLineEventFactory : public Singleton<TimeLineEventFactory> {};

/// Remembers which model asset a cut-scene actor was made from.
class TimelineActorController : public Engine::Component {
public:
    void SetOwnerAssetID(std::int32_t assetId) { mOwnerAssetID = assetId; }

    std::int32_t mOwnerAssetID = -1;
};

/// A stand-in animation controller of cut-scene models: it plays nothing, and checks the window it is asked to play.
class NFTimelineAnimationController : public Engine::Component {
public:
    void StartPlay() {}

    void StopPlay() {}

    /// Logs a start below 0 or past the end, and an end past the clip.
    void StartPlayWithInterception(float startTime, float endTime, float clipTime);

    bool mIsPlaying = false;
};
