/*
 * Checks which actors count as friend or foe and which one a selection rule picks from a list.
 * Draws scripts the random numbers and the counter named used tells how many were taken, so the
 * tests fix the number of draws as well as the chosen actor. That matters because an extra draw
 * would shift the random sequence for whatever draws next.
 */
#include "battle/combat/battle_utils.h"
#include "combat_fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using A = EAttributeType;
using T = ESkillTargetFirstType;
using S = EActorTargetSelectType;

class BattleUtilsTest : public CombatTesting::CombatTest {
protected:
    std::shared_ptr<BattleMonster> Unit(int team, int hp = 100, int atk = 0, int counterType = 0)
    {
        auto unit = Monster({{A::HP, hp}, {A::HPMax, 1000}, {A::Atk, atk}}, counterType);
        unit->TeamId = team;
        return unit;
    }

    /// The draw that makes Random(0, count) give `index`.
    static double Pick(int index, int count) { return (index + 0.5) / count; }
};

TEST_F(BattleUtilsTest, SidesAndTargetClasses)
{
    auto self = Unit(1);
    auto mate = Unit(1);
    auto enemy = Unit(2);
    // Team -1 means no team. Two such actors are not on one side although their ids are equal, but
    // an actor is still on its own side.
    auto loneA = Unit(-1);
    auto loneB = Unit(-1);
    EXPECT_FALSE(BattleUtils::IsSameGroup(nullptr, self.get()));
    EXPECT_TRUE(BattleUtils::IsSameGroup(loneA.get(), loneA.get()));
    EXPECT_FALSE(BattleUtils::IsSameGroup(loneA.get(), loneB.get())) << "no team is nobody's side";
    EXPECT_FALSE(BattleUtils::IsSameGroup(self.get(), nullptr));
    EXPECT_EQ(BattleUtils::GetGroupId(nullptr), -1);

    // The three flags give the expected answer when self asks about itself, a team mate and an
    // enemy. The value 42 is no known class and must match nobody.
    const struct {
        T type;
        bool self, mate, enemy;
    } cases[] = {{T::None, false, false, false},           {T::Self, true, false, false},
                 {T::Teamer, false, true, false},          {T::Us, true, true, false},
                 {T::Enemy, false, false, true},           {T::SelfAndEnemy, true, false, true},
                 {T::TeamerAndTarget, false, true, true},  {T::All, true, true, true},
                 {static_cast<T>(42), false, false, false}};

    for (const auto& c : cases) {
        const int type = static_cast<int>(c.type);
        EXPECT_EQ(BattleUtils::IsConditionGroup(self.get(), self.get(), c.type), c.self) << type;
        EXPECT_EQ(BattleUtils::IsConditionGroup(self.get(), mate.get(), c.type), c.mate) << type;
        EXPECT_EQ(BattleUtils::IsConditionGroup(self.get(), enemy.get(), c.type), c.enemy) << type;
        EXPECT_FALSE(BattleUtils::IsConditionGroup(self.get(), nullptr, c.type)) << type;
    }
}

TEST_F(BattleUtilsTest, PickRulesStartFromOneDrawAndKeepThePickOnTies)
{
    auto a = Unit(2, 50, 300);
    auto b = Unit(2, 30, 100);
    auto c = Unit(2, 30, 500);
    const ActorList list{a.get(), b.get(), c.get()};

    // The first draw names the starting entry, and another replaces it only when strictly better.
    // For MinHP, b and c tie at 30: starting at index 2 keeps c, while starting at a moves to b
    // and c no longer replaces it. Charge keeps the starting entry, and Random draws a second
    // time.
    const struct {
        S rule;
        int pick;
        BaseActor* expected;
        std::size_t draws;
    } cases[] = {{S::MinHP, 2, c.get(), 1},     {S::MinHP, 0, b.get(), 1},     {S::MaxHP, 1, a.get(), 1},
                 {S::MinAttack, 0, b.get(), 1}, {S::MaxAttack, 0, c.get(), 1}, {S::Charge, 1, b.get(), 1},
                 {S::Random, 0, c.get(), 2}};

    for (const auto& k : cases) {
        // the second draw, used only by the Random rule, picks the last entry
        Draws({Pick(k.pick, 3), Pick(2, 3)});
        EXPECT_EQ(BattleUtils::SelectTargetByList(nullptr, list, k.rule), k.expected) << static_cast<int>(k.rule);
        EXPECT_EQ(used, k.draws) << static_cast<int>(k.rule);
    }
    Draws({});
    // An empty list returns null before a draw is taken.
    EXPECT_EQ(BattleUtils::SelectTargetByList(nullptr, {}, S::Random), nullptr);
    EXPECT_EQ(used, 0u);
    for (const int bad : {8, 9, 12, -1}) {
        EXPECT_THROW(BattleUtils::SelectTargetByList(nullptr, list, static_cast<S>(bad)), std::out_of_range);
    }
}

TEST_F(BattleUtilsTest, PriorityDrawsAmongTheLowestCollectedFromTheBack)
{
    auto a = Unit(2);
    auto b = Unit(2);
    // Monsters share one priority: every actor is a candidate, collected from the last entry.
    const ActorList list{a.get(), nullptr, b.get()};
    // The first draw covers all three entries, null included, and would name a. The second covers
    // the two real actors, gathered from the back as b, a, so index 0 gives b.
    Draws({Pick(0, 3), Pick(0, 2)});
    EXPECT_EQ(BattleUtils::SelectTargetByList(nullptr, list, S::Priority), b.get());
    EXPECT_EQ(used, 2u);
    EXPECT_EQ(BattleUtils::GetTargetByPriority({nullptr}), nullptr);
}

TEST_F(BattleUtilsTest, RestrainDrawsAmongTheCounteredOrTheWholeList)
{
    PutCounterTypes({{1, 2}, {2, 3}});
    auto attacker = Unit(1, 100, 0, 1);
    auto countered = Unit(2, 100, 0, 2);
    auto other = Unit(2, 100, 0, 3);
    const ActorList list{other.get(), countered.get(), other.get()};
    // The draw names other at index 0, but type 1 counters type 2, so the single countered actor
    // wins over it.
    Draws({Pick(0, 3)});
    EXPECT_EQ(BattleUtils::SelectTargetByList(attacker.get(), list, S::Restrain), countered.get());
    EXPECT_EQ(used, 1u) << "a choice of one takes no draw";

    const ActorList none{other.get(), other.get(), attacker.get()};
    // Nobody here has the countered type 2, so the choice falls back to the whole list with a
    // second draw. Index 2 is the attacker itself, which is not filtered out.
    Draws({Pick(0, 3), Pick(2, 3)});
    EXPECT_EQ(BattleUtils::SelectTargetByList(attacker.get(), none, S::Restrain), attacker.get());
    EXPECT_EQ(used, 2u);
}

TEST_F(BattleUtilsTest, DistanceAndHpPicksKeepTheFirstOnTies)
{
    auto near = Unit(2, 40);
    auto far = Unit(2, 90);
    auto twin = Unit(2, 40);
    // The points near and twin both lie 3000 from the origin, on different axes, so only list
    // order separates them. The null entry in front must be skipped.
    near->SetPosition(VInt3(3000, 0, 0));
    far->SetPosition(VInt3(0, 0, 5000));
    twin->SetPosition(VInt3(0, 0, -3000));
    const ActorList list{nullptr, near.get(), far.get(), twin.get()};
    const VInt3 origin(0, 0, 0);
    EXPECT_EQ(BattleUtils::GetTargetByDistance(origin, list, true), near.get());
    EXPECT_EQ(BattleUtils::GetTargetByDistance(origin, list, false), far.get());
    EXPECT_EQ(BattleUtils::GetTargetByDistance(static_cast<const BaseActor*>(nullptr), list, true), nullptr);
    EXPECT_EQ(BattleUtils::GetTargetByDistance(origin, {nullptr}, false), nullptr);
    EXPECT_EQ(BattleUtils::GetTargetByHP(list, true), near.get());
    EXPECT_EQ(BattleUtils::GetTargetByHP(list, false), far.get());
    EXPECT_EQ(BattleUtils::GetTargetByHP({}, false), nullptr);

    auto distant = Unit(2);
    // The two x values are 4000000000 apart, more than a signed 32-bit int holds. The nearest
    // search accepts only distances under its bound, so it can return null even for a list with an
    // actor in it; the farthest search still finds the actor.
    distant->SetPosition(VInt3(2000000000, 0, 0));
    const ActorList beyond{distant.get()};
    EXPECT_EQ(BattleUtils::GetTargetByDistance(VInt3(-2000000000, 0, 0), beyond, true), nullptr)
        << "beyond the nearest bound";
    EXPECT_EQ(BattleUtils::GetTargetByDistance(VInt3(-2000000000, 0, 0), beyond, false), distant.get());
}

} // namespace
