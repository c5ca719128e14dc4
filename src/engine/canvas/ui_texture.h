#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

/// Pixels that UI graphics sample: RGBA8 (or one alpha byte a pixel for glyph atlases), kept on the CPU so that
/// layout and batching work with no GL context. The renderer uploads a texture again when its version changes.
class UiTexture {
public:
    enum class Format : std::uint8_t { Rgba8, Alpha8 };

    UiTexture(std::string name, int width, int height, Format format = Format::Rgba8);

    const std::string& Name() const { return mName; }

    int Width() const { return mWidth; }

    int Height() const { return mHeight; }

    glm::vec2 Size() const { return {static_cast<float>(mWidth), static_cast<float>(mHeight)}; }

    Format PixelFormat() const { return mFormat; }

    int BytesPerPixel() const { return mFormat == Format::Rgba8 ? 4 : 1; }

    const std::vector<std::uint8_t>& Pixels() const { return mPixels; }

    /// The pixels to write; the caller then calls `Touch` so that the upload is redone.
    std::vector<std::uint8_t>& MutablePixels() { return mPixels; }

    void Touch() { ++mVersion; }

    std::uint64_t Version() const { return mVersion; }

    /// A white 4x4 texture that untextured graphics share, so that they batch together.
    static const std::shared_ptr<UiTexture>& White();

private:
    std::string mName;
    int mWidth = 0;
    int mHeight = 0;
    Format mFormat = Format::Rgba8;
    std::vector<std::uint8_t> mPixels;
    std::uint64_t mVersion = 1;
};

} // namespace Engine
