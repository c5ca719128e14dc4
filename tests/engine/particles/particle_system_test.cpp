/*
 * Drives particle effects from birth to death and checks their counts, motion, look and playback
 * state. All tests but the prefab one build a still effect with MakeSystem, switch on the feature
 * they need, advance it and compare the outcome with expected values. Time moves in one of three
 * ways: Step takes a single step of the given length, Simulate covers a span in fixed steps, and
 * RunFrame advances the whole world by an injected frame time. The world and the clocks are shared
 * between tests, so TearDown has to put them back.
 */
#include "engine/particles/particle_system.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/prefab.h"
#include "engine/scene/world.h"
#include "support/types.h"

#include <gtest/gtest.h>

namespace {

using Engine::Particle;
using Engine::ParticleShape;
using Engine::ParticleSystem;

/// One point at (1, 2, 3) facing up, as a mesh renderer would give.
class OnePointMesh : public Engine::Component, public Engine::ParticleEmitterSurface {
public:
    // The span points straight at the member, so it holds only while this component lives, and it
    // shows a later change of `point` without another call.
    std::span<const glm::vec3> EmissionPositions() const override { return {&point, 1}; }

    std::span<const glm::vec3> EmissionNormals() const override { return {&normal, 1}; }

    glm::vec3 point{1, 2, 3};
    glm::vec3 normal{0, 1, 0};
};

// With a step of 0.125 s, spans such as 0.375 or 0.5 are whole numbers of steps. At 40 births a
// second, for example, each step adds exactly 5 particles, so no count hinges on a rounded sum.
class ParticleSystemTest : public testing::Test {
protected:
    void SetUp() override
    {
        Testing::EnsureTypesRegistered();
        // Steps of an eighth of a second keep every count below exact in binary.
        Engine::World::Instance().GetClock().SetFixedDeltaTime(0.125f);
    }

    void TearDown() override
    {
        Engine::World::Instance().GetClock().SetFixedDeltaTime(0.02f);
        // The injected time sits on the main clock and outlives the test that set it. Left in
        // place, it would go on fixing the frame length for whichever test runs next.
        Engine::Clock::Main().SetInjectedFrameTime(std::nullopt);
        Engine::World::Reset();
    }

    /// A still, seeded system: no emission over time, no gravity, lifetime 10, speed 2 along +z from a point.
    Engine::Handle<ParticleSystem> MakeSystem(std::string name = "Effect", Engine::Handle<Engine::Node> parent = {})
    {
        auto node = Engine::Node::Create(std::move(name), parent);
        auto system = node->AddComponent<ParticleSystem>();
        system->SetRandomSeed(42);
        system->rateOverTime = 0.0f;
        system->startLifetime = {10.0f, 10.0f};
        system->startSpeed = {2.0f, 2.0f};
        // A box scaled to zero leaves the node's origin as the only place of birth. With nothing
        // else acting, a particle is therefore at (0, 0, 2t) after t seconds, which the expected
        // positions below build on.
        system->shape = ParticleShape::Box;
        system->shapeScale = glm::vec3(0.0f);
        return system;
    }

    static std::vector<Particle> Read(const ParticleSystem& system)
    {
        // The buffer is sized from the live count first, so a system without particles gives an
        // empty vector. The result is a copy: changing it does nothing to the system until it is
        // handed to SetParticles.
        std::vector<Particle> particles(static_cast<std::size_t>(system.ParticleCount()));
        system.GetParticles(particles);
        return particles;
    }
};

TEST_F(ParticleSystemTest, GravityAndLifetimeMoveAParticleAsWorkedByHand)
{
    auto system = MakeSystem();
    system->gravityModifierMultiplier = 1.0f;
    system->startLifetime = {1.0f, 1.0f};
    system->Play();
    system->Emit(1);
    // Taken as one step, not as four of 0.125 s. Four small steps would leave y near -1.53 instead
    // of -2.4525, because the velocity would build up in between.
    system->Step(0.5f);
    auto particles = Read(*system);
    ASSERT_EQ(particles.size(), 1u);
    // The velocity takes the pull first: -9.81 * 0.5, then the position moves by the new velocity for 0.5 s.
    EXPECT_FLOAT_EQ(particles[0].velocity.y, -4.905f);
    EXPECT_FLOAT_EQ(particles[0].position.y, -2.4525f);
    EXPECT_FLOAT_EQ(particles[0].position.z, 1.0f);
    EXPECT_FLOAT_EQ(particles[0].remainingLifetime, 0.5f);
    // The particle is now 1.125 s old, past its lifetime of 1 s, so the count drops to 0. A system
    // counts as alive while it may still emit or still has particles, which is why it takes the
    // Stop below to end it.
    system->Step(0.625f);
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_TRUE(system->IsAlive()) << "a looping system keeps emitting";
    system->Stop();
    EXPECT_TRUE(system->IsStopped());
    EXPECT_FALSE(system->IsAlive());
}

// Covers a cycle that does not loop: 8 births a second for 1 s, one for each fixed step.
TEST_F(ParticleSystemTest, SimulateCountsBirthsAndDeathsOfAShortCycle)
{
    auto system = MakeSystem();
    system->loop = false;
    system->duration = 1.0f;
    system->rateOverTime = 8.0f;
    system->startLifetime = {0.3f, 0.3f};
    // One birth at the end of each eighth; each particle survives two more eighths.
    system->Simulate(1.0f);
    // At 1.0 s the births of 0.75, 0.875 and 1.0 are left, aged 0.25, 0.125 and 0. The one of
    // 0.625 is 0.375 s old and has outlived its 0.3 s.
    EXPECT_EQ(system->ParticleCount(), 3);
    EXPECT_FLOAT_EQ(system->Time(), 1.0f);
    EXPECT_TRUE(system->IsPaused());
    EXPECT_TRUE(system->IsAlive());
    // The last argument turns the restart off, so this goes on from 1.0 s. The cycle is over and
    // gives no more births, the last particles die, and the system passes from paused to stopped
    // by itself.
    system->Simulate(0.5f, true, false);
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_FALSE(system->IsAlive());
    EXPECT_TRUE(system->IsStopped());
    // Starting over works even from the stopped state: three steps give three births, the oldest
    // only 0.25 s old.
    system->Simulate(0.375f);
    EXPECT_EQ(system->ParticleCount(), 3) << "a restart begins the cycle again";
}

TEST_F(ParticleSystemTest, OneSeedGivesOneSetOfParticles)
{
    // Each call builds a new system, so equal results can come only from the seed and the
    // settings, not from state carried over. The sphere shape and the speed range make each birth
    // depend on random draws.
    const auto run = [this](std::uint32_t seed, bool noise) {
        auto system = MakeSystem();
        system->SetRandomSeed(seed);
        system->rateOverTime = 40.0f;
        system->shape = ParticleShape::Sphere;
        system->startSpeed = {1.0f, 3.0f};
        system->noiseEnabled = noise;
        system->Simulate(0.5f);
        std::vector<glm::vec3> positions;
        for (const auto& particle : Read(*system)) {
            positions.push_back(particle.position);
        }
        return positions;
    };
    const auto first = run(7, false);
    // 40 births a second for 0.5 s, and the lifetime of 10 s lets none of them die.
    EXPECT_EQ(first.size(), 20u);
    EXPECT_EQ(run(7, false), first);
    EXPECT_NE(run(8, false), first);
    // Noise has to repeat for a seed as well, yet move the particles away from where they would be
    // without it.
    const auto pushed = run(7, true);
    EXPECT_EQ(pushed, run(7, true));
    EXPECT_NE(pushed, first);
}

TEST_F(ParticleSystemTest, BurstsEachCycleAndTheLimit)
{
    auto system = MakeSystem();
    system->duration = 1.0f;
    system->bursts = {{0.0f, 5}};
    // Only the burst at time 0 has fired, as the rate over time is 0.
    system->Simulate(0.5f);
    EXPECT_EQ(system->ParticleCount(), 5);
    // Runs on to 1.5 s, past the end of the first cycle at 1.0 s, where the burst fires a second
    // time. The long lifetime keeps the first five, hence 10.
    system->Simulate(1.0f, true, false);
    EXPECT_EQ(system->ParticleCount(), 10);
    system->maxParticles = 12;
    // There is room for only 12 - 10 = 2 of the 50; the rest are dropped and no living particle
    // makes way for them.
    system->Emit(50);
    EXPECT_EQ(system->ParticleCount(), 12);
}

TEST_F(ParticleSystemTest, LiveParticlesCanBeRewrittenAndDeadOnesDrop)
{
    auto system = MakeSystem();
    system->Play();
    system->Emit(3);
    auto particles = Read(*system);
    particles[0].position = {5, 6, 7};
    particles[1].remainingLifetime = 0.0f;
    // Writing back replaces the whole set. The particle with no lifetime left is removed at once,
    // without a step, and the rewritten one is still first.
    system->SetParticles(particles);
    const auto back = Read(*system);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].position, glm::vec3(5, 6, 7));
}

TEST_F(ParticleSystemTest, BySpeedRangesScaleSizeColourAndSpin)
{
    auto system = MakeSystem();
    system->startSize = {0.5f, 0.5f};
    system->startSizeMultiplier = 2.0f;
    system->sizeBySpeedEnabled = true;
    system->sizeBySpeedRange = {0.0f, 4.0f};
    system->sizeBySpeedLow = 1.0f;
    system->sizeBySpeedHigh = 3.0f;
    system->colourBySpeedEnabled = true;
    system->colourBySpeedRange = {0.0f, 4.0f};
    system->colourBySpeedLow = glm::vec4(1.0f);
    system->colourBySpeedHigh = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    system->rotationBySpeedEnabled = true;
    system->rotationBySpeedRange = {0.0f, 4.0f};
    system->rotationBySpeedHigh = 90.0f;
    system->Play();
    system->Emit(1);
    system->Step(1.0f);
    // Speed 2 is half of the range: size factor 2, colour half grey, spin 45 degrees a second.
    EXPECT_FLOAT_EQ(Read(*system)[0].rotation, 45.0f);
    // The turn of 45 degrees is taken out before the quad is built, so that its sides line up with
    // the axes and its corners can be checked by plain numbers. Speed and position stay as they
    // were.
    system->SetParticles(std::vector<Particle>{[&] {
        Particle p = Read(*system)[0];
        p.rotation = 0.0f;
        return p;
    }()});
    std::vector<Engine::ParticleVertex> quad;
    // The two vectors are the right and up directions of the view. Corner 0 lies on the left side
    // and corner 2 on the upper one. Colour halves from white to black, while alpha is 1 at both
    // ends of the range and stays 1.
    system->BuildBillboards({1, 0, 0}, {0, 1, 0}, quad);
    ASSERT_EQ(quad.size(), 4u);
    // Start size 0.5 * 2 = 1, times 2 by speed: a quad 2 wide around (0, 0, 2).
    EXPECT_FLOAT_EQ(quad[0].position.x, -1.0f);
    EXPECT_FLOAT_EQ(quad[2].position.y, 1.0f);
    EXPECT_FLOAT_EQ(quad[2].position.z, 2.0f);
    EXPECT_FLOAT_EQ(quad[0].colour.x, 0.5f);
    EXPECT_FLOAT_EQ(quad[0].colour.w, 1.0f);
}

TEST_F(ParticleSystemTest, MeshShapesEmitFromTheSurfaceNode)
{
    for (ParticleShape shape : {ParticleShape::Mesh, ParticleShape::SkinnedMeshRenderer}) {
        auto system = MakeSystem();
        auto model = Engine::Node::Create("Model");
        model->SetPosition({10, 0, 0});
        model->AddComponent<OnePointMesh>();
        system->shape = shape;
        system->shapeSurface = model;
        system->Play();
        // No step follows the emission, so the values are those of birth: the point (1, 2, 3)
        // moved by the node's (10, 0, 0), and the normal times the start speed of 2 in place of
        // the usual +z.
        system->Emit(1);
        const auto particle = Read(*system)[0];
        EXPECT_EQ(particle.position, glm::vec3(11, 2, 3));
        EXPECT_EQ(particle.velocity, glm::vec3(0, 2, 0));
    }
}

// Without a surface component the renderer's own mesh serves: a plain mesh at its node, a skinned one where its
// bones hold it now.
TEST_F(ParticleSystemTest, MeshShapesEmitFromTheVerticesARendererDraws)
{
    auto statue = Engine::Node::Create("Statue");
    statue->SetPosition({10, 0, 0});
    auto block = std::make_shared<Engine::Mesh>("Block");
    block->positions = {{1, 2, 3}};
    block->normals = {{0, 1, 0}};
    statue->AddComponent<Engine::MeshFilter>()->mesh = block;
    statue->AddComponent<Engine::MeshRenderer>();

    auto figure = Engine::Node::Create("Figure");
    auto arm = Engine::Node::Create("Arm", figure);
    arm->SetLocalPosition({5, 0, 0});
    arm->SetLocalEulerAngles({0, 90, 0});
    auto limb = std::make_shared<Engine::Mesh>("Limb");
    limb->positions = {{0, 1, 0}};
    limb->normals = {{0, 0, 1}};
    limb->joints = {{0, 0, 0, 0}};
    // The whole weight is on bone 0, the arm, and the bind pose is the identity, so the vertex
    // simply takes the arm's transform. A turn about y leaves (0, 1, 0) alone and the offset of 5
    // moves it to (5, 1, 0).
    limb->weights = {{1, 0, 0, 0}};
    limb->bindPoses = {glm::mat4(1.0f)};
    auto skin = figure->AddComponent<Engine::SkinnedMeshRenderer>();
    skin->mesh = limb;
    skin->bones = {arm};

    // Taken from the arm itself, so the expected velocity does not depend on which way a positive
    // angle turns.
    const glm::vec3 turned = arm->Rotation() * glm::vec3(0, 0, 1);

    const struct {
        Engine::Handle<Engine::Node> surface;
        ParticleShape shape;
        glm::vec3 position, velocity;
    } cases[] = {{statue, ParticleShape::MeshRenderer, {11, 2, 3}, {0, 2, 0}},
                 {figure, ParticleShape::SkinnedMeshRenderer, {5, 1, 0}, turned * 2.0f}};

    for (const auto& c : cases) {
        auto system = MakeSystem();
        system->shape = c.shape;
        system->shapeSurface = c.surface;
        system->Play();
        system->Emit(1);
        const auto particle = Read(*system)[0];
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(particle.position[axis], c.position[axis], 1e-5f) << c.surface->Name() << " axis " << axis;
            EXPECT_NEAR(particle.velocity[axis], c.velocity[axis], 1e-5f) << c.surface->Name() << " axis " << axis;
        }
    }
}

TEST_F(ParticleSystemTest, ChildrenFollowAndTheFrameStepsAtTheSimulationSpeed)
{
    Engine::Clock::Main().SetInjectedFrameTime(0.125);
    auto parent = MakeSystem("Parent");
    auto child = MakeSystem("Child", parent->Owner());
    parent->rateOverTime = 8.0f;
    parent->simulationSpeed = 2.0f;
    child->Emit(1);
    // One frame of 0.125 s at speed 2 is 0.25 s of simulation, and 8 births a second make 2
    // particles in it.
    Engine::World::Instance().RunFrame();
    EXPECT_EQ(parent->ParticleCount(), 2);
    EXPECT_FLOAT_EQ(parent->Time(), 0.25f);
    // Stops the children too and clears the particles, so the part below starts with both systems
    // empty.
    parent->Stop(true, true);
    EXPECT_TRUE(child->IsStopped());
    EXPECT_FALSE(parent->IsAlive());
    child->Play(false);
    child->Emit(1);
    // Stops emission only; the particle just emitted stays. The parent has none of its own, so the
    // answer of IsAlive depends on whether children are counted.
    child->Stop(false);
    EXPECT_FALSE(parent->IsAlive(false));
    EXPECT_TRUE(parent->IsAlive(true)) << "the child's particle still lives";
}

// A system that plays by itself plays again from its start whenever its node is shown again, as an effect taken
// from the pool is: a one-shot burst that had ended bursts again, and a looping one starts afresh.
TEST_F(ParticleSystemTest, ASystemThatPlaysByItselfStartsAgainEachTimeItsNodeIsShown)
{
    Engine::Clock::Main().SetInjectedFrameTime(0.125);
    auto burst = MakeSystem("Burst");
    burst->loop = false;
    burst->duration = 0.25f;
    burst->startLifetime = {0.25f, 0.25f};
    burst->bursts = {{0.0f, 5}};
    auto looping = MakeSystem("Looping");
    looping->rateOverTime = 8.0f;
    auto manual = MakeSystem("Manual");
    manual->playOnAwake = false;
    manual->rateOverTime = 8.0f;
    // The component was added before playOnAwake was cleared, so an explicit stop makes sure that
    // it begins the test stopped and empty.
    manual->Stop(true, true);
    Engine::World::Instance().RunFrame();
    EXPECT_EQ(burst->ParticleCount(), 5);
    // With the frame above this makes nine frames, 1.125 s: well past the burst's 0.25 s cycle and
    // 0.25 s lifetime, and enough to bring the looping system beyond 1 s.
    for (int frame = 0; frame < 8; ++frame) {
        Engine::World::Instance().RunFrame();
    }
    ASSERT_TRUE(burst->IsStopped()) << "the one-shot burst has ended";
    ASSERT_GT(looping->Time(), 1.0f);

    // Hiding and showing happen with no frame in between, and that alone must be enough to
    // restart.
    for (const auto& system : {burst, looping, manual}) {
        system->Owner()->SetActive(false);
        system->Owner()->SetActive(true);
    }
    Engine::World::Instance().RunFrame();
    EXPECT_FALSE(burst->IsStopped());
    EXPECT_EQ(burst->ParticleCount(), 5) << "the burst plays again";
    EXPECT_FLOAT_EQ(looping->Time(), 0.125f) << "the loop starts afresh";
    EXPECT_EQ(manual->ParticleCount(), 0);
    EXPECT_FALSE(manual->IsPlaying()) << "a system that waits to be played still waits";
}

TEST_F(ParticleSystemTest, AnEffectReadsFromAPrefab)
{
    std::string error;
    const auto prefab = Engine::Prefab::FromJson(R"({"name": "Spark", "components": [{"type": "ParticleSystem",
        "randomSeed": 9, "rateOverTime": 0, "shape": "Box", "shapeScale": [0, 0, 0], "startSpeed": {"min": 2, "max": 2},
        "startLifetime": {"min": 4, "max": 4}, "bursts": [{"time": 0, "count": 3}]}]})",
                                                 "spark.json", nullptr, &error);
    ASSERT_NE(prefab, nullptr) << error;
    auto spark = prefab->Instantiate()->GetComponent<ParticleSystem>();
    ASSERT_TRUE(spark);
    // The text gives a seed but does not mention useAutoRandomSeed, which has to be off for the
    // seed to be kept.
    EXPECT_EQ(spark->RandomSeed(), 9u);
    EXPECT_FALSE(spark->useAutoRandomSeed);
    // No Play is called: the new instance is already playing, and its first step fires the burst
    // at time 0.
    spark->Step(0.125f);
    EXPECT_EQ(spark->ParticleCount(), 3);
    EXPECT_EQ(Read(*spark)[0].velocity, glm::vec3(0, 0, 2));
}

} // namespace
