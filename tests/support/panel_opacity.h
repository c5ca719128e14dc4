#pragma once

#include "engine/canvas/image.h"
#include "engine/canvas/ui_texture.h"

#include <algorithm>

namespace Testing {

/// The least opacity with which a stretched image covers the inside of its rectangle: its colour's alpha times its
/// picture's, sampled on a grid of points from `inset` of the way in from each edge, clear of rounded corners. A
/// panel read over other things hides them only where this is 1.
inline float LeastOpacityInside(const Engine::Image& image, float inset = 0.1f)
{
    const float colourAlpha = image.Color().w;
    const auto sprite = image.SpriteImage();
    if (sprite == nullptr || sprite->texture == nullptr) {
        return colourAlpha;
    }
    const Engine::UiTexture& texture = *sprite->texture;
    const auto& pixels = texture.Pixels();
    const int bytes = texture.BytesPerPixel();
    constexpr int kSteps = 8;
    float least = 1.0f;
    for (int i = 0; i <= kSteps; ++i) {
        for (int j = 0; j <= kSteps; ++j) {
            const float u = inset + (1.0f - 2.0f * inset) * static_cast<float>(i) / kSteps;
            const float v = inset + (1.0f - 2.0f * inset) * static_cast<float>(j) / kSteps;
            const int x = std::clamp(static_cast<int>(sprite->rect.x + u * sprite->rect.width), 0, texture.Width() - 1);
            const int y =
                std::clamp(static_cast<int>(sprite->rect.y + v * sprite->rect.height), 0, texture.Height() - 1);
            const std::size_t alpha = (static_cast<std::size_t>(y) * texture.Width() + x) * bytes + (bytes - 1);
            least = std::min(least, alpha < pixels.size() ? static_cast<float>(pixels[alpha]) / 255.0f : 0.0f);
        }
    }
    return colourAlpha * least;
}

} // namespace Testing
