#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/tween/curve.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class SkinnedMeshRenderer;
}

/// Tweens one blend shape of a face: one way from the shape's weight to a target, or there and back (ping-pong)
/// from a start value. The controllers step it on the frame time.
class BlendShapeAnim {
public:
    BlendShapeAnim() = default;
    /// There and back: `start` to `target` over the first half of `duration`, back to `start` over the second.
    BlendShapeAnim(Engine::Handle<Engine::SkinnedMeshRenderer> face, int index, float start, float target,
                   float duration);
    /// One way, from the shape's current weight to `target`.
    BlendShapeAnim(Engine::Handle<Engine::SkinnedMeshRenderer> face, int index, float target, float duration);

    void Play(float seconds, std::function<void()> onEnd);
    void Play(std::function<void()> onEnd);
    /// Jumps to `seconds` and writes the weight there.
    void SetTime(float seconds);
    /// Writes the weight for the current time.
    void DoUpdate();
    /// One step of `deltaTime` while playing; at the end it stops and calls `OnEnd`.
    void Update(float deltaTime);

    /// On the way back of a ping-pong.
    bool isRecovering() const { return normalizeTime > 0.5f; }

    float NormalizedTime() const { return normalizeTime; }

    static const std::shared_ptr<const Engine::Curve>& LinearCurve();

    float duration = 3.5f;
    float targetValue = 0.0f;
    int BlendIndex = -1;
    float StartValue = 0.0f;
    float curValue = 0.0f;
    float timer = 0.0f;
    bool isPlaying = false;
    /// The ease over the tween's fraction; by default the straight line, shared by every tween.
    std::shared_ptr<const Engine::Curve> animationCurve = LinearCurve();
    std::function<void()> OnEnd;

private:
    float Ease(float t) const;

    Engine::Handle<Engine::SkinnedMeshRenderer> _Face;
    float normalizeTime = 0.0f;
    bool isPingpong = false;
};

/// A marker on face models; it does nothing.
class BlendShapeCtrl : public Engine::Component {};

/// Blinks a face's eyes at random intervals of 3 to 6 s, each blink closing and opening over 0.3 s. Disabling the
/// component suspends the blinking.
class BlendShapeEyeCtrl : public Engine::Component {
public:
    static constexpr const char* EyeBlendShapeName = "EYE_blk";

    /// Takes the face; the blink tween is made once, when the face has the eye shape.
    void Init(Engine::Handle<Engine::SkinnedMeshRenderer> face);
    /// Opens the eyes: the tween back to its start.
    void Recover();

    bool HasTween() const { return curAnim != nullptr; }

    /// Seconds until the next blink is due, counted from the last one.
    float NextPlayTime() const { return nextPlayTime; }

    // Stored.
    Engine::Handle<Engine::SkinnedMeshRenderer> faceMeshRenderer;
    std::string blendShapeName = EyeBlendShapeName;
    float startValue = 0.0f;
    float endValue = 100.0f;
    float minPlaySpan = 3.0f;
    float maxPlaySpan = 6.0f;
    float duaration = 0.3f;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    int BlendShapeIndex = -1;
    float nextTimer = 0.0f;
    float nextPlayTime = 0.0f;
    std::unique_ptr<BlendShapeAnim> curAnim;
};

/// Moves a face's mouth while its character speaks: random vowel shapes opening and closing, a new one every
/// 0.3 s, for as long as asked, or a plan of shapes cut from a text's ideographs. Closing returns every open shape
/// to 0 over 0.2 s.
class BlendShapeSpeakCtrl : public Engine::Component {
public:
    struct BlendShapeConfig {
        const char* Name;
        float maxValue;
        float minValue;
        int randomWeight;
    };

    /// The mouth shapes and how often each is picked.
    static constexpr std::array<BlendShapeConfig, 5> BlendShapeConfigList = {{
        {"MTH_a", 90.0f, 65.0f, 8},
        {"MTH_o", 90.0f, 70.0f, 3},
        {"MTH_u", 90.0f, 70.0f, 3},
        {"MTH_i", 90.0f, 70.0f, 1},
        {"MTH_e", 90.0f, 70.0f, 1},
    }};

    void Init(Engine::Handle<Engine::SkinnedMeshRenderer> face) { faceMeshRenderer = face; }

    /// Random shapes for `seconds`.
    void Play(float seconds);
    /// Prepares a plan of shapes, one per ideograph on average, filling `seconds`; a text without ideographs
    /// changes nothing.
    void Play(std::string_view text, float seconds);
    /// Starts the next shape of the plan when its time has come.
    void MthListUpdate();
    /// Every open shape back to 0 over 0.2 s; no new shapes until the next `Play`.
    void CloseMouth();

    /// A ping-pong of a randomly picked shape to a random opening, over `duration` (or a random 0.15..0.3 s);
    /// none without a face or when the face lacks the shape.
    std::shared_ptr<BlendShapeAnim> MakeMTH();
    std::shared_ptr<BlendShapeAnim> MakeMTH(float duration);
    /// An index into the shape list, by weight.
    static int RandomMthByWeight();
    /// Opens a new random shape every span while speaking.
    void MthUpdate();

    bool IsPlaying() const { return isPlaying; }

    bool IsClosing() const { return isClosing; }

    std::size_t ActiveTweenCount() const { return mBlendShapeAnims.size(); }

    const std::vector<std::shared_ptr<BlendShapeAnim>>& Plan() const { return simulateAnims; }

    // Stored.
    Engine::Handle<Engine::SkinnedMeshRenderer> faceMeshRenderer;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void Restart(float seconds);
    std::shared_ptr<BlendShapeAnim> MakeShape(std::optional<float> duration);
    void StartTween(const std::shared_ptr<BlendShapeAnim>& anim);
    /// A finished tween nothing else holds, or a new one, so that speaking does not allocate a tween a vowel.
    std::shared_ptr<BlendShapeAnim> TakeTween(BlendShapeAnim made);

    bool isPlaying = false;
    float totalDuration = 0.0f;
    float timer = 0.0f;
    float durationMax = 0.3f;
    float durationMin = 0.15f;
    float Span = 0.3f;
    float spanTimer = 0.0f;
    std::vector<std::shared_ptr<BlendShapeAnim>> mBlendShapeAnims;
    std::vector<std::shared_ptr<BlendShapeAnim>> mBlendShapeAnims_removeList;
    std::vector<std::shared_ptr<BlendShapeAnim>> simulateAnims;
    std::vector<std::shared_ptr<BlendShapeAnim>> mIdleAnims;
    bool isClosing = false;
    std::size_t curAnimIndex = 0;
    float nextAnimTime = 0.0f;
};
