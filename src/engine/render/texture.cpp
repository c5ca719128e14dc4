/*
 * Decodes images to RGBA bytes and uploads them to GL lazily. A texture starts with pixels in
 * memory only; `Bind` creates the GL object, shrinks and flips the image, uploads it and may then
 * drop the pixels. The uploaded mip limit and the context generation decide whether a later `Bind`
 * uploads again. Once the pixels are dropped, the GL copy is the only one, and losing its context
 * loses the image, which `Lost` reports.
 */
#include "engine/render/texture.h"

#include "engine/render/live_counts.h"
#include "engine/render/render_device.h"

#include <GLES3/gl3.h>
#include <fmt/format.h>

#include <atomic>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_NO_HDR
#define STBI_NO_LINEAR
// Has to come before the include. Images with a longer side are refused, which bounds a decoded
// one to 8192 * 8192 * 4 bytes, or 256 MiB.
#define STBI_MAX_DIMENSIONS 8192
#include <stb_image.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace Engine {

namespace {

// From the anisotropic filtering extension, so it may be used only where the device reports
// support.
constexpr GLenum kTextureMaxAnisotropyExt = 0x84FE;
constexpr int kPlaceholderSize = 8;
constexpr int kPlaceholderCell = 2;

GLint WrapMode(TextureWrap wrap)
{
    switch (wrap) {
    case TextureWrap::Clamp:
        return GL_CLAMP_TO_EDGE;
    case TextureWrap::Mirror:
        return GL_MIRRORED_REPEAT;
    case TextureWrap::Repeat:
        break;
    }
    return GL_REPEAT;
}

// Averages each 2x2 block of RGBA pixels into one. An odd side loses its last column or row: width
// 5 becomes 2 and column 4 is never read. A side of 1 stays 1, and the clamped coordinates read
// the same pixel twice.
std::vector<std::uint8_t> Halve(const std::vector<std::uint8_t>& pixels, int width, int height, int* outWidth,
                                int* outHeight)
{
    const int w = std::max(1, width / 2);
    const int h = std::max(1, height / 2);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < 2; ++dy) {
                    for (int dx = 0; dx < 2; ++dx) {
                        const int sx = std::min(width - 1, x * 2 + dx);
                        const int sy = std::min(height - 1, y * 2 + dy);
                        sum += pixels[(static_cast<std::size_t>(sy) * width + sx) * 4 + c];
                    }
                }
                // Adding 2 rounds to nearest: 10, 11, 11, 11 sum to 43 and give 11, where plain
                // division would give 10.
                out[(static_cast<std::size_t>(y) * w + x) * 4 + c] = static_cast<std::uint8_t>((sum + 2) / 4);
            }
        }
    }
    *outWidth = w;
    *outHeight = h;
    return out;
}

} // namespace

namespace {

// Atomic, so textures made or destroyed on different threads do not upset the count.
std::atomic<std::size_t> gLiveTextures{0};

} // namespace

Texture::Texture(std::string name, int width, int height, std::vector<std::uint8_t> rgba)
    : mName(std::move(name)), mWidth(width), mHeight(height), mPixels(std::move(rgba))
{
    ++gLiveTextures;
    // Forces the size to width * height * 4, which `Bind` relies on when it copies rows. Missing
    // bytes become 0xFF and extra ones are cut: a 2x2 image given 12 bytes gets an opaque white
    // last pixel. Negative sides count as 0.
    mPixels.resize(static_cast<std::size_t>(std::max(0, width)) * std::max(0, height) * 4, 0xFF);
}

// Holds a size but no pixels in memory.
Texture::Texture(std::string name, int width, int height) : mName(std::move(name)), mWidth(width), mHeight(height)
{
    ++gLiveTextures;
}

std::size_t LiveTextureCount()
{
    return gLiveTextures;
}

// Forgets the GL name without deleting it, since the context that owned it is gone, and marks the
// image as not uploaded. Must run before `mGl` is trusted.
void Texture::CheckGeneration()
{
    const int generation = RenderDevice::Instance().Generation();
    if (mGeneration != generation) {
        mGl = 0;
        mUploadedMipLimit = -1;
        mGeneration = generation;
    }
}

Texture::~Texture()
{
    --gLiveTextures;
    // After a context change the same number may name another texture, so only a name of the
    // current generation is deleted.
    if (mGl != 0 && RenderDevice::Instance().HasContext() && mGeneration == RenderDevice::Instance().Generation()) {
        glDeleteTextures(1, &mGl);
    }
}

// Returns null and fills `error`, which must not be null, when the bytes cannot be decoded; on
// success `error` is untouched.
std::shared_ptr<Texture> Texture::Decode(std::string_view bytes, std::string name, std::string* error)
{
    // stb_image takes the length as an int, so a larger buffer would not survive the cast below.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        *error = fmt::format("{}: not an image (empty or too large)", name);
        return nullptr;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    // Reads only the header, which tells data that is no image apart from an image that is damaged
    // further in.
    if (stbi_info_from_memory(data, length, &width, &height, &channels) == 0) {
        *error = fmt::format("{}: not a readable image ({})", name, stbi_failure_reason());
        return nullptr;
    }
    // The final 4 asks for RGBA whatever the file holds; `channels` still reports the file's own
    // count, so sizes must use 4.
    stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (pixels == nullptr) {
        *error = fmt::format("{}: the image is damaged ({})", name, stbi_failure_reason());
        return nullptr;
    }
    std::vector<std::uint8_t> rgba(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return std::make_shared<Texture>(std::move(name), width, height, std::move(rgba));
}

std::shared_ptr<Texture> Texture::Placeholder()
{
    static const std::shared_ptr<Texture> placeholder = [] {
        std::vector<std::uint8_t> rgba;
        for (int y = 0; y < kPlaceholderSize; ++y) {
            for (int x = 0; x < kPlaceholderSize; ++x) {
                // Cells of 2 pixels alternate: (0,0) is magenta, (2,0) black, (2,2) magenta again.
                // One instance is shared by all callers, so a change to its fields shows
                // everywhere.
                const bool magenta = ((x / kPlaceholderCell) + (y / kPlaceholderCell)) % 2 == 0;
                rgba.insert(rgba.end(), {static_cast<std::uint8_t>(magenta ? 255 : 0), 0,
                                         static_cast<std::uint8_t>(magenta ? 255 : 0), 255});
            }
        }
        auto texture = std::make_shared<Texture>("placeholder", kPlaceholderSize, kPlaceholderSize, std::move(rgba));
        texture->filter = TextureFilter::Point;
        texture->mipmaps = false;
        return texture;
    }();
    return placeholder;
}

std::shared_ptr<Texture> Texture::White()
{
    static const std::shared_ptr<Texture> white = [] {
        auto texture = std::make_shared<Texture>("white", 1, 1, std::vector<std::uint8_t>{255, 255, 255, 255});
        texture->mipmaps = false;
        return texture;
    }();
    return white;
}

// Makes the next `Bind` upload the pixels again. If they were dropped there is nothing to upload,
// and the GL copy stays as it is.
void Texture::Invalidate()
{
    mUploadedMipLimit = -1;
}

// Acts on the texture bound to the active unit, so `Bind` calls it last. It runs on every bind,
// which lets changes to filter, wrap or anisotropy take effect without an upload.
void Texture::ApplySampling() const
{
    const bool mips = mipmaps && filter != TextureFilter::Point;
    // A mipmap filter on a texture without mip levels makes it incomplete and it samples black,
    // hence plain linear when mipmaps are off.
    const GLint minFilter = filter == TextureFilter::Point       ? GL_NEAREST
                            : !mips                              ? GL_LINEAR
                            : filter == TextureFilter::Trilinear ? GL_LINEAR_MIPMAP_LINEAR
                                                                 : GL_LINEAR_MIPMAP_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, WrapMode(wrap));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, WrapMode(wrap));
    const RenderDevice& device = RenderDevice::Instance();
    if (device.Caps().anisotropy) {
        float level = static_cast<float>(anisoLevel);
        if (device.Anisotropic() == AnisotropicMode::Disable) {
            level = 1.0f;
        } else if (device.Anisotropic() == AnisotropicMode::ForceEnable) {
            // Forcing raises low levels to 9, then the clamp applies the device's maximum: level 1
            // on a device with a maximum of 4 ends at 4.
            level = std::max(level, 9.0f);
        }
        glTexParameterf(GL_TEXTURE_2D, kTextureMaxAnisotropyExt, std::clamp(level, 1.0f, device.Caps().maxAnisotropy));
    }
}

bool Texture::Lost() const
{
    // `mGl` is reset only in `CheckGeneration`, so a name left from an older context has to be
    // caught by its generation.
    return mPixelsDropped && (mGl == 0 || mGeneration != RenderDevice::Instance().Generation());
}

// Returns false without a context or when the image is lost; the unit then keeps whatever was
// bound to it.
bool Texture::Bind(int unit)
{
    RenderDevice& device = RenderDevice::Instance();
    if (!device.HasContext()) {
        return false;
    }
    CheckGeneration();
    if (mPixelsDropped && mGl == 0) {
        return false;
    }
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    if (mGl == 0) {
        glGenTextures(1, &mGl);
    }
    glBindTexture(GL_TEXTURE_2D, mGl);
    // Small images keep full size: a mip limit exists to save memory on large ones.
    const int limit = mipmaps ? device.MipLimit() : 0;
    // With the pixels dropped, a changed mip limit has no effect and the texture keeps its
    // uploaded size.
    if (mUploadedMipLimit != limit && !mPixelsDropped) {
        // Only a reduced image needs a copy of its own; full size is read where it lies.
        std::vector<std::uint8_t> reduced;
        const std::vector<std::uint8_t>* level = &mPixels;
        int width = mWidth;
        int height = mHeight;
        // Stops once either side is 4 or less: 64x8 with a limit of 3 becomes 32x4 and goes no
        // further.
        for (int i = 0; i < limit && width > 4 && height > 4; ++i) {
            // From the second round `level` points at `reduced` itself; this works because `Halve`
            // fills a new vector before the assignment replaces the old one.
            reduced = Halve(*level, width, height, &width, &height);
            level = &reduced;
        }
        // Rows go in bottom first, so that v = 0 is the bottom of an image as it is of a render texture.
        const std::size_t row = static_cast<std::size_t>(width) * 4;
        std::vector<std::uint8_t> flipped(level->size());
        for (int y = 0; y < height; ++y) {
            std::memcpy(flipped.data() + row * y, level->data() + row * (height - 1 - y), row);
        }
        // The setting is shared by the whole context. An alignment of 8 left by other code would
        // make GL read 3-pixel rows of 12 bytes as 16.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
        if (mipmaps) {
            glGenerateMipmap(GL_TEXTURE_2D);
        }
        mUploadedMipLimit = limit;
        if (!keepPixels) {
            // Swapping with an empty vector releases the memory, which `clear` would keep
            // reserved.
            std::vector<std::uint8_t>().swap(mPixels);
            mPixelsDropped = true;
        }
    }
    ApplySampling();
    return true;
}

} // namespace Engine
