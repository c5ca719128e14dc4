#pragma once

#include <glm/vec4.hpp>

#include <memory>

namespace Hearth {

/// One fade of the screen that covers a transition.
struct FadeRequest {
    bool isFadeIn = true;
    glm::vec4 color{0.0f, 0.0f, 0.0f, 1.0f};
    float duration = 0.5f;
    int easeType = 1;
    bool isOpenAnim = false;
    /// Image asset id shown on the fade screen; 0 for none.
    int texture = 0;
};

/// The fade screen that transitions drive: it shows a fade and says whether one still plays. The UI framework puts
/// its fade screen here; until then a fade plays for its duration of unscaled time and shows nothing.
class FadeScreen {
public:
    virtual ~FadeScreen() = default;

    /// Shows the fade and marks a fade as playing.
    virtual void Fade(const FadeRequest& request) = 0;
    virtual bool IsFadeInOutPlaying() const = 0;
    /// Clears the playing mark and closes the fade screen.
    virtual void CleanFadeInOut() = 0;

    static FadeScreen& Current();
    /// Replaces the fade screen; null puts the timed one back.
    static void Install(std::unique_ptr<FadeScreen> screen);
};

/// A fade that plays for its duration of unscaled game time.
class TimedFadeScreen final : public FadeScreen {
public:
    void Fade(const FadeRequest& request) override;
    bool IsFadeInOutPlaying() const override;
    void CleanFadeInOut() override;

private:
    bool mPlaying = false;
    double mEndTime = 0.0;
};

} // namespace Hearth
