/*
 * Times the evaluation of a cut-scene whose clips overlap, on animator, transform and camera
 * tracks, and reports heap allocations per evaluation. The benchmark fills one timeline asset
 * through AddClips, hands it to a director and steps that through time, once untimed and then in
 * the measured loop. It also sets the main camera in Global, which outlives the function and is
 * therefore cleared at the end together with the world.
 */
#include "core/global/global.h"
#include "engine/animation/animator.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/timeline/playable_director.h"
#include "engine/timeline/timeline_asset.h"
#include "support/allocation_count.h"
#include "timeline/common_resource_bind.h"
#include "timeline/tracks/nf_animator_track.h"
#include "timeline/tracks/nf_camera_track.h"
#include "timeline/tracks/nf_transform_tween_track.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kClipsPerTrack = 10;
constexpr double kClipLength = 1.0;
constexpr double kOverlap = 0.25;

// Every call builds a new controller with its own clips, so the animators share none.
std::shared_ptr<Engine::AnimatorController> Controller()
{
    auto controller = std::make_shared<Engine::AnimatorController>();
    for (const char* name : {"Idle", "Walk"}) {
        auto clip = std::make_shared<Engine::Clip>();
        clip->name = name;
        // Shorter than a timeline clip of 1 s, so the looping animation wraps at 0.8 s within each
        // one.
        clip->length = 0.8f;
        clip->loop = true;
        controller->clips.push_back(clip);
    }
    // The state names recur in `mPlayStateName` of the animator clips below; rename them together.
    controller->layers = {{"Base", 1.0f, {{"Idle", "Idle"}, {"Walk", "Walk"}}, "Idle"}};
    return controller;
}

/// Clips of one track, back to back with overlapping blends.
template <typename Asset, typename Fill>
void AddClips(Engine::TrackAsset& track, Fill&& fill)
{
    for (int c = 0; c < kClipsPerTrack; ++c) {
        auto asset = std::make_shared<Asset>();
        fill(*asset, c);
        Engine::TimelineClip clip;
        // Each clip starts 0.75 s after the one before: 0, 0.75, 1.5 and so on to 6.75 s, where
        // the last one runs until 7.75 s.
        clip.start = c * (kClipLength - kOverlap);
        clip.duration = kClipLength;
        // The first clip has no neighbour to blend with and starts at full strength; the last
        // still blends out.
        clip.blendIn = c > 0 ? kOverlap : 0.0;
        clip.blendOut = kOverlap;
        clip.asset = asset;
        track.clips.push_back(clip);
    }
}

// One evaluation of a cut-scene of N tracks: animator tracks on actors, transform tweens on props and one
// field-of-view track, stepped by 1/30 s and wrapping at the end; reports allocations per evaluation (0 expected).
void TimelineTracksEvaluate(benchmark::State& state)
{
    constexpr double kStep = 1.0 / 30.0;
    const auto cameraNode = Engine::Node::Create("Main Camera");
    // Set before the first evaluation, since the camera track gets neither a bound object nor a
    // director binding of its own.
    Global::SetMainCamera(cameraNode->AddComponent<Engine::Camera>());
    auto asset = std::make_shared<Engine::TimelineAsset>();
    const auto directorNode = Engine::Node::Create("Director");
    auto* director = directorNode->AddComponent<Engine::PlayableDirector>().Get();
    auto lens = std::make_shared<NFCameraTrack>();
    AddClips<NFCameraParamaters>(*lens, [](NFCameraParamaters& clip, int) {
        clip.mFieldOfView.mStartValue = 40.0f;
        clip.mFieldOfView.mEndValue = 60.0f;
    });
    asset->tracks.push_back(lens);
    // The camera track is one of the N. With 50 tracks, `t` runs from 1 to 49: 25 odd values give
    // transform tweens and 24 even ones animators.
    for (std::int64_t t = 1; t < state.range(0); ++t) {
        const auto target = Engine::Node::Create("Actor");
        target->AddComponent<CommonResourceBind>()->InitForSceneObject(static_cast<std::int32_t>(t));
        std::shared_ptr<NFTrackAssetBase> track;
        if (t % 2 == 0) {
            auto animator = target->AddComponent<Engine::Animator>();
            animator->SetEnabled(false);
            animator->SetController(Controller());
            track = std::make_shared<NFAnimatorTrack>();
            AddClips<NFAnimator>(*track, [animator](NFAnimator& clip, int c) {
                // Neighbouring clips play different states, so each overlap mixes Idle with Walk.
                clip.mPlayStateName = c % 2 == 0 ? "Idle" : "Walk";
                clip.SetBindAnimator(animator);
            });
        } else {
            track = std::make_shared<NFTransformTweenTrack>();
            AddClips<NFTransformTween>(*track, [](NFTransformTween& clip, int c) {
                // Clip 3 moves from (3, 0, 0) to (4, 1, 0) and clip 4 starts at (4, 0, 0), so
                // overlapping clips disagree on the position and the blend has work to do.
                clip.StartWorldPosition = glm::vec3(static_cast<float>(c), 0.0f, 0.0f);
                clip.EndWorldPosition = glm::vec3(static_cast<float>(c + 1), 1.0f, 0.0f);
                clip.StartWorldRotation = glm::vec3(0.0f);
                clip.EndWorldRotation = glm::vec3(0.0f, 90.0f, 0.0f);
            });
        }
        track->SetBindObject(target, true);
        asset->tracks.push_back(track);
        director->SetGenericBinding(track.get(), target);
    }
    asset->LinkClips();
    director->SetAsset(asset);
    director->Evaluate();
    const double duration = asset->Duration();
    double time = 0.0;
    // One pass over the whole cut-scene first, so that reused records have grown to their size.
    for (; time < duration; time += kStep) {
        director->SetTime(time);
        director->Evaluate();
    }
    // The loop below steps before it evaluates, so the first measured time is 1/30 s.
    time = 0.0;
    const std::uint64_t allocationsBefore = Bench::AllocationCount();
    for (auto _ : state) {
        time += kStep;
        // The wrap puts clip starts and stops inside the measured loop. With an end at 7.75 s, one
        // round is 233 evaluations, from 0 to 232/30 s.
        if (time >= duration) {
            time = 0.0;
        }
        director->SetTime(time);
        director->Evaluate();
    }
    // Read before the teardown below, whose work is thus not counted.
    state.counters["allocs/evaluation"] = benchmark::Counter(
        static_cast<double>(Bench::AllocationCount() - allocationsBefore) / static_cast<double>(state.iterations()));
    director->Stop();
    // The camera belongs to the world, so the global handle is cleared before the reset.
    Global::SetMainCamera({});
    Engine::World::Reset();
}

} // namespace

BENCHMARK(TimelineTracksEvaluate)->Name("TimelineTracksEvaluate")->Arg(50)->Unit(benchmark::kMicrosecond);
