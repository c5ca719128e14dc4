/*
 * Implements textures that can be drawn into, along with a pool that recycles temporary ones. GL
 * objects are made lazily: the first BeginDrawing or Bind under a context calls Create, and a
 * change of device generation makes them be built again. With multisampling, drawing goes to
 * separate renderbuffers and EndDrawing copies the result into the texture that Bind exposes.
 * Temporaries move between a lent list and the pool, and those idle for too long are dropped. The
 * pool and lists are plain statics without locking.
 */
#include "engine/base/log.h"
#include "engine/render/render_device.h"
#include "engine/render/texture.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace Engine {

namespace {

/// A pooled temporary waiting for its next use, with the frame it came back in.
struct Pooled {
    std::shared_ptr<RenderTexture> texture;
    // The PoolFrame value at release, from which ReleaseIdleTemporaries works out the idle time.
    std::uint64_t releasedAt = 0;
};

std::vector<Pooled>& Pool()
{
    static std::vector<Pooled> pool;
    return pool;
}

// Advances once per ReleaseIdleTemporaries call, so a "frame" here is one such call.
std::uint64_t& PoolFrame()
{
    static std::uint64_t frame = 0;
    return frame;
}

// Temporaries handed out and not yet given back. The list shares ownership, so one that its user
// drops without ReleaseTemporary lives on until ClearPool.
std::vector<std::shared_ptr<RenderTexture>>& Lent()
{
    static std::vector<std::shared_ptr<RenderTexture>> lent;
    return lent;
}

} // namespace

// Makes no GL call, so it also works with no context. Sizes below 1 become 1, and the sample count
// is held to 1 to 8 here and to the device's limit in Create.
RenderTexture::RenderTexture(int width, int height, int depthBits, TextureFormat format, int samples)
    : Texture("render texture", std::max(1, width), std::max(1, height)),
      mDepthBits(depthBits),
      mFormat(format),
      mSamples(std::clamp(samples, 1, 8))
{
    // Create allocates a single level, so there are no mipmaps to sample.
    mipmaps = false;
    filter = TextureFilter::Bilinear;
    wrap = TextureWrap::Clamp;
}

RenderTexture::~RenderTexture()
{
    Release();
}

// The requested size is raised to 1 before comparing, as the constructor does, so a request for
// 0x0 can reuse a 1x1 texture. A reused texture may still hold its last user's image.
std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depthBits, TextureFormat format,
                                                           int samples)
{
    auto& pool = Pool();
    const auto found = std::find_if(pool.begin(), pool.end(), [&](const Pooled& entry) {
        const auto& texture = entry.texture;
        return texture->Width() == std::max(1, width) && texture->Height() == std::max(1, height) &&
               texture->DepthBits() == depthBits && texture->Format() == format && texture->Samples() == samples;
    });
    std::shared_ptr<RenderTexture> texture;
    if (found != pool.end()) {
        texture = found->texture;
        pool.erase(found);
    } else {
        texture = std::make_shared<RenderTexture>(width, height, depthBits, format, samples);
        texture->mPooled = true;
    }
    Lent().push_back(texture);
    return texture;
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture)
{
    auto& lent = Lent();
    const auto found = std::find(lent.begin(), lent.end(), texture);
    // Null, textures that are not temporaries and a second release in a row all end here, which
    // keeps a texture from entering the pool twice.
    if (texture == nullptr || found == lent.end()) {
        return;
    }
    lent.erase(found);
    Pool().push_back({texture, PoolFrame()});
}

void RenderTexture::ReleaseIdleTemporaries(int idleFrames)
{
    const std::uint64_t now = ++PoolFrame();
    // A texture still held elsewhere stays alive through that holder and is freed when it lets go.
    std::erase_if(Pool(), [&](const Pooled& entry) {
        // With idleFrames 2, a texture released at frame 10 survives frames 11 and 12 and goes at
        // 13, where 3 > 2. The subtraction cannot wrap, as the counter only grows.
        return now - entry.releasedAt > static_cast<std::uint64_t>(std::max(0, idleFrames));
    });
}

int RenderTexture::PooledCount()
{
    return static_cast<int>(Pool().size());
}

// Lent textures lose their GL objects too, even if a caller still holds them; their next use
// creates new ones. Having left the lent list, they are ignored by a later ReleaseTemporary.
void RenderTexture::ClearPool()
{
    for (const auto& entry : Pool()) {
        entry.texture->Release();
    }
    for (const auto& texture : Lent()) {
        texture->Release();
    }
    Pool().clear();
    Lent().clear();
}

bool RenderTexture::Create()
{
    // Stamped before anything is made, so that Release on the failure path below accepts the new
    // names as current and deletes them.
    mGeneration = RenderDevice::Instance().Generation();
    const bool half = mFormat == TextureFormat::RgbaHalf && RenderDevice::Instance().Caps().halfFloatTargets;
    // Half float is used only if the device can render to it; otherwise such a texture gets 8 bits
    // a channel.
    const GLenum internal = half ? GL_RGBA16F : mFormat == TextureFormat::Rgb8 ? GL_RGB8 : GL_RGBA8;
    glGenTextures(1, &mGl);
    glBindTexture(GL_TEXTURE_2D, mGl);
    glTexStorage2D(GL_TEXTURE_2D, 1, internal, mWidth, mHeight);
    ApplySampling();
    glGenFramebuffers(1, &mFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mGl, 0);
    const int samples = std::min(mSamples, RenderDevice::Instance().Caps().maxSamples);
    if (samples > 1) {
        // Drawing goes to multisampled buffers; `EndDrawing` resolves them into the texture.
        glGenFramebuffers(1, &mMsFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, mMsFramebuffer);
        glGenRenderbuffers(1, &mMsColor);
        glBindRenderbuffer(GL_RENDERBUFFER, mMsColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, internal, mWidth, mHeight);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, mMsColor);
    }
    if (mDepthBits > 0) {
        glGenRenderbuffers(1, &mDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, mDepth);
        // Attached to whichever framebuffer is bound now, the multisampled one if it was made. Its
        // sample count must equal the colour buffer's or the framebuffer is incomplete. Any
        // positive depthBits gives 24-bit depth with 8-bit stencil, so 16 and 24 come out the
        // same.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0, GL_DEPTH24_STENCIL8, mWidth,
                                         mHeight);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, mDepth);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("A render texture of {}x{} cannot be drawn into", mWidth, mHeight);
        Release();
        return false;
    }
    mUploadedMipLimit = 0;
    return true;
}

bool RenderTexture::BeginDrawing()
{
    if (!RenderDevice::Instance().HasContext()) {
        return false;
    }
    if (mGeneration != RenderDevice::Instance().Generation()) {
        // These names belong to a context that is gone; deleting them could hit unrelated objects
        // of the new one, so they are just forgotten.
        mFramebuffer = mMsFramebuffer = mDepth = mMsColor = mGl = 0;
    }
    if (mFramebuffer == 0 && !Create()) {
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, mMsFramebuffer != 0 ? mMsFramebuffer : mFramebuffer);
    return true;
}

// Resolves colour only; depth and stencil stay in the multisampled buffer. It leaves framebuffer 0
// bound, so the caller has to bind its next target.
void RenderTexture::EndDrawing()
{
    if (mMsFramebuffer == 0 || !RenderDevice::Instance().HasContext()) {
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, mMsFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, mFramebuffer);
    glBlitFramebuffer(0, 0, mWidth, mHeight, 0, 0, mWidth, mHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The object stays usable: with its names at zero, the next BeginDrawing or Bind creates it again.
void RenderTexture::Release()
{
    if (RenderDevice::Instance().HasContext() && mGeneration == RenderDevice::Instance().Generation()) {
        if (RenderDevice::Instance().Target() == this) {
            // The device holds a raw pointer to its target, so it must let go before the
            // framebuffers are deleted. The viewport is 1x1 until the next SetTarget.
            RenderDevice::Instance().SetTarget(nullptr, 1, 1);
        }
        const GLuint framebuffers[] = {mFramebuffer, mMsFramebuffer};
        const GLuint renderbuffers[] = {mDepth, mMsColor};
        // GL ignores zero names, so buffers that were never made need no check.
        glDeleteFramebuffers(2, framebuffers);
        glDeleteRenderbuffers(2, renderbuffers);
        glDeleteTextures(1, &mGl);
    }
    mFramebuffer = mMsFramebuffer = mDepth = mMsColor = mGl = 0;
}

// With multisampling, the texture shows what the last EndDrawing resolved, not draws made since.
bool RenderTexture::Bind(int unit)
{
    if (!RenderDevice::Instance().HasContext()) {
        return false;
    }
    if (mGeneration != RenderDevice::Instance().Generation()) {
        mFramebuffer = mMsFramebuffer = mDepth = mMsColor = mGl = 0;
    }
    if (mFramebuffer == 0 && !Create()) {
        return false;
    }
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, mGl);
    ApplySampling();
    return true;
}

// Returns RGBA bytes with the top row first, or an empty vector if there is no context or the
// texture cannot be created. BeginDrawing is called to make sure the objects exist, EndDrawing to
// bring the samples into the texture.
std::vector<std::uint8_t> RenderTexture::ReadPixels()
{
    std::vector<std::uint8_t> pixels;
    if (!RenderDevice::Instance().HasContext() || !BeginDrawing()) {
        return pixels;
    }
    EndDrawing();
    pixels.resize(static_cast<std::size_t>(mWidth) * mHeight * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, mWidth, mHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    const std::size_t row = static_cast<std::size_t>(mWidth) * 4;
    std::vector<std::uint8_t> line(row);
    // GL delivers the bottom row first, so rows are swapped end for end. At height 5, rows 0 and 4
    // and rows 1 and 3 trade places and row 2 stays.
    for (int y = 0; y < mHeight / 2; ++y) {
        std::memcpy(line.data(), pixels.data() + row * y, row);
        std::memcpy(pixels.data() + row * y, pixels.data() + row * (mHeight - 1 - y), row);
        std::memcpy(pixels.data() + row * (mHeight - 1 - y), line.data(), row);
    }
    RenderDevice& device = RenderDevice::Instance();
    // Binds the device's current target again, so reading in the middle of a pass does not
    // redirect later draws.
    if (device.Target() != nullptr) {
        device.Target()->BeginDrawing();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    return pixels;
}

} // namespace Engine
