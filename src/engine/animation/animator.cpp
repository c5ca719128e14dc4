/*
 * Plays a controller's states on a node and its descendants. Enabled animators share one list that
 * a frame callback steps. A step applies each layer's waiting request, advances its current and
 * incoming states, blends the layers into one pose, writes that to the bound properties and then
 * runs the clip events it crossed. Play and fade calls only record a request, so they take effect
 * at the next `Advance`. Poses are flat float arrays laid out by `Bind`, which must run before
 * sampling and again after the controller changes.
 */
#include "engine/animation/animator.h"

#include "engine/animation/frame_system.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// A long step over a short looping clip could otherwise walk millions of cycles for its events.
constexpr int MaxEventCycles = 64;

// A missing clip counts as length zero, which callers test for before they divide.
float LengthOf(const std::shared_ptr<const Clip>& clip)
{
    return clip != nullptr ? clip->length : 0.0f;
}

// Holds plain pointers in the order of enabling, with null holes where animators were disabled
// since the last step. The list owns nothing and cannot notice an animator's end, so `OnDisable`
// and `OnDestroy` have to take it out.
std::vector<Animator*>& Running()
{
    static std::vector<Animator*> running;
    return running;
}

FrameSystemSlot& Slot()
{
    static FrameSystemSlot slot(FramePhase::Animation, "animators");
    return slot;
}

// Disabled entries turn null instead of being removed, which keeps the indexes steady, and are
// swept once at the end. The size is read on each turn, so an animator enabled by an event handler
// is stepped in the same frame.
void StepAll()
{
    auto& running = Running();
    const float seconds = World::Instance().GetClock().DeltaTime();
    // Indexes, not iterators: an event handler may enable or disable animators while this runs.
    for (std::size_t i = 0; i < running.size(); ++i) {
        if (Animator* animator = running[i]; animator != nullptr && animator->IsActiveAndEnabled()) {
            animator->Advance(seconds);
        }
    }
    std::erase(running, nullptr);
}

} // namespace

// `mListed` prevents a second entry, which would advance the animator twice per frame.
void Animator::OnEnable()
{
    if (!mListed) {
        Running().push_back(this);
        mListed = true;
    }
    Slot().Ensure(StepAll);
}

// Writes null over the entry rather than erasing it: `StepAll` may be walking the list, and an
// erase would shift the next animator into the current index, where it would be skipped.
void Animator::OnDisable()
{
    if (mListed) {
        std::replace(Running().begin(), Running().end(), static_cast<Animator*>(this), static_cast<Animator*>(nullptr));
        mListed = false;
    }
}

void Animator::OnDestroy()
{
    OnDisable();
}

// The parameters are copied so that `SetFloat` changes this animator and not the shared
// controller. They must be in place before `RestartDefaults`, because entering a state stores an
// index into them. The restart also drops the layers' pointers to states of the previous
// controller.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller)
{
    mController = std::move(controller);
    mParameters = mController != nullptr ? mController->parameters : std::vector<AnimatorParameter>{};
    mBound = false;
    RestartDefaults();
}

bool Animator::HasState(int layer, std::string_view state) const
{
    return FindState(layer, state) != nullptr;
}

// The result points into the controller's own state list, so it must not be kept past a change of
// controller.
const AnimatorState* Animator::FindState(int layer, std::string_view state) const
{
    if (mController == nullptr || layer < 0 || layer >= static_cast<int>(mController->layers.size())) {
        return nullptr;
    }
    for (const auto& candidate : mController->layers[static_cast<std::size_t>(layer)].states) {
        if (candidate.name == state) {
            return &candidate;
        }
    }
    return nullptr;
}

// A negative `layer` searches from layer 0 upwards and takes the first that has the state. A given
// layer is the only one tried.
int Animator::FindLayer(std::string_view state, int layer) const
{
    if (layer >= 0) {
        return FindState(layer, state) != nullptr ? layer : -1;
    }
    for (int candidate = 0; candidate < LayerCount(); ++candidate) {
        if (FindState(candidate, state) != nullptr) {
            return candidate;
        }
    }
    return -1;
}

// Resolves the name at once but leaves the start to `ApplyPending`. A later request for the same
// layer replaces one still waiting, so the last call before a step wins. An unknown state leaves
// the waiting request as it was.
void Animator::Ask(std::string_view state, int layer, const Request& request)
{
    const int found = FindLayer(state, layer);
    if (found < 0) {
        Log::Error("Animator has no state \"{}\" on layer {}", state, layer);
        return;
    }
    Request resolved = request;
    resolved.state = FindState(found, state);
    mLayers[static_cast<std::size_t>(found)].pending = resolved;
}

// `KeepTime` is a marker compared exactly, and it is replaced by 0 so that it never enters the
// time arithmetic.
void Animator::Play(std::string_view state, int layer, float normalizedTime)
{
    const bool keep = normalizedTime == KeepTime;
    Ask(state, layer, {nullptr, keep ? StartKind::Keep : StartKind::Fraction, keep ? 0.0f : normalizedTime});
}

void Animator::PlayInFixedTime(std::string_view state, int layer, float seconds)
{
    const bool keep = seconds == KeepTime;
    Ask(state, layer, {nullptr, keep ? StartKind::Keep : StartKind::Seconds, keep ? 0.0f : seconds});
}

// The duration is a fraction of the clip playing when the request is applied, the offset a
// fraction of the target clip. Leaving a 2 second clip with a duration of 0.25 therefore fades for
// 0.5 seconds.
void Animator::CrossFade(std::string_view state, float normalizedDuration, int layer, float normalizedOffset)
{
    const bool keep = normalizedOffset == KeepTime;
    Ask(state, layer,
        {nullptr, keep ? StartKind::Keep : StartKind::Fraction, keep ? 0.0f : normalizedOffset, FadeKind::Fraction,
         normalizedDuration});
}

// Both times are plain seconds, and the offset is passed on as given, without a test for
// `KeepTime`.
void Animator::CrossFadeInFixedTime(std::string_view state, float seconds, int layer, float offsetSeconds)
{
    Ask(state, layer, {nullptr, StartKind::Seconds, offsetSeconds, FadeKind::Seconds, seconds});
}

float Animator::GetFloat(std::string_view name) const
{
    for (const auto& parameter : mParameters) {
        if (parameter.name == name) {
            return parameter.value;
        }
    }
    return 0.0f;
}

// An unknown name is appended at the end, so the indexes held by playing states stay valid. A
// state already playing does not pick up a parameter added later, because the name is looked up
// only on entry.
void Animator::SetFloat(std::string_view name, float value)
{
    for (auto& parameter : mParameters) {
        if (parameter.name == name) {
            parameter.value = value;
            return;
        }
    }
    mParameters.push_back({std::string(name), value});
}

// Layer 0 is left alone because `Evaluate` gives the base layer full weight whatever is stored.
void Animator::SetLayerWeight(int layer, float weight)
{
    if (layer > 0 && layer < LayerCount()) {
        mLayers[static_cast<std::size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
    }
}

bool Animator::IsInTransition(int layer) const
{
    return layer >= 0 && layer < LayerCount() && mLayers[static_cast<std::size_t>(layer)].next.state != nullptr;
}

// The normalized time is not wrapped: 5 seconds into a 2 second clip reads 2.5, two full cycles
// and a half.
AnimatorStateInfo Animator::Describe(const Playing& playing, float speed)
{
    AnimatorStateInfo info;
    if (playing.state == nullptr) {
        return info;
    }
    info.name = playing.state->name;
    info.length = LengthOf(playing.clip);
    info.normalizedTime = info.length > 0.0f ? playing.time / info.length : 0.0f;
    info.speed = speed;
    info.loop = playing.clip != nullptr && playing.clip->loop;
    return info;
}

AnimatorStateInfo Animator::CurrentState(int layer) const
{
    if (layer < 0 || layer >= LayerCount()) {
        return {};
    }
    const auto& playing = mLayers[static_cast<std::size_t>(layer)].current;
    return Describe(playing, StateSpeed(playing));
}

AnimatorStateInfo Animator::NextState(int layer) const
{
    if (layer < 0 || layer >= LayerCount()) {
        return {};
    }
    const auto& playing = mLayers[static_cast<std::size_t>(layer)].next;
    return Describe(playing, StateSpeed(playing));
}

std::shared_ptr<const Clip> Animator::CurrentClip(int layer) const
{
    return layer >= 0 && layer < LayerCount() ? mLayers[static_cast<std::size_t>(layer)].current.clip : nullptr;
}

void Animator::SampleClip(const Clip& clip, float seconds)
{
    clip.SampleInto(GetNode(), seconds);
}

// The defaults are written back first because `Bind` reads the current values as the new defaults;
// otherwise the last animated pose would become the rest pose. Targets that are no longer alive
// are passed over.
void Animator::Rebind()
{
    for (std::size_t i = 0; i < mTargets.size(); ++i) {
        if (mTargets[i].IsAlive()) {
            mTargets[i].Write(std::span<const float>(mDefaults).subspan(
                static_cast<std::size_t>(mOffsets[i]), static_cast<std::size_t>(mTargets[i].Components())));
        }
    }
    mBound = false;
    Bind();
    RestartDefaults();
}

// Removing the old entry first keeps one handler per function name.
void Animator::SetEventHandler(std::string function, EventHandler handler)
{
    RemoveEventHandler(function);
    mHandlers.emplace_back(std::move(function), std::move(handler));
}

void Animator::RemoveEventHandler(std::string_view function)
{
    std::erase_if(mHandlers, [&](const auto& entry) { return entry.first == function; });
}

// Gives each distinct property one range in the flat pose arrays. Target `t` starts at
// `mOffsets[t]`: a position, a rotation and another position get offsets 0, 3 and 7, and the
// arrays hold 10 floats. Each clip's binding maps its channels to these targets. The defaults are
// whatever the properties hold at this moment.
void Animator::Bind()
{
    mTargets.clear();
    mOffsets.clear();
    mDefaults.clear();
    mBindings.clear();
    mRootTarget = -1;
    mBound = true;
    if (mController == nullptr || Owner() == nullptr) {
        return;
    }
    Node& root = GetNode();
    for (const auto& clip : mController->clips) {
        if (clip == nullptr || mBindings.contains(clip.get())) {
            continue;
        }
        ClipBinding& binding = mBindings[clip.get()];
        for (const auto& channel : clip->channels) {
            auto target = PropertyTarget::Resolve(root, channel);
            if (!target) {
                // An unresolved channel still gets an entry, so `targets[i]` always belongs to
                // `channels[i]`.
                binding.targets.push_back(-1);
                continue;
            }
            // Clips that drive the same property share one target, which is what lets their values
            // be blended.
            auto same =
                std::find_if(mTargets.begin(), mTargets.end(), [&](const auto& t) { return t.SameAs(*target); });
            if (same == mTargets.end()) {
                if (channel.path.empty() && channel.property == ClipProperty::Position) {
                    // The target is pushed a few lines below, so the present size is the index it
                    // will get.
                    mRootTarget = static_cast<int>(mTargets.size());
                }
                mOffsets.push_back(static_cast<int>(mDefaults.size()));
                mDefaults.resize(mDefaults.size() + static_cast<std::size_t>(target->Components()));
                target->Read(std::span<float>(mDefaults).last(static_cast<std::size_t>(target->Components())));
                mTargets.push_back(*target);
                same = mTargets.end() - 1;
            }
            // A channel whose width differs from the property already bound (a second weights layout) is skipped.
            const bool fits = same->Components() == channel.components;
            binding.targets.push_back(fits ? static_cast<int>(same - mTargets.begin()) : -1);
        }
    }
    // Sizing the three buffers here lets `Evaluate` copy into them without allocating.
    mPose = mDefaults;
    mLayerPose = mDefaults;
    mNextPose = mDefaults;
}

// Rebuilds the layers from the controller, which also discards waiting requests, running fades and
// weights set through `SetLayerWeight`.
void Animator::RestartDefaults()
{
    mLayers.clear();
    if (mController == nullptr) {
        return;
    }
    for (const auto& layer : mController->layers) {
        LayerRun run;
        run.weight = layer.weight;
        const AnimatorState* start = nullptr;
        for (const auto& state : layer.states) {
            if (state.name == layer.defaultState) {
                start = &state;
            }
        }
        if (start == nullptr && !layer.states.empty()) {
            start = &layer.states.front();
        }
        if (start != nullptr) {
            run.current = Enter(*start, 0.0f);
        }
        mLayers.push_back(std::move(run));
    }
}

// Turns the speed parameter's name into an index once, so that `StateSpeed` needs no string search
// on each step.
Animator::Playing Animator::Enter(const AnimatorState& state, float seconds) const
{
    Playing playing;
    playing.state = &state;
    playing.clip = mController->FindClip(state.clip);
    playing.time = seconds;
    for (std::size_t i = 0; i < mParameters.size(); ++i) {
        if (!state.speedParameter.empty() && mParameters[i].name == state.speedParameter) {
            playing.speedParameter = static_cast<int>(i);
        }
    }
    return playing;
}

void Animator::ApplyPending(LayerRun& layer)
{
    if (!layer.pending) {
        return;
    }
    const Request request = *layer.pending;
    layer.pending.reset();
    const float targetLength = LengthOf(mController->FindClip(request.state->clip));
    float start = 0.0f;
    switch (request.startKind) {
    case StartKind::Keep:
        // Asking again for the state already playing continues it; a different state has no time
        // to keep and begins at 0.
        start = layer.current.state == request.state ? layer.current.time : 0.0f;
        break;
    case StartKind::Fraction:
        start = request.start * targetLength;
        break;
    case StartKind::Seconds:
        start = request.start;
        break;
    }
    float fadeSeconds = 0.0f;
    if (request.fadeKind == FadeKind::Fraction) {
        fadeSeconds = request.fade * LengthOf(layer.current.clip);
    } else if (request.fadeKind == FadeKind::Seconds) {
        fadeSeconds = request.fade;
    }
    // A zero, negative, infinite or NaN fade becomes a plain cut. This also guarantees that
    // `fadeSeconds` is above zero whenever `next` has a state, which the divisions in `Step` and
    // `Evaluate` depend on.
    const bool fades = layer.current.state != nullptr && std::isfinite(fadeSeconds) && fadeSeconds > 0.0f;
    if (!fades) {
        layer.current = Enter(*request.state, start);
        layer.next = {};
        layer.fadeElapsed = 0.0f;
        return;
    }
    // A fade that interrupts a fade starts from whichever of the two states was showing more.
    if (layer.next.state != nullptr && layer.fadeElapsed * 2.0f >= layer.fadeSeconds) {
        // At 0.6 seconds of a 1 second fade the incoming state becomes the one to fade from; at
        // 0.4 it is dropped and the older one stays.
        layer.current = std::move(layer.next);
    }
    layer.next = Enter(*request.state, start);
    layer.fadeSeconds = fadeSeconds;
    layer.fadeElapsed = 0.0f;
}

// The parameter is read on each call, so `SetFloat` changes the speed of a state already playing.
// A state speed of 1.5 with a parameter of 2 runs at 3.
float Animator::StateSpeed(const Playing& playing) const
{
    if (playing.state == nullptr) {
        return 0.0f;
    }
    const float parameter =
        playing.speedParameter >= 0 ? mParameters[static_cast<std::size_t>(playing.speedParameter)].value : 1.0f;
    return playing.state->speed * parameter;
}

// `fmod` keeps the sign of the time, so backward play needs the extra length: -0.5 in a looping 2
// second clip becomes 1.5. Clips that do not loop hold their first or last pose outside their
// range.
float Animator::SampleTime(const Playing& playing)
{
    const float length = LengthOf(playing.clip);
    if (length <= 0.0f) {
        return 0.0f;
    }
    if (playing.clip->loop) {
        float wrapped = std::fmod(playing.time, length);
        return wrapped < 0.0f ? wrapped + length : wrapped;
    }
    return std::clamp(playing.time, 0.0f, length);
}

// Gives a position that keeps growing over loops, so that `Step` can subtract two of them across
// the seam without a jump back. A clip that moves 3 units per cycle adds 6 to its sampled position
// at 2.5 cycles. Call it only with a valid `mRootTarget`: at -1 it would match an unbound channel.
glm::vec3 Animator::RootPosition(const Playing& playing) const
{
    if (playing.clip == nullptr) {
        return glm::vec3(0.0f);
    }
    const auto found = mBindings.find(playing.clip.get());
    if (found == mBindings.end()) {
        return glm::vec3(0.0f);
    }
    const auto& channels = playing.clip->channels;
    for (std::size_t i = 0; i < channels.size(); ++i) {
        if (found->second.targets[i] != mRootTarget) {
            continue;
        }
        const auto& channel = channels[i];
        glm::vec3 at(0.0f);
        channel.Sample(SampleTime(playing), std::span<float>(&at.x, 3));
        const float length = LengthOf(playing.clip);
        if (playing.clip->loop && length > 0.0f && !channel.times.empty()) {
            // Each completed cycle carries the displacement from the first key to the last.
            glm::vec3 first(0.0f);
            glm::vec3 last(0.0f);
            channel.Sample(0.0f, std::span<float>(&first.x, 3));
            channel.Sample(length, std::span<float>(&last.x, 3));
            at += std::floor(playing.time / length) * (last - first);
        }
        return at;
    }
    return glm::vec3(0.0f);
}

void Animator::CollectEvents(const Playing& playing, float from, float to)
{
    if (playing.clip == nullptr || playing.clip->events.empty() || to < from) {
        return;
    }
    // The start is excluded and the end included, so an event exactly between two steps fires
    // once. On a state's first step the start counts as well, or an event at its starting time
    // would be lost.
    const auto crossed = [&](float at) { return (playing.fresh ? at >= from : at > from) && at <= to; };
    const float length = playing.clip->length;
    if (!playing.clip->loop || length <= 0.0f) {
        for (const auto& event : playing.clip->events) {
            if (crossed(event.time)) {
                mFired.push_back({playing.clip, &event});
            }
        }
        return;
    }
    const float firstCycle = std::floor(from / length);
    // A step from 0.9 to 2.3 in a looping 1 second clip visits cycles 0, 1 and 2, so an event at
    // 0.25 fires at 1.25 and 2.25. Events beyond the cycle cap are dropped.
    const float lastCycle = std::min(std::floor(to / length), firstCycle + MaxEventCycles);
    for (float cycle = firstCycle; cycle <= lastCycle; cycle += 1.0f) {
        for (const auto& event : playing.clip->events) {
            if (crossed(event.time + cycle * length)) {
                mFired.push_back({playing.clip, &event});
            }
        }
    }
}

// The time runs on past the clip's length and is wrapped only for sampling, because event
// collection and root motion count cycles from it. `fresh` is cleared after the events are
// collected, since that test reads it.
void Animator::Move(Playing& playing, float seconds)
{
    if (playing.state == nullptr) {
        return;
    }
    const float from = playing.time;
    playing.time += seconds * StateSpeed(playing);
    CollectEvents(playing, from, playing.time);
    playing.fresh = false;
}

// Root motion is the difference between the positions before and after both states move, blended
// by the fade as it stood before this step. Only the base layer supplies it.
void Animator::Step(LayerRun& layer, bool isBase, float seconds)
{
    const bool rootMotion = isBase && applyRootMotion && mRootTarget >= 0;
    const glm::vec3 currentBefore = rootMotion ? RootPosition(layer.current) : glm::vec3(0.0f);
    const glm::vec3 nextBefore = rootMotion ? RootPosition(layer.next) : glm::vec3(0.0f);
    Move(layer.current, seconds);
    Move(layer.next, seconds);
    if (rootMotion) {
        const glm::vec3 currentDelta = RootPosition(layer.current) - currentBefore;
        const glm::vec3 nextDelta = RootPosition(layer.next) - nextBefore;
        const float fade =
            layer.next.state != nullptr ? std::clamp(layer.fadeElapsed / layer.fadeSeconds, 0.0f, 1.0f) : 0.0f;
        mDeltaPosition = currentDelta + (nextDelta - currentDelta) * fade;
    }
    if (layer.next.state == nullptr) {
        return;
    }
    // The absolute value lets a fade finish even while the animator plays backwards.
    layer.fadeElapsed += std::abs(seconds);
    if (layer.fadeElapsed >= layer.fadeSeconds) {
        // The incoming state takes over together with the time it has reached, so it does not
        // start again.
        layer.current = std::move(layer.next);
        layer.next = {};
        layer.fadeElapsed = 0.0f;
    }
}

// Overwrites only the floats the clip drives. The rest keep what the caller put there, which is
// how lower layers show through.
void Animator::SamplePlaying(const Playing& playing, std::vector<float>& pose)
{
    if (playing.clip == nullptr) {
        return;
    }
    const auto found = mBindings.find(playing.clip.get());
    if (found == mBindings.end()) {
        return;
    }
    const float time = SampleTime(playing);
    const auto& channels = playing.clip->channels;
    for (std::size_t i = 0; i < channels.size(); ++i) {
        const int target = found->second.targets[i];
        if (target < 0) {
            continue;
        }
        const auto offset = static_cast<std::size_t>(mOffsets[static_cast<std::size_t>(target)]);
        channels[i].Sample(time,
                           std::span<float>(pose).subspan(offset, static_cast<std::size_t>(channels[i].components)));
    }
}

void Animator::Mix(std::vector<float>& into, const std::vector<float>& other, float weight) const
{
    for (std::size_t t = 0; t < mTargets.size(); ++t) {
        float* a = into.data() + mOffsets[t];
        const float* b = other.data() + mOffsets[t];
        const int count = mTargets[t].Components();
        if (mTargets[t].Property() == ClipProperty::Rotation) {
            // A quaternion and its negative are the same rotation, so the sign is flipped to blend
            // along the shorter way. Halfway between (0, 0, 0, 1) and (0, 0, 0, -1) would
            // otherwise be zero. The linear blend shortens the quaternion, hence the normalizing
            // below.
            const float sign = a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3] < 0.0f ? -1.0f : 1.0f;
            float length = 0.0f;
            for (int i = 0; i < 4; ++i) {
                a[i] += (sign * b[i] - a[i]) * weight;
                length += a[i] * a[i];
            }
            length = std::sqrt(length);
            for (int i = 0; i < 4 && length > 0.0f; ++i) {
                a[i] /= length;
            }
            continue;
        }
        for (int i = 0; i < count; ++i) {
            a[i] += (b[i] - a[i]) * weight;
        }
    }
}

// Starts from the defaults, so a property no playing clip drives returns to its bound value. Each
// layer begins as a copy of the pose below it, so mixing changes only what the layer drives: 0
// below and 10 in a layer of weight 0.5 gives 5.
void Animator::Evaluate()
{
    std::copy(mDefaults.begin(), mDefaults.end(), mPose.begin());
    for (std::size_t index = 0; index < mLayers.size(); ++index) {
        const LayerRun& layer = mLayers[index];
        const float weight = index == 0 ? 1.0f : layer.weight;
        if (layer.current.state == nullptr || weight <= 0.0f) {
            continue;
        }
        std::copy(mPose.begin(), mPose.end(), mLayerPose.begin());
        SamplePlaying(layer.current, mLayerPose);
        if (layer.next.state != nullptr) {
            std::copy(mPose.begin(), mPose.end(), mNextPose.begin());
            SamplePlaying(layer.next, mNextPose);
            Mix(mLayerPose, mNextPose, std::clamp(layer.fadeElapsed / layer.fadeSeconds, 0.0f, 1.0f));
        }
        Mix(mPose, mLayerPose, weight);
    }
    for (std::size_t t = 0; t < mTargets.size(); ++t) {
        // `Advance` moves the node by the step's displacement instead; writing the sampled
        // position would pull it back to the clip's own path.
        if (applyRootMotion && static_cast<int>(t) == mRootTarget) {
            continue;
        }
        mTargets[t].Write(std::span<const float>(mPose).subspan(static_cast<std::size_t>(mOffsets[t]),
                                                                static_cast<std::size_t>(mTargets[t].Components())));
    }
}

void Animator::FireCollected()
{
    if (mFired.empty()) {
        return;
    }
    // Handlers may play, rebind or destroy this animator: the list is taken first and the animator checked after each.
    std::vector<FiredEvent> fired;
    fired.swap(mFired);
    const Handle<Animator> self = SelfAs<Animator>();
    for (const auto& entry : fired) {
        if (!self) {
            return;
        }
        // A copy is called, because a handler may remove or replace its own entry in `mHandlers`
        // while it runs.
        EventHandler handler;
        for (const auto& [function, candidate] : mHandlers) {
            if (function == entry.event->function) {
                handler = candidate;
            }
        }
        if (handler) {
            handler(*entry.event);
        }
    }
    // Hands the emptied buffer back so its capacity is reused, unless new events were collected
    // meanwhile. `self` is tested first because the members are gone if a handler destroyed the
    // animator.
    if (self && mFired.empty()) {
        fired.clear();
        mFired.swap(fired);
    }
}

// Requests are applied before their layer moves, so a newly started state already advances in this
// step. Events come last because a handler may destroy the animator, after which no member may be
// touched.
void Animator::Advance(float seconds)
{
    if (mController == nullptr || Owner() == nullptr) {
        return;
    }
    if (!mBound) {
        Bind();
    }
    mDeltaPosition = glm::vec3(0.0f);
    const float scaled = seconds * mSpeed;
    for (std::size_t index = 0; index < mLayers.size(); ++index) {
        ApplyPending(mLayers[index]);
        Step(mLayers[index], index == 0, scaled);
    }
    Evaluate();
    if (applyRootMotion && mRootTarget >= 0) {
        Node& node = GetNode();
        // The displacement is in the node's own axes, so it is turned by the local rotation, which
        // `Evaluate` may just have written.
        node.SetLocalPosition(node.LocalPosition() + node.LocalRotation() * mDeltaPosition);
    }
    FireCollected();
}

} // namespace Engine
