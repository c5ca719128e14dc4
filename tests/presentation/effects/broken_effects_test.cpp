#include "effects_fixture.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "presentation/effects/broken_effects.h"
#include "presentation/effects/effect_scaler.h"
#include "support/log_watch.h"

namespace {

using Testing::EffectContentTest;
using Testing::EffectsTest;

class BrokenEffectTest : public EffectContentTest {
protected:
    /// A barrel with a renderer and an intact child, breaking into debris (and dust).
    Engine::Handle<BrokenEffect> MakeBarrel(const glm::vec3& scale, int second = 0)
    {
        auto node = Engine::Node::Create("barrel");
        node->SetLocalScale(scale);
        node->SetPosition({3.0f, 0.0f, 1.0f});
        renderer = node->AddComponent<Engine::MeshRenderer>();
        intact = Engine::Node::Create("lid", node);
        auto broken = node->AddComponent<BrokenEffect>();
        broken->effectAssetID = kDebris;
        broken->effectAssetID2 = second;
        return broken;
    }

    static std::vector<Engine::Handle<Engine::Node>> Loaded(std::string_view name)
    {
        std::vector<Engine::Handle<Engine::Node>> found;
        for (const auto& root : Engine::World::Instance().ActiveScene().RootNodes()) {
            if (root->Name() == name) {
                found.push_back(root);
            }
        }
        return found;
    }

    Engine::Handle<Engine::MeshRenderer> renderer;
    Engine::Handle<Engine::Node> intact;
};

TEST_F(BrokenEffectTest, BreakingHidesTheModelAndPlacesTheDebrisAtAUniformScale)
{
    const struct {
        glm::vec3 scale;
        float debris;
    } cases[] = {{{2.0f, 2.0f, 2.004f}, 2.0f}, {{2.0f, 2.0f, 2.006f}, 1.0f}};

    for (const auto& c : cases) {
        auto barrel = MakeBarrel(c.scale);
        barrel->ShowBroken();
        EXPECT_FALSE(renderer->Enabled());
        EXPECT_FALSE(intact->ActiveSelf());
        Frames(3);
        const auto debris = Loaded("Debris");
        ASSERT_EQ(debris.size(), 1u);
        EXPECT_TRUE(debris[0]->ActiveSelf());
        EXPECT_EQ(debris[0]->Position(), glm::vec3(3.0f, 0.0f, 1.0f));
        EXPECT_FLOAT_EQ(debris[0]->GetComponent<EffectScaler>()->particleScale, c.debris);
        EXPECT_TRUE(debris[0]->GetComponent<DestroyOnFinish>());
        // It plays half a second and lives 0.3 s more, then goes.
        Seconds(1.0f);
        EXPECT_TRUE(Loaded("Debris").empty());
        Engine::DestroyNow(barrel->Owner());
    }
}

TEST_F(BrokenEffectTest, MendingShowsTheModelAndTheEffectsItLoadsGoOnArrival)
{
    auto barrel = MakeBarrel(glm::vec3(1.0f), kDust);
    barrel->ShowBroken();
    Frames(3);
    ASSERT_EQ(Loaded("Dust").size(), 1u);
    barrel->Reset();
    EXPECT_TRUE(renderer->Enabled());
    EXPECT_TRUE(intact->ActiveSelf());
    Frames(3);
    EXPECT_EQ(Loaded("Debris").size(), 1u);
    EXPECT_EQ(Loaded("Dust").size(), 1u);
}

TEST_F(BrokenEffectTest, ALoadThatArrivesAfterTheSceneChangedIsDropped)
{
    auto barrel = MakeBarrel(glm::vec3(1.0f));
    barrel->ShowBroken();
    folders->WriteScene("elsewhere", R"({"nodes": []})");
    Engine::Scene* elsewhere = Engine::World::Instance().LoadScene("elsewhere", Engine::SceneLoadMode::Additive);
    ASSERT_NE(elsewhere, nullptr);
    Engine::World::Instance().SetActiveScene(*elsewhere);
    Frames(3);
    EXPECT_TRUE(Loaded("Debris").empty());
}

TEST_F(BrokenEffectTest, AMissingPartEffectWarnsAndAHitEffectIsKept)
{
    auto barrel = MakeBarrel(glm::vec3(1.0f));
    Testing::LogWatch::Current().Expect("部位特效載入失敗。 AssetID:699 RoleName:barrel", Engine::LogChannel::Warning);
    Testing::LogWatch::Current().Expect("Nowhere");
    EXPECT_FALSE(barrel->LoadEffectObject(kMissing));
    EXPECT_FALSE(barrel->LoadEffectObject(0));

    auto gate = Engine::Node::Create("gate")->AddComponent<MapBrokenEffect>();
    gate->effectAssetID3 = kDust;
    gate->EnableHitBrokenEffect();
    Frames(3);
    const auto hit = gate->HitEffect();
    ASSERT_TRUE(hit);
    EXPECT_TRUE(hit->ActiveSelf());
    gate->EnableHitBrokenEffect();
    EXPECT_EQ(gate->HitEffect(), hit);
    EXPECT_EQ(Loaded("Dust").size(), 1u);
}

class BrokenPiecesTest : public EffectsTest {};

TEST_F(BrokenPiecesTest, AShockMovesThePartUpwardsForFiveFramesThenRestoresIt)
{
    auto node = Engine::Node::Create("armour");
    node->SetLocalPosition({1.0f, 2.0f, 3.0f});
    auto part = node->AddComponent<PartBrokenEffect>();
    Frame();
    part->Shock();
    int moved = 0;
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 offset = node->LocalPosition() - glm::vec3(1.0f, 2.0f, 3.0f);
        if (offset != glm::vec3(0.0f)) {
            ++moved;
        }
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(offset[axis], 0.0f);
            EXPECT_LE(offset[axis], 0.12f + 1e-6f);
        }
        Frame();
    }
    EXPECT_EQ(moved, 5);
    EXPECT_EQ(node->LocalPosition(), glm::vec3(1.0f, 2.0f, 3.0f));
}

TEST_F(BrokenPiecesTest, PiecesFlyOutWithTheUnevenPushAndComeBackWhenDisabled)
{
    auto root = Engine::Node::Create("broken");
    root->SetActive(false);
    auto piece = Engine::Node::Create("shard", root);
    piece->SetLocalPosition({1.0f, 0.0f, 1.0f});
    piece->AddComponent<Engine::BoxCollider>();
    auto body = piece->AddComponent<Engine::Rigidbody>();
    body->SetMass(1.0f);
    body->SetUseGravity(false);
    auto physics = root->AddComponent<PhysicsBroken>();
    physics->mode = Engine::ForceMode::VelocityChange;
    root->SetActive(true);
    Frame();

    // Direction (0.707, 0, 0.707): x between 15 and 29 times it, z between 56.25 and 210.25 times it.
    const glm::vec3 velocity = body->Velocity();
    EXPECT_GE(velocity.x, 15.0f * 0.7071f - 1e-3f);
    EXPECT_LE(velocity.x, 29.0f * 0.7071f + 1e-3f);
    EXPECT_GE(velocity.z, 56.25f * 0.7071f - 1e-3f);
    EXPECT_LE(velocity.z, 210.25f * 0.7071f + 1e-3f);
    EXPECT_FALSE(physics->IsPhysicsSleep());

    root->SetActive(false);
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_EQ(piece->LocalPosition(), glm::vec3(1.0f, 0.0f, 1.0f));

    auto empty = Engine::Node::Create("empty")->AddComponent<PhysicsBroken>();
    EXPECT_TRUE(empty->IsPhysicsSleep());
}

TEST_F(BrokenPiecesTest, WithoutALimitALoopingEffectWarnsEveryTenSecondsFromTwenty)
{
    auto node = Engine::Node::Create("smoke");
    node->AddComponent<Engine::ParticleSystem>()->loop = true;
    node->AddComponent<DestroyOnFinish>();
    Seconds(45.0f);
    EXPECT_TRUE(node);
    EXPECT_EQ(Testing::LogWatch::Current().Count("still alive, can not be destroy.", Engine::LogChannel::Warning), 3);

    auto limited = Engine::Node::Create("smoke");
    limited->AddComponent<Engine::ParticleSystem>()->loop = true;
    limited->AddComponent<DestroyOnFinish>()->maxAliveTime = 2.0f;
    Seconds(2.1f);
    EXPECT_FALSE(limited);
    EXPECT_EQ(Testing::LogWatch::Current().Count("is over the max alive time 2 seconds", Engine::LogChannel::Warning),
              1);
}

} // namespace
