#include "effects_fixture.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/trail.h"
#include "presentation/audio/sound_loop_controller.h"
#include "presentation/audio/sound_manager.h"
#include "presentation/effects/effect_events.h"
#include "presentation/effects/effect_scaler.h"
#include "support/log_watch.h"

#include <map>

namespace {

using Testing::EffectsTest;

class EffectEventsTest : public EffectsTest {
protected:
    void SetUp() override
    {
        EffectsTest::SetUp();
        // Each one-shot sound asks the loader for its clip: the count of asks is the count of sounds fired.
        SoundManager::SetClipLoader([this](int id) -> std::shared_ptr<const Engine::AudioClip> {
            ++played[id];
            return nullptr;
        });
        Testing::LogWatch::Current().Expect("音效，但資源表中沒有這相資源");
    }

    void TearDown() override
    {
        SoundManager::SetClipLoader({});
        EffectsTest::TearDown();
    }

    /// A node carrying the event text, added before its driver's first frame, as a template has it.
    Engine::Handle<EffectEventController> AddEvents(Engine::Handle<Engine::Node> node, std::string text)
    {
        node->SetActive(false);
        auto events = node->AddComponent<EffectEventController>();
        events->mEffectDatas = std::move(text);
        return events;
    }

    std::map<int, int> played;
};

constexpr const char* kSwing = R"({"sets": [
    {"name": "swing", "events": [{"time": 1.0, "asset_id": 12}, {"time": 0.5, "asset_id": 11}]},
    {"name": "thrust", "events": [{"time": 0.5, "asset_id": 21}, {"time": 1.0, "asset_id": 22}]}]})";

TEST_F(EffectEventsTest, TheTextReadsWithDefaultsAndSortedEvents)
{
    const EffectEventInfo info = EffectEventInfo::FromJson(
        R"({"sets": [{"events": [{"time": 2, "type": 2, "toggle": true}, {"time": 0.5, "sptial": false}]}]})");
    ASSERT_EQ(info.sets.size(), 1u);
    const EffectEventSet& set = info.sets[0];
    EXPECT_EQ(set.name, "Unknow");
    ASSERT_EQ(set.events.size(), 2u);
    EXPECT_FLOAT_EQ(set.events[0].time, 0.5f);
    EXPECT_FALSE(set.events[0].sptial);
    EXPECT_FLOAT_EQ(set.events[0].volume, 1.0f);
    EXPECT_EQ(set.events[1].type, EffectEventType::AudioLoopControl);
    EXPECT_TRUE(set.events[1].toggle);
    EXPECT_TRUE(set.events[1].sptial);
    EXPECT_TRUE(EffectEventInfo::FromJson("not json").sets.empty());
    EXPECT_TRUE(EffectEventInfo::FromJson("").sets.empty());
}

TEST_F(EffectEventsTest, ALoopingClipFiresItsEventsOnEveryLoop)
{
    auto node = Engine::Node::Create("slash");
    AddEvents(node, kSwing);
    auto player = node->AddComponent<Engine::ClipPlayer>();
    auto swing = std::make_shared<Engine::Clip>(*MakeClip("swing", 1.2f));
    swing->loop = true;
    player->AddClip(swing);
    node->SetActive(true);

    Seconds(1.1f);
    EXPECT_EQ(played[11], 1);
    EXPECT_EQ(played[12], 1);
    Seconds(1.2f);
    EXPECT_EQ(played[11], 2);
    EXPECT_EQ(played[12], 2);
}

TEST_F(EffectEventsTest, AJumpToAnotherClipMidwaySkipsTheEventsBehindIt)
{
    auto node = Engine::Node::Create("slash");
    AddEvents(node, kSwing);
    auto player = node->AddComponent<Engine::ClipPlayer>();
    player->AddClip(MakeClip("swing", 2.0f));
    player->AddClip(MakeClip("thrust", 2.0f));
    node->SetActive(true);
    Seconds(0.9f);
    ASSERT_EQ(played[11], 1);

    player->Play("thrust");
    player->State("thrust")->time = 0.7f;
    Seconds(0.5f);
    EXPECT_EQ(played[21], 0);
    EXPECT_EQ(played[22], 1);
}

TEST_F(EffectEventsTest, AParticleEffectStartsEndsAndFallsBackToTheFirstSet)
{
    auto node = Engine::Node::Create("sparks");
    auto events = AddEvents(node, R"({"sets": [
        {"name": "burst", "events": [{"time": 0.2, "asset_id": 31}]},
        {"name": "FX_End", "events": [{"asset_id": 39}]}]})");
    auto particles = node->AddComponent<Engine::ParticleSystem>();
    particles->duration = 1.0f;
    node->SetActive(true);

    Seconds(0.3f);
    EXPECT_EQ(played[31], 1);
    particles->Stop(true, true);
    Frames(2);
    EXPECT_EQ(played[39], 1);

    // Disabling a playing effect fires its end once.
    particles->Play();
    Frames(2);
    node->SetActive(false);
    node->SetActive(false);
    EXPECT_EQ(played[39], 2);
    EXPECT_TRUE(events->ExecuteEffectSet("burst"));
    EXPECT_FALSE(events->ExecuteEffectSet("nothing"));
}

TEST_F(EffectEventsTest, LoopingSoundsStartOnTheirNodeAndStopOnlyWhenThere)
{
    auto node = Engine::Node::Create("hum");
    AddEvents(node, R"({"sets": [{"name": "FX_Start", "events": [
        {"type": 2, "asset_id": 5, "toggle": false, "length": 0.5},
        {"type": 2, "asset_id": 6, "toggle": true, "sptial": false, "volume": 0.5, "length": 1}]}]})");
    node->AddComponent<Engine::ParticleSystem>();
    node->SetActive(true);
    Frame();
    const auto loops = node->GetComponents<SoundLoopController>();
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_EQ(loops[0]->soundAssetID, 6);
    EXPECT_FALSE(loops[0]->sound3D);
}

class EffectScalerTest : public EffectsTest {
protected:
    Engine::Handle<EffectScaler> MakeScaled(Engine::Handle<Engine::Node> parent = {})
    {
        auto node = Engine::Node::Create("dust", parent);
        node->SetActive(false);
        particles = node->AddComponent<Engine::ParticleSystem>();
        particles->startSizeMultiplier = 1.5f;
        particles->startSpeedMultiplier = 2.0f;
        particles->gravityModifierMultiplier = 1.0f;
        trail = node->AddComponent<Engine::Trail>();
        trail->startWidth = 0.2f;
        clips = AddClips(node, {1.0f});
        auto scaler = node->AddComponent<EffectScaler>();
        node->SetActive(true);
        return scaler;
    }

    Engine::Handle<Engine::ParticleSystem> particles;
    Engine::Handle<Engine::Trail> trail;
    Engine::Handle<Engine::ClipPlayer> clips;
};

TEST_F(EffectScalerTest, AWantedScaleReachesParticlesTrailsAndTheNode)
{
    auto scaler = MakeScaled();
    scaler->SetScale(2.0f);
    Frame();
    EXPECT_FLOAT_EQ(particles->startSizeMultiplier, 3.0f);
    EXPECT_FLOAT_EQ(particles->startSpeedMultiplier, 4.0f);
    EXPECT_FLOAT_EQ(particles->gravityModifierMultiplier, 2.0f);
    EXPECT_FLOAT_EQ(trail->startWidth, 0.4f);
    EXPECT_EQ(scaler->GetNode().LocalScale(), glm::vec3(2.0f));
}

TEST_F(EffectScalerTest, AGrowingParentRaisesTheScaleAfterItsFirstLook)
{
    auto parent = Engine::Node::Create("parent");
    auto scaler = MakeScaled(parent);
    Frame();
    EXPECT_FLOAT_EQ(scaler->particleScale, 1.0f);
    parent->SetLocalScale(glm::vec3(1.5f));
    Frame();
    EXPECT_FLOAT_EQ(scaler->particleScale, 1.5f);
    EXPECT_FLOAT_EQ(particles->startSizeMultiplier, 2.25f);
}

TEST_F(EffectScalerTest, SpeedScalesMultiplyTheSpeedsAndComeBackFromZero)
{
    auto scaler = MakeScaled();

    // `doubledElsewhere`: another writer (a hit pause) doubles the particles' speed before the change.
    const struct {
        float scale;
        bool doubledElsewhere;
        float particleSpeed;
        float clipSpeed;
    } steps[] = {{2.0f, false, 2.0f, 2.0f}, {3.0f, true, 6.0f, 3.0f},   {0.0f, false, 0.0f, 0.0f},
                 {1.5f, false, 1.5f, 1.5f}, {-1.0f, false, 0.0f, 0.0f}, {2.0f, false, 2.0f, 2.0f}};

    for (const auto& step : steps) {
        if (step.doubledElsewhere) {
            particles->simulationSpeed *= 2.0f;
        }
        scaler->SetSpeedScale(step.scale);
        Frame();
        EXPECT_FLOAT_EQ(particles->simulationSpeed, step.particleSpeed) << step.scale;
        EXPECT_FLOAT_EQ(clips->StateAt(0).speed, step.clipSpeed) << step.scale;
    }
}

} // namespace
