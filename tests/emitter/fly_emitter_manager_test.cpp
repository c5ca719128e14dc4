/*
 * Drives the emitter manager from definition to the end of an emitter's life. Definitions come in
 * as XML, from a string or a resource file, and are stored under a key made of role and group.
 * Started emitters wait in one list, move to the live list at the end of an update, and leave it
 * once destroyed. Later tests cover what ends or moves an emitter from outside: its owner or the
 * unit it follows. Time passes in 50 ms steps through DoUpdate, so the number and order of those
 * calls decide the expected values.
 */
#include "actor/action/action_manager.h"
#include "emitter/bullet.h"
#include "emitter_fixture.h"
#include "support/game_folders.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using EmitterTesting::EmitterTest;

// Three emitter elements with two distinct ids: the repeated id 1 has emitter_num 2 first and 9
// second, so the value read back tells which one was kept.
constexpr const char* TwoDefinitions = R"(<root>
    <emitter id="1" type="1" emitter_num="2"><bullet speed="100"/></emitter>
    <other id="5"/>
    <emitter id="1" type="1" emitter_num="9"><bullet/></emitter>
    <emitter id="4" type="2"><bullet/></emitter>
  </root>)";

using FlyEmitterManagerTest = EmitterTest;

TEST_F(FlyEmitterManagerTest, InstanceIdsCountFromZeroAfterInit)
{
    FlyEmitterManager& manager = FlyEmitterManager::Instance();
    // Takes an id and dirties updateCount first; without that, the zeros after Init could be mere
    // starting values.
    manager.EmitterId();
    manager.updateCount = 7;
    EXPECT_TRUE(manager.Init());
    EXPECT_EQ(manager.EmitterId(), 0);
    EXPECT_EQ(manager.EmitterId(), 1);
    EXPECT_EQ(manager.updateCount, 0);
    EXPECT_EQ(FlyEmitterManager::GetRoleEmitterId(2, 5), 2005);
}

TEST_F(FlyEmitterManagerTest, KeysOfLargeRoleIdsWrapAsTheActionKeysDo)
{
    // The key is roleId * 1000 + groupId, reduced to 32 bits. Signed overflow is undefined in C++,
    // so the wrap has to be done explicitly rather than left to int arithmetic.
    const struct {
        std::int32_t roleId, groupId, key;
    } cases[] = {
        {2147483, 647, 2147483647},    // the last key that fits
        {2147483, 648, -2147483648},   // one past it wraps to the minimum
        {2147484, 0, -2147483296},     // 2147484000 - 2^32
        {-2147483, -648, -2147483648}, // the other end
        {2147483647, 1, -999},         // 2^31 - 1 times 1000 is -1000 modulo 2^32
    };

    for (const auto& c : cases) {
        EXPECT_EQ(FlyEmitterManager::GetRoleEmitterId(c.roleId, c.groupId), c.key) << c.roleId << " " << c.groupId;
        EXPECT_EQ(FlyEmitterManager::GetRoleEmitterId(c.roleId, c.groupId),
                  ActionManager::GetRoleActionId(c.roleId, c.groupId));
    }
}

TEST_F(FlyEmitterManagerTest, DefinitionFilesLoadOncePerRoleAndGroup)
{
    Testing::GameFolders folders;
    Testing::LogWatch::Current().Expect("热更目录下没有这个文件", Engine::LogChannel::Warning);
    FlyEmitterManager& manager = FlyEmitterManager::Instance();

    Testing::LogWatch::Current().Expect("没有找到该角色的发射器文件，roleId=2005");
    manager.CreateRoleEmitterData(2, 5);
    EXPECT_FALSE(manager.isLoadedRoleData(2005)) << "a missing file is tried again next time";

    folders.WriteResource("Data/RoleAction/emitter_2005.xml", TwoDefinitions);
    manager.CreateRoleEmitterData(2, 5);
    EXPECT_TRUE(manager.isLoadedRoleData(2005));
    // The file now holds no emitters, so finding id 1 below proves that the second call used the
    // stored data.
    folders.WriteResource("Data/RoleAction/emitter_2005.xml", "<root/>");
    manager.CreateRoleEmitterData(2, 5);

    const auto first = manager.GetEmitterTable(2, 5, 1);
    ASSERT_NE(first, nullptr) << "the file was read only once";
    EXPECT_EQ(first->circleTypeMouthNum, 2) << "a repeated id keeps the first definition";
    EXPECT_EQ(first->RoleID(), 2);
    EXPECT_EQ(first->groupId, 5);
    EXPECT_EQ(manager.GetEmitterTable(2, 5, 4), manager.GetEmitterTable(2, 5, 4)) << "one shared definition";

    manager.CleanRoleEmitterData(2005);
    EXPECT_FALSE(manager.isLoadedRoleData(2005));
    // After the clean-up the file is read again, this time as the empty root. The key then counts
    // as loaded although it holds no definitions, so the look-up fails on the id and not on the
    // key.
    manager.CreateRoleEmitterData(2, 5);
    EXPECT_TRUE(manager.isLoadedRoleData(2005));
    Testing::LogWatch::Current().Expect("获得了发射器 : [2005] 的信息，但是无法获取对应ID : [1] 的信息，请检查！");
    EXPECT_EQ(manager.GetEmitterTable(2, 5, 1), nullptr);
    EXPECT_EQ(first->circleTypeMouthNum, 2) << "a forgotten definition lives on with its users";
}

TEST_F(FlyEmitterManagerTest, LookUpsOfUnknownKeysAndIdsAreLogged)
{
    FlyEmitterManager& manager = FlyEmitterManager::Instance();
    // An absent text is refused and leaves the key unloaded, which gives a different message from
    // a loaded key that lacks the id.
    EXPECT_FALSE(manager.Load(std::nullopt, 3001));
    EXPECT_FALSE(manager.isLoadedRoleData(3001));
    Testing::LogWatch::Current().Expect("无法获得发射器信息，ID是：3001");
    EXPECT_EQ(manager.GetEmitterTable(3, 1, 1), nullptr);

    ASSERT_TRUE(manager.Load(std::string_view(TwoDefinitions), 3001));
    Testing::LogWatch::Current().Expect("获得了发射器 : [3001] 的信息，但是无法获取对应ID : [9] 的信息，请检查！");
    EXPECT_EQ(manager.GetEmitterTable(3, 1, 9), nullptr);
    Testing::LogWatch::Current().Expect("not find emitter id = 9", Engine::LogChannel::Warning);
    EXPECT_EQ(manager.StartEmitter(nullptr, Actor(), {}, 3, 1, 9, 0, nullptr, 0), nullptr);
}

TEST_F(FlyEmitterManagerTest, AFileThatFailsPartWayKeepsWhatWasReadBefore)
{
    FlyEmitterManager& manager = FlyEmitterManager::Instance();
    Testing::LogWatch::Current().Expect("emitter 2 is left out");
    // The three-value random_list makes emitter 2 fail; the loop goes on to emitter 3 and Load
    // still returns true.
    ASSERT_TRUE(manager.Load(std::string_view(R"(<root>
        <emitter id="1" type="1"><bullet/></emitter>
        <emitter id="2" type="2" random_list="1,2,3"><bullet/></emitter>
        <emitter id="3" type="1"><bullet/></emitter></root>)"),
                             4001));
    EXPECT_NE(manager.GetEmitterTable(4, 1, 1), nullptr);
    EXPECT_NE(manager.GetEmitterTable(4, 1, 3), nullptr);
    Testing::LogWatch::Current().Expect("无法获取对应ID : [2]");
    EXPECT_EQ(manager.GetEmitterTable(4, 1, 2), nullptr);

    Testing::LogWatch::Current().Expect("is not readable XML");
    // Unlike an absent text, a broken one marks its key as loaded.
    EXPECT_TRUE(manager.Load(std::string_view("<root><emitter"), 4002));
    EXPECT_TRUE(manager.isLoadedRoleData(4002));
}

TEST_F(FlyEmitterManagerTest, NewEmittersJoinAtTheEndOfTheUpdateAndRunFromTheNext)
{
    FlyEmitterManager& manager = FlyEmitterManager::Instance();
    // The first emitter is over at its first update and starts the second then.
    ASSERT_TRUE(manager.Load(std::string_view(R"(<root>
        <emitter id="1" type="1" produce_type="1" emitter_produce="2"><bullet/></emitter>
        <emitter id="2" type="1" emitter_num="1"><bullet/></emitter></root>)"),
                             1001));
    const auto first = manager.StartEmitter(nullptr, Actor(), {}, 1, 1, 1, manager.EmitterId(), nullptr, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(manager.LiveEmitters().empty());
    ASSERT_EQ(manager.WaitingEmitters().size(), 1u);

    manager.DoUpdate(0.05f, 50);
    ASSERT_EQ(manager.LiveEmitters().size(), 1u);
    EXPECT_EQ(first->EmitterTime(), 0) << "not updated in the update that took it over";

    // The first emitter runs, ends and starts its follower within this one update. The follower
    // waits until the end of it, when the first has left the list, so one live emitter remains and
    // its time is still 0.
    manager.DoUpdate(0.05f, 50);
    EXPECT_EQ(first->EmitterTime(), 50);
    EXPECT_TRUE(first->IsDestroy()) << "over: no mouths";
    ASSERT_EQ(manager.LiveEmitters().size(), 1u);
    const auto follower = manager.LiveEmitters()[0];
    EXPECT_EQ(follower->EmitterTableData()->ID(), 2);
    // The first emitter took instance id 0 from the same counter.
    EXPECT_EQ(follower->EmitterID(), 1);
    EXPECT_EQ(follower->EmitterTime(), 0);

    manager.DoUpdate(0.05f, 50);
    EXPECT_EQ(follower->EmitterTime(), 50);
    EXPECT_EQ(manager.updateCount, 3);

    manager.DoDestroy();
    EXPECT_TRUE(follower->IsDestroy());
    EXPECT_TRUE(manager.LiveEmitters().empty());
}

TEST_F(FlyEmitterManagerTest, BreakingEndsOrMarksTheOwnersBreakableEmitters)
{
    // A broken emitter ends once its open mouths are done; these have none open, so it ends at its next update.
    const struct {
        bool breakable, delayed, destroyed, broken;
        std::size_t remaining;
    } cases[] = {{false, false, false, false, 3}, {true, false, true, false, 1}, {true, true, false, true, 2}};

    // Three emitters are in play. Not breakable: all 3 stay. Breakable: the owner's two are
    // destroyed at once and the stranger is left, 1. Delayed: both are only marked; the live one
    // ends in the next update, while the waiting one joins at the end of that update without
    // having run, so it and the stranger make 2.
    for (const auto& c : cases) {
        FlyEmitterManager& manager = FlyEmitterManager::Instance();
        auto definition = Lasting();
        definition->SetIsBreak(c.breakable);
        definition->SetIsBreakDelay(c.delayed);
        BattleActor* owner = Actor();
        const auto live = Started(definition, owner);
        manager.AddEmitterToList(live);
        // This update must come before the next emitter is added, so that one is live and the
        // other still waiting when the break arrives.
        manager.DoUpdate(0.05f, 50);
        const auto waiting = Started(definition, owner);
        manager.AddEmitterToList(waiting);
        const auto stranger = Started(definition, Actor());
        manager.AddEmitterToList(stranger);

        manager.ClearEmitterBreak(owner, false);
        EXPECT_EQ(live->IsDestroy(), c.destroyed);
        EXPECT_EQ(live->IsEmitterBreak(), c.broken);
        EXPECT_EQ(waiting->IsDestroy(), c.destroyed);
        EXPECT_FALSE(stranger->IsDestroy());
        EXPECT_FALSE(stranger->IsEmitterBreak());

        manager.DoUpdate(0.05f, 50);
        EXPECT_EQ(manager.LiveEmitters().size(), c.remaining) << "a destroyed waiting emitter never joins";
        manager.DoDestroy();
    }
}

TEST_F(FlyEmitterManagerTest, ADyingActorEndsTheEmittersThatFollowIt)
{
    FlyEmitterManager& manager = FlyEmitterManager::Instance();
    auto following = Plain();
    following->circleTypeMouthNum = 1;
    following->face_type = DataEmitter::FaceType::Enemy;
    following->SetIsEmitterFollowTarget(true);
    BattleActor* attacker = Actor();
    BattleActor* victim = Actor({0, 0, 5000});
    const auto follower = Started(following, attacker, victim);
    EXPECT_EQ(follower->InheritWUnit(), victim);
    manager.AddEmitterToList(follower);
    // The mirror image of the first: owned by the victim but following the attacker. It separates
    // ending by owner from ending by followed unit.
    const auto own = Started(following, victim, attacker);
    manager.AddEmitterToList(own);

    manager.ClearEmitterBreak(victim, false);
    EXPECT_FALSE(follower->IsDestroy()) << "without the follow check only owned breakable emitters end";
    victim->DoDestroy();
    EXPECT_TRUE(follower->IsDestroy()) << "another owner's emitter that follows the dying actor";
    EXPECT_FALSE(own->IsDestroy()) << "its own emitter is not breakable and follows the other actor";
}

TEST_F(FlyEmitterManagerTest, AFollowingEmitterKeepsItsPlaceBesideItsUnit)
{
    auto following = Plain();
    following->circleTypeMouthNum = 1;
    following->face_type = DataEmitter::FaceType::Enemy;
    following->emitterPosOffset = {0, 0, 1000};
    following->SetIsEmitterFollowTarget(true);
    BattleActor* target = Actor({0, 0, 5000});
    const auto emitter = Started(following, Actor(), target);
    EXPECT_EQ(emitter->EmitterStartPosition(), target->CenterPosition() + VInt3(0, 0, 1000));

    // The unit now faces +x, so the offset (0, 0, 1000) turns into (1000, 0, 0): x is 2000 + 1000
    // and z stays 5000. The height is measured from the unit's centre, not its position.
    target->SetPosition({2000, 0, 5000});
    target->SetForward({1000, 0, 0});
    emitter->DoUpdate(0.05f, 50);
    const VInt3 centreOffset = target->CenterPosition() - target->Position();
    EXPECT_EQ(emitter->Position(), VInt3(3000, centreOffset.y, 5000)) << "turned with the unit's facing";
    EXPECT_EQ(emitter->Forward(), VInt3(1000, 0, 0));
}

} // namespace

namespace {

TEST_F(FlyEmitterManagerTest, AnEmitterOutlivesItsOwnerSafely)
{
    FlyEmitterManager& manager = FlyEmitterManager::Instance();
    auto definition = Lasting();
    definition->data_bullet->isCalBulletDamage = true;
    definition->data_bullet->isHitPerformance = true;
    // The owner has to be created before the target, because the first entry of actors is erased
    // below. The raw pointer must not be used after that.
    BattleActor* owner = Actor();
    BattleActor* target = Actor({0, 0, 3000});
    const auto emitter = Started(definition, owner);
    manager.AddEmitterToList(emitter);
    manager.DoUpdate(0.05f, 50);

    owner->DoDestroy();
    EXPECT_FALSE(emitter->IsDestroy()) << "its definition is not breakable";
    manager.DoUpdate(0.05f, 50);
    // The stage has ended and let go of the owner: the emitter reads it as gone and deals no damage.
    actors.erase(actors.begin());
    EXPECT_EQ(emitter->GetOwnerActor(), nullptr);
    auto bullet = std::make_shared<Bullet>();
    HitInfo hit(target, emitter->EmitterTime(), 0, 0);
    hit.bullet = bullet;
    EXPECT_TRUE(emitter->AddHitTarget(hit, nullptr));
    // The hit added above is resolved in this update. With the owner gone the damage step is
    // skipped, but the bullet is still marked as having hit.
    manager.DoUpdate(0.05f, 50);
    EXPECT_TRUE(bullet->IsHitTarget()) << "the reactions still ran";
    manager.DoDestroy();
    EXPECT_TRUE(emitter->IsDestroy());
}

} // namespace
