/*
 * Provides the shared ground for the effect tests: a stopped game, a clock that advances a fixed
 * step and a running instance pool. Tests move time on by running whole frames, and can build clip
 * players or count parked instances with the helpers. A derived fixture adds a temporary game
 * folder with an asset table and effect templates, then starts the asset manager on it. Set-up
 * goes from the base outwards and tear-down starts by leaving the scene, so the folder outlives
 * whatever was loaded from it.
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
#include "core/time/jtime.h"
#include "engine/animation/clip.h"
#include "engine/animation/clip_player.h"
#include "engine/base/clock.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "support/asset_reset.h"
#include "support/game_folders.h"
#include "support/log_watch.h"
#include "support/types.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Testing {

/// A fresh world at 60 frames a second with the instance pool's root made.
class EffectsTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override
    {
        EnsureTypesRegistered();
        // Clears away what an earlier test may have left running, before the clock and the pool
        // are set for this one.
        Skyvault::StopGame();
        Engine::World::Instance().GetClock().SetInjectedFrameTime(kFrame);
        // `JTime` is set apart from the engine's clock, so both have to be given the same step or
        // code reading one would disagree with code reading the other.
        JTime::SetJTime(kFrame);
        Hearth::AssetManager::PoolManager::Instance().Init();
    }

    void TearDown() override
    {
        // Goes back to the clock's own timing, since the clock belongs to the world and not to
        // this fixture.
        Engine::World::Instance().GetClock().SetInjectedFrameTime(std::nullopt);
        Skyvault::StopGame();
    }

    static void Frame() { Engine::World::Instance().RunFrame(); }

    static void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }

    /// Frames until `seconds` of game time have passed (rounded to whole frames).
    static void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }

    static std::shared_ptr<const Engine::Clip> MakeClip(std::string name, float length)
    {
        // The clip has a name and a length but no animated content, which is enough for tests
        // about timing.
        auto clip = std::make_shared<Engine::Clip>();
        clip->name = std::move(name);
        clip->length = length;
        return clip;
    }

    /// A clip player with one state a length, played automatically.
    static Engine::Handle<Engine::ClipPlayer> AddClips(Engine::Handle<Engine::Node> node,
                                                       const std::vector<float>& lengths)
    {
        auto player = node->AddComponent<Engine::ClipPlayer>();
        // Names go by position, so lengths {0.5, 0.5, 0.5} give "open", "loop" and "close".
        // `lengths` may have at most five entries, one for each name here; an empty list gives a
        // player without clips.
        const char* names[] = {"open", "loop", "close", "extra", "more"};
        for (std::size_t i = 0; i < lengths.size(); ++i) {
            player->AddClip(MakeClip(names[i], lengths[i]));
        }
        return player;
    }

    static int Parked(std::string_view name) { return Hearth::AssetManager::PoolManager::Instance().CountOf(name); }
};

/// Effect templates served from the packaged resources by asset id: 601 "Debris" (a particle system that plays
/// 0.5 s once), 602 "Dust" (a looping particle system), 603 "Shield" (three clips of 0.5 s).
class EffectContentTest : public EffectsTest {
protected:
    static constexpr int kDebris = 601;
    static constexpr int kDust = 602;
    static constexpr int kShield = 603;
    // Has a row in the table but no resource file behind it, so a load gets past the id and then
    // finds nothing.
    static constexpr int kMissing = 699;

    void SetUp() override
    {
        EffectsTest::SetUp();
        folders = std::make_unique<GameFolders>();
        // The table and the templates are written before the asset manager is started below, so
        // that they are in place when it looks for them.
        folders->WriteTable(CSVAssets::kSpec, "Id,Dir,Name,Suffix,ResourceType,Remark,EditorShowPath\n"
                                              "601,Effect,Debris,.prefab,0,,\n"
                                              "602,Effect,Dust,.prefab,0,,\n"
                                              "603,Effect,Shield,.prefab,0,,\n"
                                              "699,Effect,Nowhere,.prefab,0,,\n");
        // Emits for 0.5 s, and a particle born at the very end lives 0.3 s more, so the last one
        // is gone after about 0.8 s.
        folders->WriteResource("Effect/Debris.prefab", R"({"name": "Debris", "components": [
            {"type": "ParticleSystem", "duration": 0.5, "loop": false, "startLifetime": {"min": 0.3, "max": 0.3}}]})");
        folders->WriteResource("Effect/Dust.prefab",
                               R"({"name": "Dust", "components": [{"type": "ParticleSystem", "loop": true}]})");
        folders->WriteResource("Effect/Shield.prefab", R"({"name": "Shield", "components": [{"type": "VFXData",
            "lifeTime": 2}]})");
        // Templates not in a bundle come from the packaged resources, after the bundle lookup says so.
        LogWatch::Current().Expect("BundleTableInfo为空");
        // Started last, after the base fixture has stopped any earlier game and the files exist.
        auto& assets = Hearth::AssetManager::AssetManager::Instance();
        assets.Init();
        assets.DoStartScene();
    }

    void TearDown() override
    {
        // The scene is left first, while the pool, the world and the files are still there.
        Hearth::AssetManager::AssetManager::Instance().DoExitScene();
        EffectsTest::TearDown();
        // Released last, after the game has stopped, so nothing still running can look for a file
        // in it.
        folders.reset();
    }

    // Held by pointer so that its life runs from `SetUp` to the end of `TearDown` and not as long
    // as the fixture object.
    std::unique_ptr<GameFolders> folders;
};

} // namespace Testing
