#pragma once

#include "engine/scene/component.h"

#include <memory>

namespace Engine {
struct Clip;
}

/// Poses its node's tree with one animation clip at a time that someone else writes (`CurrentTime`), once a frame
/// while it plays. Times past the clip's length wrap back, by at most a hundred lengths.
class PlayableWithTimeControl : public Engine::Component {
public:
    static constexpr int kMaxWraps = 100;

    std::shared_ptr<const Engine::Clip> TargetAnimationClip;
    /// Seconds into the clip.
    float CurrentTime = 0.0f;

    /// `Init` with `TargetAnimationClip`.
    void Init();
    /// Takes the clip; a length of 0 or less is logged, and such a clip is never posed.
    void Init(std::shared_ptr<const Engine::Clip> clip);
    /// Plays when a clip is held.
    void Play();

    void Stop() { CleanData(); }

    /// Stops and forgets the clip.
    void CleanData();

    bool IsPlay() const { return mIsPlay; }

    /// The time that the pose shows now: `CurrentTime` wrapped into the clip (0 for a negative one).
    float PoseTime() const;
    /// Poses the tree at `PoseTime` (what each frame does while playing).
    void ApplyPose();

protected:
    void Update() override;

private:
    std::shared_ptr<const Engine::Clip> mClip;
    float mClipLength = 0.0f;
    bool mIsPlay = true;
};
