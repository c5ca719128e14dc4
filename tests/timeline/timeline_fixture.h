/*
 * Gives cut-scene tests a small set of packaged resources and a clip that counts what the player
 * does to it. Each set-up stops the game, zeroes the counters, writes the resource table and
 * files, and then starts the asset manager on them. A loaded timeline names the counting clip by
 * its registered type, and the player's calls on that clip end up in static counters. Tests read
 * those counters, so they must reset them after any loading they don't want to measure.
 */
#pragma once

#include "app/game.h"
#include "assets/asset_bundle_manager.h"
#include "assets/asset_info.h"
#include "assets/asset_manager.h"
#include "assets/asset_path_define.h"
#include "assets/file_path.h"
#include "assets/pool_manager.h"
#include "assets/resource_manager.h"
#include "core/global/singleton.h"
#include "core/settings/setting_manager.h"
#include "engine/base/type_registry.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "support/asset_reset.h"
#include "support/game_folders.h"
#include "support/log_watch.h"
#include "support/types.h"
#include "timeline/nf_clip_playable_asset_base.h"
#include "timeline/nf_timeline_update_data.h"
#include "timeline/nf_track_asset_base.h"
#include "timeline/timeline_manager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace Testing {

/// Counts what the cut-scene player does to one clip: evaluated frames, and the slices of the clip record it
/// registers when it starts.
class CountingBehaviour : public NFClipBehaviourBase {
public:
    // The counters are static because the player makes the behaviours itself from the timeline
    // data, so a test has no instance to ask.
    static inline int frames = 0;
    static inline int recordUpdates = 0;
    static inline int plays = 0;
    // -1 means that no frame has been evaluated since the last reset, as a real local time starts
    // at 0.
    static inline double lastLocalTime = -1.0;

    void OnBehaviourPlay(Engine::Playable&, const Engine::FrameInfo&) override
    {
        ++plays;
        // Registered under this behaviour's address, so the pause callback must unregister the
        // same one. The lambda needs no capture because the counter is static.
        TimeLineManager::Ins().RegisterForClipUpdate(this, [](NFTimelineUpdateDataForClip&) { ++recordUpdates; }, {});
    }

    void OnBehaviourPause(Engine::Playable&, const Engine::FrameInfo&) override
    {
        TimeLineManager::Ins().UnRegisterClipUpdate(this);
    }

    void ProcessFrame(Engine::Playable& playable, const Engine::FrameInfo&, Engine::Handle<Engine::Node>) override
    {
        ++frames;
        lastLocalTime = playable.Time();
    }

    static void Reset()
    {
        frames = 0;
        recordUpdates = 0;
        plays = 0;
        lastLocalTime = -1.0;
    }
};

class CountingClip : public NFClipPlayableAssetBase<CountingBehaviour> {
public:
    // Kept apart from the behaviour's counters: CountingBehaviour::Reset leaves it alone, so tests
    // compare it before and after a load.
    static inline int inits = 0;

    void OnTrackBindTargetChange(Engine::Handle<Engine::Node>) override {}

    void Init() override { ++inits; }

    void ResetNonSerializedParam() override {}
};

/// Cut-scenes served by asset id from the packaged resources:
/// 800001 "Story": 10 s; track "Hero" loads model 5 as instance 7, track "Door" binds the scene object of
///        instance 42; one counting clip on the hero over the whole length.
/// 800002 "Broken": not JSON.
/// 800003 "Short": 1 s, one counting clip.
/// 5 "Hero": a hero model (resource type 1). 6 "Prop": a prop (type 0). 7 "Bell": a short silent sound.
/// 8 "Cracked": a sound file that is no sound.
class TimelineTest : public ::testing::Test {
protected:
    static constexpr int kStory = 800001;
    static constexpr int kBroken = 800002;
    static constexpr int kShort = 800003;
    static constexpr int kHeroModel = 5;
    static constexpr int kProp = 6;

    void SetUp() override
    {
        EnsureTypesRegistered();
        auto& types = Engine::TypeRegistry::Instance();
        // The registry is a singleton and keeps its entries from one test to the next, so the type
        // is added only once. Its name must match the "$type" of the clips below.
        if (types.Find("TestCountingClip") == nullptr) {
            types.Add<CountingClip, Engine::PlayableAsset>("TestCountingClip");
        }
        // Runs before anything is written, so that nothing left running by an earlier test meets
        // the new folders.
        Skyvault::StopGame();
        CountingBehaviour::Reset();
        CountingClip::inits = 0;
        folders = std::make_unique<GameFolders>();
        // Dir, Name and Suffix together give the file, so 800001 leads to Timeline/Story.timeline.
        // A row here and the matching WriteResource path must change together.
        folders->WriteTable(CSVAssets::kSpec, "Id,Dir,Name,Suffix,ResourceType,Remark,EditorShowPath\n"
                                              "5,Model,Hero,.prefab,1,,\n"
                                              "6,Model,Prop,.prefab,0,,\n"
                                              "7,Sound,Bell,.wav,4,,\n"
                                              "8,Sound,Cracked,.wav,4,,\n"
                                              "800001,Timeline,Story,.timeline,8,,\n"
                                              "800002,Timeline,Broken,.timeline,8,,\n"
                                              "800003,Timeline,Short,.timeline,8,,\n");
        folders->WriteResource("Model/Hero.prefab", R"({"name": "Hero"})");
        folders->WriteResource("Model/Prop.prefab", R"({"name": "Prop"})");
        // The Door track has no asset id, so only a node marked with instance 42 can fill it, and
        // the test has to create that node.
        folders->WriteResource("Timeline/Story.timeline", R"({"tracks": [
            {"$type": "NFTrackAssetBase", "name": "Hero", "bindObjectType": "CustomeLoad", "bindAssetID": 5,
             "bindInstanceID": 7, "clips": [{"start": 0, "duration": 10, "asset": {"$type": "TestCountingClip"}}]},
            {"$type": "NFTrackAssetBase", "name": "Door", "bindObjectType": "SceneObject", "bindInstanceID": 42}
        ]})");
        folders->WriteResource("Timeline/Broken.timeline", "{ tracks");
        folders->WriteResource("Sound/Bell.wav", SilentWave(100));
        // Only the first four bytes of a WAV header, so the file exists but holds no format and no
        // samples.
        folders->WriteResource("Sound/Cracked.wav", "RIFF");
        folders->WriteResource("Timeline/Short.timeline", R"({"tracks": [
            {"$type": "NFTrackAssetBase", "name": "Only",
             "clips": [{"start": 0, "duration": 1, "asset": {"$type": "TestCountingClip"}}]}
        ]})");
        // The message says that BundleTableInfo is empty. It is expected ahead of the start-up
        // calls that may log it.
        LogWatch::Current().Expect("BundleTableInfo为空");
        auto& assets = Hearth::AssetManager::AssetManager::Instance();
        // The table and files are already in place here, so the manager starts with them.
        assets.Init();
        assets.DoStartScene();
    }

    void TearDown() override
    {
        // The game stops first, while the folders it reads from still exist.
        Skyvault::StopGame();
        folders.reset();
    }

    static TimeLineManager& Manager() { return TimeLineManager::Ins(); }

    // The qualified name is needed: a bare SilentWave would find this member and call itself
    // forever.
    static std::string SilentWave(std::uint32_t samples) { return Testing::SilentWave(samples); }

    std::unique_ptr<GameFolders> folders;
};

} // namespace Testing
