/*
 * Requests effects from VFXManager in its different ways and checks who looks after the result. An
 * effect placed in the world is wrapped in an EffectDefine that returns it to the pool after its
 * time, while one created under a parent is left to the caller. Asynchronous requests answer
 * through a callback, with an empty handle if the template does not load.
 */
#include "effects_fixture.h"
#include "presentation/effects/effect_define.h"
#include "presentation/effects/vfx_manager.h"
#include "support/log_watch.h"

namespace {

using Testing::EffectContentTest;

class VFXManagerTest : public EffectContentTest {};

TEST_F(VFXManagerTest, AWorldEffectIsWrappedPlacedAndPooledAfterItsTime)
{
    const glm::quat turned = Engine::EulerToQuaternion({0.0f, 90.0f, 0.0f});
    // The life time is passed in milliseconds and kept in seconds: 500 becomes a timer of 0.5,
    // which has run out when the test looks after 0.6 s.
    auto effect = VFXManager::Instance().CreateVFX(kDust, {1.0f, 2.0f, 3.0f}, glm::vec3(2.0f), turned, 500);
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->Position(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(effect->LocalScale(), glm::vec3(2.0f));
    auto wrapped = effect->GetComponent<EffectDefine>();
    ASSERT_TRUE(wrapped);
    EXPECT_FLOAT_EQ(wrapped->autoDestroyTimer, 0.5f);
    Seconds(0.6f);
    EXPECT_EQ(Parked("Dust"), 1);

    // The next request takes the same instance back from the pool.
    auto again = VFXManager::Instance().CreateVFX(kDust, glm::vec3(0.0f), 0);
    EXPECT_EQ(again, effect);
    EXPECT_EQ(Parked("Dust"), 0);
}

TEST_F(VFXManagerTest, ALocalEffectIsTheCallersAndUnwrapped)
{
    auto parent = Engine::Node::Create("buffed");
    parent->SetPosition({5.0f, 0.0f, 0.0f});
    // The position is local to the parent: 0, 1, 0 under a parent at 5, 0, 0 ends up at 5, 1, 0 in
    // the world. Without an EffectDefine there is no timer on it, so the caller has to release it.
    auto effect = VFXManager::Instance().CreateVFX(kDust, {0.0f, 1.0f, 0.0f}, parent);
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->Parent(), parent);
    EXPECT_EQ(effect->Position(), glm::vec3(5.0f, 1.0f, 0.0f));
    EXPECT_FALSE(effect->GetComponent<EffectDefine>());
}

TEST_F(VFXManagerTest, AnAsynchronousEffectArrivesThroughTheCallback)
{
    Engine::Handle<Engine::Node> arrived;
    int answers = 0;
    // The callback writes to locals by reference, so it has to run before the test body ends; the
    // three frames give the request time to finish.
    VFXManager::Instance().CreateEffectObj(kShield, 1000,
                                           [&](Engine::Handle<Engine::Node> instance, bool stale) {
                                               EXPECT_FALSE(stale);
                                               arrived = instance;
                                               ++answers;
                                           },
                                           {});
    Frames(3);
    ASSERT_EQ(answers, 1);
    ASSERT_TRUE(arrived);
    // The loaded instance is not yet set up as a playing effect. This call places it, adds the
    // EffectDefine and returns the same node.
    auto wrapped = VFXManager::Instance().InitPlayEffectData({}, arrived, glm::vec3(0.0f), glm::vec3(1.0f),
                                                             glm::quat(1.0f, 0.0f, 0.0f, 0.0f), {}, 1000, 0.0f, true);
    EXPECT_EQ(wrapped, arrived);
    // The template's own two seconds win over the caller's one.
    EXPECT_FLOAT_EQ(arrived->GetComponent<EffectDefine>()->autoDestroyTimer, 2.0f);
}

TEST_F(VFXManagerTest, AMissingEffectGivesNothingSilentlyAndPlayGoesOn)
{
    // No error is expected: the effect manager logs nothing for a template that does not load.
    EXPECT_FALSE(VFXManager::Instance().CreateVFX(kMissing, glm::vec3(0.0f), 500));
    EXPECT_FALSE(VFXManager::Instance().CreateVFX(kMissing, glm::vec3(0.0f), 500));
    int answers = 0;
    // A failed load still answers exactly once, with an empty instance, so a caller waiting for
    // the callback is not left hanging.
    VFXManager::Instance().CreateEffectObj(kMissing,
                                           [&](Engine::Handle<Engine::Node> instance, bool) {
                                               EXPECT_FALSE(instance);
                                               ++answers;
                                           },
                                           {});
    // A good template still works right after the failures, before the frames in which the missing
    // one's answer is awaited.
    EXPECT_TRUE(VFXManager::Instance().CreateVFX(kDust, glm::vec3(0.0f), 500));
    Frames(3);
    EXPECT_EQ(answers, 1);
}

} // namespace
