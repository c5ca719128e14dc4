/*
 * Drives the base class of camera effects through a stub whose resource check returns a flag the
 * test sets, once by asking for materials directly and once by running a world frame so that the
 * start-up check acts on that flag.
 */
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "presentation/camera/camera_effect_base.h"
#include "support/types.h"

#include <gtest/gtest.h>

namespace {

class StubEffect final : public CameraEffectBase {
public:
    bool CheckResources() override { return supported; }

    bool supported = true;
};

class CameraEffectBaseTest : public testing::Test {
protected:
    void SetUp() override { Testing::EnsureTypesRegistered(); }

    void TearDown() override { Engine::World::Reset(); }
};

TEST_F(CameraEffectBaseTest, AMaterialIsMadeOnceForItsShader)
{
    auto effect = Engine::Node::Create("camera")->AddComponent<StubEffect>();
    EXPECT_EQ(effect->CheckShaderAndCreateMaterial(nullptr, nullptr), nullptr);
    const auto shader = Engine::Shader::Placeholder();
    const auto made = effect->CheckShaderAndCreateMaterial(shader, nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetShader(), shader);
    EXPECT_EQ(effect->CheckShaderAndCreateMaterial(shader, made), made) << "a material on the shader is kept";
}

TEST_F(CameraEffectBaseTest, AnUnsupportedEffectTurnsItselfOffAtStart)
{
    auto node = Engine::Node::Create("camera");
    // The node is inactive while the effect is added, so the flag can be cleared before the effect
    // starts; activation and one frame then run the start-up check with it false.
    node->SetActive(false);
    auto effect = node->AddComponent<StubEffect>();
    effect->supported = false;
    node->SetActive(true);
    Engine::World::Instance().RunFrame();
    EXPECT_FALSE(effect->Enabled());
}

} // namespace
