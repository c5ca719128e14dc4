#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/timeline/activation_playable.h"
#include "engine/timeline/playable_director.h"
#include "engine/timeline/timeline_asset.h"
#include "support/allocation_count.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

/// Moves the track's bound object along x with the clip's local time, as a transform clip does.
class SlideBehaviour : public Engine::PlayableBehaviour {
public:
    void ProcessFrame(Engine::Playable& playable, const Engine::FrameInfo& info,
                      Engine::Handle<Engine::Node> playerData) override
    {
        if (Engine::Node* node = playerData.Get()) {
            node->SetLocalPosition(glm::vec3(static_cast<float>(playable.Time()) * info.weight, 0.0f, 0.0f));
        }
    }
};

class SlideClip : public Engine::PlayableAsset {
public:
    Engine::Playable* CreatePlayable(Engine::PlayableGraph& graph, Engine::Handle<Engine::Node>) override
    {
        return graph.Create(std::make_unique<SlideBehaviour>(), 0);
    }
};

/// A clip that shows a node while it plays, through the activation playable.
class ShowClip : public Engine::PlayableAsset {
public:
    Engine::Handle<Engine::Node> target;

    Engine::Playable* CreatePlayable(Engine::PlayableGraph& graph, Engine::Handle<Engine::Node>) override
    {
        return Engine::ActivationBehaviour::Create(graph, target);
    }
};

// One evaluation of a cut-scene of N tracks, each with twenty back-to-back blended clips of 0.5 s (every fourth
// track shows and hides an object), stepped by 1/30 s and wrapping at the end; reports allocations per evaluation
// (0 expected).
void TimelineEvaluate(benchmark::State& state)
{
    constexpr int kClipsPerTrack = 20;
    constexpr double kClipLength = 0.5;
    constexpr double kStep = 1.0 / 30.0;
    auto asset = std::make_shared<Engine::TimelineAsset>();
    const auto directorNode = Engine::Node::Create("Director");
    auto* director = directorNode->AddComponent<Engine::PlayableDirector>().Get();
    for (std::int64_t t = 0; t < state.range(0); ++t) {
        auto track = std::make_shared<Engine::TrackAsset>();
        const auto actor = Engine::Node::Create("Actor");
        for (int c = 0; c < kClipsPerTrack; ++c) {
            Engine::TimelineClip clip;
            clip.start = c * kClipLength;
            clip.duration = kClipLength;
            clip.blendIn = 0.1;
            clip.blendOut = 0.1;
            if (t % 4 == 3) {
                auto show = std::make_shared<ShowClip>();
                show->target = Engine::Node::Create("Shown", actor);
                clip.asset = show;
            } else {
                clip.asset = std::make_shared<SlideClip>();
            }
            track->clips.push_back(clip);
        }
        asset->tracks.push_back(track);
        director->SetGenericBinding(track.get(), actor);
    }
    asset->LinkClips();
    director->SetAsset(asset);
    director->Evaluate();
    const double duration = asset->Duration();
    double time = 0.0;
    const std::uint64_t allocationsBefore = Bench::AllocationCount();
    for (auto _ : state) {
        time += kStep;
        if (time >= duration) {
            time = 0.0;
        }
        director->SetTime(time);
        director->Evaluate();
    }
    state.counters["allocs/evaluation"] = benchmark::Counter(
        static_cast<double>(Bench::AllocationCount() - allocationsBefore) / static_cast<double>(state.iterations()));
    director->Stop();
    Engine::World::Reset();
}

} // namespace

BENCHMARK(TimelineEvaluate)->Name("TimelineEvaluate")->Arg(50)->Unit(benchmark::kMicrosecond);
