#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class TextureWrap : std::uint8_t { Repeat, Clamp, Mirror };
enum class TextureFilter : std::uint8_t { Point, Bilinear, Trilinear };
enum class TextureFormat : std::uint8_t { Rgba8, Rgb8, RgbaHalf };

/// An image on the GPU, kept on the CPU side too (RGBA, 8 bits a channel, top row first; v = 0 samples the bottom
/// row, as in a render texture) so that a change of mip limit
/// or a lost context can upload it again. With no GL context it is only its pixels and settings.
class Texture {
public:
    Texture(std::string name, int width, int height, std::vector<std::uint8_t> rgba);
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// Decodes a PNG (or any image stb reads) from memory. A truncated or hostile file gives null and an `error`
    /// that names `name`.
    static std::shared_ptr<Texture> Decode(std::string_view bytes, std::string name, std::string* error);
    /// The magenta and black checker drawn in place of a missing texture.
    static std::shared_ptr<Texture> Placeholder();
    static std::shared_ptr<Texture> White();

    const std::string& Name() const { return mName; }

    int Width() const { return mWidth; }

    int Height() const { return mHeight; }

    const std::vector<std::uint8_t>& Pixels() const { return mPixels; }

    TextureWrap wrap = TextureWrap::Repeat;
    TextureFilter filter = TextureFilter::Trilinear;
    /// 1 means none; the device's anisotropy setting may force it up or off.
    int anisoLevel = 1;
    bool mipmaps = true;

    /// Binds to a texture unit, uploading first when needed; false when there is nothing to bind (no context).
    virtual bool Bind(int unit);

    /// Forgets the GPU copy so that the next bind uploads again (after a change of mip limit).
    void Invalidate();

    /// Off: the pixels are let go once they are on the GPU, for images whose owner keeps the source and can make
    /// the texture again (see `Lost`). Such a texture ignores later changes of mip limit.
    bool keepPixels = true;

    /// True once the pixels were let go and the GPU copy went with its context: it binds nothing, and its owner
    /// makes it again.
    bool Lost() const;

protected:
    Texture(std::string name, int width, int height);
    void ApplySampling() const;

    std::string mName;
    int mWidth = 0;
    int mHeight = 0;
    std::vector<std::uint8_t> mPixels;
    /// Forgets GPU names made under an earlier context.
    void CheckGeneration();

    unsigned mGl = 0;
    int mGeneration = -1;
    int mUploadedMipLimit = -1;
    bool mPixelsDropped = false;
};

/// A texture that cameras and blits draw into, with an optional depth buffer. Multisampled ones resolve into their
/// colour texture when drawing into them ends.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, int depthBits = 24, TextureFormat format = TextureFormat::Rgba8,
                  int samples = 1);
    ~RenderTexture() override;

    /// A texture from the pool of temporaries: one released earlier with the same size and format, or a new one.
    static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depthBits = 0,
                                                       TextureFormat format = TextureFormat::Rgba8, int samples = 1);
    /// Gives a temporary back to the pool. A null or foreign texture is ignored.
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);
    /// Counts a frame and frees the pooled temporaries that have waited more than `idleFrames` frames for a new
    /// use, so that the images of a passing effect (a capture, a fade) do not stay for the rest of the game.
    static void ReleaseIdleTemporaries(int idleFrames = kPoolIdleFrames);
    /// How long a temporary that nobody asks for again stays in the pool: about two seconds at 60 frames a second.
    static constexpr int kPoolIdleFrames = 120;
    /// Temporaries in the pool that nobody holds (for tests).
    static int PooledCount();
    /// Frees the pool (at shutdown and for tests).
    static void ClearPool();

    int DepthBits() const { return mDepthBits; }

    TextureFormat Format() const { return mFormat; }

    int Samples() const { return mSamples; }

    /// Makes it the target of drawing, creating its GL objects first; false with no context.
    bool BeginDrawing();
    /// Ends drawing into it: resolves multisampling.
    void EndDrawing();
    /// Frees the GPU objects; the next use makes them again.
    void Release();
    bool Bind(int unit) override;

    /// The colour pixels read back (RGBA, top row first); empty with no context.
    std::vector<std::uint8_t> ReadPixels();

private:
    bool Create();

    int mDepthBits;
    TextureFormat mFormat;
    int mSamples;
    unsigned mFramebuffer = 0;
    unsigned mDepth = 0;
    unsigned mMsFramebuffer = 0;
    unsigned mMsColor = 0;
    bool mPooled = false;
};

} // namespace Engine
