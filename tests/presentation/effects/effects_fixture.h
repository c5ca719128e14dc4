#pragma once

#include "assets/asset_manager.h"
#include "assets/pool_manager.h"
#include "core/global/singleton.h"
#include "core/time/jtime.h"
#include "engine/animation/clip.h"
#include "engine/animation/clip_player.h"
#include "engine/base/clock.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "support/types.h"

#include <gtest/gtest.h>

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
        Singletons::DestroyAll();
        Engine::World::Reset();
        Engine::World::Instance().GetClock().SetInjectedFrameTime(kFrame);
        JTime::SetJTime(kFrame);
        Hearth::AssetManager::PoolManager::Instance().Init();
    }

    void TearDown() override
    {
        Hearth::AssetManager::PoolManager::Instance().DoDestroy();
        Engine::World::Instance().GetClock().SetInjectedFrameTime(std::nullopt);
        Engine::World::Reset();
        Singletons::DestroyAll();
    }

    static void Frame() { Engine::World::Instance().RunFrame(); }

    static void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }

    /// Frames until `seconds` of game time have passed (rounded to whole frames).
    static void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

    static std::shared_ptr<const Engine::Clip> MakeClip(std::string name, float length)
    {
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
        const char* names[] = {"open", "loop", "close", "extra", "more"};
        for (std::size_t i = 0; i < lengths.size(); ++i) {
            player->AddClip(MakeClip(names[i], lengths[i]));
        }
        return player;
    }

    static int Parked(std::string_view name) { return Hearth::AssetManager::PoolManager::Instance().CountOf(name); }
};

} // namespace Testing
