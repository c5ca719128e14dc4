/*
 * Covers the volumes around an actor: the character controller that blocks its movement, the
 * colliders a status adds and the shapes in which it can be hit. Status frames arrive in
 * hundredths of a unit; the obstruct agent turns them into floating-point colliders, the body part
 * agent into integer shapes in thousandths. Both reuse what an earlier status left behind, so much
 * of the checking is that nothing old shows through. The last tests place a wall and let action
 * movement and path movement run into it.
 */
#include "actor/motion/body_part_agent.h"
#include "actor/motion/hurt_define.h"
#include "actor/motion/obstruct_agent.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/scene/node.h"
#include "map/path_move_agent.h"
#include "motion_fixture.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using CollisionVolumeTest = ActorTesting::ActorTest;
using MotionTesting::MovingActor;

// The arguments go length, height, width, but the frame stores width before height, so the last
// two change places.
CollisionFrame Box(std::int32_t length, std::int32_t height, std::int32_t width, VInt3 center = {})
{
    return {CollisionFrameType::Box, center.x, center.y, center.z, 0, length, width, height};
}

// The height matters where the frame becomes a capsule collider; the hurt shapes built from it are
// plain spheres and are given 0.
CollisionFrame Sphere(std::int32_t radius, std::int32_t height, VInt3 center = {})
{
    return {CollisionFrameType::Sphere, center.x, center.y, center.z, radius, 0, 0, height};
}

TEST_F(CollisionVolumeTest, TheControllerIsSizedFromTheMainBoxAndTheModelScale)
{
    MovingActor m;
    m.actor->ModelObject = Engine::Node::Create("Model", m.actor->TransformAgent);
    // The radius of 50 is scaled by the 1200 on x: 0.5 x 1.2 = 0.6, where z would give 0.4. The
    // height follows y, which is 1000 and leaves 1.8.
    m.actor->SetModelScale({1200, 1000, 800});
    ObstructAgent& obstruct = *m.actor->AgentObstruct;
    // Radius, height and then the centre. The centre's y of 90 is half the height, which puts the
    // lower end of the capsule at the actor's feet.
    obstruct.SetObstructBoxMain({50, 180, 0, 90, 0});

    const Engine::Handle<Engine::CharacterController> controller = obstruct.CharacterController();
    ASSERT_TRUE(controller);
    EXPECT_TRUE(obstruct.IsCharacter());
    EXPECT_FLOAT_EQ(controller->Radius(), 0.6f);
    EXPECT_FLOAT_EQ(controller->Height(), 1.8f);
    EXPECT_FLOAT_EQ(controller->Center().y, 0.9f);
    EXPECT_EQ(controller->SlopeLimit(), 0.0f);
    EXPECT_EQ(controller->StepOffset(), 0.0f);
    EXPECT_EQ(m.actor->CenterPosition(), VInt3(0, 900, 0)) << "raised by 10 x the box's y";

    // A new model scale resizes the controller at once.
    m.actor->SetModelScale({2000, 2000, 2000});
    EXPECT_FLOAT_EQ(controller->Radius(), 1.0f);
    EXPECT_FLOAT_EQ(controller->Height(), 3.6f);

    // A radius of 0 is reported and makes the box unusable, though the height is still valid.
    Testing::LogWatch::Current().Expect("主体框半径小于或等于0");
    obstruct.SetObstructBoxMain({0, 180, 0, 90, 0});
    EXPECT_FALSE(controller->Enabled()) << "an unusable box disables the controller";
    // False means that no collision was met, so a disabled controller gives the same answer as a
    // free path.
    EXPECT_FALSE(obstruct.Move({100, 0, 0}));
}

TEST_F(CollisionVolumeTest, StatusCollidersAreReusedAndTheSurplusDisabled)
{
    MovingActor m;
    ObstructAgent& obstruct = *m.actor->AgentObstruct;
    const std::vector<CollisionFrame> first{Box(100, 200, 50), Box(10, 10, 10), Box(20, 20, 20)};
    obstruct.SetObstruct(first);
    ASSERT_TRUE(obstruct.ObstructNode());
    EXPECT_EQ(obstruct.ObstructNode()->Name(), "Obstruct");
    EXPECT_EQ(obstruct.BoxColliders().size(), 3u);

    // Two boxes and a sphere after three boxes: the first two box colliders are refilled, the
    // third stays in the list but is disabled, and the sphere gets a capsule collider in a list of
    // its own. Readers of these lists must therefore check Enabled and not the size.
    const std::vector<CollisionFrame> second{Box(40, 100, 30, {0, 50, 0}), Sphere(30, 120, {0, 60, 0}), Box(1, 1, 1)};
    obstruct.SetObstruct(second);
    ASSERT_EQ(obstruct.BoxColliders().size(), 3u);
    ASSERT_EQ(obstruct.CapsuleColliders().size(), 1u);
    EXPECT_TRUE(obstruct.BoxColliders()[0]->Enabled());
    EXPECT_TRUE(obstruct.BoxColliders()[1]->Enabled());
    EXPECT_FALSE(obstruct.BoxColliders()[2]->Enabled());
    EXPECT_TRUE(obstruct.CapsuleColliders()[0]->Enabled());

    const glm::vec3 size = obstruct.BoxColliders()[0]->Size();
    EXPECT_FLOAT_EQ(size.x, 0.4f) << "length along x";
    EXPECT_FLOAT_EQ(size.y, 1.0f) << "height along y";
    EXPECT_FLOAT_EQ(size.z, 0.3f) << "width along z";
    EXPECT_FLOAT_EQ(obstruct.BoxColliders()[0]->Center().y, 0.5f);
    EXPECT_FLOAT_EQ(obstruct.CapsuleColliders()[0]->Radius(), 0.3f);
    EXPECT_FLOAT_EQ(obstruct.CapsuleColliders()[0]->Height(), 1.2f);
}

TEST_F(CollisionVolumeTest, HurtShapesAreFixedPointAndPooledAcrossStatuses)
{
    MovingActor m;
    ActorTesting::GiveActionGroup(*m.actor);
    BodyPartAgent& body = *m.actor->AgentBodyPart;
    // The number in front of each frame is the index by which GetHurtDefineByIndex finds it; it
    // has nothing to do with the position in the list.
    const std::vector<HurtFrame> first{{3, Box(40, 100, 30, {0, 50, 0})}, {5, Sphere(25, 0, {0, 150, 10})}};
    body.ResetHurtDefines(first);
    ASSERT_EQ(body.HurtDefineList().size(), 2u);

    const Engine::Handle<HurtDefine> box = body.GetHurtDefineByIndex(3);
    ASSERT_TRUE(box);
    const auto* boxShape = dynamic_cast<const CollisionBox*>(box->hurtShape.get());
    ASSERT_NE(boxShape, nullptr);
    // Hundredths become thousandths, so each side is multiplied by 10, in the order length,
    // height, width for x, y, z.
    EXPECT_EQ(boxShape->localSize, VInt3(400, 1000, 300));
    EXPECT_EQ(boxShape->localPos, VInt3(0, 500, 0));
    EXPECT_EQ(box->OwnerActor(), m.actor.get());
    // The shape sits on a node directly under the actor's root, so it moves with the actor.
    EXPECT_EQ(box->Owner()->Parent().Get(), m.actor->TransformAgent.Get());

    const Engine::Handle<HurtDefine> sphere = body.GetHurtDefineByIndex(5);
    ASSERT_TRUE(sphere);
    const auto* sphereShape = dynamic_cast<const CollisionSphere*>(sphere->hurtShape.get());
    ASSERT_NE(sphereShape, nullptr);
    EXPECT_EQ(sphereShape->localPos, VInt3(0, 1500, 100));
    EXPECT_EQ(sphereShape->localRadius, 250);

    // A part broken in one status is whole in the next, and the shapes come from the pool.
    box->valid = false;
    const std::vector<HurtFrame> second{{3, Box(10, 10, 10)}};
    body.ResetHurtDefines(second);
    ASSERT_EQ(body.HurtDefineList().size(), 1u);
    EXPECT_TRUE(body.HurtDefineList()[0]->valid);
    // Both old shapes went back to the pool and one was taken out again, which leaves one. Index 5
    // is no longer found although its shape may still exist there.
    EXPECT_EQ(body.PoolSize(), 1u);
    EXPECT_FALSE(body.GetHurtDefineByIndex(5));
    // A pooled box becomes the next status's box where it stands, with none of its old size, centre or placement.
    box->Position();
    const CollisionShape* firstBox = box->hurtShape.get();
    const std::vector<HurtFrame> grown{{3, Box(20, 30, 40, {1, 2, 3})}};
    body.ResetHurtDefines(grown);
    // The same component and, below, the same collision shape object are used again, so a handle
    // kept from an earlier status now refers to the new status's box.
    ASSERT_EQ(body.HurtDefineList()[0], box);
    EXPECT_EQ(box->hurtShape.get(), firstBox);
    const auto* again = dynamic_cast<const CollisionBox*>(box->hurtShape.get());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->localSize, VInt3(200, 300, 400));
    EXPECT_EQ(again->localPos, VInt3(10, 20, 30));
    EXPECT_EQ(again->belongActor, m.actor.get());
    // A frame of -1 marks the placement as not yet computed, so the old one cannot be taken for
    // current.
    EXPECT_EQ(again->updateLogicFrame, -1);

    // Two boxes sharing an index are both listed; the index finds the later.
    const std::vector<HurtFrame> shared{{4, Box(10, 10, 10)}, {4, Sphere(20, 0, {0, 0, 0})}};
    body.ResetHurtDefines(shared);
    ASSERT_EQ(body.HurtDefineList().size(), 2u);
    EXPECT_EQ(body.GetHurtDefineByIndex(4), body.HurtDefineList()[1]);

    Testing::LogWatch::Current().Expect("目标节点存在不允许的框体类型,hurtBoxDefine.shape=7");
    CollisionFrame odd = Box(1, 1, 1);
    // A type that is neither box nor sphere. The entry is kept, so code walking the list has to
    // expect an empty hurtShape.
    odd.type = static_cast<CollisionFrameType>(7);
    const std::vector<HurtFrame> third{{9, odd}};
    body.ResetHurtDefines(third);
    ASSERT_EQ(body.HurtDefineList().size(), 1u) << "kept in the list without a shape";
    EXPECT_FALSE(body.HurtDefineList()[0]->hurtShape);
}

TEST_F(CollisionVolumeTest, ThePoolTakesEachShapeOnceAndReplacesADestroyedOne)
{
    MovingActor m;
    BodyPartAgent& body = *m.actor->AgentBodyPart;
    const Engine::Handle<HurtDefine> shape = body.CreateNewHurtDefine();
    EXPECT_EQ(shape->Owner()->Name(), "HurtBox");
    body.ReturnHurtDefineToPool(shape);
    // A second return of the same shape and the return of an empty handle are both ignored. Pooled
    // twice, one shape could be handed to two hurt boxes at once.
    body.ReturnHurtDefineToPool(shape);
    body.ReturnHurtDefineToPool({});
    EXPECT_EQ(body.PoolSize(), 1u);

    // The node is destroyed while its shape lies in the pool. Taking from the pool must drop the
    // dead handle and make a new shape, leaving the pool empty.
    Engine::DestroyNow(shape->Owner());
    const Engine::Handle<HurtDefine> fresh = body.GetHurtDefinePool();
    ASSERT_TRUE(fresh);
    EXPECT_EQ(body.PoolSize(), 0u);

    Testing::LogWatch::Current().Expect("目标丢失 owner is null");
    // Without an owner there is no actor to attach the box to, so the call logs the problem and
    // returns false.
    EXPECT_FALSE(BodyPartAgent(nullptr).SetHurtBox({1, Box(1, 1, 1)}, {}));
}

TEST_F(CollisionVolumeTest, ACharacterMoveGoesThroughTheControllerAndStopsAtAWall)
{
    MovingActor m;
    m.actor->AgentObstruct->SetObstructBoxMain({50, 180, 0, 90, 0});
    const Engine::Handle<Engine::Node> wall = Engine::Node::Create("Wall");
    // The near face is at x = 1.5, so a capsule of radius 0.5 stops with its centre at x = 1.
    wall->SetPosition({2.0f, 1.0f, 0.0f});
    wall->AddComponent<Engine::BoxCollider>()->SetSize({1.0f, 4.0f, 4.0f});

    EXPECT_FALSE(m.actor->AgentObstruct->Move({0, 0, 1000})) << "nothing in the way";
    EXPECT_NEAR(m.actor->TransformAgent->Position().z, 1.0f, 1e-3f);

    // Through the action movement: a free move goes all the way; after a collision, with no walkable grid cell to
    // slide onto, only the height changes.
    m.actor->SetPosition({0, 0, 0});
    m.state->mIgnoreGravity = true;
    m.state->mMoveVelocity_X = 1000000;
    m.actor->AgentActionMove->DoUpdate(0.05f, 50);
    EXPECT_EQ(m.actor->Position(), VInt3(500, 0, 0));
    // 3000000 for 100 ms asks for 3000, well into the wall. The horizontal part is given up
    // entirely and x stays at 500 instead of going on to the wall at 1000. The height still rises
    // by 200 x 100 / 100 = 200, with gravity ignored.
    m.state->mMoveVelocity_X = 3000000;
    m.state->mVelocityY = 200;
    m.actor->AgentActionMove->DoUpdate(0.1f, 100);
    EXPECT_EQ(m.actor->Position(), VInt3(500, 200, 0));
}

TEST_F(CollisionVolumeTest, ARouteIntoAWallIsHeldWhereTheControllerStopped)
{
    MovingActor m;
    m.actor->AgentObstruct->SetObstructBoxMain({50, 180, 0, 90, 0});
    const Engine::Handle<Engine::Node> wall = Engine::Node::Create("Wall");
    wall->SetPosition({2.0f, 1.0f, 0.0f});
    wall->AddComponent<Engine::BoxCollider>()->SetSize({1.0f, 4.0f, 4.0f});
    PathMoveAgent& path = *m.actor->AgentPathMove;

    // One world unit a second: 50 thousandths a step, and the capsule meets the wall at x = 1.
    ASSERT_TRUE(m.actor->ACMove({5000, 0, 0}, 0, -1));
    // Twenty steps of 50 reach the wall and the other ten push against it. The position must stay
    // at exactly 1000, with nothing saved up for later.
    for (int step = 0; step < 30; ++step) {
        path.DoUpdate(0.05f, 50);
    }
    EXPECT_EQ(m.actor->Position(), VInt3(1000, 0, 0));
    EXPECT_TRUE(path.isMoving()) << "with no grid the ground stays walkable, so the route waits at the wall";

    // A status that ignores role obstructions walks on through.
    path.SetIsIgnoreRoleBlock(true);
    path.DoUpdate(0.05f, 50);
    EXPECT_EQ(m.actor->Position(), VInt3(1050, 0, 0));
}

} // namespace
