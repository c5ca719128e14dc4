/*
 * Checks which touches an emitter accepts as hits and what happens to them afterwards.
 * AddHitTarget decides and files a record in CurFrameHits; DoUpdate or LogicDamage then resolves
 * the records and empties the list. Limits therefore come in two kinds: those on the records of
 * the present update, and cooldowns that reach across updates. The closing tests check the small
 * value types that carry a hit and its result.
 */
#include "emitter/bullet.h"
#include "emitter/hit_info.h"
#include "emitter/hit_result_data.h"
#include "emitter_fixture.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using EmitterTesting::EmitterTest;

class HitCollectionTest : public EmitterTest {
protected:
    /// A touch of `actor` by `bullet` at the emitter's current time.
    static HitInfo Touch(const Emitter& emitter, BattleActor* actor, const std::shared_ptr<Bullet>& bullet,
                         std::int32_t part = 0)
    {
        // Stamped with the emitter's own time, so the cooldown tests control it through Advance
        // alone.
        HitInfo hit(actor, emitter.EmitterTime(), part, 0);
        hit.bullet = bullet;
        return hit;
    }

    /// Moves the emitter's time on by `ms`, resolving (and forgetting) the hits of the update before.
    static void Advance(Emitter& emitter, std::int32_t ms) { emitter.DoUpdate(static_cast<float>(ms) / 1000, ms); }
};

TEST_F(HitCollectionTest, OneRecordPerActorAndBulletPrefersTheBodyPart)
{
    // The first non-zero part is kept: 3 replaces 0, but 0 does not replace 3, nor 5 replace 2.
    // The second touch returns true even when it changes nothing.
    const struct {
        std::int32_t firstPart, secondPart, keptPart;
    } cases[] = {{0, 3, 3}, {3, 0, 3}, {0, 0, 0}, {2, 5, 2}};

    for (const auto& c : cases) {
        Emitter emitter(0, Lasting());
        BattleActor* target = Actor();
        auto bullet = std::make_shared<Bullet>();
        EXPECT_TRUE(emitter.AddHitTarget(Touch(emitter, target, bullet, c.firstPart), nullptr));
        EXPECT_TRUE(emitter.AddHitTarget(Touch(emitter, target, bullet, c.secondPart), nullptr));
        ASSERT_EQ(emitter.CurFrameHits().size(), 1u) << c.firstPart << "," << c.secondPart;
        EXPECT_EQ(emitter.CurFrameHits()[0].partID, c.keptPart) << c.firstPart << "," << c.secondPart;
    }
}

TEST_F(HitCollectionTest, AStatusThatIgnoresHurtIsHitOnlyByBulletsThatMay)
{
    constexpr std::int32_t ignoreHurt = 16;

    // The last row shows that the bullet's permission matters only while the status has the bit.
    const struct {
        std::int32_t statusAttributes;
        bool bulletMay, admitted;
    } cases[] = {{ignoreHurt, false, false}, {ignoreHurt, true, true}, {0, false, true}};

    for (const auto& c : cases) {
        auto definition = Lasting();
        definition->data_bullet->SetIsCanAttackIgnoreHurt(c.bulletMay);
        Emitter emitter(0, definition);
        BattleActor* target = Actor();
        ActorTesting::GiveActionGroup(*target, c.statusAttributes);
        EXPECT_EQ(emitter.AddHitTarget(Touch(emitter, target, std::make_shared<Bullet>()), nullptr), c.admitted)
            << c.statusAttributes << " " << c.bulletMay;
    }
}

TEST_F(HitCollectionTest, DifferentBulletsGiveRecordsOfTheirOwn)
{
    Emitter emitter(0, Lasting());
    BattleActor* target = Actor();
    EXPECT_TRUE(emitter.AddHitTarget(Touch(emitter, target, std::make_shared<Bullet>()), nullptr));
    EXPECT_TRUE(emitter.AddHitTarget(Touch(emitter, target, std::make_shared<Bullet>()), nullptr));
    EXPECT_EQ(emitter.CurFrameHits().size(), 2u);
    // A hit without an actor is refused.
    EXPECT_FALSE(emitter.AddHitTarget(HitInfo(nullptr, 0, 0, 0), nullptr));
}

TEST_F(HitCollectionTest, TheSharedCooldownCountsFromTheLastAdmittedHit)
{
    // attack_cd 1000 after a hit at 100: 1099 is still cooling down, 1100 is admitted and restarts the cooldown.
    const struct {
        // The second step reuses the admitted bullet and joins its record, so the cooldown does
        // not apply; the third comes from another bullet and is refused. At 1500 only 400 have
        // passed since 1100, and 2100 is exactly 1000 after it.
        std::int32_t at;
        bool sameBullet, admitted;
    } steps[] = {
        {100, false, true},  {100, true, true},    {100, false, false}, {1099, false, false},
        {1100, false, true}, {1500, false, false}, {2100, false, true},
    };

    auto definition = Lasting();
    definition->public_attack_cd = true;
    definition->data_bullet->attack_cd = 1000;
    Emitter emitter(0, definition);
    BattleActor* target = Actor();
    auto first = std::make_shared<Bullet>();
    std::shared_ptr<Bullet> last = first;
    for (const auto& s : steps) {
        // Steps at the same time must not advance, since an update would clear the records they
        // are compared with.
        if (s.at > emitter.EmitterTime()) {
            Advance(emitter, s.at - emitter.EmitterTime());
        }
        const std::shared_ptr<Bullet> bullet = s.sameBullet ? last : std::make_shared<Bullet>();
        EXPECT_EQ(emitter.AddHitTarget(Touch(emitter, target, bullet), nullptr), s.admitted) << s.at;
        if (s.admitted) {
            // A refused bullet is not remembered; "same bullet" means the one last admitted.
            last = bullet;
        }
    }
}

TEST_F(HitCollectionTest, TheCommonCooldownCapsNewTargetsPerUpdate)
{
    const struct {
        std::int32_t cap;
        std::vector<bool> admitted; // three actors, then the first again
    } cases[] = {{2, {true, true, false, true}}, {-1, {false, false, false, false}}, {0, {false, false, false, false}}};

    // With a cap of 2 the third actor is refused, yet the first is accepted again because it
    // already has a record and is no new target. A cap of 0 or -1 admits nobody; it does not mean
    // unlimited.
    for (const auto& c : cases) {
        auto definition = Lasting();
        definition->data_bullet->SetIsCommonAttackCD(true);
        definition->data_bullet->max_hit_count = c.cap;
        Emitter emitter(0, definition);
        auto bullet = std::make_shared<Bullet>();
        BattleActor* first = Actor();
        const std::vector<BattleActor*> touched{first, Actor(), Actor(), first};
        for (std::size_t i = 0; i < touched.size(); ++i) {
            EXPECT_EQ(emitter.AddHitTarget(Touch(emitter, touched[i], bullet), nullptr), c.admitted[i])
                << c.cap << " " << i;
        }
        // The update empties the list, so the third actor, refused before, now finds room under
        // the cap.
        Advance(emitter, 10);
        EXPECT_TRUE(emitter.CurFrameHits().empty()) << "the update's hits are forgotten";
        if (c.cap > 0) {
            EXPECT_TRUE(emitter.AddHitTarget(Touch(emitter, touched[2], bullet), nullptr)) << "a new update";
        }
    }
}

TEST_F(HitCollectionTest, ResolvedHitsMarkTheBulletAndReachTheBattle)
{
    auto definition = Lasting();
    definition->data_bullet->isHitPerformance = true;
    Emitter emitter(0, definition);
    // The emitter gets an owner here because no damage is calculated for one whose owner is gone.
    emitter.Init(nullptr, -1, Actor(), {}, nullptr, {}, nullptr, 0, nullptr);
    auto bullet = std::make_shared<Bullet>();
    ASSERT_TRUE(emitter.AddHitTarget(Touch(emitter, Actor(), bullet), nullptr));
    emitter.LogicDamage();
    EXPECT_TRUE(bullet->IsHitTarget());
    EXPECT_TRUE(emitter.CurFrameHits().empty());

    // With damage, the battle's calculation runs; without a skill it answers nothing, and the reactions go on.
    definition->data_bullet->isCalBulletDamage = true;
    // The emitter shares the definition, so a flag changed after construction counts at the next
    // resolve.
    ASSERT_TRUE(emitter.AddHitTarget(Touch(emitter, Actor(), bullet), nullptr));
    Testing::LogWatch::Current().Expect("CalculateBase.Cal() ERROR, skill is null!");
    emitter.LogicDamage();
    EXPECT_EQ(Testing::LogWatch::Current().Count("CalculateBase.Cal() ERROR, skill is null!"), 1);
}

TEST(HitInfo, WritingTheTimeKeepsTheOldOneForARollBack)
{
    HitInfo hit(nullptr, 100, 2, 1);
    EXPECT_EQ(hit.prevHitTime, 0);
    EXPECT_TRUE(hit.IsPartHit());
    EXPECT_EQ(hit.rotation, VInt3::forward);
    // Setting the time moves the old 100 into prevHitTime, from where the roll-back restores it.
    hit.SetHitTime(300);
    EXPECT_EQ(hit.prevHitTime, 100);
    hit.RollBackHitTime();
    EXPECT_EQ(hit.hitTime(), 100);
}

TEST(HitResultData, StatusBitsReadAsProperties)
{
    const auto result = HitResultData::CreateHitResultData();
    EXPECT_EQ(result->damage, -1);
    EXPECT_EQ(result->skillID, -1);
    result->SetIsBulletFirstHit(true);
    result->SetIsCrit(true);
    // 1026 is 1024 + 2: the setters add their bits to the value instead of replacing it, and
    // clearing one leaves the other.
    EXPECT_EQ(result->status, 1026);
    result->SetIsCrit(false);
    EXPECT_TRUE(result->isBulletFirstHit());
    EXPECT_EQ(result->status, HitResultData::status_BulletFirstHit);
}

} // namespace
