/*
 * Allocates a zero-filled pixel buffer for the clamped size and format, and makes the shared white
 * texture on first use.
 */
#include "engine/canvas/ui_texture.h"

#include <algorithm>

namespace Engine {

// The buffer size reads the width, height and format members, so these must stay declared before
// the pixels. 4 by 4 in Rgba8 gives 64 bytes.
UiTexture::UiTexture(std::string name, int width, int height, Format format)
    : mName(std::move(name)),
      mWidth(std::max(width, 0)),
      mHeight(std::max(height, 0)),
      mFormat(format),
      mPixels(static_cast<std::size_t>(mWidth) * static_cast<std::size_t>(mHeight) *
                  static_cast<std::size_t>(BytesPerPixel()),
              0)
{}

const std::shared_ptr<UiTexture>& UiTexture::White()
{
    static const std::shared_ptr<UiTexture> white = [] {
        auto texture = std::make_shared<UiTexture>("White", 4, 4);
        std::fill(texture->MutablePixels().begin(), texture->MutablePixels().end(), std::uint8_t{255});
        return texture;
    }();
    return white;
}

} // namespace Engine
