#pragma once

#include <glm/vec4.hpp>

#include <cstdint>
#include <string>

namespace Engine {

class Window;
class RenderTexture;
struct StencilUse;

/// What the GL context can do, read when drawing starts.
struct RenderCaps {
    bool anisotropy = false;
    float maxAnisotropy = 1.0f;
    bool halfFloatTargets = false;
    int maxSamples = 1;
};

enum class AnisotropicMode : std::uint8_t { Disable, Enable, ForceEnable };

/// The GL ES 3.0 device: it knows whether a context is there, caches GL state and holds the device-wide settings
/// (texture mip limit, anisotropy, render scale, frame cap). With no context every drawing call does nothing and
/// reports false, while everything above it keeps its state, so headless scenes run the same logic.
class RenderDevice {
public:
    static RenderDevice& Instance();

    /// Starts drawing on the window's context (none when headless). Logs "no GL context: drawing is off" headless.
    void Start(const Window& window);
    /// Frees the pooled render textures while the context is still current, and goes headless; other GPU objects
    /// go with the context and are made again under the next one. The mip limit, anisotropy and render scale
    /// return to their defaults.
    void Stop();

    bool HasContext() const { return mContext; }

    /// Changes whenever a context comes or goes: GPU objects made under another generation are gone.
    int Generation() const { return mGeneration; }

    const RenderCaps& Caps() const { return mCaps; }

    /// Mip levels skipped when textures upload: 0 full size, 1 half, 2 quarter, 3 eighth.
    int MipLimit() const { return mMipLimit; }

    void SetMipLimit(int limit);

    AnisotropicMode Anisotropic() const { return mAnisotropic; }

    void SetAnisotropic(AnisotropicMode mode) { mAnisotropic = mode; }

    /// Fraction of the screen size that cameras draw at (0.25 to 1); the frame is scaled up to the screen.
    float RenderScale() const { return mRenderScale; }

    void SetRenderScale(float scale);

    /// Draws into `target`, or into the window with null. Sets the viewport to the whole target.
    void SetTarget(RenderTexture* target, int screenWidth, int screenHeight);

    RenderTexture* Target() const { return mTarget; }

    void SetViewport(int x, int y, int width, int height);
    /// Copies the colour of `source` (null: the window, of the given size) into `destination`, scaled to fit. The
    /// destination must not be multisampled. The current target is kept.
    void CopyTarget(RenderTexture* source, int sourceWidth, int sourceHeight, RenderTexture& destination);
    /// Clears colour and/or depth of the current target within the viewport; clearing depth clears the stencil too,
    /// so that every view starts with no mask in it.
    void Clear(bool color, bool depth, const glm::vec4& value);

    /// Draw calls issued since the last `ResetStats` (what tests and benchmarks count).
    int DrawCalls() const { return mDrawCalls; }

    void CountDrawCall() { ++mDrawCalls; }

    void ResetStats() { mDrawCalls = 0; }

    // State cache, used by the draw code of this folder.
    void UseProgram(unsigned program);
    void SetBlend(bool on, int src, int dst);
    void SetDepth(bool test, bool write);
    void SetCull(int mode);
    /// The stencil test and writes of a draw, and whether it writes colour.
    void SetStencil(const StencilUse& stencil);
    /// Forgets the cached state, after code outside the device touched GL.
    void InvalidateState();

private:
    RenderDevice() = default;

    bool mContext = false;
    int mGeneration = 0;
    RenderCaps mCaps;
    int mMipLimit = 0;
    AnisotropicMode mAnisotropic = AnisotropicMode::Enable;
    float mRenderScale = 1.0f;
    RenderTexture* mTarget = nullptr;
    int mDrawCalls = 0;
    unsigned mProgram = ~0u;
    int mBlend = -1;
    int mSrc = -1;
    int mDst = -1;
    int mDepthTest = -1;
    int mDepthWrite = -1;
    int mCull = -1;
    /// The stencil state last set: its op (-1 unknown), reference and colour writes.
    int mStencilOp = -1;
    int mStencilReference = -1;
    int mColorWrite = -1;
};

} // namespace Engine
