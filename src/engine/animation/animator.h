#pragma once

#include "engine/animation/animator_controller.h"
#include "engine/animation/property_target.h"
#include "engine/scene/component.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

/// What an animator shows on a layer: the state, where in it, and its clip.
struct AnimatorStateInfo {
    std::string name;            ///< empty when the layer plays nothing
    float normalizedTime = 0.0f; ///< state time over clip length; grows past 1 as it keeps playing
    float length = 0.0f;         ///< the clip's length in seconds
    float speed = 1.0f;          ///< the state's speed times its parameter
    bool loop = false;
};

/// Plays the states of a controller on the node tree below its own node. Changes asked for with `Play` and
/// `CrossFade` take effect at the next advance, which the frame makes while the component is enabled; a disabled
/// animator moves only when `Advance` is called, and `Advance(0)` applies a change without moving time.
class Animator : public Component {
public:
    /// Passed as a start time: a state already playing keeps its time, another one starts at 0.
    static constexpr float KeepTime = -std::numeric_limits<float>::infinity();

    using EventHandler = std::function<void(const ClipEvent&)>;

    /// Whether the clip's root motion moves this node instead of being written to it.
    bool applyRootMotion = false;

    /// Starts the controller's default states at time 0 and binds its clips to the tree below.
    void SetController(std::shared_ptr<const AnimatorController> controller);

    const AnimatorController* Controller() const { return mController.get(); }

    const std::shared_ptr<const AnimatorController>& SharedController() const { return mController; }

    int LayerCount() const { return static_cast<int>(mLayers.size()); }

    bool HasState(int layer, std::string_view state) const;

    /// Plays a state from `normalizedTime` (a fraction of its clip). Layer -1 is the first layer that has the state.
    /// An unknown state logs an error and changes nothing.
    void Play(std::string_view state, int layer = -1, float normalizedTime = KeepTime);
    void PlayInFixedTime(std::string_view state, int layer = -1, float seconds = KeepTime);

    /// Fades from what the layer shows to `state` over `normalizedDuration` of the current state's clip, the new
    /// state starting at `normalizedOffset` of its own clip. A duration that is not a finite positive number, or a
    /// layer that shows nothing, starts the state at once.
    void CrossFade(std::string_view state, float normalizedDuration, int layer = -1, float normalizedOffset = KeepTime);
    /// The same with the duration and the start in seconds.
    void CrossFadeInFixedTime(std::string_view state, float seconds, int layer = -1, float offsetSeconds = 0.0f);

    /// Applies pending changes, moves every layer by `seconds` times the speed, fires crossed events and poses the
    /// tree.
    void Advance(float seconds);

    float Speed() const { return mSpeed; }

    void SetSpeed(float speed) { mSpeed = speed; }

    /// A float parameter; unknown names read 0 and are created when set.
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);

    void SetLayerWeight(int layer, float weight);

    /// Whether the layer is fading between two states (as of the last advance).
    bool IsInTransition(int layer) const;

    AnimatorStateInfo CurrentState(int layer) const;
    /// The state being faded to; empty when not in a transition.
    AnimatorStateInfo NextState(int layer) const;
    /// The clip the layer shows, or null.
    std::shared_ptr<const Clip> CurrentClip(int layer) const;

    /// Poses the tree at `seconds` of `clip`, outside the states (what a sampler of clip times wants).
    void SampleClip(const Clip& clip, float seconds);

    /// Puts every animated property back to the value it had when first bound, finds the targets again in the
    /// current tree, and restarts the default states.
    void Rebind();

    /// The root motion of the last advance along the node's own axes (it moves the node turned by its rotation).
    const glm::vec3& DeltaPosition() const { return mDeltaPosition; }

    /// Calls `handler` whenever a playing clip crosses an event with that function name.
    void SetEventHandler(std::string function, EventHandler handler);
    void RemoveEventHandler(std::string_view function);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Playing {
        const AnimatorState* state = nullptr;
        std::shared_ptr<const Clip> clip;
        float time = 0.0f;
        int speedParameter = -1;
        bool fresh = true;
    };

    enum class StartKind : std::uint8_t { Keep, Fraction, Seconds };
    enum class FadeKind : std::uint8_t { None, Fraction, Seconds };

    struct Request {
        const AnimatorState* state = nullptr;
        StartKind startKind = StartKind::Keep;
        float start = 0.0f;
        FadeKind fadeKind = FadeKind::None;
        float fade = 0.0f;
    };

    struct FiredEvent {
        std::shared_ptr<const Clip> clip;
        const ClipEvent* event = nullptr;
    };

    struct LayerRun {
        Playing current;
        Playing next;
        float fadeSeconds = 0.0f;
        float fadeElapsed = 0.0f;
        float weight = 1.0f;
        std::optional<Request> pending;
    };

    struct ClipBinding {
        std::vector<int> targets; ///< per channel, the index of its target or -1
    };

    int FindLayer(std::string_view state, int layer) const;
    const AnimatorState* FindState(int layer, std::string_view state) const;
    void Ask(std::string_view state, int layer, const Request& request);
    void Bind();
    void RestartDefaults();
    Playing Enter(const AnimatorState& state, float seconds) const;
    void ApplyPending(LayerRun& layer);
    float StateSpeed(const Playing& playing) const;
    static float SampleTime(const Playing& playing);
    void CollectEvents(const Playing& playing, float from, float to);
    void Move(Playing& playing, float seconds);
    void Step(LayerRun& layer, bool isBase, float seconds);
    void FireCollected();
    void SamplePlaying(const Playing& playing, std::vector<float>& pose);
    void Mix(std::vector<float>& into, const std::vector<float>& other, float weight) const;
    glm::vec3 RootPosition(const Playing& playing) const;
    void Evaluate();
    static AnimatorStateInfo Describe(const Playing& playing, float speed);

    std::shared_ptr<const AnimatorController> mController;
    std::vector<LayerRun> mLayers;
    std::vector<AnimatorParameter> mParameters;
    std::vector<std::pair<std::string, EventHandler>> mHandlers;
    float mSpeed = 1.0f;
    glm::vec3 mDeltaPosition{0.0f};

    std::vector<PropertyTarget> mTargets;
    std::vector<int> mOffsets;
    std::vector<float> mDefaults;
    std::vector<float> mPose;
    std::vector<float> mLayerPose;
    std::vector<float> mNextPose;
    std::unordered_map<const Clip*, ClipBinding> mBindings;
    int mRootTarget = -1;
    std::vector<FiredEvent> mFired;
    bool mBound = false;
    bool mListed = false;
};

} // namespace Engine
