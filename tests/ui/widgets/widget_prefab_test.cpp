/*
 * Parses a JSON panel template into a prefab, instantiates it and checks that the values written
 * in the JSON arrive in the fields of the created widgets. The path runs from text through
 * `FromJson` and `Instantiate` to `GetComponent`, so a renamed field, enumerator or type name
 * shows up as a failed expectation. Values are chosen to differ from zero so that an ignored key
 * is easier to notice.
 */
#include "engine/scene/node.h"
#include "engine/scene/prefab.h"
#include "ui/widgets/adaptive_scroll.h"
#include "ui/widgets/rect_soft_mask.h"
#include "ui/widgets/slanted_layout_group.h"
#include "ui/widgets/ui_gradient.h"
#include "widget_frames.h"

#include <gtest/gtest.h>

namespace {

// A template as content authors write it: the widgets' stored fields and enumerations by name.
constexpr std::string_view kTemplate = R"({
 "name": "Panel",
 "components": [
  {"type": "RectTransform"},
  {"type": "Image"},
  {"type": "UI.UIGradient", "direction": "Horizontal", "color_mode": "Multiply", "start_color": [255, 0, 0, 255],
   "gradientSize": [50, 0]},
  {"type": "UI.RectSoftMask2D4Edge", "m_Softness": [1, 2, 3, 4], "mOverrdieMultiplier": true},
  {"type": "UI.AdaptiveScroll", "m_Direction": "Vertical", "m_NeedMask": "Always", "m_ScrollSpeed": 40},
  {"type": "NFGridLayoutGroup", "m_slantRatio": 0.5, "m_Constraint": "FixedRowCount", "m_ConstraintCount": 3,
   "m_CellSize": [80, 60]}
 ]
})";

TEST(WidgetTypes, TemplatesSetTheWidgetsStoredFields)
{
    // Declared before the prefab and the handles for two reasons: its constructor registers the
    // types that the template names, and locals are destroyed in reverse order, so the world is
    // reset after they are gone.
    Testing::WidgetWorld world;
    std::string error;
    const auto prefab = Engine::Prefab::FromJson(kTemplate, "panel.json", {}, &error);
    ASSERT_TRUE(prefab) << error;
    const auto panel = prefab->Instantiate();
    const auto gradient = panel->GetComponent<UI::UIGradient>();
    ASSERT_TRUE(gradient);
    EXPECT_EQ(gradient->direction, UI::UIGradient::EDirection::Horizontal);
    EXPECT_EQ(gradient->color_mode, UI::GradientColorMode::Multiply);
    EXPECT_EQ(gradient->start_color, Engine::Color32(255, 0, 0, 255));
    EXPECT_EQ(gradient->gradientSize, glm::vec2(50, 0));
    const auto mask = panel->GetComponent<UI::RectSoftMask2D4Edge>();
    ASSERT_TRUE(mask);
    // The JSON array fills the vector by position, so four different numbers also catch swapped
    // components.
    EXPECT_EQ(mask->m_Softness, glm::vec4(1, 2, 3, 4));
    EXPECT_TRUE(mask->mOverrdieMultiplier);
    const auto scroll = panel->GetComponent<UI::AdaptiveScroll>();
    ASSERT_TRUE(scroll);
    EXPECT_EQ(scroll->m_Direction, UI::AdaptiveScroll::EDirection::Vertical);
    EXPECT_EQ(scroll->m_NeedMask, UI::AdaptiveScroll::ENeedMask::Always);
    EXPECT_EQ(scroll->m_ScrollSpeed, 40.0f);
    const auto grid = panel->GetComponent<NFGridLayoutGroup>();
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->m_slantRatio, 0.5f);
    EXPECT_EQ(grid->m_Constraint, SlantedLayoutGroup::Constraint::FixedRowCount);
    EXPECT_EQ(grid->m_ConstraintCount, 3);
    EXPECT_EQ(grid->m_CellSize, glm::vec2(80, 60));
}

} // namespace
