/*
 * Checks the emitter itself: its starting place, the layout and opening of its mouths, its drift
 * and turning, its random offset, follow-up emitters, warnings and its end. Layout tests only
 * construct an Emitter and call LayoutMouths, which needs nothing but the definition. The others
 * start one for an owner and then call DoUpdate by hand, passing the same step in seconds and in
 * milliseconds. Lengths are in thousandths of a unit unless a definition field is read in
 * hundredths.
 */
#include "emitter/bullet.h"
#include "emitter/emitter_editor_actor.h"
#include "emitter_fixture.h"
#include "engine/scene/node.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

using EmitterTesting::EmitterTest;

// Fixed-point sines come from tables, so a direction may be a thousandth off the exact value.
void ExpectNear(const VInt3& actual, const VInt3& expected, const char* what, int index)
{
    // Height gets no tolerance: the directions and rings compared here lie flat, so the sine
    // tables cannot disturb y.
    EXPECT_LE(std::abs(actual.x - expected.x), 2) << what << " " << index << ": " << actual.ToString();
    EXPECT_EQ(actual.y, expected.y) << what << " " << index << ": " << actual.ToString();
    EXPECT_LE(std::abs(actual.z - expected.z), 2) << what << " " << index << ": " << actual.ToString();
}

TEST_F(EmitterTest, TheStartIsTheOffsetInTheOwnersFrame)
{
    // "offset_pos" 0,100,200; right is up x forward, so facing +x puts the forward offset on +x.
    const struct {
        VInt3 facing, start;
    } cases[] = {{{0, 0, 1000}, {5000, 1000, 2000}}, {{1000, 0, 0}, {7000, 1000, 0}}};

    for (const auto& c : cases) {
        auto definition = Plain();
        // The offset means 1000 up and 2000 forward. For an owner at x 5000 facing +z that gives
        // (5000, 1000, 2000); facing +x the forward part adds to x instead, giving 7000.
        definition->emitterPosOffset = {0, 1000, 2000};
        BattleActor* owner = Actor({5000, 0, 0}, c.facing);
        const auto emitter = Started(definition, owner);
        EXPECT_EQ(emitter->EmitterStartPosition(), c.start) << c.facing.ToString();
        EXPECT_EQ(emitter->Position(), c.start);
        EXPECT_EQ(emitter->Forward(), c.facing);
        EXPECT_EQ(emitter->InheritWUnit(), owner);
        ASSERT_TRUE(emitter->EmitterGO());
        // The object's name carries the emitter's id, which is 0 when Started is given none.
        EXPECT_EQ(emitter->EmitterGO()->Name(), "emitter_0");
    }
}

TEST_F(EmitterTest, AnEnemyFacedEmitterWithoutTargetStandsAtItsOwner)
{
    // With no target to stand at, the owner's place is used: z is 0 + 1000 from the offset, and x
    // stays 3000.
    auto definition = Plain();
    definition->face_type = DataEmitter::FaceType::Enemy;
    definition->emitterPosOffset = {0, 0, 1000};
    const auto emitter = Started(definition, Actor({3000, 0, 0}));
    EXPECT_EQ(emitter->EmitterStartPosition(), VInt3(3000, 0, 1000));

    // Both emitters share this definition, so it is changed only after the first one has been
    // checked.
    definition->face_type = DataEmitter::FaceType::Master;
    const auto unplaced = Started(definition, Actor({3000, 0, 0}));
    EXPECT_EQ(unplaced->EmitterStartPosition(), VInt3::zero) << "no placement is defined for Master";
    EXPECT_EQ(unplaced->InheritWUnit(), nullptr);
}

TEST_F(EmitterTest, RingMouthsSpreadOverTheirArc)
{
    // Mouth i of n stands at (i - (n - 1) / 2) * range / n degrees, counted from +z towards +x.
    // Four mouths over 360 degrees are therefore at -135, -45, 45 and 135, and the first has 2000
    // * -0.707 = -1414 on both axes.
    const struct {
        int count, range, faceDir;
        std::vector<VInt3> positions, directions;
    } cases[] = {
        // Three mouths over 90 degrees, radius 200: -30, 0 and +30 degrees, 2000 out, facing outwards.
        {3, 90, 0, {{-1000, 0, 1732}, {0, 0, 2000}, {1000, 0, 1732}}, {{-500, 0, 866}, {0, 0, 1000}, {500, 0, 866}}},
        {4,
         360,
         0,
         {{-1414, 0, -1414}, {-1414, 0, 1414}, {1414, 0, 1414}, {1414, 0, -1414}},
         {{-707, 0, -707}, {-707, 0, 707}, {707, 0, 707}, {707, 0, -707}}},
        // The face direction turns the ring of positions, not the mouths' directions.
        {1, 0, 90, {{2000, 0, 0}}, {{0, 0, 1000}}},
    };

    for (const auto& c : cases) {
        auto definition = Plain();
        definition->circleTypeMouthNum = static_cast<std::uint8_t>(c.count);
        definition->circleTypeRange = c.range;
        definition->circleTypeRadius = 200;
        definition->circleTypeFaceDir = c.faceDir;
        // The emitter is not initialised, so the layout stays relative to the emitter: no owner's
        // place or facing enters the numbers.
        Emitter emitter(0, definition);
        const std::vector<CacheMouth> mouths = emitter.LayoutMouths();
        ASSERT_EQ(mouths.size(), c.positions.size()) << c.count;
        for (std::size_t i = 0; i < mouths.size(); ++i) {
            ExpectNear(mouths[i].position, c.positions[i], "position", static_cast<int>(i));
            ExpectNear(mouths[i].forward, c.directions[i], "direction", static_cast<int>(i));
            EXPECT_EQ(mouths[i].trigger_time, 0);
        }
    }
}

TEST_F(EmitterTest, RandomMouthsUseEveryAreaOnceBeforeRepeating)
{
    // Times decide the number of mouths, here three, while there are only two areas. The third
    // mouth therefore has to start a new round of areas.
    auto definition = Plain();
    definition->type = DataEmitter::EmitterType::Random;
    definition->randomTypeTimeList = {0, 100, 200};
    definition->randomTypeRangeList = {{{1000, 0, 0}, 50}, {{0, 0, 3000}, 20}};
    // Per mouth: the area, the heading, the distance. The second mouth's area is the only one left, which a draw
    // from a range of one does not consume.
    Draws({0.0, 0.0, 0.0, /**/ 0.25, 0.5, /**/ 0.9, 0.0, 0.0});
    Emitter emitter(0, definition);
    const std::vector<CacheMouth> mouths = emitter.LayoutMouths();
    // The count is 3 + 2 + 3. The definition has no offset radius, so constructing the emitter
    // takes no draw of its own and the script starts with the first mouth.
    EXPECT_EQ(drawCount, 8u);
    ASSERT_EQ(mouths.size(), 3u);
    EXPECT_EQ(mouths[0].position, VInt3(1000, 0, 0));
    // Heading 90 degrees, distance 10 (hundredths): 100 along +x from the second area.
    ExpectNear(mouths[1].position, VInt3(100, 0, 3000), "position", 1);
    // The draw 0.9 over two areas is 1.8, which picks index 1, the second area. Heading and
    // distance are 0, so the mouth sits at its centre.
    EXPECT_EQ(mouths[2].position, VInt3(0, 0, 3000)) << "the cycle restarts with both areas";
    EXPECT_EQ(mouths[2].trigger_time, 200);
    EXPECT_EQ(mouths[1].forward, VInt3::forward);
}

TEST_F(EmitterTest, CustomMouthsLayOutWhatTheListsAllow)
{
    // The three lists are matched by index and the shortest sets the number of mouths. There are
    // only two positions, so the third time and the third angle go unused.
    auto definition = Plain();
    definition->type = DataEmitter::EmitterType::Custom;
    definition->randomTypeTimeList = {50, 150, 250};
    definition->customTypePosList = {{0, 0, 1000}, {500, 0, 0}};
    definition->customTypeAngleList = {90, 0, 45};
    Emitter emitter(0, definition);
    const std::vector<CacheMouth> mouths = emitter.LayoutMouths();
    ASSERT_EQ(mouths.size(), 2u);
    EXPECT_EQ(mouths[0].position, VInt3(0, 0, 1000));
    // An angle of 90 degrees turns the mouth from +z to +x.
    ExpectNear(mouths[0].forward, VInt3(1000, 0, 0), "direction", 0);
    EXPECT_EQ(mouths[1].trigger_time, 150);
}

TEST_F(EmitterTest, MouthsOpenWhenTheirTimeComes)
{
    auto definition = Plain();
    definition->type = DataEmitter::EmitterType::Custom;
    definition->randomTypeTimeList = {0, 100};
    definition->customTypePosList = {{0, 0, 1000}, {0, 0, 2000}};
    definition->customTypeAngleList = {0, 0};
    const auto emitter = Started(definition, Actor());
    ASSERT_EQ(emitter->CacheMouths().size(), 1u) << "the mouth due at 0 opens during initialisation";
    EXPECT_EQ(emitter->CacheMouths()[0].trigger_time, 100);
    // After 50 ms the mouth due at 100 must still wait. The second step brings the time to exactly
    // 100, which is enough to open it.
    emitter->DoUpdate(0.05f, 50);
    EXPECT_EQ(emitter->CacheMouths().size(), 1u);
    emitter->DoUpdate(0.05f, 50);
    EXPECT_TRUE(emitter->CacheMouths().empty());
    EXPECT_EQ(emitter->ClientMouthId(), -3) << "two mouths took -1 and -2";
}

TEST_F(EmitterTest, AMouthOpensFromTheEmittersCurrentPlacement)
{
    auto definition = Plain();
    const auto emitter = Started(definition, Actor({1000, 0, 0}, {1000, 0, 0}));
    // The mouth is made by hand in the emitter's own frame: 2000 ahead, pointing to its right.
    const CacheMouth mouth{{0, 0, 2000}, {1000, 0, 0}, 0};
    VInt3 position;
    VInt3 forward;
    emitter->MouthWorldPlacement(mouth, position, forward);
    // The emitter stands at x 1000 and faces +x, so 2000 ahead is x 3000. The right-hand side of
    // +x is -z, which gives the direction.
    EXPECT_EQ(position, VInt3(3000, 0, 0));
    EXPECT_EQ(forward, VInt3(0, 0, -1000)) << "the emitter's facing turned right by the mouth's direction";
}

TEST_F(EmitterTest, ForwardDriftAcceleratesAndStopsForGood)
{
    // The speed is in hundredths of a unit per second. In the braking case 510 is 51 moving steps
    // of 10 each, as the speed passes from 100 down to 50. A speed that is negative from the start
    // never moves the emitter, so the drift cannot run backwards.
    const struct {
        int v0, acceleration, steps, z;
    } cases[] = {
        {100, 0, 5, 50}, // one unit per second: 10 per 10 ms step
        {100, 0, 100, 1000},
        // The speed falls by 1 each step; the rounded step distance is 10 while it is 50 or more, then 0, and once
        // negative the drift stops for good.
        {100, -100, 200, 510},
        {-1, 0, 10, 0},
    };

    for (const auto& c : cases) {
        auto definition = Plain();
        // Plain lays out no mouth and would be over at the first update, so one mouth is added to
        // keep the emitter running through the steps.
        definition->circleTypeMouthNum = 1;
        definition->emitterForwardV0 = c.v0;
        definition->emitterForwardA = c.acceleration;
        const auto emitter = Started(definition, Actor());
        for (int i = 0; i < c.steps; ++i) {
            emitter->DoUpdate(0.01f, 10);
        }
        EXPECT_EQ(emitter->Position(), VInt3(0, 0, c.z)) << c.v0 << "/" << c.acceleration;
        // The scene object has to follow the fixed-point position, converted from thousandths to
        // units.
        EXPECT_NEAR(emitter->EmitterGO()->Position().z, static_cast<float>(c.z) * 0.001f, 1e-5f);
    }
}

TEST_F(EmitterTest, TurningRoundsToWholeDegreesPerStep)
{
    // 90 degrees a second over 33 ms is 2.97 degrees, turned as 3; under 16 ms steps 30 degrees a second turns none.
    const struct {
        // Rounding happens in each step, so it adds up: ten steps of 33 ms turn 30 degrees, not
        // 29.7, and sin 30 gives 500. At 30 degrees a second a 16 ms step is 0.48 degrees, which
        // rounds to 0 however many steps follow.
        int rate, ms, steps, x;
    } cases[] = {{90, 33, 1, 52}, {90, 33, 10, 500}, {30, 16, 10, 0}};

    for (const auto& c : cases) {
        auto definition = Plain();
        definition->circleTypeMouthNum = 1;
        definition->emitterSelfRotateSpeed = c.rate;
        const auto emitter = Started(definition, Actor());
        for (int i = 0; i < c.steps; ++i) {
            emitter->DoUpdate(static_cast<float>(c.ms) * 0.001f, c.ms);
        }
        EXPECT_LE(std::abs(emitter->Forward().x - c.x), 2) << c.rate << " " << emitter->Forward().ToString();
    }
}

TEST_F(EmitterTest, TheRandomOffsetTurnsEveryDirection)
{
    auto definition = Plain();
    definition->emitterOffsetRadius = 100; // 1000 thousandths
    // r = 500, a = 0, b = 0: the offset is (500, 0, 0).
    Draws({0.5, 0.0, 0.0});
    // The offset is drawn once, in the constructor, so the scripted draws must be in place before
    // this line.
    Emitter emitter(0, definition);
    EXPECT_EQ(drawCount, 3u);
    EXPECT_EQ(emitter.OffsetNormal(), VInt3(500, 0, 0));
    // The length of the given direction does not matter: (0, 0, 5) is first brought to (0, 0,
    // 1000). Adding (500, 0, 0) gives a length of about 1118, and dividing by it yields 447 and
    // 894.
    emitter.SetForward({0, 0, 5});
    EXPECT_EQ(emitter.Forward(), VInt3(447, 0, 894)) << "normalise(normalise(D) + offset)";
    emitter.SetForward(VInt3::zero);
    EXPECT_EQ(emitter.Forward(), VInt3(447, 0, 894)) << "a zero direction changes nothing";
    EXPECT_EQ(emitter.GetOffset(5000), VInt3(500, 0, 0));
}

TEST_F(EmitterTest, AFollowUpSpawnsOncePerBulletCooldown)
{
    // The first definition names the second as its follow-up through emitter_produce. Both are
    // loaded under the key made from 2 and 5, and the lookup below has to use the same pair.
    ASSERT_TRUE(FlyEmitterManager::Instance().Load(std::string_view(R"(<root>
        <emitter id="1" type="1" emitter_num="1" produce_type="3" emitter_produce="2" produce_emitter_cd="0"><bullet/></emitter>
        <emitter id="2" type="1"><bullet/></emitter></root>)"),
                                                   FlyEmitterManager::GetRoleEmitterId(2, 5)));
    const auto definition = FlyEmitterManager::Instance().GetEmitterTable(2, 5, 1);
    ASSERT_NE(definition, nullptr);
    const auto emitter = Started(definition, Actor());
    auto bullet = std::make_shared<Bullet>();
    auto other = std::make_shared<Bullet>();
    // This refers to the manager's own list, so its size changes as follow-ups are added. The
    // manager is not updated here, so they stay waiting and can be counted.
    const auto& waiting = FlyEmitterManager::Instance().WaitingEmitters();

    emitter->OnProductOtherEmitterEvent(DataEmitter::ProduceOtherType::Bullet_Hit, bullet);
    emitter->OnProductOtherEmitterEvent(DataEmitter::ProduceOtherType::Bullet_Hit, bullet);
    EXPECT_EQ(waiting.size(), 1u) << "once per emitter time value for one bullet";
    emitter->OnProductOtherEmitterEvent(DataEmitter::ProduceOtherType::Bullet_Hit, other);
    emitter->OnProductOtherEmitterEvent(DataEmitter::ProduceOtherType::Emitter_Over, other);
    EXPECT_EQ(waiting.size(), 2u) << "another bullet spawns; another event type does not";
    // Even a cooldown of 0 blocks a repeat while the emitter's time stands still. Moving it by 10
    // ms lets the first bullet spawn again.
    emitter->DoUpdate(0.01f, 10);
    emitter->OnProductOtherEmitterEvent(DataEmitter::ProduceOtherType::Bullet_Hit, bullet);
    ASSERT_EQ(waiting.size(), 3u);
    // The follow-up uses the second definition, remembers the bullet that caused it and keeps the
    // first emitter's owner.
    EXPECT_EQ(waiting[2]->EmitterTableData()->ID(), 2);
    EXPECT_EQ(waiting[2]->InheritBullet(), bullet);
    EXPECT_EQ(waiting[2]->GetOwnerActor(), emitter->GetOwnerActor());
}

TEST_F(EmitterTest, StationaryBulletsAreWarnedOfAheadOfTheirMouths)
{
    // The speed alone decides: a bullet that stands still gets one warning per mouth, while a
    // speed of 1 already gives none.
    const struct {
        int speed;
        std::size_t warnings;
    } cases[] = {{0, 2}, {1, 0}};

    for (const auto& c : cases) {
        auto definition = Plain();
        definition->type = DataEmitter::EmitterType::Custom;
        definition->warning_time = 500;
        definition->randomTypeTimeList = {1000, 2000};
        definition->customTypePosList = {{0, 0, 1000}, {2000, 0, 0}};
        definition->customTypeAngleList = {0, 0};
        definition->data_bullet->warning_asset_id = 5;
        definition->data_bullet->speed = c.speed;
        const auto emitter = Started(definition, Actor({1000, 0, 0}, {1000, 0, 0}));
        // The warnings are prepared during Init, so they can be read without an update.
        const std::vector<EmitterWarning>& warnings = emitter->PendingWarnings();
        ASSERT_EQ(warnings.size(), c.warnings) << c.speed;
        if (c.warnings == 0) {
            continue;
        }
        // The mouths' local places turned with the emitter's object (facing +x) and lifted to the ground (0).
        EXPECT_NEAR(warnings[0].position.x, 2.0f, 1e-3f);
        EXPECT_NEAR(warnings[0].position.z, 0.0f, 1e-3f);
        // The second mouth is 2000 to the right. For an emitter at x 1000 facing +x, right is -z,
        // hence x 1 and z -2 in units.
        EXPECT_NEAR(warnings[1].position.x, 1.0f, 1e-3f);
        EXPECT_NEAR(warnings[1].position.z, -2.0f, 1e-3f);
        // A warning comes warning_time ahead of its mouth: 1000 - 500 = 500 and 2000 - 500 = 1500.
        EXPECT_EQ(warnings[0].trigger_time, 500.0f);
        EXPECT_EQ(warnings[1].trigger_time, 1500.0f);
    }
}

TEST_F(EmitterTest, DestroyingEndsItOnceAndDropsTheSceneObject)
{
    const auto emitter = Started(Plain(), Actor());
    // The handle is copied first so that the object's state can still be asked for after the
    // emitter has ended. Destroying only marks the object, which is why it is still readable
    // below.
    const Engine::Handle<Engine::Node> node = emitter->EmitterGO();
    ASSERT_TRUE(node);
    emitter->DoDestroy();
    EXPECT_TRUE(emitter->IsDestroy());
    EXPECT_TRUE(node->IsDestroyPending());
    // A second call must do no harm and leave the emitter ended.
    emitter->DoDestroy();
    EXPECT_TRUE(emitter->IsDestroy());
}

TEST_F(EmitterTest, TheEditingToolsActorsReadAsNoneOnceGone)
{
    BattleActor* player = Actor();
    // This actor is made directly, not through Actor(), because the fixture would keep a reference
    // until the test ends. The test needs to drop the last one itself.
    auto enemy = std::static_pointer_cast<BattleActor>(
        ActorFactory::Instance().CreateActorRoot(std::make_shared<BattleHeroData>(9, 1)));
    EmitterEditorActor::SetPlayer(player);
    EmitterEditorActor::SetEnemy(enemy.get());
    EXPECT_EQ(EmitterEditorActor::player(), player);
    EXPECT_EQ(EmitterEditorActor::enemy(), enemy.get());
    enemy->DoDestroy();
    // Only after this reset is the actor really gone. The setter was given a plain pointer, yet
    // reading it back must give null and not a dangling address.
    enemy.reset();
    EXPECT_EQ(EmitterEditorActor::enemy(), nullptr);
    // The player is still alive, so it is cleared by hand; otherwise the static setting would
    // outlast this test.
    EmitterEditorActor::SetPlayer(nullptr);
    EXPECT_EQ(EmitterEditorActor::player(), nullptr);
}

} // namespace
