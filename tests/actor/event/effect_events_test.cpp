/*
 * Checks how action events read their attributes and what they do when executed on an actor.
 * Events are built from attribute strings through LoadedEvent, then either their fields are
 * compared or Execute is called and its result and side effects are checked. Camera events act
 * through the shared CameraManager and a static follow flag, so the tests clear both. The last
 * test spreads one effect over several frames, with a status change between the request and the
 * effect's arrival.
 */
#include "actor/actor_data.h"
#include "actor/actor_factory.h"
#include "actor/actor_fixture.h"
#include "actor/event/effect_agent.h"
#include "actor/event/effect_events.h"
#include "behaviour_tree/ai/ai_agent.h"
#include "data/tables/csv_manager.h"
#include "presentation/camera/camera_manager.h"
#include "presentation/camera/simple_camera.h"
#include "presentation/effects/effects_fixture.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

using ActorTesting::LoadedEvent;

// Three numbers are percentages and a single number is a plain factor: "200,100,100" gives 2, 1,
// 1, while "2" gives 2 on each axis. An explicit "0,0,0" stays zero; a missing attribute gives 1.
TEST(PlayEffectEvent, ScaleIsAPercentVectorOrOneNumber)
{
    const struct {
        const char* attributes;
        glm::vec3 scale;
    } cases[] = {{R"(effectScale="200,100,100")", {2.0f, 1.0f, 1.0f}},
                 {R"(effectScale="2")", glm::vec3(2.0f)},
                 {R"(effectScale="1.5")", glm::vec3(1.5f)},
                 {R"(effectScale="150,150,150")", glm::vec3(1.5f)},
                 {R"(effectScale="0,0,0")", glm::vec3(0.0f)},
                 {"", glm::vec3(1.0f)}};

    for (const auto& c : cases) {
        const auto event = LoadedEvent<PlayEffectEvent>(c.attributes);
        EXPECT_NEAR(event->effectScale.x, c.scale.x, 1e-6f) << c.attributes;
        EXPECT_NEAR(event->effectScale.y, c.scale.y, 1e-6f) << c.attributes;
        EXPECT_NEAR(event->effectScale.z, c.scale.z, 1e-6f) << c.attributes;
    }
    // Offsets are divided by 100 as well, so the 50 becomes 0.5. The other fields are not in the
    // string and show what loading gives them.
    const auto event = LoadedEvent<PlayEffectEvent>(R"(offset="100,50,-200")");
    EXPECT_NEAR(event->offset.y, 0.5f, 1e-6f);
    EXPECT_EQ(event->effectPlaySpeed, 100);
    EXPECT_TRUE(event->isFollowPointPathRotate);
    EXPECT_TRUE(event->isUseVFXDataTime);
}

// Loading writes a value even for an attribute that is absent, so a constructor default does not
// survive it: iEndValue is 101 on a fresh DeadEffectEvent but 0 after loading an empty string.
TEST(PlayEffectEvent, LoadReplacesTheConstructionDefaults)
{
    EXPECT_EQ(LoadedEvent<DeadEffectEvent>("")->iEndValue, 0);
    EXPECT_EQ(LoadedEvent<DeadEffectEvent>("")->iLength, 0);
    EXPECT_EQ(DeadEffectEvent().iEndValue, 101);
    EXPECT_EQ(LoadedEvent<DispersePixedEffectEvent>("")->fadingDelay, 0.0f);
    EXPECT_EQ(LoadedEvent<CameraResetDefaultParamsEvent>("")->stealthTime, 0.0f);
    EXPECT_EQ(LoadedEvent<BulletFogEvent>("")->r, 0.0f);
    EXPECT_EQ(LoadedEvent<CameraMotionBlurtEvent>("")->sampleCount, 0);
    EXPECT_EQ(LoadedEvent<PlaySoundEvent>(R"(soundId="3001")")->soundVolume, 0) << "a sound without volume is silent";
}

// Entries are split at ";" and then at "#" into an id and a volume. In the sixth row three entries
// are refused: "3002" has no volume, "x" is not a number and "1.5" is not a whole one; the good
// entries around them are kept. For a repeated id the first volume stays and the repeat counts as
// an error.
TEST(PlayRandomSoundEvent, TheListParsesOnFirstUseAndBadEntriesAreLeftOut)
{
    const struct {
        const char* list;
        std::map<std::int32_t, std::int32_t> sounds;
        int errors;
    } cases[] = {
        {"3001#80;3002#100", {{3001, 80}, {3002, 100}}, 0},
        {";3001#80;;", {{3001, 80}}, 0},
        {"3001##80;#3002#90#", {{3001, 80}, {3002, 90}}, 0}, // empty parts are skipped
        {"3001#80#5;3002#90", {{3002, 90}}, 1},
        {"", {}, 0},
        {"3001#80;3002;x#5;3003#1.5;3004#60", {{3001, 80}, {3004, 60}}, 3},
        {"3001#80;3001#20", {{3001, 80}}, 1},
    };

    for (const auto& c : cases) {
        auto event = LoadedEvent<PlayRandomSoundEvent>(std::string("soundList=\"") + c.list + "\"");
        // The messages are announced before SoundDic is called, because parsing waits for that
        // first call and logs there.
        for (int i = 0; i < c.errors; ++i) {
            Testing::LogWatch::Current().Expect("PlayRandomSoundEvent: soundList");
        }
        EXPECT_EQ(event->SoundDic(), c.sounds) << c.list;
        EXPECT_EQ(event->SoundDic(), c.sounds) << "read once, logged once: " << c.list;
    }
}

TEST(PlayRandomSoundEvent, PicksAndEdits)
{
    auto single = LoadedEvent<PlayRandomSoundEvent>(R"(soundList="3001#80")");
    // With one sound in the list the random pick has a single possible outcome, so the result can
    // be checked exactly.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(single->GetRandomSound(), std::make_pair(3001, 80));
    }
    // An empty list yields -1 for both id and volume, and Execute reports false.
    EXPECT_EQ(LoadedEvent<PlayRandomSoundEvent>("")->GetRandomSound(), std::make_pair(-1, -1));
    EXPECT_FALSE(LoadedEvent<PlayRandomSoundEvent>("")->Execute(nullptr, nullptr));

    // The list is written in the order the sounds were added; a new volume keeps its place, a removed id is gone.
    EXPECT_TRUE(single->AddSound(2000, 50));
    EXPECT_TRUE(single->AddSound(2500, 70));
    // False means the id was already present, not that the call was ignored: the volume of 3001
    // still changes from 80 to 90, as the written list shows.
    EXPECT_FALSE(single->AddSound(3001, 90));
    single->SerializedSoundList();
    EXPECT_EQ(single->soundList, "3001#90;2000#50;2500#70;");
    // The freed place is not reused: 1000 is added at the end, behind 2500, although its id is the
    // smallest.
    single->RemoveSound(2000);
    EXPECT_TRUE(single->AddSound(1000, 10));
    single->SerializedSoundList();
    EXPECT_EQ(single->soundList, "3001#90;2500#70;1000#10;");
    single->RemoveSound(2500);
    single->RemoveSound(1000);
    EXPECT_EQ(single->GetRandomSound(), std::make_pair(3001, 90));
}

// CameraManager is a singleton, so a shake started or a camera set in one test would be seen by
// the next unless the instance is destroyed.
class CameraEventTest : public ActorTesting::ActorTest {
protected:
    void TearDown() override
    {
        CameraManager::DestroyInstance();
        ActorTest::TearDown();
    }
};

TEST_F(CameraEventTest, ShakesNeedATimeAndCameraEventsNeedTheFollowCamera)
{
    const auto actor = ActorFactory::Instance().CreateActorRoot(std::make_shared<BattleHeroData>(7, 1));
    // A zero time is an error of the action file, reported with the status that plays it; this actor plays none.
    EXPECT_FALSE(LoadedEvent<CameraShakeEvent>(R"(time="0")")->Execute(actor.get(), nullptr));
    EXPECT_EQ(Testing::LogWatch::Current().Count("震动时间"), 0);
    EXPECT_FALSE(CameraManager::Instance().IsCameraShaking());
    EXPECT_TRUE(LoadedEvent<CameraShakeEvent>(R"(time="300" cameraShakeRate="50" cameraShakeExtent="20")")
                    ->Execute(actor.get(), nullptr));
    EXPECT_TRUE(CameraManager::Instance().IsCameraShaking());

    // No follow camera has been set in this test, so the events that steer it return false even
    // though the actor is valid.
    EXPECT_FALSE(LoadedEvent<ChangeCameraParamsEvent>(R"(lookTargetType="7")")->Execute(actor.get(), nullptr));
    EXPECT_FALSE(LoadedEvent<CameraResetDefaultParamsEvent>("")->Execute(actor.get(), nullptr));
    EXPECT_FALSE(LoadedEvent<CameraMotionBlurtEvent>(R"(time="0")")->Execute(actor.get(), nullptr));
    EXPECT_FALSE(LoadedEvent<CameraMotionBlurtEvent>(R"(time="100")")->Execute(actor.get(), nullptr))
        << "no stage manager";
    EXPECT_FALSE(LoadedEvent<BulletFogEvent>(R"(time="100" mType="5")")->Execute(actor.get(), nullptr))
        << "no story stage";
    EXPECT_FALSE(LoadedEvent<PlaySoundEvent>(R"(soundId="0")")->Execute(actor.get(), nullptr));
    EXPECT_FALSE(LoadedEvent<DestroyEffectEvent>("")->Execute(nullptr, nullptr));
}

TEST_F(CameraEventTest, TheFollowCameraTakesTheLookTargetOffsetsAndSmoothing)
{
    const auto actor = ActorFactory::Instance().CreateActorRoot(std::make_shared<BattleHeroData>(7, 1));
    // Positions are whole thousandths of a unit: 2000 is x 2.0. Adding the offset 0, 5, -10 gives
    // the target 2, 5, -10 expected for type 1.
    actor->SetPosition(VInt3(2000, 0, 0));
    const Engine::Handle<SimpleCamera> camera = Engine::Node::Create("Camera")->AddComponent<SimpleCamera>();
    CameraManager::Instance().SimpleCameraCom = camera;

    // Types 0 and 7 add the offset to the origin. Types 2 and 3 follow the aimed actor at 4, 1, 0,
    // which gives 4, 6, -10, and fall back to the origin when there is no target.
    const struct {
        const char* type;
        glm::vec3 target;
        bool aiming;
    } cases[] = {
        {"1", {2.0f, 5.0f, -10.0f}, true}, {"0", {0.0f, 5.0f, -10.0f}, true},  {"7", {0.0f, 5.0f, -10.0f}, true},
        {"2", {4.0f, 6.0f, -10.0f}, true}, {"2", {0.0f, 5.0f, -10.0f}, false}, // the AI's target, or none
        {"3", {4.0f, 6.0f, -10.0f}, true}, {"3", {0.0f, 5.0f, -10.0f}, false}, // its x and y, the camera's z
    };

    const auto aimed = ActorFactory::Instance().CreateActorRoot(std::make_shared<BattleMonsterData>(8, 2));
    aimed->SetPosition(VInt3(4000, 1000, 0));

    for (const auto& c : cases) {
        // The actor is shared by the rows, so the target is set or cleared each time; otherwise
        // the rows without aiming would inherit the previous one.
        actor->AgentAI->aiTarget.SetTarget(c.aiming ? aimed.get() : nullptr);
        const auto event = LoadedEvent<ChangeCameraParamsEvent>(
            std::string("lookTargetType=\"") + c.type + R"(" PositionOffset="0,5,-10" stealthTime="2" isFllow="true")");
        EXPECT_TRUE(event->Execute(actor.get(), nullptr)) << c.type;
        EXPECT_TRUE(SimpleCamera::IsFollow());
        EXPECT_FLOAT_EQ(camera->smoothing, 2.0f);
        EXPECT_EQ(camera->GetTargetPosition(), c.target) << "look target type " << c.type;
    }
    EXPECT_TRUE(LoadedEvent<CameraResetDefaultParamsEvent>("")->Execute(actor.get(), nullptr));
    // An absent stealthTime loads as 0, which the event treats as not given. The loop left the
    // smoothing at 2, so 3 proves that the default was really written.
    EXPECT_FLOAT_EQ(camera->smoothing, 3.0f) << "no smoothing given: the default";
    // The flag is static and does not belong to the CameraManager that TearDown destroys, so it
    // has to be cleared by hand.
    SimpleCamera::SetIsFollow(false);
}

class FollowStatusEffectTest : public Testing::EffectContentTest {
protected:
    void TearDown() override
    {
        EffectContentTest::TearDown();
        // The asset table of these effects must not answer for the next test's assets.
        CSVManager::Instance().UnLoadALl();
    }
};

// The three rows vary one thing at a time: type 1 is recorded if the status holds and dropped if
// it changes, while type 0 is recorded in spite of the change.
TEST_F(FollowStatusEffectTest, AnEffectThatEndsWithItsStatusIsDroppedWhenTheStatusChangesBeforeItArrives)
{
    const struct {
        const char* effectType;
        bool statusChanges;
        std::size_t recorded;
    } cases[] = {{"1", false, 1}, {"1", true, 0}, {"0", true, 1}};

    for (const auto& c : cases) {
        const auto actor = ActorFactory::Instance().CreateActorRoot(std::make_shared<BattleHeroData>(7, 1));
        ActorTesting::GiveActionGroup(*actor);
        const auto event =
            LoadedEvent<PlayEffectEvent>(std::string(R"(effectId="603" effectType=")") + c.effectType + "\"");
        // True means the request was accepted; the effect itself arrives in a later frame.
        EXPECT_TRUE(event->Execute(actor.get(), nullptr));
        if (c.statusChanges) {
            // Must stay between Execute and Frames: the status has to change while the effect is
            // still on its way, since after its arrival the test would exercise the ending of a
            // recorded effect instead.
            actor->AgentState->ChangeActionStatus(1000, -1, true, true, false);
        }
        Frames(3);
        EXPECT_EQ(actor->AgentEffect->AllEffectList().size(), c.recorded)
            << "type " << c.effectType << " changed " << c.statusChanges;
    }
}

} // namespace
