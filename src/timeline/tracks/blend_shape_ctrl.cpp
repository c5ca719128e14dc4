/*
 * Moves blend-shape weights of a face over time, for blinking and for speech. A tween keeps its
 * own timer and writes its weight straight to the renderer; the eye and mouth controllers step
 * their tweens from `LateUpdate` with the frame's delta time. The eye controller replays one tween
 * after a random wait. The mouth controller holds a list of running tweens, moves finished ones to
 * an idle pool and fills the next shape from that pool. Both need a face first, given through
 * `Init` or found by `Start` on their own node.
 */
#include "timeline/tracks/blend_shape_ctrl.h"

#include "engine/base/clock.h"
#include "engine/base/random.h"
#include "engine/base/utf8.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kCloseMouthSeconds = 0.2f;
constexpr char32_t kFirstIdeograph = 0x4E00;
constexpr char32_t kLastIdeograph = 0x9FBB;

float LerpClamped(float from, float to, float t)
{
    return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

float FrameTime()
{
    return Engine::Clock::Main().DeltaTime();
}

// A renderer can exist without a mesh, and shape names are looked up only once both are there.
bool HasMesh(const Engine::Handle<Engine::SkinnedMeshRenderer>& face)
{
    return face && face->mesh != nullptr;
}

// Steps by the decoded length, so a character of several bytes counts once: "a你b" gives 1. Invalid
// bytes, Latin letters and punctuation are passed over. The loop ends only if each decode, even an
// invalid one, reports a length of at least 1.
int CountIdeographs(std::string_view text)
{
    int count = 0;
    for (std::size_t at = 0; at < text.size();) {
        const Engine::Utf8::CodePoint character = Engine::Utf8::DecodeAt(text, at);
        if (character.valid && character.value >= kFirstIdeograph && character.value <= kLastIdeograph) {
            ++count;
        }
        at += character.length;
    }
    return count;
}

} // namespace

// --- tween ---

const std::shared_ptr<const Engine::Curve>& BlendShapeAnim::LinearCurve()
{
    // Built on the first call and shared from then on, so a new tween copies a pointer and not a
    // curve.
    static const std::shared_ptr<const Engine::Curve> linear =
        std::make_shared<const Engine::Curve>(Engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
    return linear;
}

float BlendShapeAnim::Ease(float t) const
{
    return animationCurve != nullptr ? animationCurve->Evaluate(t) : t;
}

BlendShapeAnim::BlendShapeAnim(Engine::Handle<Engine::SkinnedMeshRenderer> face, int index, float start, float target,
                               float seconds)
    : duration(seconds), targetValue(target), BlendIndex(index), StartValue(start), _Face(face), isPingpong(true)
{}

// The start weight is read here and not at `Play`, so a weight changed in between is not noticed.
// Without a face it starts from 0.
BlendShapeAnim::BlendShapeAnim(Engine::Handle<Engine::SkinnedMeshRenderer> face, int index, float target, float seconds)
    : duration(seconds),
      targetValue(target),
      BlendIndex(index),
      StartValue(face ? face->BlendShapeWeight(index) : 0.0f),
      _Face(face)
{}

void BlendShapeAnim::Play(float seconds, std::function<void()> onEnd)
{
    duration = seconds;
    Play(std::move(onEnd));
}

// Writes no weight itself; the first `Update` does. A callback still waiting from an earlier run
// is replaced without being called.
void BlendShapeAnim::Play(std::function<void()> onEnd)
{
    isPlaying = true;
    OnEnd = std::move(onEnd);
    timer = 0.0f;
}

// Leaves `isPlaying` alone and never calls `OnEnd`, even for a time past the end.
void BlendShapeAnim::SetTime(float seconds)
{
    timer = seconds;
    DoUpdate();
}

void BlendShapeAnim::DoUpdate()
{
    // A tween of no length is over at once: it shows its end rather than dividing by zero.
    normalizeTime = duration > 0.0f ? timer / duration : 1.0f;
    float weight = 0.0f;
    // With the linear curve, a ping-pong from 0 to 100 over 0.3 s is at fraction 0.25 after 0.075
    // s, doubled to 0.5, so the weight is 50. After 0.225 s the fraction is 0.75, which becomes
    // 0.5 of the way back, again 50. A step past the end is clamped to the final weight.
    if (!isPingpong) {
        weight = LerpClamped(StartValue, targetValue, Ease(normalizeTime));
    } else if (normalizeTime <= 0.5f) {
        weight = LerpClamped(StartValue, targetValue, Ease(normalizeTime * 2.0f));
    } else {
        weight = LerpClamped(targetValue, StartValue, Ease((normalizeTime - 0.5f) * 2.0f));
    }
    // An index of -1 writes nothing and leaves `curValue` as it was. With a valid index `curValue`
    // follows the tween even when the face is gone.
    if (BlendIndex >= 0) {
        if (_Face) {
            _Face->SetBlendShapeWeight(BlendIndex, weight);
        }
        curValue = weight;
    }
}

void BlendShapeAnim::Update(float deltaTime)
{
    if (!isPlaying) {
        return;
    }
    timer += deltaTime;
    DoUpdate();
    // The final weight is already written at this point, and the flag is cleared first, so the
    // callback sees a stopped tween.
    if (normalizeTime >= 1.0f) {
        isPlaying = false;
        if (OnEnd) {
            OnEnd();
        }
    }
}

// --- eyes ---

void BlendShapeEyeCtrl::Start()
{
    if (!faceMeshRenderer) {
        Init(GetNode().GetComponent<Engine::SkinnedMeshRenderer>());
    }
}

void BlendShapeEyeCtrl::Init(Engine::Handle<Engine::SkinnedMeshRenderer> face)
{
    faceMeshRenderer = face;
    if (!HasMesh(face)) {
        return;
    }
    BlendShapeIndex = face->BlendShapeIndex(blendShapeName);
    // The start and end weights are copied into the tween here, while the length is handed over
    // again at each blink.
    if (BlendShapeIndex >= 0 && curAnim == nullptr) {
        curAnim = std::make_unique<BlendShapeAnim>(face, BlendShapeIndex, startValue, endValue, duaration);
    }
}

void BlendShapeEyeCtrl::Recover()
{
    // The playing flag stays as it is, so a blink under way begins again from the start weight
    // instead of stopping.
    if (curAnim != nullptr) {
        curAnim->SetTime(0.0f);
    }
}

void BlendShapeEyeCtrl::LateUpdate()
{
    if (curAnim == nullptr) {
        return;
    }
    const float deltaTime = FrameTime();
    curAnim->Update(deltaTime);
    nextTimer += deltaTime;
    // `nextPlayTime` begins at 0, so the first blink starts on the first frame with a positive
    // delta. Later waits run from the start of a blink: a wait of 4 s with a 0.3 s blink leaves
    // the eyes at rest for about 3.7 s.
    if (nextTimer > nextPlayTime) {
        nextTimer = 0.0f;
        nextPlayTime = Engine::Random::Main().Range(minPlaySpan, maxPlaySpan);
        curAnim->Play(duaration, [] {});
    }
}

// --- mouth ---

void BlendShapeSpeakCtrl::Start()
{
    if (!faceMeshRenderer) {
        faceMeshRenderer = GetNode().GetComponent<Engine::SkinnedMeshRenderer>();
    }
}

int BlendShapeSpeakCtrl::RandomMthByWeight()
{
    int total = 0;
    for (const BlendShapeConfig& config : BlendShapeConfigList) {
        total += config.randomWeight;
    }
    const int pick = Engine::Random::Main().Range(0, total);
    int sum = 0;
    for (std::size_t i = 0; i < BlendShapeConfigList.size(); ++i) {
        sum += BlendShapeConfigList[i].randomWeight;
        // The weights add up to 16. A pick of 0 to 7 gives index 0, and a pick of 9 passes the sum
        // 8 and stops at 11, index 1. A shape's chance is thus its weight over the total.
        if (sum > pick) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

std::shared_ptr<BlendShapeAnim> BlendShapeSpeakCtrl::MakeMTH()
{
    return MakeShape(std::nullopt);
}

std::shared_ptr<BlendShapeAnim> BlendShapeSpeakCtrl::MakeMTH(float duration)
{
    return MakeShape(duration);
}

std::shared_ptr<BlendShapeAnim> BlendShapeSpeakCtrl::MakeShape(std::optional<float> duration)
{
    if (!HasMesh(faceMeshRenderer)) {
        return nullptr;
    }
    // The shape is picked first and the length drawn last, so that a face lacking the shape costs no more draws.
    const BlendShapeConfig& config = BlendShapeConfigList[static_cast<std::size_t>(RandomMthByWeight())];
    const int index = faceMeshRenderer->BlendShapeIndex(config.Name);
    if (index < 0) {
        return nullptr;
    }
    const float opening = Engine::Random::Main().Range(config.minValue, config.maxValue);
    const float seconds = duration.has_value() ? *duration : Engine::Random::Main().Range(durationMin, durationMax);
    // This constructor makes a ping-pong from 0, so the shape ends closed whatever weight it had
    // before.
    return TakeTween(BlendShapeAnim(faceMeshRenderer, index, 0.0f, opening, seconds));
}

// Tweens already running are kept. Clearing `isClosing` is what lets new shapes start again after
// `CloseMouth`.
void BlendShapeSpeakCtrl::Restart(float seconds)
{
    totalDuration = seconds;
    isPlaying = true;
    timer = 0.0f;
    spanTimer = 0.0f;
    isClosing = false;
}

std::shared_ptr<BlendShapeAnim> BlendShapeSpeakCtrl::TakeTween(BlendShapeAnim made)
{
    if (mIdleAnims.empty()) {
        return std::make_shared<BlendShapeAnim>(std::move(made));
    }
    // The assignment below replaces the pooled tween's whole state, including timer, playing flag
    // and callback, so nothing of its last use carries over.
    std::shared_ptr<BlendShapeAnim> reused = std::move(mIdleAnims.back());
    mIdleAnims.pop_back();
    *reused = std::move(made);
    return reused;
}

void BlendShapeSpeakCtrl::StartTween(const std::shared_ptr<BlendShapeAnim>& anim)
{
    mBlendShapeAnims.push_back(anim);
    anim->Play({});
}

void BlendShapeSpeakCtrl::Play(float seconds)
{
    Restart(seconds);
}

void BlendShapeSpeakCtrl::Play(std::string_view text, float seconds)
{
    const int count = CountIdeographs(text);
    if (count == 0) {
        return;
    }
    simulateAnims.clear();
    // An endless length would never be filled.
    if (std::isfinite(seconds)) {
        // Four ideographs over 2 s give a slice of 0.5 s and lengths of 0.25 to 0.75 s, drawn
        // until the 2 s are used up. The number of shapes can therefore differ from four, and the
        // last may run past the end.
        const float slice = seconds / static_cast<float>(count);
        for (float remaining = seconds; remaining > 0.0f;) {
            const float duration = Engine::Random::Main().Range(0.5f * slice, 1.5f * slice);
            if (auto anim = MakeMTH(duration)) {
                simulateAnims.push_back(std::move(anim));
            }
            // Subtracted even when no tween could be made, otherwise a face without the shape
            // would keep the loop going.
            remaining -= duration;
        }
    }
    curAnimIndex = 0;
    nextAnimTime = 0.0f;
    Restart(seconds);
}

void BlendShapeSpeakCtrl::MthListUpdate()
{
    if (timer >= totalDuration || isClosing) {
        return;
    }
    spanTimer += FrameTime();
    if (spanTimer <= nextAnimTime) {
        return;
    }
    spanTimer = 0.0f;
    if (curAnimIndex < simulateAnims.size()) {
        const std::shared_ptr<BlendShapeAnim> next = simulateAnims[curAnimIndex];
        StartTween(next);
        // The next planned shape waits for the length of this one, so they follow one another.
        nextAnimTime = next->duration;
        ++curAnimIndex;
    }
}

void BlendShapeSpeakCtrl::MthUpdate()
{
    if (timer >= totalDuration || isClosing) {
        return;
    }
    spanTimer += FrameTime();
    if (spanTimer <= Span) {
        return;
    }
    spanTimer = 0.0f;
    if (auto anim = MakeMTH()) {
        StartTween(anim);
    }
}

void BlendShapeSpeakCtrl::CloseMouth()
{
    if (!faceMeshRenderer) {
        return;
    }
    isClosing = true;
    totalDuration = kCloseMouthSeconds;
    timer = 0.0f;
    isPlaying = true;
    // Old tweens leave the list before the closing ones enter, or both would write the same
    // shapes. Those the plan still holds are not pooled.
    for (auto& anim : mBlendShapeAnims) {
        if (anim.use_count() == 1) {
            mIdleAnims.push_back(std::move(anim));
        }
    }
    mBlendShapeAnims.clear();
    if (faceMeshRenderer->mesh == nullptr) {
        return;
    }
    for (const BlendShapeConfig& config : BlendShapeConfigList) {
        const int index = faceMeshRenderer->BlendShapeIndex(config.Name);
        // The one-way tween starts from the weight the shape has now, so closing does not jump.
        if (index >= 0 && faceMeshRenderer->BlendShapeWeight(index) > 0.0f) {
            StartTween(TakeTween(BlendShapeAnim(faceMeshRenderer, index, 0.0f, kCloseMouthSeconds)));
        }
    }
}

void BlendShapeSpeakCtrl::LateUpdate()
{
    if (!isPlaying) {
        return;
    }
    MthUpdate();
    const float deltaTime = FrameTime();
    timer += deltaTime;
    // Tested before the tweens are stepped, so the controller stays playing until the frame after
    // the last one ends.
    if (timer >= totalDuration && mBlendShapeAnims.empty()) {
        isPlaying = false;
    }
    // Finished tweens are gathered first, because erasing inside the loop would invalidate its
    // iterator.
    mBlendShapeAnims_removeList.clear();
    for (const auto& anim : mBlendShapeAnims) {
        anim->Update(deltaTime);
        if (!anim->isPlaying) {
            mBlendShapeAnims_removeList.push_back(anim);
        }
    }
    for (auto& done : mBlendShapeAnims_removeList) {
        // Erasing drops the running list's reference, so a count of 1 afterwards means `done` is
        // the last holder.
        std::erase(mBlendShapeAnims, done);
        // A planned tween is still held by its plan and is not reused.
        if (done.use_count() == 1) {
            mIdleAnims.push_back(std::move(done));
        }
    }
    mBlendShapeAnims_removeList.clear();
}
