/*
 * Measures the time and heap allocations of evaluating a cut-scene of presentation tracks, and of
 * a frame with an animated face. The first benchmark binds tracks from PresentationTrack to nodes
 * from Model under one director and sends it through Walk three times: over the whole cut-scene,
 * over the first clip as a warm-up, and in the timed loop. The second runs whole world frames
 * instead of a director. Both build in the shared world and reset it at the end, so nothing is
 * left for the next benchmark.
 */
#include "engine/base/clock.h"
#include "engine/particles/particle_system.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/timeline/playable_director.h"
#include "engine/timeline/timeline_asset.h"
#include "presentation/effects/effect_shaders.h"
#include "support/allocation_count.h"
#include "timeline/common_resource_bind.h"
#include "timeline/tracks/blend_shape_ctrl.h"
#include "timeline/tracks/nf_foot_sound_control.h"
#include "timeline/tracks/nf_model_tracks.h"
#include "timeline/tracks/nf_particle_control_track.h"
#include "timeline/tracks/nf_post_effect_track.h"
#include "timeline/tracks/timeline_foot_steps.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kClipsPerTrack = 4;
constexpr double kClipLength = 2.0;
constexpr double kStep = 1.0 / 30.0;

// Appends clips that each own a new Asset set up by `fill`. They lie end to end: starts at 0, 2, 4
// and 6 s, the last ending at 8 s.
template <typename Asset, typename Fill>
void AddClips(Engine::TrackAsset& track, Fill&& fill)
{
    for (int c = 0; c < kClipsPerTrack; ++c) {
        auto asset = std::make_shared<Asset>();
        fill(*asset);
        Engine::TimelineClip clip;
        clip.start = c * kClipLength;
        clip.duration = kClipLength;
        clip.asset = asset;
        track.clips.push_back(clip);
    }
}

// Makes a parentless model whose body, feet and particle system give the different tracks
// something to act on. Each call makes its own material, so a change to one model's material does
// not reach another model.
Engine::Handle<Engine::Node> Model(std::int32_t instance)
{
    const auto node = Engine::Node::Create("Model");
    node->AddComponent<CommonResourceBind>()->InitForSceneObject(instance);
    const auto body = Engine::Node::Create("Body", node);
    body->AddComponent<Engine::MeshFilter>()->mesh = Engine::Mesh::Quad();
    body->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(
        std::make_shared<Engine::Material>(EffectShaders::Load(EffectShaders::kToonV2)));
    Engine::Node::Create("FootL", node)->AddComponent<TimelineFootSteps>();
    Engine::Node::Create("FootR", node)->AddComponent<TimelineFootSteps>();
    Engine::Node::Create("Sparks", node)->AddComponent<Engine::ParticleSystem>()->Stop(true, true);
    return node;
}

/// One track of the kind picked by `index`: foot sound, model bind, transparency, particles, dissolve.
std::shared_ptr<NFTrackAssetBase> PresentationTrack(std::int64_t index)
{
    // The caller counts from 1, so with 10 tracks the indexes 1 to 9 give foot sound once, at 5,
    // and each other kind twice.
    switch (index % 5) {
    case 0: {
        auto track = std::make_shared<NFTrackAssetBase>();
        AddClips<NFFootSoundControl>(*track, [](NFFootSoundControl& clip) {
            clip.mFadeData.EndTime = 2.0f;
            clip.mFadeData.EndValue = 0.0f;
        });
        return track;
    }
    case 1: {
        auto track = std::make_shared<NFModelBindTrack>();
        AddClips<NFModelBind>(*track, [](NFModelBind& clip) { clip.mNeedApplyTransformChange = true; });
        return track;
    }
    case 2: {
        auto track = std::make_shared<NFModelEffectTrack>();
        AddClips<NFModelTransparentTween>(*track, [](NFModelTransparentTween& clip) { clip.EndAlphaValue = 0.0f; });
        return track;
    }
    case 3: {
        auto track = std::make_shared<NFParticleControlTrack>();
        AddClips<NFParticleControl>(*track, [](NFParticleControl& clip) { clip.SetParticleRandomSeed(7); });
        return track;
    }
    default: {
        auto track = std::make_shared<NFModelEffectTrack>();
        AddClips<NFModelDissolve>(*track, [](NFModelDissolve& clip) { clip.mEffectDuration = 1.5f; });
        return track;
    }
    }
}

/// Steps the director over a range of times and returns the allocations per evaluation.
double Walk(Engine::PlayableDirector& director, double from, double to, benchmark::State* state)
{
    double time = from;
    const std::uint64_t before = Bench::AllocationCount();
    std::uint64_t evaluations = 0;
    const auto step = [&] {
        // Time moves before the evaluation, so `from` itself is evaluated only after a wrap.
        // Reaching `to` goes back to exactly `from`, dropping any remainder.
        time += kStep;
        if (time >= to) {
            time = from;
        }
        director.SetTime(time);
        director.Evaluate();
        ++evaluations;
    };
    if (state != nullptr) {
        for (auto _ : *state) {
            step();
        }
    } else {
        // Here `t` only counts the steps of one pass, about 240 for 0 to 8 s; the time evaluated
        // is kept in `time`. Without a state `from` must be below `to`, or there are no
        // evaluations to divide by.
        for (double t = from; t < to; t += kStep) {
            step();
        }
    }
    return static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(evaluations);
}

// One evaluation of a cut-scene of N presentation tracks (foot sound, model bind, transparency, particles and
// dissolve, plus one vignette track) stepped by 1/30 s inside the first clip of each track, where nothing starts or
// stops; "allocs/evaluation" should be 0. "allocs/boundary pass" counts a whole pass with its clip changes.
void TimelinePresentationEvaluate(benchmark::State& state)
{
    const auto directorNode = Engine::Node::Create("Director");
    auto* director = directorNode->AddComponent<Engine::PlayableDirector>().Get();
    auto asset = std::make_shared<Engine::TimelineAsset>();
    auto post = std::make_shared<NFPostEffectTrack>();
    AddClips<NFPostEffectAsset>(*post, [](NFPostEffectAsset& clip) {
        clip.SetIsChangeVignette(true);
        clip.EndVignetteValue->IntensityValue = 0.5f;
    });
    asset->tracks.push_back(post);
    // The vignette track is one of the N, hence the start at 1: an argument of 10 gives it and
    // nine models.
    for (std::int64_t t = 1; t < state.range(0); ++t) {
        const auto model = Model(static_cast<std::int32_t>(t));
        std::shared_ptr<NFTrackAssetBase> track = PresentationTrack(t);
        track->SetBindObject(model, true);
        asset->tracks.push_back(track);
        director->SetGenericBinding(track.get(), model);
    }
    // Linking waits until every track holds its clips, and comes before the director gets the
    // asset.
    asset->LinkClips();
    director->SetAsset(asset);
    // This first evaluation lies before any count is taken, so its allocations appear in neither
    // counter.
    director->Evaluate();
    // This pass crosses the clip borders at 2, 4 and 6 s. As Walk divides by its evaluations, the
    // value is an average per evaluation over the pass.
    const double boundary = Walk(*director, 0.0, asset->Duration(), nullptr);
    // Warm the first clip once so that records and material copies have been made.
    Walk(*director, 0.0, kClipLength, nullptr);
    // The range ends one step before the clip does: time wraps at about 1.97 s, so the second
    // clip, which starts at 2 s, is not entered while timing.
    state.counters["allocs/evaluation"] = Walk(*director, 0.0, kClipLength - kStep, &state);
    state.counters["allocs/boundary pass"] = boundary;
    // The director is a raw pointer to a component in the world, so it is stopped while that world
    // still exists.
    director->Stop();
    Engine::World::Reset();
}

BENCHMARK(TimelinePresentationEvaluate)->Arg(10)->Arg(50);

// One frame of a blinking, speaking face; finished vowel tweens are reused, so "allocs/frame" should be 0.
void TimelineFaceLateUpdate(benchmark::State& state)
{
    const auto face = Engine::Node::Create("Face")->AddComponent<Engine::SkinnedMeshRenderer>();
    auto mesh = std::make_shared<Engine::Mesh>("Face");
    mesh->positions.assign(4, glm::vec3(0.0f));
    for (const char* name : {"EYE_blk", "MTH_a", "MTH_o", "MTH_u", "MTH_i", "MTH_e"}) {
        // Each shape has one offset for each of the mesh's four vertices; the two counts have to
        // agree.
        mesh->blendShapes.push_back({name, std::vector<glm::vec3>(4, glm::vec3(0.0f, 1.0f, 0.0f)), {}});
    }
    face->mesh = mesh;
    face->GetNode().AddComponent<BlendShapeEyeCtrl>();
    const auto mouth = face->GetNode().AddComponent<BlendShapeSpeakCtrl>();
    // A fixed frame time makes each frame advance the face equally, however fast the machine runs
    // the loop.
    Engine::Clock::Main().SetInjectedFrameTime(1.0 / 60.0);
    // One frame before the count keeps the first-frame work of the new components out of the
    // result, as starting the mouth below is kept out too.
    Engine::World::Instance().RunFrame();
    mouth->Play(1e9f);
    const std::uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        Engine::World::Instance().RunFrame();
    }
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(Bench::AllocationCount() - before) /
                                                        static_cast<double>(state.iterations()));
    // The clock is shared by the process, so the injected time is taken back for later benchmarks.
    Engine::Clock::Main().SetInjectedFrameTime(std::nullopt);
    Engine::World::Reset();
}

BENCHMARK(TimelineFaceLateUpdate);

} // namespace
