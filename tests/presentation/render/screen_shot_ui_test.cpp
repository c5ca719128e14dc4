/*
 * Runs a character through ScreenShotUI and checks the size of the resulting texture and the
 * overlay made from the character. SetUp on the shooter takes the prefab, but the texture appears
 * some frames later, so the tests step the world before reading it. Frame time is injected to keep
 * those steps the same on any machine, and the game is stopped before and after to start from an
 * empty scene.
 */
#include "app/game.h"
#include "core/global/singleton.h"
#include "engine/animation/skeleton_graphic.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/prefab.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/world.h"
#include "presentation/render/screen_shot_ui.h"
#include "support/log_watch.h"
#include "support/types.h"

#include <gtest/gtest.h>

namespace {

// A character whose two parts span x -60..40 and y -100..110 about its origin: 100 by 210.
constexpr std::string_view kCharacter = R"({"name": "Hero",
    "components": [{"type": "RectTransform"}, {"type": "SkeletonGraphic"}],
    "children": [
        {"name": "Body", "components": [
            {"type": "RectTransform", "anchoredPosition": [-10, 0], "sizeDelta": [100, 200]}, {"type": "Image"}]},
        {"name": "Hat", "components": [
            {"type": "RectTransform", "anchoredPosition": [0, 105], "sizeDelta": [20, 10]}, {"type": "Image"}]}]})";

class ScreenShotUITest : public testing::Test {
protected:
    void SetUp() override
    {
        Testing::EnsureTypesRegistered();
        Skyvault::StopGame();
        // With 0.1 s per frame, the five frames run below stand for 0.5 s of game time.
        Engine::World::Instance().GetClock().SetInjectedFrameTime(0.1);
    }

    void TearDown() override
    {
        // The world's clock is shared, so the injected time is removed for tests that follow.
        Engine::World::Instance().GetClock().SetInjectedFrameTime(std::nullopt);
        Skyvault::StopGame();
    }
};

TEST_F(ScreenShotUITest, TheShotIsTheCharactersSizeWithAnOverlayOnTop)
{
    std::string error;
    const auto character = Engine::Prefab::FromJson(kCharacter, "hero.prefab", {}, &error);
    ASSERT_NE(character, nullptr) << error;

    auto canvasNode = Engine::Node::Create("canvas");
    canvasNode->AddComponent<Engine::RectTransform>();
    auto shooter = canvasNode->AddComponent<ScreenShotUI>();
    shooter->uiCanvas = canvasNode->AddComponent<Engine::Canvas>();
    shooter->ShotCamera = Engine::Node::Create("shot camera")->AddComponent<Engine::Camera>();
    shooter->OverAlphaMaterial = std::make_shared<Engine::Material>(Engine::Shader::Find("Skyvault/Unlit"));

    // Canvas, camera and overlay material are assigned before this call, so the shooter has them
    // when it builds the character.
    shooter->SetUp(character);
    ASSERT_TRUE(shooter->CurrentSkeleton());
    EXPECT_EQ(shooter->ResultTexture(), nullptr) << "the size is taken once the character has settled";
    for (int frame = 0; frame < 5; ++frame) {
        Engine::World::Instance().RunFrame();
    }
    ASSERT_NE(shooter->ResultTexture(), nullptr);
    // The body covers x from -60 to 40, and the narrower hat adds no width: 100. In y the body
    // starts at -100 and the hat ends at 105 + 5 = 110, which makes 210. Measuring the root or the
    // body alone would miss the hat.
    EXPECT_EQ(shooter->ResultTexture()->Width(), 100);
    EXPECT_EQ(shooter->ResultTexture()->Height(), 210);
    ASSERT_TRUE(shooter->OverSkeleton());

    const auto overlay = shooter->OverSkeleton()->GetNode().GetComponent<Engine::Canvas>();
    ASSERT_TRUE(overlay);
    EXPECT_TRUE(overlay->OverrideSorting());
    EXPECT_EQ(overlay->SortingOrder(), 9999);
    for (const auto& image : shooter->OverSkeleton()->GetNode().GetComponentsInChildren<Engine::Image>(true)) {
        // This compares pointers: the images must use the very material given to the shooter, not
        // a copy.
        EXPECT_EQ(image->GetMaterial(), shooter->OverAlphaMaterial);
    }

    // A second set-up replaces the character and its overlay.
    const auto first = shooter->CurrentSkeleton();
    // Init runs the set-up again without being given the prefab a second time.
    shooter->Init();
    for (int frame = 0; frame < 5; ++frame) {
        Engine::World::Instance().RunFrame();
    }
    // A handle turns false once its object is destroyed, so this shows that the first character is
    // gone and not merely hidden.
    EXPECT_FALSE(first);
    EXPECT_EQ(canvasNode->ChildCount(), 2u) << "one character and one overlay";
}

} // namespace
