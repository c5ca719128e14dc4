/*
 * Feeds small XML texts through the loader and checks which values end up in a DataEmitter and its
 * DataBullet. The tests build an "emitter" element, pass it to Read and compare fields, so no
 * actor, scene or manager takes part. They pin down the rules a definition author depends on: how
 * numbers are scaled, which default an absent or unreadable attribute gets, which attributes count
 * only for some types, and how state bits and shake child elements are read.
 */
#include "actor/event/effect_events.h"
#include "core/xml/xml_parser.h"
#include "core/xml/xml_tool.h"
#include "emitter/data_emitter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

/// One definition read from the text of its "emitter" element.
DataEmitter Read(const std::string& element)
{
    // The element is wrapped in a root because the node is selected by name below the parser's
    // root. The parser ends with this call, so the callers see only what Load stored in the
    // definition.
    XMLParser parser;
    parser.Parse("<root>" + element + "</root>");
    DataEmitter definition;
    definition.Load(XMLTool::SelectSingleNode(parser.Root(), "emitter"));
    return definition;
}

TEST(DataEmitter, AttributeFormsScaleAndDefault)
{
    // Positions are written in hundredths and kept in thousandths: "12,-30" becomes (120, -300,
    // 0), the absent third part reading as 0. The flags are deliberately written in mixed styles,
    // because "1", "true" and "TRUE" are not accepted by the same attributes.
    const DataEmitter d = Read(R"(<emitter id="7" type="2" offset_pos="12,-30" emitterRotOffset="2.5"
        random_list="100,0,200,50;0,0,0,10" trigger_time="0,100,2.5" public_attack_cd="1">
        <bullet aiTargetFirst="true" isCalBulletDamage="false" verify="TRUE" penetrate="1" hurt_asset_scale="150,80"
                scale="100,100,100" lift_time="900" life="300"/>
      </emitter>)");
    EXPECT_EQ(d.ID(), 7);
    EXPECT_EQ(d.type, DataEmitter::EmitterType::Random);
    EXPECT_EQ(d.emitterPosOffset, VInt3(120, -300, 0));
    EXPECT_EQ(d.emitterRotOffset, 250) << "a decimal int reads times 100";
    // Semicolons separate the areas. The first three numbers are a position and grow tenfold,
    // while the fourth, the radius, stays as written: "100,0,200,50" gives (1000, 0, 2000) with
    // radius 50.
    ASSERT_EQ(d.randomTypeRangeList.size(), 2u);
    EXPECT_EQ(d.randomTypeRangeList[0].position, VInt3(1000, 0, 2000));
    EXPECT_EQ(d.randomTypeRangeList[0].radius, 50);
    EXPECT_EQ(d.randomTypeRangeList[1].position, VInt3::zero);
    EXPECT_EQ(d.randomTypeRangeList[1].radius, 10);
    // Scaling depends on the way a number is written: the whole number 100 stays 100, but 2.5 in
    // the same list becomes 250.
    EXPECT_EQ(d.randomTypeTimeList, (std::vector<std::int32_t>{0, 100, 250}));
    EXPECT_EQ(d.mouth_randomAngle, 360) << "absent on a Random definition";
    EXPECT_FALSE(d.public_attack_cd) << "a bool written 1";
    EXPECT_EQ(d.asset_scale, 100);
    EXPECT_EQ(d.mouth_launch_soundVolume, 100);
    EXPECT_EQ(d.emitter_produce, -1);

    const DataBullet& b = *d.data_bullet;
    EXPECT_FALSE(b.aiTargetFirst) << "an int flag written true takes its default";
    EXPECT_TRUE(b.isCalBulletDamage) << "an int flag written false takes its default";
    // A bool is recognised by its word in any letter case, so "TRUE" works here, whereas the "1"
    // given to public_attack_cd above reads as false.
    EXPECT_TRUE(b.verify);
    EXPECT_TRUE(d.IsEditorVerify());
    EXPECT_TRUE(d.Verify());
    EXPECT_FALSE(b.penetrateActor);
    // Only the first number of "150,80" is kept, since the field holds a single value.
    EXPECT_EQ(b.hurt_asset_scale, 150);
    EXPECT_EQ(b.scale, VInt3(1000, 1000, 1000));
    // Two similar attributes feed different fields: "lift_time" sets life_time and "life" sets
    // collider_life. Swapping them would change how long a bullet lives.
    EXPECT_EQ(b.life_time, 900);
    EXPECT_EQ(b.collider_life, 300);
    // This 100 is the default that loading applies to an absent attribute. It differs from the
    // field's initial value, which a reading cut short leaves in place.
    EXPECT_EQ(b.hurtRate, 100);
    EXPECT_EQ(b.max_hit_count, -1);
    EXPECT_EQ(b.hurt_asset_id, -1);
    EXPECT_EQ(b.attack_cd, 0) << "absent: the attribute default replaces the initial 1000";
    EXPECT_EQ(b.hitEnemyActorResult, DataBullet::HitResultType::HurtDisappear);
    EXPECT_EQ(b.follow_target_second_type, ESkillTargetSecondType::Min_Distance);
}

TEST(DataEmitter, TypeAttributesAreReadOnlyForTheirType)
{
    // The same text goes to each type, with the type-specific attributes always present, so a
    // difference between the cases can come only from the type.
    const std::string attributes = R"(face_dir="90" emitter_num="3" emitter_radius="200" cover_range="90"
        warning_time="500" mouth_randomAngle="40" trigger_pos="0,0,100;10,0,0" trigger_angle="5,-5" trigger_time="1,2")";

    const struct {
        int type;
        int mouths, radius, warning, randomAngle;
        std::size_t positions, angles, times;
    } cases[] = {
        {1, 3, 200, 0, 360, 0, 0, 0}, // Circle: the ring, no warning
        {2, 1, 0, 500, 40, 0, 0, 2},  // Random
        {3, 1, 0, 500, 360, 2, 2, 2}, // Custom
        {4, 1, 0, 500, 360, 0, 0, 0}, // Parabola keeps one mouth
        {9, 1, 0, 0, 360, 0, 0, 0},   // undefined: nothing more
    };

    for (const auto& c : cases) {
        const DataEmitter d =
            Read("<emitter type=\"" + std::to_string(c.type) + "\" " + attributes + "><bullet/></emitter>");
        // Attributes that do not belong to the type leave the initial values: one mouth, radius 0
        // and empty lists, although the text supplies others.
        EXPECT_EQ(d.circleTypeMouthNum, c.mouths) << c.type;
        EXPECT_EQ(d.circleTypeRadius, c.radius) << c.type;
        EXPECT_EQ(d.warning_time, c.warning) << c.type;
        EXPECT_EQ(d.mouth_randomAngle, c.randomAngle) << c.type;
        EXPECT_EQ(d.customTypePosList.size(), c.positions) << c.type;
        EXPECT_EQ(d.customTypeAngleList.size(), c.angles) << c.type;
        EXPECT_EQ(d.randomTypeTimeList.size(), c.times) << c.type;
    }
    EXPECT_EQ(Read("<emitter type=\"3\" " + attributes + "><bullet/></emitter>").customTypePosList[1],
              VInt3(100, 0, 0));
    // For a ring the absent count is read as 0 and replaces the initial 1, so leaving the
    // attribute out gives an emitter without mouths.
    EXPECT_EQ(Read("<emitter type=\"1\"><bullet/></emitter>").circleTypeMouthNum, 0) << "no emitter_num: no mouths";
}

TEST(DataEmitter, ExplodeTimingDefaultsFollowTheParabolas)
{
    // No case writes "explodeTiming", so the default shows. 43 is 41 with bit 2 added, and emitter
    // type 4 or bullet type 3 is enough to add it. Bullet type 4 alone does not, as the case {1,
    // 4} shows.
    const struct {
        int emitterType, bulletType;
        std::int32_t timing;
    } cases[] = {{1, 1, 41}, {4, 1, 43}, {1, 3, 43}, {1, 4, 41}, {4, 4, 43}};

    for (const auto& c : cases) {
        const DataEmitter d = Read("<emitter type=\"" + std::to_string(c.emitterType) + "\"><bullet type=\"" +
                                   std::to_string(c.bulletType) + "\"/></emitter>");
        EXPECT_EQ(d.data_bullet->explodeTiming, c.timing) << c.emitterType << "/" << c.bulletType;
    }
}

TEST(DataEmitter, EveryTimingReadsBothCustomTexts)
{
    // In two's complement -1 has all bits set, so the timing queries answer true and both custom
    // texts are read.
    const DataEmitter all = Read(R"(<emitter type="1"><bullet explodeTiming="-1" explodeTiming_Custom_Actor="3,4,3,x"
        explodeTiming_Custom_Building="9"/></emitter>)");
    // Splitting the texts changes the bullet, so it is done on a copy and the loaded definition
    // stays as it was read.
    DataBullet bullet = *all.data_bullet;
    EXPECT_TRUE(bullet.IsButtle_Life_End_explodeTiming());
    EXPECT_TRUE(bullet.IsButtle_Custom_Buttle_explodeTiming());
    EXPECT_TRUE(bullet.IsButtle_MapNoPassArea());
    EXPECT_EQ(bullet.Custom_Actor, "3,4,3,x");
    EXPECT_EQ(bullet.Custom_Building, "9");
    EXPECT_TRUE(bullet.CustomActorList.empty()) << "loading does not split them";
    bullet.parseTimingString();
    // From "3,4,3,x" the second 3 is dropped as a duplicate, and the unreadable "x" becomes 0
    // instead of being skipped.
    EXPECT_EQ(bullet.CustomActorList, (std::vector<std::int32_t>{3, 4, 0}));
    EXPECT_EQ(bullet.CustomBuildingList, (std::vector<std::int32_t>{9}));

    // 256 is a single bit, the one that lets the actor text through. The building text is present
    // in the element but ignored.
    const DataEmitter some = Read(R"(<emitter type="1"><bullet explodeTiming="256" explodeTiming_Custom_Actor="3"
        explodeTiming_Custom_Building="9"/></emitter>)");
    EXPECT_EQ(some.data_bullet->Custom_Actor, "3");
    EXPECT_EQ(some.data_bullet->Custom_Building, "") << "its timing bit is off";
    EXPECT_FALSE(some.data_bullet->IsButtle_Life_End_explodeTiming());
}

TEST(DataEmitter, AMalformedBulletValueEndsTheBulletReadingSilently)
{
    // "effect_rotation" comes after "speed" and before the collider sizes and the hit rate. An error logged here
    // fails the test.
    const DataEmitter d = Read(R"(<emitter id="3" type="1"><bullet speed="500" effect_rotation="1,x,3"
        collider_range_param1="80" hurtRate="60"/></emitter>)");
    const DataBullet& b = *d.data_bullet;
    EXPECT_EQ(b.speed, 500);
    EXPECT_EQ(b.collider_range_param1, 50) << "the initial value";
    // A completed reading would give an absent hurtRate 100 and an absent attack_cd 0. Here they
    // keep 0 and 1000 because the reading stopped before reaching them.
    EXPECT_EQ(b.hurtRate, 0) << "the initial value";
    EXPECT_EQ(b.attack_cd, 1000) << "the initial value";
}

TEST(DataEmitter, StateBitsReadAsProperties)
{
    // 772 is 512 + 256 + 4, and 2064 is 2048 + 16. Two of the emitter's bits mean yes, but 512
    // works the other way round.
    DataEmitter d = Read(R"(<emitter emitter_state="772"><bullet bullet_state="2064"/></emitter>)");
    EXPECT_TRUE(d.IsBreak());
    EXPECT_TRUE(d.IsEmitterFollowTarget());
    EXPECT_FALSE(d.IsBulletFollowSelfRotate()) << "bit 512 switches the rotation off";
    EXPECT_FALSE(d.IsBreakDelay());
    // Switching the rotation on clears the inverted bit: 772 - 512 = 260. The other two bits must
    // survive.
    d.SetIsBulletFollowSelfRotate(true);
    EXPECT_EQ(d.emitter_state, 260);
    EXPECT_TRUE(d.data_bullet->IsCommonAttackCD());
    EXPECT_TRUE(d.data_bullet->IsCanAttackIgnoreHurt());
    EXPECT_FALSE(d.data_bullet->IsCanAttackCropse());
}

TEST(DataEmitter, BulletShakesAreReadAsCameraShakeEventsAndClonedApart)
{
    // The presence of the child element turns the shake on; no attribute does so. Here isMix="1"
    // reads as true, unlike the bool attributes that need the word.
    const DataEmitter d = Read(R"(<emitter id="7" type="1"><bullet life="300">
        <shake_on_fire time="200" cameraShakeExtent="30" cameraShakeRate="40" shakeType="2" isMix="1"/>
      </bullet></emitter>)");
    const DataBullet& b = *d.data_bullet;
    EXPECT_TRUE(b.enableShakeOnFire);
    EXPECT_FALSE(b.enableShakeOnLife);
    ASSERT_NE(b.ShakeOnFire, nullptr);
    EXPECT_EQ(b.ShakeOnLife, nullptr);
    EXPECT_EQ(b.ShakeOnFire->time, 200);
    EXPECT_EQ(b.ShakeOnFire->cameraShakeExtent, 30);
    EXPECT_EQ(b.ShakeOnFire->cameraShakeRate, 40);
    EXPECT_EQ(b.ShakeOnFire->shakeType, 2);
    EXPECT_TRUE(b.ShakeOnFire->isMix);

    // Clone has to copy the shake event itself, not just its pointer, or the change to 900 below
    // would reach the source definition. A shake that was never set stays null in the copy.
    const std::shared_ptr<DataBullet> copy = b.Clone();
    ASSERT_NE(copy->ShakeOnFire, nullptr);
    EXPECT_NE(copy->ShakeOnFire, b.ShakeOnFire) << "the copy has a shake of its own";
    copy->ShakeOnFire->time = 900;
    EXPECT_EQ(b.ShakeOnFire->time, 200);
    EXPECT_EQ(copy->ShakeOnLife, nullptr);
}

} // namespace
