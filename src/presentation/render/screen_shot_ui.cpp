/*
 * Instantiates a skeletal character under the canvas, sizes a render texture to it and aims the
 * shot camera at that texture. SetUp stores the template and calls Init, which removes the old
 * character and starts the SetUpCharacter routine. That routine waits twice, measures through
 * FitToSkeleton between the waits, and ends with SetRender, which clones the finished character as
 * the overlay. mCurSkeleton and overSkeleton are handles that can become empty, so they are tested
 * before use.
 */
#include "presentation/render/screen_shot_ui.h"

#include "core/debug.h"
#include "engine/animation/skeleton_graphic.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/render/camera_rendering.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/prefab.h"
#include "engine/scene/rect_transform.h"
#include "ui/utility/ui_utility.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// Waited twice by SetUpCharacter, before measuring and before the final layout, so a full set-up
// takes 0.2 + 0.2 = 0.4 s.
constexpr float kSettleSeconds = 0.2f;

} // namespace

void ScreenShotUI::SetUp(std::shared_ptr<const Engine::Prefab> characterTemplate)
{
    skeletonTemplate = std::move(characterTemplate);
    Init();
}

void ScreenShotUI::Init()
{
    if (mCurSkeleton) {
        // Only the character goes here; its overlay stays until SetRender replaces it at the end
        // of the next set-up.
        Engine::DestroyNow(mCurSkeleton->Owner());
    }
    if (skeletonTemplate != nullptr) {
        StartRoutine(SetUpCharacter());
    }
}

Engine::Routine ScreenShotUI::SetUpCharacter()
{
    // Without a canvas the character is instantiated with an empty parent handle.
    const Engine::Handle<Engine::Node> parent = uiCanvas ? uiCanvas->Owner() : Engine::Handle<Engine::Node>();
    const Engine::Handle<Engine::Node> character = skeletonTemplate->Instantiate(parent);
    if (!character) {
        co_return;
    }
    mCurSkeleton = character->GetComponentInChildren<Engine::SkeletonGraphic>(true);
    if (!mCurSkeleton) {
        Debug::LogError("ScreenShotUI: the template has no skeletal graphic");
        co_return;
    }
    mCurSkeleton->GetNode().SetLocalScale(glm::vec3(1.0f));
    co_await Engine::WaitSeconds{kSettleSeconds};
    // The character may have been destroyed during the wait, so the handle is tested again after
    // each one.
    if (!mCurSkeleton) {
        co_return;
    }

    if (renderTexture != nullptr) {
        renderTexture->Release();
    }
    // Must run before the size is read, because it writes the measured bounds into the rectangle
    // that sizes the texture.
    FitToSkeleton();
    const glm::vec2 size = mCurSkeleton->GetNode().GetComponent<Engine::RectTransform>()
                               ? mCurSkeleton->GetNode().GetComponent<Engine::RectTransform>()->Size()
                               : glm::vec2(0.0f);
    // Rounds down but never below one pixel, so a size of 300.7 x 0 gives a 300 x 1 texture. A
    // graphic without a rectangle ends up as 1 x 1.
    const int width = std::max(1, static_cast<int>(std::floor(size.x)));
    const int height = std::max(1, static_cast<int>(std::floor(size.y)));
    renderTexture = std::make_shared<Engine::RenderTexture>(width, height, 24, Engine::TextureFormat::Rgba8);
    Debug::Log("Set up size = {},{}", size.x, size.y);
    if (ShotCamera) {
        Engine::CameraRendering::Of(*ShotCamera).SetTargetTexture(renderTexture);
    }
    co_await Engine::WaitSeconds{kSettleSeconds};
    if (!mCurSkeleton) {
        co_return;
    }

    // Anchors at 0 and 1 with no size delta stretch the graphic over its parent's rectangle. The
    // texture already has the measured size, so this comes after it.
    if (const auto rect = mCurSkeleton->GetNode().GetComponent<Engine::RectTransform>()) {
        rect->SetAnchorMin(glm::vec2(0.0f));
        rect->SetAnchorMax(glm::vec2(1.0f));
        rect->SetSizeDelta(glm::vec2(0.0f));
        rect->SetAnchoredPosition(glm::vec2(0.0f));
    }
    mCurSkeleton->GetNode().SetLocalPosition(glm::vec3(0.0f));
    // Comes last so that the overlay is cloned from the character in its final layout.
    SetRender();
}

void ScreenShotUI::FitToSkeleton()
{
    // The skeleton's bounds are the union of its parts' rectangles, in the graphic's own space.
    Engine::Node& root = mCurSkeleton->GetNode();
    const auto rootRect = root.GetComponent<Engine::RectTransform>();
    if (!rootRect) {
        return;
    }
    // Start inverted, so that the first corner replaces both limits.
    glm::vec2 low(std::numeric_limits<float>::max());
    glm::vec2 high(std::numeric_limits<float>::lowest());
    for (const auto& part : root.GetComponentsInChildren<Engine::RectTransform>(true)) {
        // The root's own rectangle is the one being resized; counting it would keep the old size
        // in the bounds.
        if (part == rootRect) {
            continue;
        }
        for (const glm::vec3& corner : part->WorldCorners()) {
            const glm::vec3 local = root.InverseTransformPoint(corner);
            low = glm::min(low, glm::vec2(local));
            high = glm::max(high, glm::vec2(local));
        }
    }
    // Still inverted means that no child rectangle was found; the root then keeps its size.
    if (low.x > high.x) {
        return;
    }
    // Only the extent is used, not its offset: corners from x = -120 to x = 80 give a width of
    // 200.
    rootRect->SetSizeWithCurrentAnchors(Engine::RectAxis::Horizontal, high.x - low.x);
    rootRect->SetSizeWithCurrentAnchors(Engine::RectAxis::Vertical, high.y - low.y);
}

void ScreenShotUI::SetRender()
{
    // The old overlay goes even when there is no character to clone, so none is left without its
    // original.
    if (overSkeleton) {
        Engine::DestroyNow(overSkeleton->Owner());
    }
    if (!mCurSkeleton) {
        return;
    }
    // Cloned under the character's own parent, so both share the same space.
    const Engine::Handle<Engine::Node> copy = Engine::Clone(mCurSkeleton->Owner(), mCurSkeleton->GetNode().Parent());
    overSkeleton = copy->GetComponent<Engine::SkeletonGraphic>();
    Engine::Handle<Engine::Canvas> canvas = copy->GetComponent<Engine::Canvas>();
    if (!canvas) {
        canvas = copy->AddComponent<Engine::Canvas>();
    }
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(kOverlaySortingOrder);
    for (const auto& graphic : copy->GetComponentsInChildren<Engine::Graphic>(true)) {
        graphic->SetMaterial(OverAlphaMaterial);
    }
}

std::vector<std::string> ScreenShotUI::GetAnimList() const
{
    std::vector<std::string> names;
    // No character or no player yields an empty list rather than an error.
    Engine::ClipPlayer* player = mCurSkeleton ? mCurSkeleton->Player() : nullptr;
    if (player == nullptr) {
        return names;
    }
    for (int i = 0; i < player->StateCount(); ++i) {
        names.push_back(player->StateAt(i).name);
    }
    return names;
}

void ScreenShotUI::PlayAnim(const std::string& name)
{
    // The character and its overlay get the same request, without looping, so that the two
    // pictures stay matched.
    UIUtility::PlayAnim(mCurSkeleton, name, false);
    UIUtility::PlayAnim(overSkeleton, name, false);
}
