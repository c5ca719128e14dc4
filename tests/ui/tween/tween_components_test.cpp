/*
 * Each tween component is put on a small node, sampled by hand at a chosen factor, and checked
 * through the value it leaves on its target: a slider, text, mesh, rectangle, layout or graphic.
 * Most tweens come from Still, which keeps the world from playing them; tests that need the
 * tween's start let the world run a frame instead. Sample takes the factor before easing and a
 * finish flag, while SetValue writes a value directly. Messages are announced to the log watch
 * before the step that logs them and counted afterwards.
 */
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/layout_group.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/world.h"
#include "support/log_watch.h"
#include "support/types.h"
#include "ui/tween/tween_graphic.h"
#include "ui/tween/tween_layout.h"
#include "ui/tween/tween_mesh.h"
#include "ui/tween/tween_path.h"
#include "ui/tween/tween_transform.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::Handle;
using Engine::Node;

class TweenComponentsTest : public testing::Test {
protected:
    void SetUp() override { Testing::EnsureTypesRegistered(); }

    void TearDown() override { Engine::World::Reset(); }

    /// A UI element with a rectangle.
    static Handle<Node> Element(const std::string& name, Handle<Node> parent = {})
    {
        auto node = Node::Create(name, parent);
        node->AddComponent<Engine::RectTransform>();
        return node;
    }

    /// Adds a tween that stays still until sampled by hand: it is added while its node is inactive, so that nothing
    /// plays it on enabling.
    template <typename T>
    static Handle<T> Still(const Handle<Node>& node)
    {
        node->SetActive(false);
        auto tween = node->AddComponent<T>();
        // Both switches are set before the node becomes active again, since that activation would
        // otherwise enable and play the tween. Sample and SetValue still write while it is
        // disabled.
        tween->SetIsResetAndPlayOnEnable(false);
        tween->SetEnabled(false);
        node->SetActive(true);
        return tween;
    }
};

// The slider shows the fraction of the value, so 1.75 becomes 0.75 and 2.5 becomes 0.5. NeedCarry
// matters at exactly 1: with it the bar is empty, without it the bar stays full. Above 1 the turns
// are dropped either way, as 2.0 showing 0 without the carry proves.
TEST_F(TweenComponentsTest, TheSliderCarriesWholeTurnsAway)
{
    auto node = Element("bar");
    auto slider = node->AddComponent<Engine::Slider>();
    auto tween = Still<TweenUISlider>(node);

    const struct {
        bool carry;
        float value;
        float shown;
    } cases[] = {
        {true, 0.5f, 0.5f}, {true, 0.99f, 0.99f}, {true, 1.0f, 0.0f},  {true, 1.75f, 0.75f},
        {true, 2.5f, 0.5f}, {false, 1.0f, 1.0f},  {false, 2.0f, 0.0f}, {false, 1.25f, 0.25f},
    };

    for (const auto& c : cases) {
        tween->NeedCarry = c.carry;
        tween->SetValue(c.value);
        EXPECT_NEAR(slider->Value(), c.shown, 1e-5f) << c.carry << " " << c.value;
        EXPECT_FLOAT_EQ(tween->Value(), c.value) << "the tween keeps the uncarried value";
    }
}

// The complaint is not limited to the first write: two values give two messages.
TEST_F(TweenComponentsTest, ASliderTweenWithoutASliderComplainsAtEveryWrite)
{
    auto tween = Still<TweenUISlider>(Element("bare"));
    Testing::LogWatch::Current().Expect("'TweenSlider' can't find 'Slider'");
    tween->SetValue(0.5f);
    tween->SetValue(0.6f);
    EXPECT_EQ(Testing::LogWatch::Current().Count("'TweenSlider' can't find 'Slider'"), 2);
}

// Trailing zeros are dropped, so 3.0 with two digits reads "3". A time loses its fraction and
// shows hours just when there are some: 3725.9 is 1 h 2 min 5 s, while 59 reads "00:59". 90061 is
// 86400 + 3661, and the 3661 that remains reads "01:01:01". The 0.375 case is an exact tie that
// goes to the even 0.38.
TEST_F(TweenComponentsTest, TheTextShowsRoundedNumbersTimesAndFormats)
{
    auto node = Element("label");
    auto label = node->AddComponent<Engine::Text>();
    auto tween = Still<TweenUIText>(node);

    const struct {
        int digits;
        bool isTime;
        const char* format;
        float value;
        const char* shown;
    } cases[] = {
        {1, false, "", 2.25f, "2.2"}, // half to even
        {1, false, "", 2.35f, "2.3"}, // the float lies just below 2.35
        {2, false, "", 0.375f, "0.38"},     {0, false, "", 12.5f, "12"},
        {2, false, "", 3.0f, "3"},          {0, true, "", 3725.9f, "01:02:05"},
        {0, true, "", 59.0f, "00:59"},      {0, true, "", 90061.0f, "01:01:01"}, // a whole day is not shown
        {0, false, "Lv.{0}", 3.0f, "Lv.3"},
    };

    for (const auto& c : cases) {
        tween->digits = c.digits;
        tween->isTime = c.isTime;
        tween->format = c.format;
        tween->SetValue(c.value);
        EXPECT_EQ(label->Content(), c.shown) << c.value;
    }
}

// Frames are numbered from 1. Frame 4 has index 3, which is column 3 % 4 = 3 and row 3 / 4 = 0;
// frame 8 has index 7, which is column 3 and row 1.
TEST_F(TweenComponentsTest, SpriteSheetFramesCountFromTheBottomRowUp)
{
    auto node = Node::Create("sheet");
    auto mesh = Engine::Mesh::Quad();
    // A copy is needed because sampling overwrites the mesh's own uvs, and the expected values are
    // worked out from the untouched ones.
    const auto initial = mesh->uvs;
    node->AddComponent<Engine::MeshFilter>()->mesh = mesh;
    auto tween = Still<TweenTexture>(node);
    tween->SetX(4);
    tween->SetY(2);
    EXPECT_EQ(tween->PieceCount(), 8);
    // A 4 by 2 sheet has 8 cells, so asking for 20 pieces leaves the count at 8.
    tween->SetPieceCount(20);
    EXPECT_EQ(tween->PieceCount(), 8);

    const struct {
        float eased;
        int frame;
        float column, row;
    } cases[] = {{0.0f, 1, 0, 0}, {0.5f, 4, 3, 0}, {1.0f, 8, 3, 1}};

    for (const auto& c : cases) {
        tween->Sample(c.eased, false);
        EXPECT_EQ(tween->Frame(), c.frame) << c.eased;
        for (std::size_t i = 0; i < initial.size(); ++i) {
            // A uv is moved by whole cells and then shrunk to one cell: in frame 4, a uv of (1, 1)
            // becomes ((1 + 3) / 4, (1 + 0) / 2) = (1, 0.5). The result is worked out from the
            // initial uvs at each sample, so frames do not add up.
            EXPECT_FLOAT_EQ(mesh->uvs[i].x, (initial[i].x + c.column) / 4.0f) << c.eased;
            EXPECT_FLOAT_EQ(mesh->uvs[i].y, (initial[i].y + c.row) / 2.0f) << c.eased;
        }
    }
}

// In the uv vector, x and y are an offset and z and w a scale, so the end value turns u into 0.5 +
// 2u and v into 0.25 + 2v.
TEST_F(TweenComponentsTest, UVAndVertexColourTweensWriteTheMesh)
{
    auto node = Node::Create("quad");
    auto mesh = Engine::Mesh::Quad();
    const auto initial = mesh->uvs;
    node->AddComponent<Engine::MeshFilter>()->mesh = mesh;
    auto uv = Still<TweenUV>(node);
    uv->from = glm::vec4(0, 0, 1, 1);
    uv->to = glm::vec4(0.5f, 0.25f, 2, 2);
    uv->Sample(1.0f, true);
    EXPECT_FLOAT_EQ(mesh->uvs[1].x, 0.5f + 2.0f * initial[1].x);
    EXPECT_FLOAT_EQ(mesh->uvs[1].y, 0.25f + 2.0f * initial[1].y);

    auto colour = Still<TweenColor>(node);
    colour->from = glm::vec4(1, 0, 0, 1);
    colour->to = glm::vec4(0, 0, 1, 1);
    colour->method = EaseType::easeOutBack;
    colour->Sample(0.9f, false); // the overshoot is clamped away
    // The mesh must hold one colour per vertex before an entry is read by index.
    ASSERT_EQ(mesh->colors.size(), mesh->positions.size());
    EXPECT_EQ(mesh->colors[2], glm::vec4(0, 0, 1, 1));
}

// Still is not used here, because the tween has to be enabled and run for it to notice the lack of
// a mesh filter. After one frame it has removed itself and the handle tests false.
TEST_F(TweenComponentsTest, AUVTweenWithoutAMeshGoes)
{
    auto node = Node::Create("plain");
    Testing::LogWatch::Current().Expect("plain找不到MeshFilter");
    auto uv = node->AddComponent<TweenUV>();
    Engine::World::Instance().RunFrame();
    EXPECT_FALSE(uv);
}

// An open path gets one extra control at either end, made by mirroring the neighbour: 2 * (0, 0,
// 0) - (10, 0, 0) = (-10, 0, 0) in front, and 2 * (10, 10, 0) - (10, 0, 0) = (10, 20, 0) behind.
// Three points then make two segments, so 0.5 falls exactly on the middle point.
TEST_F(TweenComponentsTest, AnOpenPathGetsMirroredEndsAndPassesThroughItsMiddlePoint)
{
    const std::vector<glm::vec3> open{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
    std::vector<glm::vec3> controls;
    TweenPathPosition::BuildCRSplinePath(open, controls);
    EXPECT_EQ(controls, (std::vector<glm::vec3>{{-10, 0, 0}, {0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {10, 20, 0}}));
    EXPECT_EQ(TweenPathPosition::CRSpline(controls, 0.0f), open[0]);
    EXPECT_EQ(TweenPathPosition::CRSpline(controls, 0.5f), open[1]);
    EXPECT_EQ(TweenPathPosition::CRSpline(controls, 1.0f), open[2]);

    const std::vector<glm::vec3> closed{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 0, 0}};
    // A path whose first and last points are equal counts as closed. Its extra controls are taken
    // from across the seam: the last point but one goes in front and the second point goes behind.
    // The vector is passed in again with the open path's controls in it, and these are replaced.
    TweenPathPosition::BuildCRSplinePath(closed, controls);
    EXPECT_EQ(controls.front(), closed[2]);
    EXPECT_EQ(controls.back(), closed[1]);
    // The seam is smooth: the curve leaves the start in the direction it arrives at the end.
    const glm::vec3 leaving = TweenPathPosition::CRSpline(controls, 0.001f) - closed[0];
    // The two differences are taken in opposite order so that both point along the travel; a dot
    // product near 1 then means the same direction.
    const glm::vec3 arriving = closed[0] - TweenPathPosition::CRSpline(controls, 0.999f);
    EXPECT_NEAR(glm::dot(glm::normalize(leaving), glm::normalize(arriving)), 1.0f, 1e-3f);
}

// The factor is first mapped between from and the end of the path. With from at 0.5, factor 0 is
// already the middle point (10, 0, 0), and factor 1 is the last point.
TEST_F(TweenComponentsTest, ThePathTweenMovesItsTargetBetweenItsFractions)
{
    auto mover = Node::Create("mover");
    auto tween = mover->AddComponent<TweenPathPosition>();
    tween->path = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
    tween->from = 0.5f;
    tween->SetIsResetAndPlayOnEnable(false);
    // The tween was added to an active node while its path was still empty, so it is switched off
    // and on again once the path is set.
    tween->SetEnabled(false);
    tween->SetEnabled(true); // queues its start, which builds the path
    Engine::World::Instance().RunFrame();
    // Three path points and two mirrored ends make five controls.
    ASSERT_EQ(tween->Controls().size(), 5u);
    tween->Sample(0.0f, false);
    EXPECT_EQ(mover->LocalPosition(), glm::vec3(10, 0, 0));
    tween->Sample(1.0f, true);
    EXPECT_EQ(mover->LocalPosition(), glm::vec3(10, 10, 0));
}

TEST_F(TweenComponentsTest, TheBezierTweenFollowsItsFourPoints)
{
    auto node = Element("flyer");
    auto tween = Still<TweenUIBezierPosition>(node);
    tween->path = {{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}};
    tween->ignore = EIgnoreXYZ::X;
    // At 0.5 the four points weigh 1, 3, 3 and 1 eighths: x is (30 + 10) / 8 = 5 and y is (30 +
    // 30) / 8 = 7.5.
    tween->Sample(0.5f, false);
    // B(0.5) = (5, 7.5); x is masked and keeps the anchored 0.
    EXPECT_EQ(node->GetComponent<Engine::RectTransform>()->AnchoredPosition(), glm::vec2(0, 7.5f));
    EXPECT_FALSE(tween->is3D());
}

// The mask holds back an axis while sampling, but Begin's first display writes the whole of from.
// So the original y of 7 is already 0 by the first sample, and that sample leaves it there.
TEST_F(TweenComponentsTest, AMaskedAxisKeepsItsAnchoredValue)
{
    auto node = Element("moving");
    auto rect = node->GetComponent<Engine::RectTransform>();
    rect->SetAnchoredPosition({3, 7});
    auto tween = TweenUIPosition::Begin(node, {0, 0, 0}, {100, 100, 0}, EIgnoreXYZ::Y, 1.0f, 0.0f);
    EXPECT_FALSE(tween->is3D());
    tween->Sample(0.5f, false);
    EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(50, 0)) << "Begin showed from, then y stayed";
    tween->SetValue({1, 2, 3});
    // With the mask lifted, y follows the tween again: a quarter of the way from 0 to 100 is 25 on
    // both axes.
    tween->ignore = EIgnoreXYZ::None;
    tween->Sample(0.25f, false);
    EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(25, 25));
    EXPECT_EQ(tween->Value(), glm::vec3(25, 25, 0));
}

// A canvas group on the node takes the alpha and the image keeps its own. Without a group the
// alpha goes into the colours of the graphics, children included when asked for, and red, green
// and blue stay as they were.
TEST_F(TweenComponentsTest, AlphaGoesToTheCanvasGroupWhenThereIsOne)
{
    auto grouped = Element("grouped");
    auto group = grouped->AddComponent<Engine::CanvasGroup>();
    auto image = grouped->AddComponent<Engine::Image>();
    // With from equal to to, the expected alpha does not depend on how far Begin has moved the
    // tween.
    TweenUIAlpha::Begin(grouped, 0.2f, 0.2f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.2f);
    EXPECT_FLOAT_EQ(image->Color().w, 1.0f);

    auto parent = Element("parent");
    parent->AddComponent<Engine::Image>()->SetColor({1, 0, 0, 1});
    auto child = Element("child", parent)->AddComponent<Engine::Image>();
    auto tween = Still<TweenUIAlpha>(parent);
    tween->includeChildren = true;
    tween->from = 1.0f;
    tween->to = 0.0f;
    // Three quarters of the way from 1 down to 0 leaves 0.25.
    tween->Sample(0.75f, false);
    EXPECT_EQ(parent->GetComponent<Engine::Image>()->Color(), glm::vec4(1, 0, 0, 0.25f));
    EXPECT_FLOAT_EQ(child->Color().w, 0.25f);
}

TEST_F(TweenComponentsTest, AnOvershootingEaseOvershootsTheScaleButNotTheColour)
{
    auto node = Element("pop");
    auto image = node->AddComponent<Engine::Image>();
    auto scale = Still<TweenUIScale>(node);
    scale->from = glm::vec3(0.0f);
    scale->to = glm::vec3(1.0f);
    scale->method = EaseType::easeOutBack;
    scale->Sample(0.5f, false);
    // easeOutBack at 0.5 is 1 + 2.70158 * (-0.5)^3 + 1.70158 * (-0.5)^2 = 1.0876975, and the scale
    // takes it unclamped.
    EXPECT_NEAR(node->LocalScale().x, 1.0876975f, 1e-5f);

    auto colour = node->AddComponent<TweenUIColor>();
    colour->SetIsResetAndPlayOnEnable(false);
    colour->from = glm::vec4(0, 0, 0, 1);
    colour->to = glm::vec4(1, 1, 1, 1);
    colour->method = EaseType::easeOutBack;
    Engine::World::Instance().RunFrame(); // the colour tween collects its graphics when it starts
    colour->Sample(0.5f, false);
    // The same eased factor would put the channels above 1; the colour stops at its end value.
    EXPECT_EQ(image->Color(), glm::vec4(1, 1, 1, 1));
}

// The operation is applied to a size that was really read: 40 becomes -40. The default comes back
// as it is, both with no source set and with a source that has no layout element.
TEST_F(TweenComponentsTest, ValueSourcesReadLayoutSizesOrTheirDefault)
{
    auto sourceNode = Element("source");
    auto element = sourceNode->AddComponent<Engine::LayoutElement>();
    element->preferredHeight = 40.0f;
    auto holder = Element("holder");
    auto source = holder->AddComponent<TweenValueSourceLayoutElement>();
    source->value_op = TweenValueSourceLayoutElement::ValueOp::Negation;
    source->default_value = 7.0f;
    EXPECT_FLOAT_EQ(source->GetValue(), 7.0f) << "no source: the default, not negated";
    source->source = Element("bare")->GetComponent<Engine::RectTransform>();
    EXPECT_FLOAT_EQ(source->GetValue(), 7.0f) << "no layout element on it";
    source->source = sourceNode->GetComponent<Engine::RectTransform>();
    EXPECT_FLOAT_EQ(source->GetValue(), -40.0f);

    auto mover = Element("mover");
    auto tween = Still<TweenUIPosition>(mover);
    tween->to = glm::vec3(1, 2, 3);
    tween->value_source_to_y = source;
    // Resetting is the moment the tween reads its value source. Here y alone has one, so x and z
    // of the end value stay 1 and 3.
    tween->ResetToBeginning(true);
    EXPECT_EQ(tween->to, glm::vec3(1, -40, 3));
}

// The sides run left, right, top, bottom. Halfway, 2.5 and 1.5 both round to the even 2, and the
// masked bottom keeps the 9 it had before. Value reports the padding actually in place, so it
// shows that 9 too.
TEST_F(TweenComponentsTest, PaddingSidesRoundHalvesToEvenAndMaskedSidesStay)
{
    auto node = Element("list");
    auto group = node->AddComponent<Engine::VerticalLayoutGroup>();
    group->padding = {9, 9, 9, 9};
    auto tween = Still<TweenUILayoutGroupPadding>(node);
    tween->from = {0, 0, 0, 0};
    tween->to = {5, 3, 10, 1};
    tween->ignore = EIgnoreLRTB::Bottom;
    tween->Sample(0.5f, false); // 2.5, 1.5, 5, and the masked bottom
    EXPECT_FLOAT_EQ(group->padding.left, 2.0f);
    EXPECT_FLOAT_EQ(group->padding.right, 2.0f);
    EXPECT_FLOAT_EQ(group->padding.top, 5.0f);
    EXPECT_FLOAT_EQ(group->padding.bottom, 9.0f);
    EXPECT_EQ(tween->Value(), (TweenPadding{2, 2, 5, 9}));
}

// Begin and the sample after it log a single warning between them, and the fill amount is still
// written: halfway from 0.2 to 0.8 is 0.5.
TEST_F(TweenComponentsTest, TheFillTweenWarnsOnceAboutAnImageThatIsNotFilled)
{
    auto node = Element("fill");
    auto image = node->AddComponent<Engine::Image>();
    Testing::LogWatch::Current().Expect("[TweenImageFillAmount]", Engine::LogChannel::Warning);
    auto tween = TweenUIImageFillAmount::Begin(node, 0.2f, 0.8f, 1.0f, 0.0f);
    tween->Sample(0.5f, false);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.5f);
    EXPECT_EQ(Testing::LogWatch::Current().Count("[TweenImageFillAmount]", Engine::LogChannel::Warning), 1);
}

TEST_F(TweenComponentsTest, ALayoutElementTweenAndItsPaddingNamesakeMoveTheChosenSize)
{
    auto node = Element("sized");
    auto element = node->AddComponent<Engine::LayoutElement>();
    // Given two plain numbers instead of padding sides, Begin drives the layout element. With no
    // duration the end value is in place at once, on the preferred height unless another size is
    // chosen.
    auto tween = TweenUILayoutGroupPadding::Begin(node, 10.0f, 30.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(element->preferredHeight, 30.0f);
    tween->tweenType = LayoutValueType::MinWidth;
    // The chosen size is looked up at sampling, so switching tweenType redirects the same tween:
    // halfway from 10 to 30 is 20.
    tween->Sample(0.5f, false);
    EXPECT_FLOAT_EQ(element->minWidth, 20.0f);
}

// Arrival is noted with the finishing sample at factor 1; halfway through it still reads false.
TEST_F(TweenComponentsTest, ACanvasGroupTweenNotesItsArrival)
{
    auto node = Element("fade");
    auto group = node->AddComponent<Engine::CanvasGroup>();
    auto tween = Still<TweenUICanvasGroup>(node);
    tween->from = 1.0f;
    tween->to = 0.0f;
    tween->Sample(0.5f, false);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);
    EXPECT_FALSE(tween->IsEffectOver());
    tween->Sample(1.0f, true);
    EXPECT_TRUE(tween->IsEffectOver());
}

} // namespace
