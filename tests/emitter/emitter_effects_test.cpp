/*
 * Starts emitters whose definitions name an effect asset and checks where the effect instance ends
 * up in the scene. Init only requests the effect; it arrives during the frames that follow, so the
 * tests run a few frames between starting and looking. Two of them end the emitter or release the
 * bullet's effect inside that gap, to show what happens to a load that nobody waits for any
 * longer.
 */
#include "actor/actor_data.h"
#include "actor/actor_factory.h"
#include "actor/base_actor.h"
#include "emitter/bullet.h"
#include "emitter/emitter.h"
#include "emitter/emitter_mouth.h"
#include "emitter/fly_emitter_manager.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "presentation/effects/effects_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

class EmitterEffectsTest : public Testing::EffectContentTest {
protected:
    // The base fixture is set up first. The layers are named by hand here and reset in TearDown,
    // so the table does not carry over into other tests.
    void SetUp() override
    {
        Testing::EffectContentTest::SetUp();
        Engine::Layers::Define(9, "Floor");
        Engine::Layers::Define(10, "Player");
        Engine::Layers::Define(11, "NPC");
    }

    void TearDown() override
    {
        // The actor is released while the base fixture is still standing, and the layer table is
        // cleared last.
        owner.reset();
        Testing::EffectContentTest::TearDown();
        Engine::Layers::Reset();
    }

    // Returns a plain pointer while the fixture keeps the actor alive. A second call replaces the
    // first actor, so an emitter started for it should be finished before that.
    BattleActor* Owner(const VInt3& position)
    {
        owner = ActorFactory::Instance().CreateActorRoot(std::make_shared<BattleHeroData>(1, 1));
        owner->SetPosition(position);
        return static_cast<BattleActor*>(owner.get());
    }

    std::shared_ptr<BaseActor> owner;
};

TEST_F(EmitterEffectsTest, TheBodyEffectArrivesUnderTheEmitterAtItsOffset)
{
    // Without mouths no bullet is launched, which leaves the body effect as the only one
    // requested.
    auto definition = std::make_shared<DataEmitter>();
    definition->circleTypeMouthNum = 0;
    definition->asset_id = kDust;
    definition->asset_effect_offset = {0, 500, 0};
    definition->asset_effect_rotation = {0, 90000, 0}; // "0,9000,0" in the file: 90 degrees
    auto emitter = std::make_shared<Emitter>(3, definition);
    emitter->Init(nullptr, -1, Owner({2000, 0, 0}), {}, nullptr, {}, nullptr, 0, nullptr);
    Frames(3);
    const Engine::Handle<Engine::Node> body = emitter->EmitterEffectObject();
    ASSERT_TRUE(body);
    EXPECT_EQ(body->Parent(), emitter->EmitterGO());
    // World positions are in units and the definition's in thousandths: the owner's 2000 becomes
    // 2.0 and the offset's 500 becomes 0.5.
    EXPECT_NEAR(body->Position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(body->Position().y, 0.5f, 1e-4f);
    EXPECT_NEAR(body->EulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(EmitterEffectsTest, TheLaunchEffectTurnsByItsHundredthsOfADegree)
{
    const struct {
        VInt3 rotation; // as read: the file's hundredths of a degree times 10
        glm::vec3 euler;
    } cases[] = {
        {{0, 90000, 0}, {0.0f, 90.0f, 0.0f}},      // "0,9000,0"
        {{30000, 45000, 0}, {30.0f, 45.0f, 0.0f}}, // "3000,4500,0"
    };

    // The launch effect is a root of the scene, not a child of the emitter, so it has to be found
    // by name. Instances from an earlier case may still be there under the same name, and this
    // list keeps them from being taken for the new one.
    std::vector<Engine::Handle<Engine::Node>> seen;
    for (const auto& c : cases) {
        // The mouth count keeps its initial value of one here, because the launch effect comes
        // from a mouth opening.
        auto definition = std::make_shared<DataEmitter>();
        definition->mouth_launch_asset_id = kDust;
        definition->mouth_launch_time = 5000;
        definition->mouth_launch_effect_rotation = c.rotation;
        auto emitter = std::make_shared<Emitter>(7, definition);
        emitter->Init(nullptr, -1, Owner(VInt3::zero), {}, nullptr, {}, nullptr, 0, nullptr);
        Frames(3);
        Engine::Handle<Engine::Node> launch;
        for (const auto& root : Engine::World::Instance().ActiveScene().RootNodes()) {
            if (root->Name() == "Dust" && std::find(seen.begin(), seen.end(), root) == seen.end()) {
                launch = root;
            }
        }
        ASSERT_TRUE(launch) << c.euler.y;
        seen.push_back(launch);
        EXPECT_NEAR(launch->EulerAngles().x, c.euler.x, 1e-3f);
        EXPECT_NEAR(launch->EulerAngles().y, c.euler.y, 1e-3f);
        // The emitter ends before the next case replaces the owner it was started for.
        emitter->DoDestroy();
    }
}

TEST_F(EmitterEffectsTest, AnEffectArrivingAfterTheEmitterEndedIsParked)
{
    auto definition = std::make_shared<DataEmitter>();
    definition->circleTypeMouthNum = 0;
    definition->asset_id = kDust;
    auto emitter = std::make_shared<Emitter>(4, definition);
    emitter->Init(nullptr, -1, Owner(VInt3::zero), {}, nullptr, {}, nullptr, 0, nullptr);
    // No frame has run yet, so the load is still under way when its emitter ends. The instance is
    // made all the same and goes to the parked ones instead of being attached.
    emitter->DoDestroy();
    Frames(3);
    EXPECT_FALSE(emitter->EmitterEffectObject());
    EXPECT_EQ(Parked("Dust"), 1);
}

TEST_F(EmitterEffectsTest, ABulletsEffectArrivesUnderItsObjectTurnedByItsRotation)
{
    auto definition = std::make_shared<DataEmitter>();
    definition->face_type = DataEmitter::FaceType::Self;
    DataBullet& data = *definition->data_bullet;
    data.SetAssetID(kDust);
    data.effect_rotation = {0.0f, 90.0f, 0.0f};
    data.life_time = 5000;
    data.play_life = 5000;
    auto emitter = std::make_shared<Emitter>(5, definition);
    emitter->Init(nullptr, -1, Owner({1000, 0, 0}), {}, nullptr, {}, nullptr, 0, nullptr);
    // The mouth opens and launches its first bullet during Init, so a bullet exists before any
    // update. If it did not, at() would throw and fail the test.
    const std::shared_ptr<Bullet> bullet = emitter->OpenMouths().at(0)->Bullets().at(0);
    Frames(3);
    const Engine::Handle<Engine::Node> effect = bullet->BulletEffect();
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->Parent(), bullet->BulletGO());
    EXPECT_NEAR(effect->Position().x, 1.0f, 1e-4f);
    // The angle is taken relative to the bullet's object, so the bullet's own facing does not
    // enter into it.
    EXPECT_NEAR(effect->LocalEulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(EmitterEffectsTest, ABulletEffectRequestedBeforeTheBulletReleasedItIsDropped)
{
    auto definition = std::make_shared<DataEmitter>();
    definition->face_type = DataEmitter::FaceType::Self;
    definition->data_bullet->SetAssetID(kDust);
    auto emitter = std::make_shared<Emitter>(6, definition);
    emitter->Init(nullptr, -1, Owner(VInt3::zero), {}, nullptr, {}, nullptr, 0, nullptr);
    const std::shared_ptr<Bullet> bullet = emitter->OpenMouths().at(0)->Bullets().at(0);
    // Unlike an ended emitter, whose instance is still made and then parked, a released bullet
    // effect stops the load earlier, so nothing is attached and nothing is parked.
    bullet->DestroyEffect();
    Frames(3);
    EXPECT_FALSE(bullet->BulletEffect());
    EXPECT_EQ(bullet->BulletGO()->ChildCount(), 0u);
    EXPECT_EQ(Parked("Dust"), 0) << "the staleness check stopped the load before an instance was made";
}

} // namespace
