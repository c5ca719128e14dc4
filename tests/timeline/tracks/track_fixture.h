#pragma once

#include "engine/animation/animator.h"
#include "engine/animation/clip.h"
#include "engine/timeline/playable_director.h"
#include "engine/timeline/timeline_asset.h"
#include "timeline/common_resource_bind.h"
#include "timeline/timeline_fixture.h"

#include <memory>
#include <utility>

namespace Testing {

/// Foot steps of model 5 (tables are read once a process, so every test writes this one): Default 101; Wood 201
/// or 202; Cement nothing; Grass 301; Carpet 401.
inline constexpr const char* kFootStepsTable = "AssetID,RemarkName,Default,Wood,Cement,Grass,Carpet\n"
                                               "5,Hero,101,201|202,,301,401\n";

/// A hand-built cut-scene on a director of its own: tracks and clips are added in code, the director is moved to
/// a time and evaluated, as the cut-scene player does.
class TrackTest : public TimelineTest {
protected:
    void SetUp() override
    {
        TimelineTest::SetUp();
        directorNode = Engine::Node::Create("Director");
        director = directorNode->AddComponent<Engine::PlayableDirector>();
        asset = std::make_shared<Engine::TimelineAsset>();
    }

    void TearDown() override
    {
        director->Stop();
        TimelineTest::TearDown();
    }

    template <typename Track>
    std::shared_ptr<Track> AddTrack()
    {
        auto track = std::make_shared<Track>();
        asset->tracks.push_back(track);
        return track;
    }

    template <typename Asset>
    std::shared_ptr<Asset> AddClip(Engine::TrackAsset& track, double start, double duration)
    {
        auto clipAsset = std::make_shared<Asset>();
        Engine::TimelineClip clip;
        clip.start = start;
        clip.duration = duration;
        clip.asset = clipAsset;
        track.clips.push_back(std::move(clip));
        return clipAsset;
    }

    /// Binds a track to a node that carries a marker of a loaded model, for the track and the director alike.
    static void Bind(Engine::PlayableDirector& on, NFTrackAssetBase& track, Engine::Handle<Engine::Node> target)
    {
        if (target && !target->GetComponent<CommonResourceBind>()) {
            target->AddComponent<CommonResourceBind>()->InitForStandAlongBind(kHeroModel, 7);
        }
        track.InitWithBindObjct(target);
        on.SetGenericBinding(&track, target);
    }

    void Bind(NFTrackAssetBase& track, Engine::Handle<Engine::Node> target) { Bind(*director, track, target); }

    /// Gives the director the asset (after the tracks are filled) and shows it at a time.
    void Show(double time)
    {
        if (director->Asset() != asset) {
            asset->LinkClips();
            director->SetAsset(asset);
        }
        director->SetTime(time);
        director->Evaluate();
    }

    Engine::Handle<Engine::Node> directorNode;
    Engine::Handle<Engine::PlayableDirector> director;
    std::shared_ptr<Engine::TimelineAsset> asset;
};

} // namespace Testing
