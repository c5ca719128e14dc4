#pragma once

#include <glm/vec4.hpp>

namespace Hearth {

/// A screen effect that covers a transition. The in part ends with `NotifyInOver` (the old state may exit), the out
/// part with `NotifyOutOver` (the new state may start).
class TransformEffect {
public:
    virtual ~TransformEffect() = default;

    virtual void DoInAction() = 0;
    virtual void DoInUpdate() = 0;
    virtual void DoOutAction() = 0;
    virtual void DoOutUpdate() = 0;
    /// Takes the effect off the screen; called on an effect dropped before its out part ran.
    virtual void Destroy() = 0;

protected:
    static void NotifyInOver();
    static void NotifyOutOver();
};

/// The fade of a transition: the fade screen fades in, then out; with the open animation there is no fade-out.
class FadeInOutEffect final : public TransformEffect {
public:
    FadeInOutEffect(glm::vec4 color, float fadeInTime, float fadeOutTime, int easeInType, int easeOutType,
                    bool isOpenAnim, int bgTexture);

    void DoInAction() override;
    /// The in part is over once the fade screen stops playing.
    void DoInUpdate() override;
    /// Starts the fade-out and lets the new state start at once, while it plays.
    void DoOutAction() override;

    void DoOutUpdate() override {}

    void Destroy() override;

    float FadeInTime() const { return mFadeInTime; }

    float FadeOutTime() const { return mFadeOutTime; }

    const glm::vec4& Color() const { return mColor; }

    int EaseOutType() const { return mEaseOutType; }

    bool IsOpenAnim() const { return mIsOpenAnim; }

    int BgTexture() const { return mBgTexture; }

private:
    glm::vec4 mColor;
    float mFadeInTime;
    float mFadeOutTime;
    int mEaseInType;
    int mEaseOutType;
    bool mIsOpenAnim;
    int mBgTexture;
};

} // namespace Hearth
