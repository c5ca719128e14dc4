#pragma once

#include "engine/platform/window.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "journeys/journey.h"
#include "support/offscreen_picture.h"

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

/// Counts the pixels of `face` (a panel's rectangle, in screen pixels from the bottom left) that differ between
/// two frames by more than rounding, and fails once, at the first, saying where. `inset` keeps the rounded corners
/// and the gold edge out of the count.
inline int PixelsThatChange(const Engine::FrameImage& over, const Engine::FrameImage& bare,
                            const Engine::RectTransform& face, const std::string& what, float inset = 24.0f)
{
    EXPECT_EQ(over.width, bare.width);
    EXPECT_EQ(over.height, bare.height);
    if (over.width != bare.width || over.height != bare.height) {
        return -1;
    }
    const auto corners = face.WorldCorners();
    const int left = std::max(0, static_cast<int>(corners[0].x + inset));
    const int right = std::min(over.width - 1, static_cast<int>(corners[2].x - inset));
    const int bottom = std::max(0, static_cast<int>(corners[0].y + inset));
    const int top = std::min(over.height - 1, static_cast<int>(corners[2].y - inset));
    EXPECT_LT(left, right) << what << ": the panel has no face to look at";
    EXPECT_LT(bottom, top) << what << ": the panel has no face to look at";
    int differing = 0;
    for (int y = bottom; y <= top; ++y) {
        const int row = over.height - 1 - y;
        for (int x = left; x <= right; ++x) {
            const glm::ivec4 a = OffscreenPicture::Pixel(over, x, row);
            const glm::ivec4 b = OffscreenPicture::Pixel(bare, x, row);
            const int change = std::max({std::abs(a.x - b.x), std::abs(a.y - b.y), std::abs(a.z - b.z)});
            if (change > 1 && differing++ == 0) {
                ADD_FAILURE() << what << ": at (" << x << ", " << y << ") the panel changes by " << change
                              << " with what lies under it taken away";
            }
        }
    }
    return differing;
}

} // namespace Testing
