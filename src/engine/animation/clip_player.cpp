/*
 * Steps the enabled clip players once a frame, in the order they were enabled, from one system in
 * the animation phase. OnEnable lists a player and makes sure the system is there; OnDisable takes
 * it off the list. Each step calls Advance, which moves the playing state's time, poses the tree
 * through Sample and then reports an end or a loop to the completion handler. Play clears the
 * playing flag of the states before it sets one, and Current finds the state to advance by that
 * flag.
 */
#include "engine/animation/clip_player.h"

#include "engine/animation/frame_system.h"
#include "engine/scene/node.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Entries can be null between a player's OnDisable and the end of the next StepAll.
std::vector<ClipPlayer*>& Running()
{
    static std::vector<ClipPlayer*> running;
    return running;
}

FrameSystemSlot& Slot()
{
    static FrameSystemSlot slot(FramePhase::Animation, "clip players");
    return slot;
}

void StepAll()
{
    auto& running = Running();
    const float seconds = World::Instance().GetClock().DeltaTime();
    // An index, with the size read again each round: a completion handler may enable a player, and
    // that push_back can reallocate the vector.
    for (std::size_t i = 0; i < running.size(); ++i) {
        if (ClipPlayer* player = running[i]; player != nullptr && player->IsActiveAndEnabled()) {
            player->Advance(seconds);
        }
    }
    std::erase(running, nullptr);
}

} // namespace

void ClipPlayer::AddClip(std::shared_ptr<const Clip> clip, std::string name)
{
    if (clip == nullptr) {
        return;
    }
    if (name.empty()) {
        name = clip->name;
    }
    // Replacing keeps the state's place, speed, wrap and playing flag, so a playing state goes on
    // with the new clip from time 0.
    if (ClipPlayerState* existing = State(name)) {
        existing->clip = std::move(clip);
        existing->time = 0.0f;
        return;
    }
    ClipPlayerState state;
    state.name = std::move(name);
    state.clip = std::move(clip);
    // Growing the vector can move the states, so pointers got earlier from State or Current must
    // not be kept across this.
    mStates.push_back(std::move(state));
}

void ClipPlayer::RemoveClip(std::string_view name)
{
    std::erase_if(mStates, [&](const ClipPlayerState& state) { return state.name == name; });
}

std::vector<std::shared_ptr<const Clip>> ClipPlayer::Clips() const
{
    std::vector<std::shared_ptr<const Clip>> clips;
    clips.reserve(mStates.size());
    for (const auto& state : mStates) {
        clips.push_back(state.clip);
    }
    return clips;
}

void ClipPlayer::SetClips(const std::vector<std::shared_ptr<const Clip>>& clips)
{
    mStates.clear();
    for (const auto& clip : clips) {
        AddClip(clip);
    }
}

ClipPlayerState* ClipPlayer::State(std::string_view name)
{
    for (auto& state : mStates) {
        if (state.name == name) {
            return &state;
        }
    }
    return nullptr;
}

bool ClipPlayer::Play(std::string_view name)
{
    ClipPlayerState* target = name.empty() ? DefaultState() : State(name);
    if (target == nullptr) {
        return false;
    }
    for (auto& state : mStates) {
        state.playing = false;
    }
    target->playing = true;
    target->time = 0.0f;
    return true;
}

bool ClipPlayer::Play(std::string_view name, ClipWrap wrap)
{
    if (ClipPlayerState* target = State(name)) {
        // The wrap stays on the state, so a later Play without a wrap uses it too.
        target->wrap = wrap;
        return Play(name);
    }
    return false;
}

void ClipPlayer::Stop()
{
    for (auto& state : mStates) {
        state.playing = false;
        state.time = 0.0f;
    }
}

void ClipPlayer::Stop(std::string_view name)
{
    if (ClipPlayerState* state = State(name)) {
        state->playing = false;
        state->time = 0.0f;
    }
}

bool ClipPlayer::IsPlaying() const
{
    return Current() != nullptr;
}

bool ClipPlayer::IsPlaying(std::string_view name) const
{
    const ClipPlayerState* current = Current();
    return current != nullptr && current->name == name;
}

const ClipPlayerState* ClipPlayer::Current() const
{
    for (const auto& state : mStates) {
        if (state.playing) {
            return &state;
        }
    }
    return nullptr;
}

void ClipPlayer::Sample()
{
    const ClipPlayerState* current = Current();
    if (current == nullptr || current->clip == nullptr || Owner() == nullptr) {
        return;
    }
    const float length = current->Length();
    float time = current->time;
    if (length > 0.0f) {
        // With length 2, a time of 5 samples a looping state at 1 and any other at 2.
        time = current->Loops() ? std::fmod(time, length) : std::clamp(time, 0.0f, length);
        // fmod keeps the sign, which matters for a negative speed: -0.5 with length 2 becomes 1.5.
        time = time < 0.0f ? time + length : time;
    }
    current->clip->SampleInto(GetNode(), time);
}

void ClipPlayer::Advance(float seconds)
{
    auto* current = const_cast<ClipPlayerState*>(Current());
    if (current == nullptr) {
        return;
    }
    const float length = current->Length();
    const float before = current->time;
    current->time += seconds * current->speed;
    bool finished = false;
    bool looped = false;
    if (length > 0.0f && current->time >= length) {
        if (current->Loops()) {
            // The time of a loop is not wrapped, so passes are counted: with length 2, going from
            // 3.9 to 4.1 raises the count from 1 to 2. A step over several ends reports once.
            looped = std::floor(current->time / length) > std::floor(before / length);
        } else {
            current->time = length;
            finished = true;
        }
    }
    Sample();
    if (!finished && !looped) {
        return;
    }
    // Copied because the handler may change the state list and leave `current` dangling.
    const std::string name = current->name;
    if (finished) {
        // Cleared after Sample, which needs a playing state, and before the handler, so that a
        // Play made there is not undone.
        current->playing = false;
    }
    if (mOnComplete) {
        // A copy runs: the handler may play another state or replace itself.
        const auto handler = mOnComplete;
        handler(name);
    }
}

void ClipPlayer::Awake()
{
    if (playAutomatically) {
        Play();
    }
}

void ClipPlayer::OnEnable()
{
    if (!mListed) {
        Running().push_back(this);
        mListed = true;
    }
    Slot().Ensure(StepAll);
}

void ClipPlayer::OnDisable()
{
    if (mListed) {
        // Nulled rather than erased, since this can run inside StepAll's loop, where erasing would
        // shift the next player into a visited index.
        std::replace(Running().begin(), Running().end(), static_cast<ClipPlayer*>(this),
                     static_cast<ClipPlayer*>(nullptr));
        mListed = false;
    }
}

void ClipPlayer::OnDestroy()
{
    OnDisable();
}

} // namespace Engine
