/*
 * Checks the physics layer through its public calls: ray and sphere queries, character
 * controllers, triggers and rigid bodies. A test places colliders with the fixture's helpers, then
 * casts into the scene, moves a controller or steps the simulation, and compares the result with
 * distances worked out from the shapes. Queries and controller moves act at once on the current
 * node transforms, without a simulation step, whereas triggers and bodies need Simulate or a world
 * frame. All of it lives in one shared world, which TearDown resets.
 */
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/layers.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "support/log_watch.h"
#include "support/types.h"

#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Layer indices, not bit masks; a query takes them through Layers::MaskOf. Keeping floor, walls
// and characters apart lets a cast single out one kind.
constexpr int kFloorLayer = 8;
constexpr int kWallLayer = 9;
constexpr int kCharacterLayer = 10;
constexpr float kStep = 1.0f / 60.0f;

// The helpers return a handle to the component rather than to the node; the node is reached
// through GetNode or Owner.
class PhysicsTest : public testing::Test {
protected:
    void SetUp() override { Testing::EnsureTypesRegistered(); }

    void TearDown() override { Engine::World::Reset(); }

    /// A box whose top face is at `top`, centred on x/z.
    static Engine::Handle<Engine::BoxCollider> Box(const char* name, const glm::vec3& center, const glm::vec3& size,
                                                   int layer)
    {
        // The box is centred on its node, so its top lies at center.y + size.y / 2. A centre at y
        // = 1 with a height of 2 gives a top at 2.
        auto node = Engine::Node::Create(name);
        node->SetPosition(center);
        node->SetLayer(layer);
        auto box = node->AddComponent<Engine::BoxCollider>();
        box->SetSize(size);
        return box;
    }

    /// A floor of 40 x 40 units whose top is y = 0.
    static Engine::Handle<Engine::BoxCollider> Floor()
    {
        // One unit thick and centred at -0.5, which puts the top at exactly 0 and leaves solid
        // depth below it.
        return Box("floor", glm::vec3(0.0f, -0.5f, 0.0f), glm::vec3(40.0f, 1.0f, 40.0f), kFloorLayer);
    }

    /// A controller of radius 0.5 and height 2 standing on y = 0 at (x, z).
    static Engine::Handle<Engine::CharacterController> Character(float x, float z)
    {
        auto node = Engine::Node::Create("character");
        node->SetLayer(kCharacterLayer);
        // The node marks the feet: the centre is set one unit above it, half the height of 2.
        // Starting 0.02 up keeps the capsule clear of the floor, so a level move does not report a
        // contact below.
        node->SetPosition(glm::vec3(x, 0.02f, z));
        auto controller = node->AddComponent<Engine::CharacterController>();
        controller->SetCenter(glm::vec3(0.0f, 1.0f, 0.0f));
        // Climbing is off by default, so obstacles block and are not stepped over. A test about
        // slopes or steps sets its own limits afterwards.
        controller->SetSlopeLimit(0.0f);
        controller->SetStepOffset(0.0f);
        return controller;
    }
};

bool Near(const glm::vec3& a, const glm::vec3& b, float tolerance)
{
    // Compares each component by itself, not the distance between the points; all three
    // differences must be below the tolerance.
    return glm::all(glm::epsilonEqual(a, b, tolerance));
}

} // namespace

// Queries see the boxes as soon as they are added; no Simulate call comes between.
TEST_F(PhysicsTest, ARayMeetsOnlyTheLayersOfItsMask)
{
    Floor();
    Box("crate", glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(2.0f), kWallLayer);
    const auto floorMask = Engine::Layers::MaskOf(kFloorLayer);
    const auto wallMask = Engine::Layers::MaskOf(kWallLayer);

    const struct {
        std::uint32_t mask;
        float maxDistance;
        bool hit;
        float height;
        const char* node;
    } cases[] = {
        {floorMask, 100.0f, true, 0.0f, "floor"},            // through the crate to the floor below it
        {wallMask, 100.0f, true, 2.0f, "crate"},             // the crate's top
        {floorMask | wallMask, 100.0f, true, 2.0f, "crate"}, // the nearer of the two
        {Engine::Layers::MaskOf(3), 100.0f, false, 0.0f, ""},
        {floorMask, 49.5f, false, 0.0f, ""}, // the floor lies 50 below the origin
    };

    for (const auto& c : cases) {
        Engine::RaycastHit hit;
        const Engine::Ray down{glm::vec3(0.0f, 50.0f, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f)};
        // The return value is settled first, since the expected height and name mean something
        // only for a hit. The ray starts at y = 50, so the crate's top at 2 is 48 away and the
        // floor 50.
        ASSERT_EQ(Engine::Physics::Raycast(down, hit, c.maxDistance, c.mask), c.hit) << c.mask << " " << c.maxDistance;
        if (c.hit) {
            EXPECT_NEAR(hit.point.y, c.height, 1e-3f);
            EXPECT_NEAR(hit.distance, 50.0f - c.height, 1e-3f);
            EXPECT_TRUE(Near(hit.normal, glm::vec3(0.0f, 1.0f, 0.0f), 1e-3f));
            EXPECT_EQ(hit.node->Name(), c.node);
        }
    }
}

// The same collider is moved from case to case, and the next cast has to find it at its new height
// without a simulation step.
TEST_F(PhysicsTest, AGroundRayFindsAMeshFloorWhereverItsNodeWasMoved)
{
    auto node = Engine::Node::Create("ground");
    node->SetLayer(kFloorLayer);
    auto mesh = node->AddComponent<Engine::MeshCollider>();
    // Two triangles covering x and z from -10 to 10 at y = 0, wound either way (rays hit both faces).
    ASSERT_TRUE(mesh->SetMesh({{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}}, {0, 1, 2, 0, 2, 3}));
    const auto mask = Engine::Layers::MaskOf(kFloorLayer);
    // Looks for ground from 50 above the point to 50 below it, as the ray is 100 long. The height
    // is 0 when nothing is found.
    auto groundAt = [&](const glm::vec3& p, float& height) {
        Engine::RaycastHit hit;
        const bool found = Engine::Physics::Raycast({p + glm::vec3(0, 50, 0), glm::vec3(0, -1, 0)}, hit, 100.0f, mask);
        height = found ? hit.point.y : 0.0f;
        return found;
    };

    const struct {
        float floorY;
        glm::vec3 reference;
        bool found;
        float height;
    } cases[] = {
        {0.0f, {1, 0, 1}, true, 0.0f},      {3.0f, {1, 0, 1}, true, 3.0f},       {3.0f, {1, 52, 1}, true, 3.0f},
        {3.0f, {1, -46.9f, 1}, true, 3.0f}, {3.0f, {1, -47.1f, 1}, false, 0.0f}, {3.0f, {11, 3, 1}, false, 0.0f},
    };

    // With the floor at 3, a reference at 52 starts the ray at 102 and meets the floor after 99,
    // just in reach. At -46.9 the ray starts at 3.1, barely above the floor; at -47.1 it starts at
    // 2.9, already below, and misses. x = 11 is outside the mesh.
    for (const auto& c : cases) {
        node->SetPosition(glm::vec3(0.0f, c.floorY, 0.0f));
        // Starts at a value no case expects, so a height that was not written would show.
        float height = -1.0f;
        EXPECT_EQ(groundAt(c.reference, height), c.found) << c.floorY << " " << c.reference.y;
        EXPECT_NEAR(height, c.height, 1e-3f) << c.floorY << " " << c.reference.y;
    }
}

TEST_F(PhysicsTest, RaycastAllListsEveryColliderNearestFirstAndSphereCastStopsAtTheSurface)
{
    Floor();
    Box("low", glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(2.0f), kWallLayer);
    Box("high", glm::vec3(0.0f, 6.0f, 0.0f), glm::vec3(2.0f), kWallLayer);
    const Engine::Ray down{glm::vec3(0.0f, 20.0f, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f)};
    // From y = 20 the tops at 7, 2 and 0 lie 13, 18 and 20 away. The boxes were added in another
    // order, so the order of the hits comes from distance.
    const auto hits = Engine::Physics::RaycastAll(down, 100.0f);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].node->Name(), "high");
    EXPECT_NEAR(hits[0].distance, 13.0f, 1e-3f);
    EXPECT_EQ(hits[1].node->Name(), "low");
    EXPECT_EQ(hits[2].node->Name(), "floor");
    // A ray with no direction gives an empty list.
    EXPECT_TRUE(Engine::Physics::RaycastAll({glm::vec3(0, 20, 0), glm::vec3(0.0f)}, 100.0f).empty());

    Engine::RaycastHit hit;
    const Engine::Ray beside{glm::vec3(3.0f, 20.0f, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f)};
    // The ball covers x from 2.5 to 3.5 and passes the boxes, which end at x = 1. The distance is
    // how far its centre travels, 20 - 0.5 = 19.5, while the hit point is the touch on the floor.
    ASSERT_TRUE(Engine::Physics::SphereCast(beside, 0.5f, hit, 100.0f));
    EXPECT_EQ(hit.node->Name(), "floor");
    EXPECT_NEAR(hit.distance, 19.5f, 0.02f);
    EXPECT_NEAR(hit.point.y, 0.0f, 0.02f);
    // A ball of radius 1.5 passing 3 from the boxes' axis grazes the boxes' edge at x = 1.
    ASSERT_TRUE(Engine::Physics::SphereCast({glm::vec3(2.4f, 20.0f, 0.0f), glm::vec3(0, -1, 0)}, 1.5f, hit, 100.0f));
    // With its centre at x = 2.4 the ball reaches in to 0.9, an overlap of 0.1 with the boxes, and
    // the upper one is met first.
    EXPECT_EQ(hit.node->Name(), "high");
}

TEST_F(PhysicsTest, CollidersAddedAtRunTimeAreMetWhereTheirShapesLie)
{
    // A capsule lying along x (3 long, radius 0.5) centred at (0, 1, 5), and a ball of radius 0.5 scaled by 2.
    auto log = Engine::Node::Create("log");
    log->SetPosition(glm::vec3(0.0f, 1.0f, 5.0f));
    auto capsule = log->AddComponent<Engine::CapsuleCollider>();
    // Axis 0 is x. The height includes the round ends, so a height of 3 with radius 0.5 leaves the
    // cap centres at x = -1 and 1.
    capsule->SetDirection(0);
    capsule->SetHeight(3.0f);
    auto ball = Engine::Node::Create("ball");
    ball->SetPosition(glm::vec3(0.0f, 0.0f, -5.0f));
    ball->SetLocalScale(glm::vec3(2.0f));
    // The node's scale applies to the offset as well as to the radius: the centre moves from 1 to
    // 2 above the node and the radius grows from 0.5 to 1, giving a top at 3.
    ball->AddComponent<Engine::SphereCollider>()->SetCenter(glm::vec3(0.0f, 1.0f, 0.0f));

    const struct {
        glm::vec3 origin;
        bool hit;
        float height;
    } cases[] = {
        {{0.0f, 10.0f, 5.0f}, true, 1.5f},   // the capsule's middle
        {{1.2f, 10.0f, 5.0f}, true, 1.458f}, // on its end cap, centred at x = 1: 1 + sqrt(0.5^2 - 0.2^2)
        {{1.6f, 10.0f, 5.0f}, false, 0.0f},  // past its end
        {{0.0f, 10.0f, -5.0f}, true, 3.0f},  // the scaled ball: centre 2 up, radius 1
        {{0.0f, 10.0f, -3.9f}, false, 0.0f},
    };

    for (const auto& c : cases) {
        Engine::RaycastHit hit;
        ASSERT_EQ(Engine::Physics::Raycast({c.origin, glm::vec3(0, -1, 0)}, hit, 100.0f), c.hit) << c.origin.x;
        if (c.hit) {
            EXPECT_NEAR(hit.point.y, c.height, 0.01f) << c.origin.x << " " << c.origin.z;
        }
    }
    // Resizing at run time takes effect at once.
    capsule->SetRadius(1.0f);
    Engine::RaycastHit hit;
    ASSERT_TRUE(Engine::Physics::Raycast({glm::vec3(0, 10, 5), glm::vec3(0, -1, 0)}, hit, 100.0f));
    // The axis is still at y = 1, so the new radius of 1 puts the top at 2.
    EXPECT_NEAR(hit.point.y, 2.0f, 0.01f);
}

// Pushes a controller diagonally into a wall while pressing it onto the floor. Only the part of
// the motion that is blocked may be lost.
TEST_F(PhysicsTest, ACapsuleSlidesAlongAWallAndReportsTheContact)
{
    Floor();
    // A wall whose face is the plane x = 2.
    auto wall = Box("wall", glm::vec3(2.5f, 2.0f, 0.0f), glm::vec3(1.0f, 4.0f, 40.0f), kWallLayer);
    auto controller = Character(0.0f, 0.0f);
    std::vector<Engine::ControllerColliderHit> hits;
    controller->Hit().Connect([&](const Engine::ControllerColliderHit& hit) { hits.push_back(hit); });

    Engine::CollisionFlags flags = Engine::CollisionFlags::None;
    for (int i = 0; i < 30; ++i) {
        // Keeps the flags of the last move only. By then the capsule is against the wall and on
        // the floor, so both must still be reported for a contact that merely goes on.
        flags = controller->Move(glm::vec3(0.1f, -0.05f, 0.1f));
    }
    const glm::vec3 position = controller->GetNode().Position();
    // Stopped a radius and the skin short of the wall, kept on the floor, and went on along z for the whole way.
    EXPECT_NEAR(position.x, 1.5f, 0.02f);
    EXPECT_NEAR(position.y, 0.0f, 0.02f);
    EXPECT_NEAR(position.z, 3.0f, 0.02f);
    EXPECT_TRUE(Engine::HasFlag(flags, Engine::CollisionFlags::Sides));
    EXPECT_TRUE(Engine::HasFlag(flags, Engine::CollisionFlags::Below));
    EXPECT_FALSE(Engine::HasFlag(flags, Engine::CollisionFlags::Above));
    EXPECT_TRUE(controller->IsGrounded());

    // Contacts pile up over the 30 moves, so the first one with the wall is picked out by its
    // collider. Its normal points from the wall towards the controller, and its move direction is
    // the motion asked for, at unit length, not the slide that came of it.
    const auto wallHit = std::find_if(hits.begin(), hits.end(), [&](const auto& hit) { return hit.collider == wall; });
    ASSERT_NE(wallHit, hits.end());
    EXPECT_TRUE(Near(wallHit->normal, glm::vec3(-1.0f, 0.0f, 0.0f), 1e-3f));
    EXPECT_NEAR(wallHit->point.x, 2.0f, 0.02f);
    EXPECT_TRUE(Near(wallHit->moveDirection, glm::normalize(glm::vec3(0.1f, -0.05f, 0.1f)), 1e-4f));
    EXPECT_EQ(wallHit->controller, controller);
    const auto groundHit = std::find_if(hits.begin(), hits.end(),
                                        [](const auto& hit) { return hit.collider->GetNode().Name() == "floor"; });
    ASSERT_NE(groundHit, hits.end());
    EXPECT_TRUE(Near(groundHit->normal, glm::vec3(0.0f, 1.0f, 0.0f), 1e-3f));
    EXPECT_LT(groundHit->moveDirection.y, 0.0f);
}

TEST_F(PhysicsTest, AControllerCrossesTheEdgesOfAFlatMeshFloorFreely)
{
    // A floor of 20 x 20 unit squares, two triangles each: a capsule with a slope limit of 0 must not catch on the
    // edges between them.
    auto ground = Engine::Node::Create("ground");
    ground->SetLayer(kFloorLayer);
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;
    // 21 x 21 vertices bound the 20 x 20 squares, stored row by row along x and centred on the
    // origin.
    for (int z = 0; z <= 20; ++z) {
        for (int x = 0; x <= 20; ++x) {
            vertices.emplace_back(static_cast<float>(x - 10), 0.0f, static_cast<float>(z - 10));
        }
    }
    for (std::uint32_t z = 0; z < 20; ++z) {
        for (std::uint32_t x = 0; x < 20; ++x) {
            // `a` is the square's corner with the lowest x and z; a + 1 is its neighbour in x and
            // a + 21 the one in the next row. The two triangles share the diagonal from a + 1 to a
            // + 21.
            const std::uint32_t a = z * 21 + x;
            indices.insert(indices.end(), {a, a + 21, a + 1, a + 1, a + 21, a + 22});
        }
    }
    ASSERT_TRUE(ground->AddComponent<Engine::MeshCollider>()->SetMesh(vertices, indices));
    auto controller = Character(-0.5f, -0.5f);
    int sides = 0;
    for (int i = 0; i < 60; ++i) {
        // The path differs in x and z, so it crosses edges of both directions and the diagonals
        // too. Each move that reports a side contact adds 1, so a single catch shows in the total.
        sides += Engine::HasFlag(controller->Move(glm::vec3(0.1f, -0.05f, 0.07f)), Engine::CollisionFlags::Sides);
        EXPECT_TRUE(controller->IsGrounded()) << i;
    }
    EXPECT_EQ(sides, 0);
    // Sixty free moves add up to 6 along x and 4.2 along z, from -0.5 to 5.5 and 3.7. Any loss of
    // motion at an edge would fall short of that.
    EXPECT_TRUE(Near(controller->GetNode().Position(), glm::vec3(5.5f, 0.0f, 3.7f), 0.02f));
}

TEST_F(PhysicsTest, MoveFlagsTellWhichSideTouched)
{
    Floor();
    Box("ceiling", glm::vec3(0.0f, 3.5f, 0.0f), glm::vec3(40.0f, 1.0f, 40.0f), kWallLayer);
    Box("wall", glm::vec3(2.5f, 1.0f, 0.0f), glm::vec3(1.0f, 2.0f, 40.0f), kWallLayer);
    using F = Engine::CollisionFlags;

    // Resting positions leave a gap of about 0.01 to what was met: 2 - 0.5 - 0.01 = 1.49 at the
    // wall and 3 - 2 - 0.01 = 0.99 under the ceiling.
    const struct {
        glm::vec3 motion;
        F flags;
        float x, y;
    } cases[] = {
        {{0.5f, 0.0f, 0.0f}, F::None, 0.5f, 0.02f},   {{0.0f, -1.0f, 0.0f}, F::Below, 0.0f, 0.01f},
        {{0.0f, 2.0f, 0.0f}, F::Above, 0.0f, 0.99f}, // the ceiling's underside is at 3, the capsule 2 tall
        {{3.0f, 0.0f, 0.0f}, F::Sides, 1.49f, 0.02f}, {{3.0f, -1.0f, 0.0f}, F::Sides | F::Below, 1.49f, 0.01f},
    };

    for (const auto& c : cases) {
        auto controller = Character(0.0f, 0.0f);
        const F flags = controller->Move(c.motion);
        // The flags must match exactly, so a contact reported on the wrong side fails the case as
        // surely as a missing one.
        EXPECT_EQ(static_cast<int>(flags), static_cast<int>(c.flags)) << c.motion.x << " " << c.motion.y;
        EXPECT_NEAR(controller->GetNode().Position().x, c.x, 0.02f) << c.motion.x << " " << c.motion.y;
        EXPECT_NEAR(controller->GetNode().Position().y, c.y, 0.02f) << c.motion.x << " " << c.motion.y;
        // Removed at once, because the next case puts its own controller in the same spot and the
        // two would block each other.
        Engine::DestroyNow(controller->Owner());
    }
}

// An obstacle is climbed only if the limit that applies to it is large enough: the step offset for
// a step, the slope limit for a ramp.
TEST_F(PhysicsTest, AControllerClimbsOnlyTheStepsAndSlopesItsLimitsAllow)
{
    const struct {
        const char* obstacle;
        float slopeLimit;
        float stepOffset;
        bool climbs;
    } cases[] = {
        {"step 0.2", 45.0f, 0.3f, true}, {"step 0.2", 45.0f, 0.0f, false}, {"step 0.5", 45.0f, 0.3f, false},
        {"ramp 30", 45.0f, 0.0f, true},  {"ramp 30", 0.0f, 0.0f, false},   {"ramp 30", 20.0f, 0.0f, false},
    };

    for (const auto& c : cases) {
        Floor();
        const std::string obstacle = c.obstacle;
        if (obstacle == "step 0.2") {
            // The step runs from x = 2 to x = 6, so a blocked capsule stops before x = 2, and one
            // that climbs has its top to stand on.
            Box("step", glm::vec3(4.0f, 0.1f, 0.0f), glm::vec3(4.0f, 0.2f, 4.0f), kWallLayer);
        } else if (obstacle == "step 0.5") {
            Box("step", glm::vec3(4.0f, 0.25f, 0.0f), glm::vec3(4.0f, 0.5f, 4.0f), kWallLayer);
        } else {
            // Its top face rises at 30 degrees along +x and meets the floor near x = 2.8.
            auto ramp = Box("ramp", glm::vec3(3.0f, 0.0f, 0.0f), glm::vec3(4.0f, 0.2f, 4.0f), kWallLayer);
            ramp->GetNode().SetEulerAngles(glm::vec3(0.0f, 0.0f, 30.0f));
        }
        auto controller = Character(0.0f, 0.0f);
        controller->SetSlopeLimit(c.slopeLimit);
        controller->SetStepOffset(c.stepOffset);
        // Forty moves ask for 4 units along x, enough to get beyond 3.5 if nothing blocks the way.
        // The steady downward part keeps the capsule on the surface.
        for (int i = 0; i < 40; ++i) {
            controller->Move(glm::vec3(0.1f, -0.05f, 0.0f));
        }
        const glm::vec3 end = controller->GetNode().Position();
        // Both x and y are checked: a climb must get far enough and also gain height, and a
        // blocked capsule must neither pass the obstacle nor creep up it.
        if (c.climbs) {
            EXPECT_GT(end.x, 3.5f) << c.obstacle << " " << c.slopeLimit << " " << c.stepOffset;
            EXPECT_GT(end.y, 0.15f) << c.obstacle << " " << c.slopeLimit << " " << c.stepOffset;
        } else {
            EXPECT_LT(end.x, 2.8f) << c.obstacle << " " << c.slopeLimit << " " << c.stepOffset;
            EXPECT_LT(end.y, 0.05f) << c.obstacle << " " << c.slopeLimit << " " << c.stepOffset;
        }
        // Clears floor, obstacle and controller before the next case builds its own; TearDown runs
        // only after the last.
        Engine::World::Reset();
    }
}

TEST_F(PhysicsTest, AControllerCanBeResizedDisabledAndMetByOthers)
{
    Floor();
    Box("wall", glm::vec3(2.5f, 1.0f, 0.0f), glm::vec3(1.0f, 2.0f, 40.0f), kWallLayer);
    auto controller = Character(0.0f, 0.0f);
    // The new radius counts for the very next move: the wall's face at x = 2 less the radius of 1
    // and the gap of 0.01 gives 0.99.
    controller->SetRadius(1.0f);
    controller->Move(glm::vec3(3.0f, 0.0f, 0.0f));
    EXPECT_NEAR(controller->GetNode().Position().x, 0.99f, 0.02f);

    controller->SetEnabled(false);
    // A disabled controller ignores the move and reports no contact. It is also gone from queries,
    // as the ray below shows, until it is enabled again.
    EXPECT_EQ(controller->Move(glm::vec3(-1.0f, 0.0f, 0.0f)), Engine::CollisionFlags::None);
    EXPECT_NEAR(controller->GetNode().Position().x, 0.99f, 0.02f);
    Engine::RaycastHit hit;
    const auto characterMask = Engine::Layers::MaskOf(kCharacterLayer);
    EXPECT_FALSE(Engine::Physics::Raycast({glm::vec3(0.99f, 10, 0), glm::vec3(0, -1, 0)}, hit, 100, characterMask));

    controller->SetEnabled(true);
    ASSERT_TRUE(Engine::Physics::Raycast({glm::vec3(0.99f, 10, 0), glm::vec3(0, -1, 0)}, hit, 100, characterMask));
    // Nothing has moved it up or down, so the top is at the starting 0.02 plus the height of 2.
    EXPECT_NEAR(hit.point.y, 2.02f, 0.02f);
    // A second controller walking into the first stops at the sum of their radii.
    auto other = Character(-4.0f, 0.0f);
    EXPECT_TRUE(Engine::HasFlag(other->Move(glm::vec3(4.0f, 0.0f, 0.0f)), Engine::CollisionFlags::Sides));
    // The radii of 0.5 and 1 keep the centres 1.5 apart, so the second stops near x = -0.51.
    EXPECT_NEAR(other->GetNode().Position().x, 0.99f - 1.5f, 0.03f);
}

TEST_F(PhysicsTest, ATriggerTellsWhatEntersAndLeavesIt)
{
    auto zone = Box("zone", glm::vec3(0.0f), glm::vec3(2.0f), kFloorLayer);
    // As a trigger the zone reports overlaps. Neither box has a rigid body, and entering and
    // leaving must still be noticed.
    zone->SetIsTrigger(true);
    auto foot = Box("foot", glm::vec3(-5.0f, 0.0f, 0.0f), glm::vec3(0.2f), 0);
    std::vector<std::string> events;
    zone->TriggerEntered().Connect(
        [&](Engine::Handle<Engine::Collider> other) { events.push_back("enter " + other->GetNode().Name()); });
    zone->TriggerExited().Connect(
        [&](Engine::Handle<Engine::Collider> other) { events.push_back("exit " + other->GetNode().Name()); });
    // Only the entry is watched from the foot's side, so leaving adds one event and not two.
    foot->TriggerEntered().Connect(
        [&](Engine::Handle<Engine::Collider> other) { events.push_back("foot in " + other->GetNode().Name()); });

    // The zone reaches from -1 to 1. The foot is outside, enters at -0.5, stays in for two more
    // steps that must add no event, and leaves at 5. The repeated 5 shows that staying outside is
    // silent too.
    const float path[] = {-5.0f, -0.5f, 0.0f, 0.5f, 5.0f, 5.0f};
    for (float x : path) {
        foot->GetNode().SetPosition(glm::vec3(x, 0.0f, 0.0f));
        Engine::Physics::Simulate(kStep);
    }
    // Both sides hear of the entry in the same step; which first follows the pair's order inside the physics world.
    ASSERT_EQ(events.size(), 3u);
    // Only the two entries are sorted; the exit keeps its place, so the check still proves that it
    // came last. The size check above makes sure there are two to sort.
    std::sort(events.begin(), events.begin() + 2);
    EXPECT_EQ(events, (std::vector<std::string>{"enter foot", "foot in zone", "exit foot"}));

    // Rays pass through triggers unless asked to meet them.
    Engine::RaycastHit hit;
    // The foot has ended at x = 5, so the zone is the only thing this ray can meet.
    const Engine::Ray down{glm::vec3(0, 10, 0), glm::vec3(0, -1, 0)};
    EXPECT_FALSE(Engine::Physics::Raycast(down, hit, 100.0f));
    EXPECT_TRUE(
        Engine::Physics::Raycast(down, hit, 100.0f, Engine::Physics::kAllLayers, Engine::QueryTriggers::Collide));
}

TEST_F(PhysicsTest, ADynamicBodyFallsOntoTheFloorAndSleeps)
{
    Floor();
    auto node = Engine::Node::Create("debris");
    node->SetPosition(glm::vec3(0.0f, 5.0f, 0.0f));
    node->AddComponent<Engine::BoxCollider>()->SetSize(glm::vec3(1.0f));
    auto body = node->AddComponent<Engine::Rigidbody>();
    EXPECT_FALSE(body->IsSleeping());

    int steps = 0;
    // The cap of 600 steps, 10 s of simulated time, ends the loop even if the body never comes to
    // rest.
    while (!body->IsSleeping() && steps < 600) {
        Engine::Physics::Simulate(kStep);
        ++steps;
    }
    EXPECT_TRUE(body->IsSleeping()) << "after " << steps << " steps";
    // A box of size 1 rests with its centre half a unit above the floor.
    EXPECT_NEAR(node->Position().y, 0.5f, 0.03f);
    // Free fall from 4.5 above the floor takes sqrt(2 * 4.5 / 9.81) s, about 58 steps; resting takes a while longer.
    EXPECT_GT(steps, 58);

    // An impulse wakes it and gives it impulse / mass of speed.
    body->SetMass(2.0f);
    // Without gravity the speed given next stays constant, so the height after the step can be
    // worked out directly.
    body->SetUseGravity(false);
    body->AddForce(glm::vec3(0.0f, 4.0f, 0.0f), Engine::ForceMode::Impulse);
    EXPECT_FALSE(body->IsSleeping());
    EXPECT_TRUE(Near(body->Velocity(), glm::vec3(0.0f, 2.0f, 0.0f), 1e-4f));
    // Half a second at speed 2 lifts the box by 1, from 0.5 to 1.5.
    Engine::Physics::Simulate(0.5f);
    EXPECT_NEAR(node->Position().y, 1.5f, 0.01f);

    // A kinematic body follows its node and is not moved by the simulation.
    body->SetIsKinematic(true);
    // Turning kinematic puts the moving body to sleep at once; its upward speed must not carry on.
    EXPECT_TRUE(body->IsSleeping());
    node->SetPosition(glm::vec3(3.0f, 7.0f, 0.0f));
    Engine::Physics::Simulate(kStep);
    EXPECT_TRUE(Near(node->Position(), glm::vec3(3.0f, 7.0f, 0.0f), 1e-5f));
    Engine::RaycastHit hit;
    ASSERT_TRUE(Engine::Physics::Raycast({glm::vec3(3, 20, 0), glm::vec3(0, -1, 0)}, hit, 100.0f));
    // The hit names the body as well as the collider. The top at 7 + 0.5 shows that the collider
    // went along when the node was moved.
    EXPECT_EQ(hit.rigidbody, body);
    EXPECT_NEAR(hit.point.y, 7.5f, 1e-3f);
}

TEST_F(PhysicsTest, TheFrameStepsBodiesAtTheFixedStep)
{
    Floor();
    auto node = Engine::Node::Create("ball");
    node->SetPosition(glm::vec3(0.0f, 10.0f, 0.0f));
    node->AddComponent<Engine::SphereCollider>();
    node->AddComponent<Engine::Rigidbody>();
    auto& clock = Engine::World::Instance().GetClock();
    // Each frame is made exactly one fixed step long, so ten frames amount to about ten physics
    // steps. With a step of 0.02 s that is 0.2 s of fall, roughly 0.2 units, well inside the
    // bounds checked below.
    clock.SetInjectedFrameTime(clock.FixedDeltaTime());
    for (int i = 0; i < 10; ++i) {
        Engine::World::Instance().RunFrame();
    }
    // TearDown resets the world but does not touch the injected time, so the test hands the clock
    // back itself.
    clock.SetInjectedFrameTime(std::nullopt);
    EXPECT_LT(node->Position().y, 10.0f);
    EXPECT_GT(node->Position().y, 9.0f);
}

TEST_F(PhysicsTest, AMeshWithIndicesOutOfRangeIsRefused)
{
    auto node = Engine::Node::Create("broken");
    auto mesh = node->AddComponent<Engine::MeshCollider>();
    // The expected message is announced before the call that logs it.
    Testing::LogWatch::Current().Expect("Mesh collider on broken");
    // Three vertices allow the indices 0 to 2, so the 3 is one past the end and the whole mesh is
    // turned down.
    EXPECT_FALSE(mesh->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3}));
    EXPECT_EQ(mesh->TriangleCount(), 0u);
    Engine::RaycastHit hit;
    // The ray runs through the inside of the triangle that vertices 0, 1 and 2 would form, so a
    // miss shows that no part of the refused mesh was kept.
    EXPECT_FALSE(Engine::Physics::Raycast({glm::vec3(0.2f, 5, 0.2f), glm::vec3(0, -1, 0)}, hit, 100.0f));
}
