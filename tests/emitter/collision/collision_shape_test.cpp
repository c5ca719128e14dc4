/*
 * Checks collision boxes and spheres against each other, with actors or a bullet as owners that
 * give position, heading and scale. Intersects first places both shapes in the world, then applies
 * a broad distance check and an exact test. A placement is kept until the manager's update count
 * changes, so tests that move an owner between two checks must call NextUpdate. World values such
 * as worldPos can be read only after Intersects or ConditionalUpdateShape has filled them. Lengths
 * are thousandths of a unit.
 */
#include "actor/actor_fixture.h"
#include "actor/base_actor.h"
#include "emitter/bullet.h"
#include "emitter/collision/collision_shape.h"
#include "emitter/fly_emitter_manager.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class CollisionShapeTest : public ActorTesting::ActorTest {
protected:
    /// A story actor standing at `position`, facing `forward`.
    static std::unique_ptr<DramaActor> ActorAt(const VInt3& position, const VInt3& forward = VInt3::forward)
    {
        // The caller owns the actor, while shapes hold only a plain pointer to it. The tests
        // declare actors before their shapes, so the shapes are destroyed first.
        auto actor = std::make_unique<DramaActor>();
        actor->SetPosition(position);
        actor->SetForward(forward);
        return actor;
    }

    // Raises only the update count, without running any emitter, which is enough to make shapes
    // place themselves again.
    static void NextUpdate() { ++FlyEmitterManager::Instance().updateCount; }
};

TEST_F(CollisionShapeTest, AlignedBoxesIntersectWhileTheirFacesTouch)
{
    // Each box has half sizes of 500, so faces meet at 1000. In the last case the centres are
    // about 1273 apart, more than the 500 + 500 of the broad phase.
    const struct {
        VInt3 offset;
        bool hit;
    } cases[] = {
        {{1000, 0, 0}, true},  // faces touch: maxA = minB
        {{1001, 0, 0}, false}, // a thousandth apart
        {{0, 0, -1000}, true},
        {{0, 1001, 0}, false},
        // Overlapping on every axis, yet the broad phase (largest half sizes, not half diagonals) rejects it.
        {{900, 900, 0}, false},
    };

    for (const auto& c : cases) {
        auto a = ActorAt(VInt3::zero);
        auto b = ActorAt(c.offset);
        CollisionBox boxA(a.get(), 1000, 1000, 1000, 0, 0, 0);
        CollisionBox boxB(b.get(), 1000, 1000, 1000, 0, 0, 0);
        EXPECT_EQ(boxA.Intersects(&boxB), c.hit) << c.offset.ToString();
        // Asked from both sides, because the answer must not depend on which shape does the
        // asking.
        EXPECT_EQ(boxB.Intersects(&boxA), c.hit) << c.offset.ToString();
    }
}

// The long box reaches 500 along x and the turned corner 707, together 1207: enough for 1200, too
// little for 1300.
TEST_F(CollisionShapeTest, TurnedBoxesAreSeparatedByTheirOwnAxes)
{
    // A long box along z and a box turned 45 degrees whose corner points at it: the corner reaches 707 from its
    // centre, so the boxes meet 1200 apart and not 1300 apart. The cross product of the two up axes is zero.
    const struct {
        std::int32_t distance;
        bool hit;
    } cases[] = {{1200, true}, {1300, false}};

    for (const auto& c : cases) {
        auto a = ActorAt(VInt3::zero);
        auto b = ActorAt({c.distance, 0, 0}, {707, 0, 707});
        // Its half length of 2000 lets both distances pass the broad phase, so the axis tests
        // decide the result.
        CollisionBox longBox(a.get(), 1000, 1000, 4000, 0, 0, 0);
        CollisionBox turned(b.get(), 1000, 1000, 1000, 0, 0, 0);
        EXPECT_EQ(longBox.Intersects(&turned), c.hit) << c.distance;
        EXPECT_EQ(turned.Intersects(&longBox), c.hit) << c.distance;
    }
}

// Sweeping keeps a fast bullet from jumping over a target between two updates. The depth grows by
// the distance moved, 500 + 2000 = 2500, and the centre goes back by half of it, from 5000 to
// 4000.
TEST_F(CollisionShapeTest, ABulletBoxIsSweptBackOverTheDistanceItMoved)
{
    Bullet bullet;
    bullet.SetPosition({0, 0, 5000});
    bullet.SetDeltaMove(2000);
    CollisionBox swept(&bullet, 500, 500, 500, 0, 0, 0);

    auto passed = ActorAt({0, 0, 3000});
    // The target spans z 2900 to 3100. The bullet's own box starts at 4750, so only the swept part
    // can reach it.
    CollisionBox target(passed.get(), 200, 200, 200, 0, 0, 0);
    EXPECT_TRUE(swept.Intersects(&target));
    EXPECT_EQ(swept.worldSize, VInt3(500, 500, 2500));
    EXPECT_EQ(swept.worldPos, VInt3(0, 0, 4000));
    // Vertex 0 is the lowest corner and vertex 6 the highest: along z 4000 - 1250 = 2750 and 4000
    // + 1250 = 5250.
    EXPECT_EQ(swept.worldVertexs[0], VInt3(-250, -250, 2750));
    EXPECT_EQ(swept.worldVertexs[6], VInt3(250, 250, 5250));

    // Not moved: neither stretched nor moved back.
    NextUpdate();
    // The new move counts only because the update count was raised first; otherwise the swept
    // placement would still be in use.
    bullet.SetDeltaMove(0);
    EXPECT_FALSE(swept.Intersects(&target));
    EXPECT_EQ(swept.worldSize, VInt3(500, 500, 500));
    EXPECT_EQ(swept.worldPos, VInt3(0, 0, 5000));
}

// The first test in an update fixes where a shape stands, and later tests in that update reuse it.
// Moving the owner in between has no effect until the count goes up.
TEST_F(CollisionShapeTest, AShapeIsPlacedOncePerEmitterUpdate)
{
    auto moving = ActorAt(VInt3::zero);
    auto still = ActorAt({800, 0, 0});
    CollisionBox mover(moving.get(), 1000, 1000, 1000, 0, 0, 0);
    CollisionBox other(still.get(), 1000, 1000, 1000, 0, 0, 0);
    EXPECT_TRUE(mover.Intersects(&other));

    // At -5000 the boxes would be 5800 apart, far beyond reach, so the next hit can come only from
    // the kept placement.
    moving->SetPosition({-5000, 0, 0});
    EXPECT_TRUE(mover.Intersects(&other)) << "still tested at its first position in this update";
    EXPECT_EQ(mover.worldPos, VInt3::zero);

    NextUpdate();
    EXPECT_FALSE(mover.Intersects(&other));
    EXPECT_EQ(mover.worldPos, VInt3(-5000, 0, 0));
    EXPECT_FALSE(mover.dirty);
}

// The sphere test takes the box point closest to the centre and compares its distance with the
// radius; equal counts as a hit. For the long box the closest point to (900, 0, 1900) is (500, 0,
// 1900), 400 away and out of reach of 300, while a centre at x = 800 is exactly 300 away.
TEST_F(CollisionShapeTest, SpheresMeetBoxesAtTheirFacesAndInside)
{
    const struct {
        VInt3 centre;
        std::int32_t radius, boxLength;
        bool hit;
    } cases[] = {
        {{1000, 0, 0}, 500, 1000, true}, // touches the face exactly
        {{1001, 0, 0}, 500, 1000, false},
        {{0, 900, 0}, 400, 1000, true},
        {{100, 100, 100}, 10, 1000, true}, // inside: the closest point is the centre itself
        // The long box's broad phase (2000 + 300) passes, but the sphere stays 400 from its side.
        {{900, 0, 1900}, 300, 4000, false},
        {{800, 0, 1900}, 300, 4000, true},
    };

    for (const auto& c : cases) {
        auto boxOwner = ActorAt(VInt3::zero);
        auto sphereOwner = ActorAt(c.centre);
        // The third size runs along the owner's forward, so a boxLength of 4000 reaches 2000 each
        // way along z.
        CollisionBox box(boxOwner.get(), 1000, 1000, c.boxLength, 0, 0, 0);
        CollisionSphere sphere(sphereOwner.get(), 0, 0, 0, c.radius);
        EXPECT_EQ(box.Intersects(&sphere), c.hit) << c.centre.ToString();
        EXPECT_EQ(sphere.Intersects(&box), c.hit) << c.centre.ToString();
    }
}

// The radii add up to 400 + 600 = 1000, and touching counts. Equal centres, at distance 0, must
// also give a hit.
TEST_F(CollisionShapeTest, SpheresMeetWhenTheirRadiiReach)
{
    const struct {
        std::int32_t distance;
        bool hit;
    } cases[] = {{1000, true}, {1001, false}, {0, true}};

    for (const auto& c : cases) {
        auto a = ActorAt(VInt3::zero);
        auto b = ActorAt({0, 0, c.distance});
        CollisionSphere first(a.get(), 0, 0, 0, 400);
        CollisionSphere second(b.get(), 0, 0, 0, 600);
        EXPECT_EQ(first.Intersects(&second), c.hit) << c.distance;
    }
}

// A box without volume is still tested and not refused. At 400 it lies inside the box's half size
// of 500 but outside the sphere's radius of 300; at 500 it sits on the face and still hits.
TEST_F(CollisionShapeTest, AZeroSizedBoxTestsAsAPoint)
{
    const struct {
        VInt3 point;
        bool hitsBox, hitsSphere;
    } cases[] = {
        {{400, 0, 0}, true, false},
        {{500, 0, 0}, true, false},
        {{600, 0, 0}, false, false},
        {{0, 0, 250}, true, true},
    };

    for (const auto& c : cases) {
        auto pointOwner = ActorAt(c.point);
        auto other = ActorAt(VInt3::zero);
        CollisionBox point(pointOwner.get(), 0, 0, 0, 0, 0, 0);
        CollisionBox box(other.get(), 1000, 1000, 1000, 0, 0, 0);
        CollisionSphere sphere(other.get(), 0, 0, 0, 300);
        EXPECT_EQ(point.Intersects(&box), c.hitsBox) << c.point.ToString();
        EXPECT_EQ(point.Intersects(&sphere), c.hitsSphere) << c.point.ToString();
    }
}

TEST_F(CollisionShapeTest, AScaledActorScalesItsCornersTwice)
{
    // Kept as stored tuning expects: the half sizes are already scaled when the corner transform scales again.
    auto actor = ActorAt({1000, 0, 0});
    // Scales are thousandths too, so 2000 doubles the actor.
    actor->SetModelScale({2000, 2000, 2000});
    CollisionBox box(actor.get(), 1000, 1000, 1000, 0, 500, 0);
    CollisionSphere sphere(actor.get(), 0, 500, 0, 300);
    // Places the shape without testing it against another, so its world values can be read on
    // their own.
    box.ConditionalUpdateShape();
    sphere.ConditionalUpdateShape();

    // Size and offset are scaled once: 1000 becomes 2000 and the height of 500 becomes 1000. The
    // half size of 1000 is doubled again for the corners, so vertex 6 lies 2000 from the centre on
    // each axis: 1000 + 2000 = 3000 in x and y. The sphere's radius is scaled once, from 300 to
    // 600.
    EXPECT_EQ(box.worldSize, VInt3(2000, 2000, 2000));
    EXPECT_EQ(box.worldPos, VInt3(1000, 1000, 0));
    EXPECT_EQ(box.worldRadius, 1000);
    EXPECT_EQ(box.worldVertexs[6], VInt3(3000, 3000, 2000));
    EXPECT_EQ(sphere.worldPos, VInt3(1000, 1000, 0));
    EXPECT_EQ(sphere.worldRadius, 600);
}

TEST_F(CollisionShapeTest, ShapesWithoutOwnerStandAtTheOriginFacingForward)
{
    // The cast selects the constructor for actors, since a bare nullptr would fit the one for
    // bullets as well. The offset of 2000 is applied along the default forward from the origin.
    CollisionBox box(static_cast<BaseActor*>(nullptr), 1000, 1000, 1000, 0, 0, 2000);
    EXPECT_EQ(box.GetBelongUnitPos(), VInt3::zero);
    EXPECT_EQ(box.GetBelongUnitForward(), VInt3::forward);
    EXPECT_EQ(box.GetBelongUnitScale(), VInt3::one);
    box.ConditionalUpdateShape();
    EXPECT_EQ(box.worldPos, VInt3(0, 0, 2000));
}

TEST_F(CollisionShapeTest, IntersectsRefusesNoShapeAndUnknownKinds)
{
    auto actor = ActorAt(VInt3::zero);
    CollisionBox box(actor.get(), 1000, 1000, 1000, 0, 0, 0);
    CollisionBox odd(actor.get(), 1000, 1000, 1000, 0, 0, 0);
    // The second box stands exactly where the first does, so only its kind can make the test fail.
    odd.shapeType = CollisionShape::ShapeType::none;

    EXPECT_FALSE(box.Intersects(nullptr));
    Testing::LogWatch::Current().Expect("Intersects() ERROR, Intersects wrong type=none");
    EXPECT_FALSE(box.Intersects(&odd));
    // A count of one shows that the null shape was refused without this message and the unknown
    // kind logged it once.
    EXPECT_EQ(Testing::LogWatch::Current().Count("Intersects() ERROR, Intersects wrong type=none"), 1);
}

} // namespace
