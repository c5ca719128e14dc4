#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"

#include <array>
#include <functional>
#include <memory>

namespace Engine {
struct Clip;
class ClipPlayer;
class Node;
} // namespace Engine

/// The section machine of a three-section effect: opening once, looping, closing once, then the end. It advances
/// one section a frame at most, and only while playing.
class VFXState {
public:
    enum class eVFXState : std::uint8_t { Opening = 0, Looping = 1, Closing = 2, End = 3 };

    virtual ~VFXState() = default;

    /// Back to the opening on `node`; plays at once when the template plays automatically.
    virtual void Init(Engine::Handle<Engine::Node> node);
    /// Starts the opening.
    virtual void Play();
    /// Jumps from the opening or the loop to the closing, and tells `OnClosing`.
    virtual void End();
    /// One step of the machine.
    virtual void Update();
    /// Tells `OnEffectFinish`.
    virtual void Finish();

    virtual void SetLifeTime(float seconds) { mLifeTime = seconds; }

    virtual void SetSpeed(float factor) { mSpeed = factor; }

    Engine::Handle<Engine::Node> sceneNode() const { return mSceneNode; }

    eVFXState vfxState() const { return mVfxState; }

    bool isPlaying() const { return mIsPlaying; }

    float lifeTime() const { return mLifeTime; }

    float speed() const { return mSpeed; }

    float timer() const { return mTimer; }

    void SetTimer(float value) { mTimer = value; }

    std::function<void()> OnEffectFinish;
    std::function<void()> OnClosing;

    virtual bool playOnAwake() const = 0;
    /// Seconds of the whole effect as made.
    virtual float lenght() const = 0;

protected:
    virtual void OnVFXInit() = 0;
    virtual void OnVFXStart() = 0;
    virtual bool OnVFXOpening() = 0;
    virtual bool OnVFXLooping() = 0;
    virtual bool OnVFXClosing() = 0;
    virtual void OnVFXEnd() = 0;

    void EnterClosing();

    Engine::Handle<Engine::Node> mSceneNode;
    eVFXState mVfxState = eVFXState::Opening;
    bool mIsPlaying = false;
    float mLifeTime = 0.0f;
    float mSpeed = 1.0f;
    float mTimer = 0.0f;
};

/// Plays the three clips of a clip player: the first as the opening, the second looped, the third as the closing.
/// With a life time the loop ends so that the three together last about that long.
class VFXLoopingAniCtrl final : public VFXState {
public:
    enum class eAnimation : std::uint8_t { Start = 0, Loop = 1, End = 2, Max = 3 };

    void End() override;
    void SetLifeTime(float seconds) override;
    bool playOnAwake() const override;
    float lenght() const override;

    /// Opening plus closing length (0 unless both clips exist).
    float mixLifetime() const;

    float loopingTime() const { return mLifeTime - mixLifetime(); }

    float loopingTimer() const { return mLoopingTimer; }

protected:
    void OnVFXInit() override;
    void OnVFXStart() override;
    bool OnVFXOpening() override;
    bool OnVFXLooping() override;
    bool OnVFXClosing() override;

    void OnVFXEnd() override {}

private:
    void PlayAimation(eAnimation index, bool loop);
    float ClipLength(eAnimation index) const;

    Engine::Handle<Engine::ClipPlayer> mAniComponent;
    std::array<std::shared_ptr<const Engine::Clip>, 3> mClip;
    bool mHasClips = false;
    float mLoopingTimer = 0.0f;
};

/// Drives the section machine of a three-section effect instance and returns the instance to the pool when the
/// closing has played (or calls `OnFinish` in its place).
class VFXController final : public Engine::Component {
public:
    /// The node's controller, reset to the opening with `lifeTime`; none when the node's first clip player does not
    /// hold exactly three clips.
    static Engine::Handle<VFXController> AddVFXController(Engine::Handle<Engine::Node> node, float lifeTime);

    void Init();
    void Play();
    void End();
    void SetLifeTime(float seconds);
    /// Called when the closing section starts.
    void OnClosing(std::function<void()> callback);
    float lenght() const;
    void Finish();

    VFXState* State() const { return mVFXState.get(); }

    /// Replaces the return to the pool at the end.
    std::function<void()> OnFinish;

protected:
    void Awake() override;
    void Update() override;

private:
    void MakeState();

    std::unique_ptr<VFXState> mVFXState;
};

/// The first clip player on the node or its active descendants, when it holds exactly three clips.
Engine::Handle<Engine::ClipPlayer> FindThreeSectionPlayer(const Engine::Node& node);
