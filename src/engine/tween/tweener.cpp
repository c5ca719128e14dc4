/*
 * Runs tweens that live in pooled slots and are reached through handles holding an index and a
 * generation. Step walks the slots and Advance adds time to those that run on their own; then
 * either StepPlainly writes the value directly, or Seek works out loop and fraction, calls Begin
 * on first use, lets Apply set the value and fires callbacks. A sequence is a tween as well, whose
 * Apply seeks its children. Callbacks may create, change or kill tweens, so Seek and Advance check
 * that a slot still holds the same tween after running them.
 */
#include "engine/tween/tweener.h"

#include "engine/animation/frame_system.h"
#include "engine/scene/node.h"
#include "engine/tween/curve.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Length of an endless tween. Infinity lets the min, clamp and comparison code treat it like any
// other length.
constexpr float Forever = std::numeric_limits<float>::infinity();

FrameSystemSlot& Slot()
{
    static FrameSystemSlot slot(FramePhase::Animation, "tweens");
    return slot;
}

Tweener& MainTweener()
{
    static Tweener main;
    return main;
}

/// A direction turned from `previous` by up to `randomness` degrees about a random axis.
glm::vec3 Turn(const glm::vec3& previous, float randomness, Random& random)
{
    // The sign is random too, so a `randomness` of 90 gives an angle between -90 and 90 degrees.
    const float angle = glm::radians(random.Range(-randomness, randomness));
    glm::vec3 axis(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f));
    // An axis this short cannot be normalised reliably, so a fixed one replaces it.
    if (glm::dot(axis, axis) < 1e-6f) {
        axis = glm::vec3(0.0f, 0.0f, 1.0f);
    }
    axis = glm::normalize(axis);
    // Rodrigues' rotation of the vector about the axis.
    return previous * std::cos(angle) + glm::cross(axis, previous) * std::sin(angle) +
           axis * glm::dot(axis, previous) * (1.0f - std::cos(angle));
}

} // namespace

// Handle calls.

bool TweenHandle::IsActive() const
{
    // A handle counts as active only while its slot still has the generation it was given; a kill
    // raises that number, so old copies stop matching.
    return mOwner != nullptr && mOwner->Find(*this) != nullptr;
}

bool TweenHandle::IsPlaying() const
{
    const auto* entry = mOwner != nullptr ? mOwner->Find(*this) : nullptr;
    return entry != nullptr && !entry->paused;
}

float TweenHandle::Elapsed() const
{
    const auto* entry = mOwner != nullptr ? mOwner->Find(*this) : nullptr;
    // Time spent in the delay counts as 0, and finished tweens stay at their full length. For an
    // endless tween the upper bound is infinite.
    return entry != nullptr ? std::clamp(entry->clock - entry->delay, 0.0f, mOwner->FullLength(*entry)) : 0.0f;
}

float TweenHandle::Duration() const
{
    const auto* entry = mOwner != nullptr ? mOwner->Find(*this) : nullptr;
    // Length of a single loop without the delay; for a sequence it grows as items are added.
    return entry != nullptr ? entry->duration : 0.0f;
}

// Shared by the setters: runs `change` on the live entry, does nothing on a dead handle, and
// returns the handle either way so that calls can be chained.
template <typename Change>
TweenHandle& TweenHandle::Edit(Change&& change)
{
    if (auto* entry = mOwner != nullptr ? mOwner->Find(*this) : nullptr) {
        change(*entry);
    }
    return *this;
}

TweenHandle& TweenHandle::SetEase(Ease ease, EaseShape shape)
{
    return Edit([&](Tweener::Entry& entry) {
        entry.ease = ease;
        entry.shape = shape;
        // A curve takes precedence in Eased, so it must be dropped for the new ease to show.
        entry.curve = nullptr;
    });
}

TweenHandle& TweenHandle::SetEase(std::shared_ptr<const Curve> curve)
{
    // A null curve brings back the ease that was set before.
    return Edit([&](Tweener::Entry& entry) { entry.curve = std::move(curve); });
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type)
{
    return Edit([&](Tweener::Entry& entry) {
        // Any negative count means endless and is stored as -1, while 0 becomes 1.
        entry.loops = loops < 0 ? -1 : std::max(1, loops);
        entry.loopType = type;
    });
}

TweenHandle& TweenHandle::SetDelay(float seconds)
{
    return Edit([&](Tweener::Entry& entry) { entry.delay = std::max(0.0f, seconds); });
}

TweenHandle& TweenHandle::SetUnscaled(bool unscaled)
{
    return Edit([&](Tweener::Entry& entry) { entry.unscaled = unscaled; });
}

TweenHandle& TweenHandle::SetRelative(bool relative)
{
    // Begin reads this flag when it fixes the start and end values, so setting it on a started
    // tween has no effect. The same goes for From.
    return Edit([&](Tweener::Entry& entry) { entry.relative = relative; });
}

TweenHandle& TweenHandle::SetAutoKill(bool autoKill)
{
    return Edit([&](Tweener::Entry& entry) { entry.autoKill = autoKill; });
}

TweenHandle& TweenHandle::From()
{
    return Edit([&](Tweener::Entry& entry) { entry.from = true; });
}

TweenHandle& TweenHandle::OnStart(std::function<void()> callback)
{
    return Edit([&](Tweener::Entry& entry) {
        entry.onStart = std::move(callback);
        // The bit records that a callback was set. Fire tests it before looking at the function,
        // and StepPlainly gives up its shortcut when any bit is set.
        entry.callbacks |= Tweener::CallbackBit(&Tweener::Entry::onStart);
    });
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback)
{
    return Edit([&](Tweener::Entry& entry) {
        entry.onUpdate = std::move(callback);
        entry.callbacks |= Tweener::CallbackBit(&Tweener::Entry::onUpdate);
    });
}

TweenHandle& TweenHandle::OnStepComplete(std::function<void()> callback)
{
    return Edit([&](Tweener::Entry& entry) {
        entry.onStepComplete = std::move(callback);
        entry.callbacks |= Tweener::CallbackBit(&Tweener::Entry::onStepComplete);
    });
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback)
{
    return Edit([&](Tweener::Entry& entry) {
        entry.onComplete = std::move(callback);
        entry.callbacks |= Tweener::CallbackBit(&Tweener::Entry::onComplete);
    });
}

TweenHandle& TweenHandle::OnKill(std::function<void()> callback)
{
    return Edit([&](Tweener::Entry& entry) {
        entry.onKill = std::move(callback);
        entry.callbacks |= Tweener::CallbackBit(&Tweener::Entry::onKill);
    });
}

TweenHandle& TweenHandle::Append(TweenHandle tween)
{
    if (mOwner != nullptr) {
        // The start of -1 is a placeholder; AddItem replaces it with the current end of the
        // sequence.
        mOwner->AddItem(*this, {tween.mIndex, tween.mGeneration, -1.0f, nullptr}, true);
    }
    return *this;
}

TweenHandle& TweenHandle::Join(TweenHandle tween)
{
    if (auto* entry = mOwner != nullptr ? mOwner->Find(*this) : nullptr) {
        // Starts together with the item added last, whether that came from Append, Join or Insert.
        mOwner->AddItem(*this, {tween.mIndex, tween.mGeneration, entry->lastItemStart, nullptr}, false);
    }
    return *this;
}

TweenHandle& TweenHandle::Insert(float at, TweenHandle tween)
{
    if (mOwner != nullptr) {
        mOwner->AddItem(*this, {tween.mIndex, tween.mGeneration, std::max(0.0f, at), nullptr}, false);
    }
    return *this;
}

TweenHandle& TweenHandle::AppendInterval(float seconds)
{
    if (auto* entry = mOwner != nullptr ? mOwner->Find(*this) : nullptr; entry != nullptr && seconds > 0.0f) {
        // Moves the end without adding an item, so the next Append starts later. After a tween of
        // 1 second and an interval of 0.5, it starts at 1.5.
        entry->duration += seconds;
    }
    return *this;
}

TweenHandle& TweenHandle::AppendCallback(std::function<void()> callback)
{
    if (auto* entry = mOwner != nullptr ? mOwner->Find(*this) : nullptr) {
        // A set callback marks the item as not being a child, so index and generation are unused.
        // The sequence does not get longer, and a following Append starts at the same time.
        entry->items.push_back({0, 0, entry->duration, std::move(callback)});
    }
    return *this;
}

TweenHandle& TweenHandle::InsertCallback(float at, std::function<void()> callback)
{
    if (auto* entry = mOwner != nullptr ? mOwner->Find(*this) : nullptr) {
        entry->items.push_back({0, 0, std::max(0.0f, at), std::move(callback)});
    }
    return *this;
}

void TweenHandle::Pause()
{
    if (auto* entry = mOwner != nullptr ? mOwner->Find(*this) : nullptr) {
        entry->paused = true;
    }
}

void TweenHandle::Play()
{
    if (auto* entry = mOwner != nullptr ? mOwner->Find(*this) : nullptr) {
        entry->paused = false;
    }
}

// Puts the tween back to its beginning and leaves it paused. It stays marked as started, so a
// later play runs between the same start and end values instead of reading them again.
void TweenHandle::Rewind()
{
    if (auto* entry = mOwner != nullptr ? mOwner->Find(*this) : nullptr) {
        if (entry->started) {
            // Seeking to the end of the delay shows the value at fraction 0. An unstarted tween is
            // skipped, since seeking would begin it.
            mOwner->Seek(mIndex, entry->delay);
        }
        // Seek can fire callbacks or find the node gone, and either may have killed the tween, so
        // the entry is looked up again.
        if ((entry = mOwner->Find(*this)) != nullptr) {
            // Zero lies before the delay, so the delay is waited out again.
            entry->clock = 0.0f;
            entry->lastLoop = 0;
            // A time below 0 lets a sequence callback placed at exactly 0 fire again, as Apply
            // only fires items later than the previous time.
            entry->lastSequenceTime = -1.0f;
            entry->completed = false;
            entry->paused = true;
        }
    }
}

void TweenHandle::Restart()
{
    Rewind();
    Play();
}

void TweenHandle::Goto(float seconds, bool play)
{
    if (auto* entry = mOwner != nullptr ? mOwner->Find(*this) : nullptr) {
        // `seconds` excludes the delay, whereas the clock includes it.
        entry->clock = entry->delay + std::clamp(seconds, 0.0f, mOwner->FullLength(*entry));
        // With `play` false the paused state stays as it was. This is settled before Seek, whose
        // callbacks may kill the tween.
        entry->paused = entry->paused && !play;
        mOwner->Seek(mIndex, entry->clock);
    }
}

void TweenHandle::Kill(bool complete)
{
    if (mOwner != nullptr && mOwner->Find(*this) != nullptr) {
        mOwner->KillAt(mIndex, complete);
    }
}

// The tweener.

Tweener::Tweener() = default;

Tweener::~Tweener() = default;

Tweener& Tweener::Main()
{
    // Main also sees to the frame system that steps the tweener, handing over both scaled and
    // unscaled time so that each tween can choose.
    Slot().Ensure([] {
        const Clock& clock = World::Instance().GetClock();
        MainTweener().Step(clock.DeltaTime(), clock.UnscaledDeltaTime());
    });
    return MainTweener();
}

void Tweener::ClearMain()
{
    // Goes to the tweener directly rather than through Main, so clearing does not involve the
    // frame system.
    MainTweener().Clear();
}

Tweener::Entry* Tweener::Find(const TweenHandle& handle)
{
    // Rejects handles of another tweener and indices outside the pool before the slot is read.
    if (handle.mOwner != this || handle.mIndex >= mCount) {
        return nullptr;
    }
    Entry& entry = At(handle.mIndex);
    return entry.alive && entry.generation == handle.mGeneration ? &entry : nullptr;
}

const Tweener::Entry* Tweener::Find(const TweenHandle& handle) const
{
    return const_cast<Tweener*>(this)->Find(handle);
}

TweenHandle Tweener::Create(Kind kind, float seconds)
{
    std::uint32_t index = 0;
    // Freed slots are used first. Otherwise the pool grows by whole chunks, which leaves existing
    // entries where they are, so references to them survive a tween being created in a callback.
    if (!mFree.empty()) {
        index = mFree.back();
        mFree.pop_back();
    } else {
        index = static_cast<std::uint32_t>(mCount);
        if (mCount % ChunkSize == 0) {
            mChunks.push_back(std::make_unique<Entry[]>(ChunkSize));
        }
        ++mCount;
    }
    Entry& entry = At(index);
    // The generation must outlive the reset, or an old handle to this slot could match the new
    // tween.
    const std::uint32_t generation = entry.generation;
    entry = Entry{};
    entry.generation = generation;
    entry.alive = true;
    // A callback may get a free slot that Step has yet to reach. The serial lets Step recognise
    // such a tween and leave it for the next step.
    entry.bornInStep = mStepping > 0 ? mStepSerial : 0;
    entry.kind = kind;
    entry.duration = std::max(0.0f, seconds);
    ++mActive;
    return TweenHandle(this, index, generation);
}

TweenHandle Tweener::Float(std::function<float()> get, std::function<void(float)> set, float to, float seconds)
{
    TweenHandle handle = Create(Kind::Float, seconds);
    Entry& entry = At(handle.mIndex);
    // Every value travels as a vec4 so that one path serves all kinds; a float uses `x` alone, and
    // the wrappers convert at both ends.
    entry.get = [get = std::move(get)] { return glm::vec4(get(), 0.0f, 0.0f, 0.0f); };
    entry.set = [set = std::move(set)](const glm::vec4& value) { set(value.x); };
    entry.target = glm::vec4(to, 0.0f, 0.0f, 0.0f);
    return handle;
}

TweenHandle Tweener::Vector(std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set,
                            const glm::vec3& to, float seconds)
{
    TweenHandle handle = Create(Kind::Vector, seconds);
    Entry& entry = At(handle.mIndex);
    entry.get = [get = std::move(get)] { return glm::vec4(get(), 0.0f); };
    entry.set = [set = std::move(set)](const glm::vec4& value) { set(glm::vec3(value)); };
    entry.target = glm::vec4(to, 0.0f);
    return handle;
}

TweenHandle Tweener::Colour(std::function<glm::vec4()> get, std::function<void(const glm::vec4&)> set,
                            const glm::vec4& to, float seconds)
{
    TweenHandle handle = Create(Kind::Colour, seconds);
    Entry& entry = At(handle.mIndex);
    entry.get = std::move(get);
    entry.set = std::move(set);
    entry.target = to;
    return handle;
}

TweenHandle Tweener::Fade(std::function<glm::vec4()> get, std::function<void(const glm::vec4&)> set, float alpha,
                          float seconds)
{
    // The zeros for the colour are placeholders: Begin puts in the colour it reads at the start,
    // which is then written along with the alpha on every update.
    TweenHandle handle = Colour(std::move(get), std::move(set), glm::vec4(0.0f, 0.0f, 0.0f, alpha), seconds);
    At(handle.mIndex).alphaOnly = true;
    return handle;
}

TweenHandle Tweener::NodeTween(Kind kind, Handle<Node> node, const glm::vec3& to, float seconds)
{
    TweenHandle handle = Create(kind, seconds);
    Entry& entry = At(handle.mIndex);
    entry.node = node;
    entry.target = glm::vec4(to, 0.0f);
    return handle;
}

TweenHandle Tweener::Move(Handle<Node> node, const glm::vec3& to, float seconds)
{
    return NodeTween(Kind::Position, node, to, seconds);
}

TweenHandle Tweener::LocalMove(Handle<Node> node, const glm::vec3& to, float seconds)
{
    return NodeTween(Kind::LocalPosition, node, to, seconds);
}

TweenHandle Tweener::Scale(Handle<Node> node, const glm::vec3& to, float seconds)
{
    return NodeTween(Kind::Scale, node, to, seconds);
}

TweenHandle Tweener::Rotate(Handle<Node> node, const glm::vec3& degrees, float seconds)
{
    return NodeTween(Kind::Rotation, node, degrees, seconds);
}

TweenHandle Tweener::Shake(Kind kind, Handle<Node> node, float seconds, const glm::vec3& strength, int vibrato,
                           float randomness, bool fadeOut)
{
    // The target is unused by a shake; its motion comes from waypoints around the starting value.
    TweenHandle handle = NodeTween(kind, node, glm::vec3(0.0f), seconds);
    Entry& entry = At(handle.mIndex);
    entry.shake = true;
    // Linear pacing spends the same time on each swing.
    entry.ease = Ease::Linear;
    entry.shakeStrength = strength;
    entry.vibrato = std::max(1, vibrato);
    entry.randomness = std::clamp(randomness, 0.0f, 180.0f);
    entry.fadeOut = fadeOut;
    return handle;
}

TweenHandle Tweener::ShakePosition(Handle<Node> node, float seconds, const glm::vec3& strength, int vibrato,
                                   float randomness, bool fadeOut)
{
    return Shake(Kind::LocalPosition, node, seconds, strength, vibrato, randomness, fadeOut);
}

TweenHandle Tweener::ShakeScale(Handle<Node> node, float seconds, const glm::vec3& strength, int vibrato,
                                float randomness, bool fadeOut)
{
    return Shake(Kind::Scale, node, seconds, strength, vibrato, randomness, fadeOut);
}

TweenHandle Tweener::ShakeRotation(Handle<Node> node, float seconds, const glm::vec3& strength, int vibrato,
                                   float randomness, bool fadeOut)
{
    return Shake(Kind::Rotation, node, seconds, strength, vibrato, randomness, fadeOut);
}

TweenHandle Tweener::Sequence()
{
    TweenHandle handle = Create(Kind::Sequence, 0.0f);
    // Apply turns the sequence's raw fraction into child time, so each child is shaped by its own
    // ease.
    At(handle.mIndex).ease = Ease::Linear;
    return handle;
}

// Time for all loops without the delay: 2 seconds with 3 loops gives 6.
float Tweener::FullLength(const Entry& entry) const
{
    return entry.loops < 0 ? Forever : entry.duration * static_cast<float>(entry.loops);
}

// Places a child tween on a sequence's timeline. The child's delay and loops are measured here, so
// they should be set before it is added; later changes do not move the sequence's end.
void Tweener::AddItem(const TweenHandle& sequence, Item item, bool appended)
{
    Entry* owner = Find(sequence);
    Entry* child = Find(TweenHandle(this, item.index, item.generation));
    // A child must be live, not yet begun and in no other sequence, and cannot be the sequence
    // itself; otherwise nothing is changed.
    if (owner == nullptr || child == nullptr || child == owner || child->inSequence || child->started) {
        return;
    }
    if (appended) {
        item.start = owner->duration;
    }
    // From now on Advance skips the child, and only the sequence moves its clock.
    child->inSequence = true;
    owner->lastItemStart = item.start;
    const float childEnd = item.start + child->delay + FullLength(*child);
    // The sequence grows to cover the child but never shrinks. With a length of 1, appending a
    // child with a delay of 0.5 and two loops of 2 seconds gives 1 + 0.5 + 4 = 5.5. An endless
    // child has no finite end and leaves the length alone.
    owner->duration = std::max(owner->duration, std::isfinite(childEnd) ? childEnd : owner->duration);
    owner->items.push_back(std::move(item));
}

// For node kinds the node must be alive, which Seek checks before it calls Begin. A missing getter
// reads as zero.
glm::vec4 Tweener::Read(const Entry& entry) const
{
    const Node* node = entry.node.Get();
    switch (entry.kind) {
    case Kind::Position:
        return glm::vec4(node->Position(), 0.0f);
    case Kind::LocalPosition:
        return glm::vec4(node->LocalPosition(), 0.0f);
    case Kind::Scale:
        return glm::vec4(node->LocalScale(), 0.0f);
    case Kind::Rotation:
        return glm::vec4(node->LocalEulerAngles(), 0.0f);
    case Kind::Float:
    case Kind::Vector:
    case Kind::Colour:
        return entry.get ? entry.get() : glm::vec4(0.0f);
    case Kind::Empty:
    case Kind::Sequence:
        break;
    }
    return glm::vec4(0.0f);
}

// `node` is resolved by the caller and is used only by the node kinds; the others go through the
// setter.
void Tweener::Write(Entry& entry, Node* node, const glm::vec4& value)
{
    switch (entry.kind) {
    case Kind::Position:
        node->SetPosition(glm::vec3(value));
        return;
    case Kind::LocalPosition:
        node->SetLocalPosition(glm::vec3(value));
        return;
    case Kind::Scale:
        node->SetLocalScale(glm::vec3(value));
        return;
    case Kind::Rotation:
        node->SetLocalEulerAngles(glm::vec3(value));
        return;
    case Kind::Float:
    case Kind::Vector:
    case Kind::Colour:
        if (entry.set) {
            entry.set(value);
        }
        return;
    case Kind::Empty:
    case Kind::Sequence:
        return;
    }
}

bool Tweener::OnNode(const Entry& entry)
{
    return entry.kind == Kind::Position || entry.kind == Kind::LocalPosition || entry.kind == Kind::Scale ||
           entry.kind == Kind::Rotation;
}

// Lays out the path of a shake as offsets from the start value, beginning and ending at zero so
// that the target returns to where it was. There are always at least two points, which Apply
// relies on.
void Tweener::BuildWaypoints(Entry& entry)
{
    // A duration of 0.5 with a vibrato of 10 gives 5 moves and so 6 points. With `fadeOut` the
    // inner four have strengths 0.8, 0.6, 0.4 and 0.2.
    const int moves = std::max(1, static_cast<int>(std::lround(entry.duration * static_cast<float>(entry.vibrato))));
    entry.waypoints.assign(1, glm::vec3(0.0f));
    glm::vec3 direction(mRandom.Range(-1.0f, 1.0f), mRandom.Range(-1.0f, 1.0f), mRandom.Range(-1.0f, 1.0f));
    if (glm::dot(direction, direction) < 1e-6f) {
        direction = glm::vec3(1.0f, 0.0f, 0.0f);
    }
    direction = glm::normalize(direction);
    for (int i = 1; i < moves; ++i) {
        const float strength = entry.fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(moves) : 1.0f;
        // Each move swings back past the centre, turned by up to the randomness.
        direction = Turn(-direction, entry.randomness, mRandom);
        // The strength applies per axis, so a zero component keeps that axis still.
        entry.waypoints.push_back(direction * entry.shakeStrength * strength);
    }
    entry.waypoints.push_back(glm::vec3(0.0f));
}

// Fixes the start and end values the first time the tween is sought past its delay, not when it is
// created, so it picks up wherever its target is by then.
void Tweener::Begin(std::uint32_t index)
{
    Entry& entry = At(index);
    entry.started = true;
    if (entry.kind != Kind::Empty && entry.kind != Kind::Sequence) {
        const glm::vec4 current = Read(entry);
        // With a current value of 3 and a target of 2, a relative tween runs from 3 to 5; with
        // `from` as well, it runs from 5 to 3.
        glm::vec4 given = entry.relative ? current + entry.target : entry.target;
        if (entry.alphaOnly) {
            given = glm::vec4(glm::vec3(current), given.w);
        }
        entry.start = entry.from ? given : current;
        entry.end = entry.from ? current : given;
        if (entry.shake) {
            entry.end = entry.start;
            BuildWaypoints(entry);
        }
    }
    // Comes last so that the callback finds the values ready. It may kill the tween, which Seek
    // checks on return.
    Fire(index, &Entry::onStart);
}

float Tweener::Eased(const Entry& entry, float fraction) const
{
    if (entry.curve != nullptr) {
        return entry.curve->Evaluate(fraction);
    }
    return Evaluate(entry.ease, fraction, entry.shape);
}

// Sets the state for a fraction of one loop, already flipped for yoyo. A sequence passes the time
// on to its items, while other kinds compute a value and write it. `forward` allows sequence
// callbacks to fire.
void Tweener::Apply(std::uint32_t index, Node* node, float fraction, int loop, bool forward)
{
    Entry& entry = At(index);
    if (entry.kind == Kind::Empty) {
        return;
    }
    if (entry.kind == Kind::Sequence) {
        const float time = fraction * entry.duration;
        const float previous = entry.lastSequenceTime;
        entry.lastSequenceTime = time;
        // Items are visited by index: callbacks may append to the list.
        for (std::size_t i = 0; i < At(index).items.size(); ++i) {
            const Item& item = At(index).items[i];
            if (item.callback) {
                // Fires callbacks in the interval after the previous time up to and including this
                // one. Going from 0.4 to 0.6 fires one at 0.5 and one at 0.6, and the next update
                // does not fire the latter again.
                if (forward && item.start > previous && item.start <= time) {
                    // The copy keeps the function alive if the callback appends an item and the
                    // list reallocates.
                    auto callback = item.callback;
                    callback();
                }
                continue;
            }
            Entry* child = Find(TweenHandle(this, item.index, item.generation));
            // A child that has started is sought even when the time is before its start, so moving
            // backwards returns it to local time 0. A killed child is not found and is passed
            // over.
            if (child != nullptr && (time >= item.start || child->started)) {
                const float local = std::max(0.0f, time - item.start);
                // Copied first, because callbacks run by Seek may reallocate the list that `item`
                // refers to.
                const std::uint32_t childIndex = item.index;
                child->clock = local;
                Seek(childIndex, local);
            }
        }
        return;
    }
    const float eased = Eased(entry, fraction);
    glm::vec4 value;
    if (entry.shake) {
        const auto segments = static_cast<float>(entry.waypoints.size() - 1);
        // Eases that overshoot would run off the waypoints, hence the clamp.
        const float along = std::clamp(eased, 0.0f, 1.0f) * segments;
        // At the very end `along` equals the number of segments, so the index is held to the last
        // one and `within` becomes 1. With 6 points, an eased 0.5 gives 2.5: halfway from point 2
        // to point 3.
        const auto at = std::min(static_cast<std::size_t>(along), entry.waypoints.size() - 2);
        const float within = along - static_cast<float>(at);
        const glm::vec3 offset = entry.waypoints[at] + (entry.waypoints[at + 1] - entry.waypoints[at]) * within;
        value = entry.start + glm::vec4(offset, 0.0f);
    } else {
        const glm::vec4 change = entry.end - entry.start;
        const glm::vec4 base =
            entry.loopType == LoopType::Incremental ? entry.start + change * static_cast<float>(loop) : entry.start;
        // Incremental loops start where the previous one ended: from 0 to 2, loop 2 at an eased
        // 0.5 gives 4 + 1 = 5. Eased values outside 0 to 1 go past the ends.
        value = base + change * eased;
    }
    Write(entry, node, value);
}

// Gives each callback member its own bit; the last one, 16, is for `onKill`.
std::uint8_t Tweener::CallbackBit(std::function<void()> Entry::* callback)
{
    if (callback == &Entry::onStart) {
        return 1;
    }
    if (callback == &Entry::onUpdate) {
        return 2;
    }
    if (callback == &Entry::onStepComplete) {
        return 4;
    }
    return callback == &Entry::onComplete ? 8 : 16;
}

void Tweener::Fire(std::uint32_t index, std::function<void()> Entry::* callback)
{
    Entry& entry = At(index);
    if (!entry.alive || (entry.callbacks & CallbackBit(callback)) == 0 || !(entry.*callback)) {
        return;
    }
    // A copy runs, so that the callback may kill its own tween or replace itself.
    const auto run = entry.*callback;
    run();
}

// Brings the tween to a clock time that includes the delay, and fires whatever callbacks become
// due. It neither stores the clock nor looks at the paused flag; callers handle both.
void Tweener::Seek(std::uint32_t index, float clock)
{
    const std::uint32_t generation = At(index).generation;
    // Both tests are needed: a killed slot may already have been given to a new tween.
    const auto alive = [&] { return At(index).alive && At(index).generation == generation; };
    Node* node = OnNode(At(index)) ? At(index).node.Get() : nullptr;
    if (node == nullptr && OnNode(At(index))) {
        // A tween whose node is gone has nothing to move and is dropped without completing.
        KillAt(index, false);
        return;
    }
    if (clock < At(index).delay) {
        return;
    }
    if (!At(index).started) {
        Begin(index);
        if (!alive()) {
            return;
        }
    }
    Entry& entry = At(index);
    const float total = FullLength(entry);
    const float played = std::min(clock - entry.delay, total);
    const bool ended = played >= total;
    int loop = 0;
    float fraction = 1.0f;
    if (entry.duration > 0.0f) {
        // Played time is never negative here, so truncation is the floor.
        loop = static_cast<int>(played / entry.duration);
        fraction = (played - static_cast<float>(loop) * entry.duration) / entry.duration;
        if (ended) {
            // At the exact end the division lands on the start of a loop that does not exist. With
            // 3 loops of 2 seconds, 6 seconds played gives loop 3 at fraction 0, which is
            // corrected to loop 2 at fraction 1.
            loop = entry.loops - 1;
            fraction = 1.0f;
        }
    } else {
        // A tween without length shows its end value at once, on its last loop.
        loop = std::max(0, entry.loops - 1);
    }
    const bool forward = loop > entry.lastLoop || (loop == entry.lastLoop && !entry.completed);
    if (entry.loopType == LoopType::Yoyo && loop % 2 == 1) {
        // Odd loops run backwards, so two yoyo loops finish at the start value.
        fraction = 1.0f - fraction;
    }
    if (!ended && entry.completed) {
        // Going back before the end allows `onComplete` to fire again later.
        entry.completed = false;
    }
    Apply(index, node, fraction, loop, forward);
    if (!alive()) {
        return;
    }
    if ((At(index).callbacks & CallbackBit(&Entry::onUpdate)) != 0) {
        Fire(index, &Entry::onUpdate);
    }
    // One long frame can pass several loops, and each gets its own callback. `lastLoop` only rises
    // here and is reset by Rewind, so seeking back does not repeat them.
    while (alive() && At(index).lastLoop < loop) {
        ++At(index).lastLoop;
        Fire(index, &Entry::onStepComplete);
    }
    if (alive() && ended && !At(index).completed) {
        // Set before the callbacks run, so one that kills the tween with completion does not
        // complete it a second time.
        At(index).completed = true;
        if (At(index).loops > 0 && At(index).lastLoop < At(index).loops) {
            // The loop above stops at the index of the last loop, and this accounts for its end: 3
            // loops give two callbacks there and the third here. It is followed by `onComplete`.
            At(index).lastLoop = At(index).loops;
            Fire(index, &Entry::onStepComplete);
        }
        Fire(index, &Entry::onComplete);
    }
}

// Returns false without changing anything when Seek has to do the work. The arithmetic repeats
// that of Seek and Apply, so a change to one must be made in the other.
bool Tweener::StepPlainly(Entry& entry)
{
    // The common case, a started node tween with no callbacks in the middle of a loop, skips the general bookkeeping.
    if (!entry.started || entry.callbacks != 0 || entry.shake || entry.completed || entry.duration <= 0.0f ||
        !OnNode(entry)) {
        return false;
    }
    const float played = entry.clock - entry.delay;
    // Waiting out the delay and reaching the end are left to Seek; an endless tween has no end to
    // test.
    if (played < 0.0f || (entry.loops > 0 && played >= entry.duration * static_cast<float>(entry.loops))) {
        return false;
    }
    const int loop = static_cast<int>(played / entry.duration);
    Node* node = entry.node.Get();
    // A new loop has to update `lastLoop`, and a missing node has to kill the tween, both of which
    // Seek does.
    if (loop != entry.lastLoop || node == nullptr) {
        return false;
    }
    float fraction = (played - static_cast<float>(loop) * entry.duration) / entry.duration;
    if (entry.loopType == LoopType::Yoyo && loop % 2 == 1) {
        fraction = 1.0f - fraction;
    }
    const glm::vec4 change = entry.end - entry.start;
    const glm::vec4 base =
        entry.loopType == LoopType::Incremental ? entry.start + change * static_cast<float>(loop) : entry.start;
    Write(entry, node, base + change * Eased(entry, fraction));
    return true;
}

void Tweener::Advance(std::uint32_t index, float seconds)
{
    Entry& entry = At(index);
    // Children of a sequence are left out because their parent sets their clock; advancing them
    // here would move them twice.
    if (!entry.alive || entry.paused || entry.inSequence) {
        return;
    }
    const std::uint32_t generation = entry.generation;
    entry.clock += seconds;
    if (StepPlainly(entry)) {
        return;
    }
    Seek(index, entry.clock);
    Entry& after = At(index);
    // An `onComplete` that restarts the tween clears `completed`, so the tween lives on instead of
    // being killed below.
    if (!after.alive || after.generation != generation || !after.completed) {
        return;
    }
    if (after.autoKill) {
        KillAt(index, false);
    } else {
        // Kept for a later Rewind or Restart, and paused so that it is not sought on every step.
        after.paused = true;
    }
}

// Ends a tween, after first taking it to its end when `complete` is set. Handles are already dead
// by the time `onKill` runs.
void Tweener::KillAt(std::uint32_t index, bool complete)
{
    const std::uint32_t generation = At(index).generation;
    if (complete && !At(index).completed) {
        // An endless tween has no finite end to seek, so the length of one loop stands in.
        At(index).clock = At(index).delay + (At(index).loops < 0 ? At(index).duration : FullLength(At(index)));
        Seek(index, At(index).clock);
        if (!At(index).alive || At(index).generation != generation) {
            return;
        }
        // Seek does not mark an endless tween completed, so its `onComplete` is fired here.
        if (!At(index).completed) {
            At(index).completed = true;
            Fire(index, &Entry::onComplete);
        }
    }
    Entry& entry = At(index);
    if (!entry.alive || entry.generation != generation) {
        return;
    }
    entry.alive = false;
    // Raising the generation before any further callback makes all handles stale, so a nested kill
    // through one of them finds nothing.
    ++entry.generation;
    --mActive;
    auto onKill = std::move(entry.onKill);
    // The list is taken out of the slot first, so callbacks of the children cannot disturb the
    // walk. Children are killed without completing, ahead of the sequence's own `onKill`.
    std::vector<Item> items = std::move(entry.items);
    for (const Item& item : items) {
        if (!item.callback) {
            if (Find(TweenHandle(this, item.index, item.generation)) != nullptr) {
                KillAt(item.index, false);
            }
        }
    }
    if (onKill) {
        onKill();
    }
    // Slots are reused only after the step, so that a callback never sees its own slot refilled beneath it.
    if (mStepping > 0) {
        mFreedThisStep.push_back(index);
    } else {
        Entry& dead = At(index);
        // Clearing the functions releases what they captured now instead of when the slot is
        // reused. The slot is freed after `onKill`, so a tween created there gets another one.
        dead.get = nullptr;
        dead.set = nullptr;
        dead.onStart = dead.onUpdate = dead.onStepComplete = dead.onComplete = nullptr;
        mFree.push_back(index);
    }
}

void Tweener::Step(float scaledSeconds, float unscaledSeconds)
{
    // A depth rather than a flag, since a callback may call Step again. Only the outermost call
    // starts a new serial and, at its end, hands back the freed slots.
    ++mStepping;
    if (mStepping == 1) {
        ++mStepSerial;
    }
    // Tweens created by callbacks during this step begin on the next one.
    const std::size_t count = mCount;
    for (std::size_t i = 0; i < count; ++i) {
        const Entry& entry = At(i);
        // The fixed count leaves out slots added at the end, and the serial leaves out new tweens
        // in reused slots below it.
        if (entry.alive && entry.bornInStep != mStepSerial) {
            Advance(static_cast<std::uint32_t>(i), entry.unscaled ? unscaledSeconds : scaledSeconds);
        }
    }
    --mStepping;
    if (mStepping == 0) {
        for (std::uint32_t index : mFreedThisStep) {
            Entry& dead = At(index);
            dead.get = nullptr;
            dead.set = nullptr;
            dead.onStart = dead.onUpdate = dead.onStepComplete = dead.onComplete = nullptr;
            mFree.push_back(index);
        }
        mFreedThisStep.clear();
    }
}

// Kills the tweens that move this node directly. A sequence has no node of its own, so it goes on
// without the child it lost.
int Tweener::KillTweensOf(Handle<Node> node, bool complete)
{
    int killed = 0;
    for (std::size_t i = 0; i < mCount; ++i) {
        // The liveness test keeps a dead handle from matching tweens whose node is gone or was
        // never set.
        if (At(i).alive && At(i).node.IsAlive() && At(i).node == node) {
            KillAt(static_cast<std::uint32_t>(i), complete);
            ++killed;
        }
    }
    return killed;
}

int Tweener::KillAll(bool complete)
{
    int killed = 0;
    for (std::size_t i = 0; i < mCount; ++i) {
        // A child that went down with its sequence before its turn is no longer alive here and is
        // not counted.
        if (At(i).alive) {
            KillAt(static_cast<std::uint32_t>(i), complete);
            ++killed;
        }
    }
    return killed;
}

// Drops all tweens without completing them or firing any callback, unlike KillAll.
void Tweener::Clear()
{
    for (std::size_t i = 0; i < mCount; ++i) {
        Entry& entry = At(i);
        // A dead slot has already been handed back, and adding it again would let two tweens share
        // it.
        if (!entry.alive) {
            continue;
        }
        // The next generation, so that handles to the dropped tween find nothing; the rest is reset on reuse.
        const std::uint32_t generation = entry.generation + 1;
        entry = Entry{};
        entry.generation = generation;
        mFree.push_back(static_cast<std::uint32_t>(i));
    }
    mActive = 0;
}

} // namespace Engine
