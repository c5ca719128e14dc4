#pragma once

#include "engine/platform/window.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "journeys/journey.h"
#include "support/offscreen_picture.h"

#include <glm/vec2.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace Testing {

/// While it lives, every drawn node of the shown scenes but the `kept` ones and their ancestors is hidden: the
/// screens and HUD parts beside them, the world and its actors, the enemies' bars. Cameras stay, so that the frame
/// is still drawn and cleared. What it hid is shown again when it goes.
class AllButHidden {
public:
    explicit AllButHidden(std::vector<const Engine::Node*> kept) : mKept(std::move(kept))
    {
        for (Engine::Scene* scene : ShownScenes()) {
            for (const Engine::Handle<Engine::Node>& root : scene->RootNodes()) {
                HideBeside(root);
            }
        }
    }

    AllButHidden(const AllButHidden&) = delete;
    AllButHidden& operator=(const AllButHidden&) = delete;

    ~AllButHidden()
    {
        for (auto node = mHidden.rbegin(); node != mHidden.rend(); ++node) {
            if (*node) {
                (*node)->SetActive(true);
            }
        }
    }

private:
    void HideBeside(const Engine::Handle<Engine::Node>& node)
    {
        const auto isKept = [&](const Engine::Node* kept) { return kept == node.Get(); };
        if (!node->ActiveSelf() || std::any_of(mKept.begin(), mKept.end(), isKept) ||
            node->GetComponent<Engine::Camera>()) {
            return;
        }
        const auto holdsKept = [&](const Engine::Node* kept) { return kept->IsChildOf(node); };
        if (std::any_of(mKept.begin(), mKept.end(), holdsKept)) {
            for (const Engine::Handle<Engine::Node>& child : node->Children()) {
                HideBeside(child);
            }
            return;
        }
        node->SetActive(false);
        mHidden.push_back(node);
    }

    std::vector<const Engine::Node*> mKept;
    std::vector<Engine::Handle<Engine::Node>> mHidden;
};

/// The pixels of `face` (a panel's rectangle, in screen pixels from the bottom left) that differ between two frames
/// by more than rounding, and the first of them. `inset` keeps the rounded corners and the gold edge out.
struct FaceChange {
    int pixels = 0;
    glm::ivec2 first{0};
    int by = 0;
};

inline FaceChange ChangeOfFace(const Engine::FrameImage& a, const Engine::FrameImage& b,
                               const Engine::RectTransform& face, float inset = 24.0f)
{
    FaceChange change;
    if (a.width != b.width || a.height != b.height) {
        change.pixels = -1;
        return change;
    }
    const auto corners = face.WorldCorners();
    const int left = std::max(0, static_cast<int>(corners[0].x + inset));
    const int right = std::min(a.width - 1, static_cast<int>(corners[2].x - inset));
    const int bottom = std::max(0, static_cast<int>(corners[0].y + inset));
    const int top = std::min(a.height - 1, static_cast<int>(corners[2].y - inset));
    for (int y = bottom; y <= top; ++y) {
        const int row = a.height - 1 - y;
        for (int x = left; x <= right; ++x) {
            const glm::ivec4 p = OffscreenPicture::Pixel(a, x, row);
            const glm::ivec4 q = OffscreenPicture::Pixel(b, x, row);
            const int by = std::max({std::abs(p.x - q.x), std::abs(p.y - q.y), std::abs(p.z - q.z)});
            if (by > 1 && change.pixels++ == 0) {
                change.first = {x, y};
                change.by = by;
            }
        }
    }
    return change;
}

/// Draws frames with `draw` (which returns the frame read back) until the panel's face holds still from one frame
/// to the next, at most `limit` of them: a list may still glide into place after its panel opens.
template <typename Draw>
Engine::FrameImage SettledFrame(Draw&& draw, const Engine::RectTransform& face, int limit = 240)
{
    Engine::FrameImage last = draw();
    for (int frame = 0; frame < limit; ++frame) {
        Engine::FrameImage next = draw();
        const bool still = ChangeOfFace(last, next, face).pixels == 0;
        last = std::move(next);
        if (still) {
            break;
        }
    }
    return last;
}

/// The pixels of `face` that change between the frame over what lies under it and the frame without; fails once,
/// at the first, saying where.
inline int PixelsThatChange(const Engine::FrameImage& over, const Engine::FrameImage& bare,
                            const Engine::RectTransform& face, const std::string& what)
{
    const FaceChange change = ChangeOfFace(over, bare, face);
    EXPECT_GE(change.pixels, 0) << what << ": the two frames differ in size";
    if (change.pixels > 0) {
        ADD_FAILURE() << what << ": at (" << change.first.x << ", " << change.first.y << ") the panel changes by "
                      << change.by << " with what lies under it taken away";
    }
    return change.pixels;
}

} // namespace Testing
