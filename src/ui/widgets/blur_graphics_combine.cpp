/*
 * Draws copies of the graphics behind an element into a texture. GrabTexture fills the list
 * through ForeachBgImage, which climbs from the element through its ancestors, and Compose clones
 * the listed graphics under a temporary canvas, renders them once with a temporary camera and
 * destroys both. The list decides what is drawn and in which order, so it has to be filled before
 * Compose runs. The originals stay where they are.
 */
#include "ui/widgets/blur_graphics_combine.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/ui_rebuild_queue.h"
#include "engine/render/camera_rendering.h"
#include "engine/render/texture.h"
#include "engine/scene/camera.h"
#include "engine/scene/layers.h"
#include "engine/scene/node.h"
#include "engine/scene/prefab.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/screen.h"
#include "ui/ui_manager.h"

namespace {

// A node without a parent and a first child both give 0, which ForeachBgImage takes as nothing
// lying before the node.
int SiblingIndex(const Engine::Node& node)
{
    const auto parent = node.Parent();
    if (!parent) {
        return 0;
    }
    for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
        if (parent->Child(i).Get() == &node) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

} // namespace

std::shared_ptr<Engine::RenderTexture> UIGraphicsCombine::GrabTexture(Engine::Handle<Engine::Node> target)
{
    UIGraphicsCombine combine;
    ForeachBgImage(target, combine.Graphicses);
    return combine.Compose();
}

void UIGraphicsCombine::ForeachBgImage(Engine::Handle<Engine::Node> node,
                                       std::vector<Engine::Handle<Engine::Graphic>>& list, int stopIndex)
{
    // The walk stops below the screens' root canvas; without one it climbs to the top of the tree.
    const Engine::Handle<Engine::RectTransform> rootRect = UIManager::Instance().RootCanvasTrans();
    const Engine::Handle<Engine::Node> root = rootRect ? rootRect->Owner() : Engine::Handle<Engine::Node>();
    auto at = node;
    while (at) {
        for (std::size_t i = 0; i < at->ChildCount(); ++i) {
            const auto child = at->Child(i);
            const auto graphic = child ? child->GetComponent<Engine::Graphic>() : Engine::Handle<Engine::Graphic>();
            // The break comes before the push, so the path child and everything after it stay out.
            // With the default of 0 the first pass takes none of the node's own children. If the
            // target is child 2 of a panel directly under the root, the second pass adds the
            // graphics of the panel's children 0 and 1, then the panel's own, and ends there.
            if (static_cast<int>(i) == stopIndex) {
                break;
            }
            if (graphic) {
                list.push_back(graphic);
            }
        }
        if (stopIndex > 0) {
            if (const auto own = at->GetComponent<Engine::Graphic>()) {
                list.push_back(own);
            }
        }
        const auto parent = at->Parent();
        if (!parent || parent == root) {
            return;
        }
        stopIndex = SiblingIndex(*at);
        at = parent;
    }
}

std::shared_ptr<Engine::RenderTexture> UIGraphicsCombine::Compose()
{
    auto canvasNode = Engine::Node::Create("tempCanvas");
    tempCanvas = canvasNode->AddComponent<Engine::Canvas>();
    auto scaler = canvasNode->AddComponent<Engine::CanvasScaler>();
    scaler->scaleMode = Engine::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {static_cast<float>(kCaptureWidth), static_cast<float>(kCaptureHeight)};
    tempCanvas->renderMode = Engine::CanvasRenderMode::ScreenSpaceCamera;

    auto cameraNode = Engine::Node::Create("ScreenShotCam");
    screenShotCam = cameraNode->AddComponent<Engine::Camera>();
    auto texture = std::make_shared<Engine::RenderTexture>(kCaptureWidth, kCaptureHeight, 0);
    Engine::CameraRendering& rendering = Engine::CameraRendering::Of(*screenShotCam);
    rendering.SetTargetTexture(texture);
    screenShotCam->SetEnabled(false);
    // The layer's index serves as the mask, as the templates were made for: index 5 sees layers 0 and 2, and with
    // them the canvas object's layer 0.
    screenShotCam->cullingMask = static_cast<std::uint32_t>(Engine::Layers::NameToLayer("UI"));
    tempCanvas->worldCamera = screenShotCam;

    for (const auto& graphic : Graphicses) {
        // A handle can go empty between the collecting and the drawing; such an entry is skipped.
        if (graphic) {
            Engine::Clone(graphic->Owner(), canvasNode, false);
        }
    }

    // The copies lay themselves out for the capture's size, not the window's.
    const int width = Engine::Screen::Width();
    const int height = Engine::Screen::Height();
    Engine::Screen::SetSize(kCaptureWidth, kCaptureHeight);
    scaler->Apply();
    Engine::UiRebuildQueue::PerformUpdate();
    Engine::RenderCamera(*screenShotCam);
    Engine::Screen::SetSize(width, height);
    // The texture outlives the camera, so it is detached before the camera goes.
    rendering.SetTargetTexture(nullptr);

    Engine::DestroyNow(canvasNode);
    Engine::DestroyNow(cameraNode);
    return texture;
}
