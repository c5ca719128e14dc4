/*
 * Drives the GL context through one shared object that remembers the state it last set and skips
 * GL calls that would repeat it. Start and Stop bracket the life of a context, and both advance
 * the generation number that render textures compare to learn whether their GL names still exist.
 * Switching targets goes through SetTarget, which lets the old render texture resolve its samples
 * before the new one is bound. The cache is right only while state changes pass through this
 * object; after direct GL calls that touch the same state, InvalidateState has to run.
 */
#include "engine/render/render_device.h"

#include "engine/base/log.h"
#include "engine/platform/window.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

#include <GLES3/gl3.h>

#include <algorithm>

namespace Engine {

namespace {

// Queried in Start only once the extension is known to be present, as it is not part of core GL ES
// 3.0.
constexpr GLenum kMaxAnisotropyExt = 0x84FF;

} // namespace

RenderDevice& RenderDevice::Instance()
{
    static RenderDevice device;
    return device;
}

// The context must already be current, because the limits are read from GL here. Capabilities and
// cached state are reset before the early return, so a headless start does not keep values from an
// earlier context.
void RenderDevice::Start(const Window& window)
{
    mContext = !window.Headless() && window.Graphics() != nullptr;
    ++mGeneration;
    mCaps = {};
    InvalidateState();
    if (!mContext) {
        Log::Info("no GL context: drawing is off");
        return;
    }
    const GraphicsInfo& info = *window.Graphics();
    if (info.HasExtension("GL_EXT_texture_filter_anisotropic")) {
        mCaps.anisotropy = true;
        glGetFloatv(kMaxAnisotropyExt, &mCaps.maxAnisotropy);
    }
    // Either extension is enough; without them RenderTexture::Create falls back from half float to
    // 8 bits a channel.
    mCaps.halfFloatTargets =
        info.HasExtension("GL_EXT_color_buffer_half_float") || info.HasExtension("GL_EXT_color_buffer_float");
    GLint samples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &samples);
    mCaps.maxSamples = std::max(1, samples);
}

void RenderDevice::Stop()
{
    // Must come before mContext and the generation change: RenderTexture::Release deletes its GL
    // objects only while both still match.
    RenderTexture::ClearPool();
    mContext = false;
    ++mGeneration;
    mTarget = nullptr;
    InvalidateState();
    // What the game chose for this device (its quality level) ends with it; the next start begins from defaults.
    mMipLimit = 0;
    mAnisotropic = AnisotropicMode::Enable;
    mRenderScale = 1.0f;
}

void RenderDevice::SetMipLimit(int limit)
{
    mMipLimit = std::clamp(limit, 0, 3);
}

void RenderDevice::SetRenderScale(float scale)
{
    mRenderScale = std::clamp(scale, 0.25f, 1.0f);
}

// With no context the target is still recorded, so Target() answers the same in headless runs.
// Passing the current target again does not resolve it, but binds it afresh and resets the
// viewport.
void RenderDevice::SetTarget(RenderTexture* target, int screenWidth, int screenHeight)
{
    if (mTarget != nullptr && mTarget != target) {
        mTarget->EndDrawing();
    }
    mTarget = target;
    if (!mContext) {
        return;
    }
    if (target != nullptr && target->BeginDrawing()) {
        SetViewport(0, 0, target->Width(), target->Height());
        return;
    }
    // Reached for a null target and also when the render texture could not be created; drawing
    // then goes to the window and Target() reports null.
    mTarget = nullptr;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    SetViewport(0, 0, screenWidth, screenHeight);
}

void RenderDevice::SetViewport(int x, int y, int width, int height)
{
    if (!mContext) {
        return;
    }
    glViewport(x, y, width, height);
    // The scissor box follows the viewport even though the scissor test is normally off, because
    // Clear turns the test on to stay inside it.
    glScissor(x, y, width, height);
}

void RenderDevice::CopyTarget(RenderTexture* source, int sourceWidth, int sourceHeight, RenderTexture& destination)
{
    if (!mContext) {
        return;
    }
    RenderTexture* const previous = mTarget;
    SetTarget(source, sourceWidth, sourceHeight);
    // GL is asked for the binding because the render texture itself chooses between its
    // multisampled and its plain framebuffer.
    GLint read = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &read);
    if (source != nullptr) {
        sourceWidth = source->Width();
        sourceHeight = source->Height();
    }
    SetTarget(&destination, sourceWidth, sourceHeight);
    GLint draw = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &draw);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(draw));
    glBlitFramebuffer(0, 0, sourceWidth, sourceHeight, 0, 0, destination.Width(), destination.Height(),
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Forgets the destination without calling EndDrawing on it: it has no samples to resolve.
    mTarget = nullptr;
    SetTarget(previous, sourceWidth, sourceHeight);
}

void RenderDevice::Clear(bool color, bool depth, const glm::vec4& value)
{
    if (!mContext || (!color && !depth)) {
        return;
    }
    // Clears obey the depth mask and the scissor: the scissor keeps a clear inside the camera's viewport.
    glEnable(GL_SCISSOR_TEST);
    GLbitfield bits = 0;
    if (color) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // The mask was changed behind SetStencil's back, so the cache is brought in line with it.
        mColorWrite = 1;
        glClearColor(value.x, value.y, value.z, value.w);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
        glDepthMask(GL_TRUE);
        mDepthWrite = 1;
        glClearDepthf(1.0f);
        glStencilMask(0xFF);
        // The write mask set above may not suit the last stencil op, so the op is marked unknown
        // and the next SetStencil sends everything again.
        mStencilOp = -1;
        glClearStencil(0);
        bits |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    }
    glClear(bits);
    glDisable(GL_SCISSOR_TEST);
}

void RenderDevice::UseProgram(unsigned program)
{
    if (mContext && program != mProgram) {
        glUseProgram(program);
        mProgram = program;
    }
}

void RenderDevice::SetBlend(bool on, int src, int dst)
{
    if (!mContext) {
        return;
    }
    if (static_cast<int>(on) != mBlend) {
        on ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        mBlend = on ? 1 : 0;
    }
    // With blending off the factors are neither sent nor cached, so the remembered pair stays what
    // GL really holds.
    if (on && (src != mSrc || dst != mDst)) {
        glBlendFunc(static_cast<GLenum>(src), static_cast<GLenum>(dst));
        mSrc = src;
        mDst = dst;
    }
}

void RenderDevice::SetDepth(bool test, bool write)
{
    if (!mContext) {
        return;
    }
    if (static_cast<int>(test) != mDepthTest) {
        test ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        mDepthTest = test ? 1 : 0;
    }
    if (static_cast<int>(write) != mDepthWrite) {
        glDepthMask(write ? GL_TRUE : GL_FALSE);
        mDepthWrite = write ? 1 : 0;
    }
}

void RenderDevice::SetCull(int mode)
{
    if (!mContext || mode == mCull) {
        return;
    }
    if (mode == 0) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(static_cast<GLenum>(mode));
    }
    mCull = mode;
}

void RenderDevice::SetStencil(const StencilUse& stencil)
{
    if (!mContext) {
        return;
    }
    const int colorWrite = stencil.colorWrite ? 1 : 0;
    if (colorWrite != mColorWrite) {
        const GLboolean on = stencil.colorWrite ? GL_TRUE : GL_FALSE;
        glColorMask(on, on, on, on);
        mColorWrite = colorWrite;
    }
    const int op = static_cast<int>(stencil.op);
    // The reference matters only while the test is on, so a repeated Off returns here whatever its
    // reference.
    if (op == mStencilOp && (stencil.op == StencilUse::Op::Off || stencil.reference == mStencilReference)) {
        return;
    }
    mStencilOp = op;
    mStencilReference = stencil.reference;
    switch (stencil.op) {
    case StencilUse::Op::Off:
        glDisable(GL_STENCIL_TEST);
        return;
    case StencilUse::Op::Test:
        glEnable(GL_STENCIL_TEST);
        // A zero write mask lets masked draws read the stencil without altering it.
        glStencilMask(0x00);
        glStencilFunc(GL_EQUAL, stencil.reference, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        return;
    case StencilUse::Op::Increment:
        // Only inside the masks around this one: where the stencil already stands at their depth.
        glEnable(GL_STENCIL_TEST);
        glStencilMask(0xFF);
        // With reference 2, pixels standing at 1 pass and, if they pass the depth test too, rise
        // to 2; the rest keep their value.
        glStencilFunc(GL_EQUAL, stencil.reference - 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
        return;
    case StencilUse::Op::Decrement:
        glEnable(GL_STENCIL_TEST);
        glStencilMask(0xFF);
        // Undoes the matching increment: with reference 2, pixels at 2 drop back to 1.
        glStencilFunc(GL_EQUAL, stencil.reference, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
        return;
    }
}

// The values used here match no real setting, so the next call of each setter reaches GL. The
// current target is not forgotten.
void RenderDevice::InvalidateState()
{
    mProgram = ~0u;
    mBlend = mSrc = mDst = mDepthTest = mDepthWrite = mCull = -1;
    mStencilOp = mStencilReference = mColorWrite = -1;
}

} // namespace Engine
