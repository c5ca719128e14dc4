#pragma once

#include "engine/animation/clip.h"
#include "engine/scene/component.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// How a clip player's state carries on past its clip's end.
enum class ClipWrap : std::uint8_t {
    Default, ///< as the clip says (`Clip::loop`)
    Once,    ///< stops at the end, holding the last pose
    Loop,
};

/// One clip of a clip player, with where it is and how fast it goes.
struct ClipPlayerState {
    std::string name;
    std::shared_ptr<const Clip> clip;
    float speed = 1.0f;
    float time = 0.0f;
    ClipWrap wrap = ClipWrap::Default;
    bool playing = false;

    float Length() const { return clip != nullptr ? clip->length : 0.0f; }

    bool Loops() const
    {
        return wrap == ClipWrap::Loop || (wrap == ClipWrap::Default && clip != nullptr && clip->loop);
    }

    /// State time over length (grows past 1 for a loop).
    float NormalizedTime() const { return Length() > 0.0f ? time / Length() : 0.0f; }
};

/// Plays one clip at a time from an ordered list of named states on the tree below its node, without a state
/// machine: models' simple animations, effect clips and skeletal 2D art. While enabled the frame advances it by game
/// time; a state played once stops at its end and reports it.
class ClipPlayer : public Component {
public:
    /// Plays the first state when the component first becomes active.
    bool playAutomatically = true;

    /// Adds a state for `clip` under `name` (the clip's own name when empty); a state of that name is replaced.
    void AddClip(std::shared_ptr<const Clip> clip, std::string name = {});
    void RemoveClip(std::string_view name);

    /// The states' clips in order: what a file gives a player (each clip inline or by asset name) and what a copy of
    /// the player shares. Setting them replaces every state, each named after its clip.
    std::vector<std::shared_ptr<const Clip>> Clips() const;
    void SetClips(const std::vector<std::shared_ptr<const Clip>>& clips);

    int StateCount() const { return static_cast<int>(mStates.size()); }

    ClipPlayerState* State(std::string_view name);

    ClipPlayerState& StateAt(int index) { return mStates.at(static_cast<std::size_t>(index)); }

    /// The first state, played by `Play()` with no name.
    ClipPlayerState* DefaultState() { return mStates.empty() ? nullptr : &mStates.front(); }

    /// Plays a state from its start, stopping the others; false (and nothing changes) for an unknown name.
    bool Play(std::string_view name = {});
    bool Play(std::string_view name, ClipWrap wrap);
    void Stop();
    void Stop(std::string_view name);

    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;

    /// The playing state, or null.
    const ClipPlayerState* Current() const;

    /// Moves the playing state by `seconds` times its speed and poses the tree; `Advance(0)` shows the pose at once.
    void Advance(float seconds);

    /// Poses the tree at the playing state's time without moving it.
    void Sample();

    /// Called with the state's name when a state played once reaches its end, and at each loop's end.
    void SetCompletionHandler(std::function<void(const std::string&)> handler) { mOnComplete = std::move(handler); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::vector<ClipPlayerState> mStates;
    std::function<void(const std::string&)> mOnComplete;
    bool mListed = false;
};

} // namespace Engine
