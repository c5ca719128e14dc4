/*
 * Turns a click into a folded page. `OnPointerClick` stores the pulled point `Pa` and the corner
 * `Po`; each `Update` derives the fold's midpoint `Pm` and its angle from them, then lays the
 * mask, the page's back and the shadows. Pieces that hang under another moving piece are first
 * taken out to this element, so they can be laid in its coordinates, and are put back afterwards
 * without shifting.
 */
#include "ui/widgets/page_turn.h"

#include "core/debug.h"
#include "engine/scene/node.h"

#include <cmath>

namespace {

constexpr float DegreesPerRadian = 57.29578f;

Engine::Handle<Engine::RectTransform> RectOf(const Engine::Handle<Engine::Image>& image)
{
    return image ? image->GetNode().GetComponent<Engine::RectTransform>() : Engine::Handle<Engine::RectTransform>();
}

/// Pivot, anchored position and a turn about z, as the fold lays each piece.
void Lay(Engine::RectTransform& rect, glm::vec2 pivot, const glm::vec3& at, float degrees)
{
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(glm::vec2(at));
    rect.GetNode().SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, degrees));
}

/// Moves `target` under `parent` where it stands on screen. A rectangle places its node from its anchored position,
/// so moving the node alone would put it back at its old offset under the new parent.
void MoveKeepingPlace(Engine::RectTransform& target, const Engine::Handle<Engine::Node>& parent)
{
    Engine::Node& node = target.GetNode();
    const glm::vec3 world = node.Position();
    node.SetParent(parent, true);
    // Without a parent, local and world space are the same. The anchored position then takes up
    // the gap: wanted x 30 with a local x of 50 moves an anchored x of 10 to -10.
    const glm::vec3 wanted = parent ? parent->InverseTransformPoint(world) : world;
    target.SetAnchoredPosition(target.AnchoredPosition() + glm::vec2(wanted - node.LocalPosition()));
}

} // namespace

void UIPauseTest::OnPointerClick(Engine::PointerEventData& data)
{
    const auto rect = GetNode().GetComponent<Engine::RectTransform>();
    if (!rect) {
        return;
    }
    const auto local = rect->ScreenPointToLocalPoint(data.position, cam.Get());
    if (!local) {
        return;
    }
    Pa = glm::vec3(*local, 0.0f);
    // The corner is always on the right, measured from the rectangle's centre as origin. A 200 x
    // 100 page gives (100, 50) for Top and (100, -50) for Bottom.
    const glm::vec2 half = rect->Size() * 0.5f;
    if (dragDiretion == Direction::Top) {
        Po = glm::vec3(half.x, half.y, 0.0f);
    } else if (dragDiretion == Direction::Bottom) {
        Po = glm::vec3(half.x, -half.y, 0.0f);
    }
    anchorPos = Pa - Po;
    Debug::Log("anchorPos ({}, {})", anchorPos.x, anchorPos.y);
}

void UIPauseTest::Update()
{
    // Has to come first: the three steps after it read `Pm` and `clipMaskAngle`. `SetShadow` comes
    // last because it hangs the left shadow under `ImageC`, which must already be in place.
    CaculateAngle();
    SetClipMask();
    SetImageC();
    SetShadow();
}

void UIPauseTest::CaculateAngle()
{
    Pm = (Pa + Po) * 0.5f;
    clipMaskAngle_dx = Po.x - Pm.x;
    clipMaskAngle_dy = Po.y - Pm.y;
    // The angle points from the fold's midpoint to the corner, at right angles to the fold itself.
    // With `Po` (100, 50) and `Pa` (0, -50), `Pm` is (50, 0), both differences are 50 and the
    // angle is 45 degrees.
    clipMaskAngle = std::atan2(clipMaskAngle_dy, clipMaskAngle_dx) * DegreesPerRadian;
    anchorPos = glm::vec3(Pa.x - Po.x, Pa.y - Po.y, 0.0f);
}

void UIPauseTest::SetClipMask()
{
    const auto clip = RectOf(ClipMask);
    if (!clip || !ImageA) {
        return;
    }
    // Taken out from under the mask first, or moving and turning the mask would drag the page's
    // front along.
    BeginClip(ImageA);
    // With the pivot in the middle of its right edge, the mask's edge lies on the fold and its
    // body covers the side away from the corner.
    Lay(*clip, {1.0f, 0.5f}, Pm, clipMaskAngle);
    EndClip(ImageA, clip);
}

void UIPauseTest::SetImageC()
{
    const auto clip = RectOf(ClipMask);
    if (!clip || !ImageC) {
        return;
    }
    BeginClip(ImageC);
    const glm::vec2 pivot = dragDiretion == Direction::Top ? glm::vec2(0.0f, 1.0f) : glm::vec2(0.0f, 0.0f);
    // Mirroring the page across the fold turns its back by twice the fold's angle: 45 degrees lays
    // it at 90. The pivot is the back's own left corner, which therefore sits on the pulled point.
    Lay(*ImageC, pivot, Pa, clipMaskAngle * 2.0f);
    EndClip(ImageC, clip);
}

void UIPauseTest::SetShadow()
{
    const auto left = RectOf(ShadowLeft);
    const auto right = RectOf(ShadowRight);
    if (left && ImageC) {
        BeginClip(left);
        Lay(*left, {1.0f, 0.5f}, Pm, clipMaskAngle);
        EndClip(left, ImageC);
    }
    if (right) {
        Lay(*right, {0.0f, 0.33f}, Pm, clipMaskAngle);
    }
}

void UIPauseTest::BeginClip(const Engine::Handle<Engine::RectTransform>& target)
{
    if (target) {
        MoveKeepingPlace(*target, Owner());
    }
}

void UIPauseTest::EndClip(const Engine::Handle<Engine::RectTransform>& target,
                          const Engine::Handle<Engine::RectTransform>& clip)
{
    if (target && clip) {
        MoveKeepingPlace(*target, clip->Owner());
    }
}

void UIPauseTest::CaculateFoldCrossings()
{
    Pm = (Pa + Po) * 0.5f;
    // Similar triangles give the distance from `Pm` along each axis. With `Po` (100, 50) and `Pm`
    // (50, 0), `Pb` is (50 - 2500 / 50, 50) = (0, 50) and `Pc` is (100, -50). `Pm` must differ
    // from `Po` in both x and y.
    Pb = glm::vec3(Pm.x - (Po.y - Pm.y) * (Po.y - Pm.y) / (Po.x - Pm.x), Po.y, 0.0f);
    Pc = glm::vec3(Po.x, Pm.y - (Po.x - Pm.x) * (Po.x - Pm.x) / (Po.y - Pm.y), 0.0f);
}

void UIPauseTest::CaculatePoint_Bottom()
{
    CaculateFoldCrossings();
}

void UIPauseTest::CaculatePoint_Top()
{
    CaculateFoldCrossings();
}
