#pragma once

#include "engine/base/handle.h"
#include "engine/base/signal.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {
class Image;
struct Sprite;
} // namespace Engine

/// Plays a sequence of sprites on its node's image at `framerate` frames a second (backwards when negative; 0 holds
/// the frame). At most one frame changes a rendered frame, timed from the last change, so a slow game slows the
/// animation rather than skipping frames. Enabled means playing.
class UIImageAnimation : public Engine::Component {
public:
    std::int32_t framerate = 20;
    bool ignoreTimeScale = true;
    bool loop = true;
    bool matchNativeSize = false;
    std::vector<std::shared_ptr<const Engine::Sprite>> frames;
    std::int32_t mIndex = 0;
    float mUpdate = 0.0f;
    /// Raised when a sequence that does not loop has shown its last frame.
    Engine::Signal<> onFinished;

    bool isPlaying() const { return Enabled(); }

    std::int32_t framesPerSecond() const { return framerate; }

    void SetFramesPerSecond(std::int32_t fps) { framerate = fps; }

    /// Plays from where it stands; a finished sequence that does not loop starts again from its first frame.
    void Play();

    void Pause() { SetEnabled(false); }

    void ResetToBeginning();
    /// Clears the image's sprite and drops the frames.
    void Clear();

    /// `value` wrapped into 0 to count - 1 (negative values too); 0 when count < 1.
    static std::int32_t RepeatIndex(std::int32_t value, std::int32_t count);

protected:
    void Start() override { Play(); }

    void Update() override;

private:
    float Now() const;

    std::int32_t FrameCount() const { return static_cast<std::int32_t>(frames.size()); }

    std::int32_t FirstIndex() const { return framerate < 0 ? FrameCount() - 1 : 0; }

    void ShowFrame();

    Engine::Handle<Engine::Image> mImage;
};
