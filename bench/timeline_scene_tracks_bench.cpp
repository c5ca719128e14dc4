#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/timeline/playable_director.h"
#include "engine/timeline/timeline_asset.h"
#include "support/allocation_count.h"
#include "timeline/common_resource_bind.h"
#include "timeline/tracks/nf_control_track.h"
#include "timeline/tracks/nf_ik_track.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kClipsPerTrack = 10;
constexpr double kClipLength = 1.0;
constexpr double kGap = 0.25;

/// Clips of one track with gaps between them, so that each starts and stops in every pass.
template <typename Asset, typename Fill>
void AddClips(Engine::TrackAsset& track, Fill&& fill)
{
    for (int c = 0; c < kClipsPerTrack; ++c) {
        auto asset = std::make_shared<Asset>();
        fill(*asset, c);
        Engine::TimelineClip clip;
        clip.start = c * (kClipLength + kGap);
        clip.duration = kClipLength;
        clip.asset = asset;
        track.clips.push_back(clip);
    }
}

/// An actor with a spine, a head and a face of one blend shape.
Engine::Handle<Engine::Node> MakeActor(std::int32_t instanceId)
{
    const auto actor = Engine::Node::Create("Actor");
    actor->AddComponent<CommonResourceBind>()->InitForSceneObject(instanceId);
    const auto spine = Engine::Node::Create("Spine", actor);
    spine->SetLocalPosition({0.0f, 1.0f, 0.0f});
    Engine::Node::Create("Head", spine)->SetLocalPosition({0.0f, 1.0f, 0.0f});
    const auto face = Engine::Node::Create("Face", actor);
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->positions = {{0.0f, 0.0f, 0.0f}};
    mesh->blendShapes = {{"EYE_blk", {{0.0f, 1.0f, 0.0f}}, {}}};
    face->AddComponent<Engine::SkinnedMeshRenderer>()->mesh = mesh;
    return actor;
}

// One evaluation of a cut-scene of N tracks on actors: aim tracks bending a two-bone chain towards a moving
// marker, and control tracks alternating visibility and eye clips, stepped by 1/30 s and wrapping at the end;
// reports allocations per evaluation, frames left out (0 expected once every clip has played once).
void TimelineSceneTracksEvaluate(benchmark::State& state)
{
    constexpr double kStep = 1.0 / 30.0;
    auto asset = std::make_shared<Engine::TimelineAsset>();
    const auto directorNode = Engine::Node::Create("Director");
    auto* director = directorNode->AddComponent<Engine::PlayableDirector>().Get();
    for (std::int64_t t = 0; t < state.range(0); ++t) {
        const auto actor = MakeActor(static_cast<std::int32_t>(t));
        std::shared_ptr<NFTrackAssetBase> track;
        if (t % 2 == 0) {
            track = std::make_shared<NFIKTrack>();
            AddClips<NFAimIKPlayableAsset>(*track, [](NFAimIKPlayableAsset& clip, int c) {
                clip.mAimBoneName = "Head";
                clip.mBindBoneDataList.resize(2);
                clip.mBindBoneDataList[0].mBoneName = "Spine";
                clip.mBindBoneDataList[1].mBoneName = "Head";
                clip.mBindBoneDataList[1].mBindBoneWeight = 1.0f;
                clip.mIsUseRelativeTarget = true;
                clip.mRelativObjectStartPos = glm::vec3(static_cast<float>(c % 3) - 1.0f, 2.0f, 4.0f);
                clip.mRelativeObjectEndPos = glm::vec3(4.0f, 2.0f, 0.0f);
            });
        } else {
            track = std::make_shared<NFControlTrack>();
            AddClips<NFControlForEyeBlink>(*track, [](NFControlForEyeBlink& clip, int) { clip.mEyeEndValue = 1.0f; });
            AddClips<NFVisibleControl>(*track, [](NFVisibleControl& clip, int c) { clip.mIsReverse = c % 2 == 0; });
        }
        track->SetBindObject(actor, true);
        asset->tracks.push_back(track);
        director->SetGenericBinding(track.get(), actor);
    }
    asset->LinkClips();
    director->SetAsset(asset);
    director->Evaluate();
    const double duration = asset->Duration();
    double time = 0.0;
    // Two passes over the whole cut-scene first, with frames, so that markers, solvers and reused lists exist.
    for (int pass = 0; pass < 2; ++pass) {
        int step = 0;
        for (time = 0.0; time < duration; time += kStep) {
            director->SetTime(time);
            director->Evaluate();
            if (++step % 30 == 0) {
                Engine::World::Instance().RunFrame();
            }
        }
    }
    time = 0.0;
    // Components switched on and off are enlisted again until the frame's end compacts the world's list, so a frame
    // runs every game second, untimed and with its own allocations left out.
    constexpr int kEvaluationsPerFrame = 30;
    std::uint64_t frameAllocations = 0;
    int sinceFrame = 0;
    const std::uint64_t allocationsBefore = Bench::AllocationCount();
    for (auto _ : state) {
        time += kStep;
        if (time >= duration) {
            time = 0.0;
        }
        director->SetTime(time);
        director->Evaluate();
        if (++sinceFrame == kEvaluationsPerFrame) {
            sinceFrame = 0;
            state.PauseTiming();
            const std::uint64_t beforeFrame = Bench::AllocationCount();
            Engine::World::Instance().RunFrame();
            frameAllocations += Bench::AllocationCount() - beforeFrame;
            state.ResumeTiming();
        }
    }
    const std::uint64_t evaluationAllocations = Bench::AllocationCount() - allocationsBefore - frameAllocations;
    state.counters["allocs/evaluation"] =
        benchmark::Counter(static_cast<double>(evaluationAllocations) / static_cast<double>(state.iterations()));
    director->Stop();
    Engine::World::Reset();
}

} // namespace

BENCHMARK(TimelineSceneTracksEvaluate)->Name("TimelineSceneTracksEvaluate")->Arg(50)->Unit(benchmark::kMicrosecond);
