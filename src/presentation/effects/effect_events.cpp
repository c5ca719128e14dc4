/*
 * Fires sound events in step with a clip player, an animator or a particle system. Awake parses
 * the event sets and picks one driver; Update asks Drive for the current set and its time, runs
 * outro and intro events when the set changes, and lets UpdateEventSet fire the timed ones that
 * have come due. mIsEffectPlaying pairs the FX_Start and FX_End sets. mLastEventSet points into
 * the parsed sets, so these must stay unchanged after Awake.
 */
#include "presentation/effects/effect_events.h"

#include "core/files/json_util.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip.h"
#include "engine/animation/clip_player.h"
#include "engine/base/json.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/node.h"
#include "presentation/audio/sound_loop_controller.h"
#include "presentation/audio/sound_manager.h"
#include "presentation/audio/sound_param_data.h"

#include <algorithm>
#include <cmath>

namespace {

EffectEventDetail ReadEvent(const Engine::Value& node)
{
    EffectEventDetail detail;
    detail.type = static_cast<EffectEventType>(GUtility::FixJsonDataToInt(node, "type", 0));
    detail.time = GUtility::FixJsonDataToFloat(node, "time", detail.time);
    detail.length = GUtility::FixJsonDataToFloat(node, "length", detail.length);
    detail.asset_id = GUtility::FixJsonDataToInt(node, "asset_id", detail.asset_id);
    detail.toggle = GUtility::FixJsonDataToBool(node, "toggle", detail.toggle);
    detail.toggle2 = GUtility::FixJsonDataToBool(node, "toggle2", detail.toggle2);
    detail.sptial = GUtility::FixJsonDataToBool(node, "sptial", detail.sptial);
    detail.volume = GUtility::FixJsonDataToFloat(node, "volume", detail.volume);
    detail.path = GUtility::FixJsonDataToString(node, "path", detail.path);
    detail.name = GUtility::FixJsonDataToString(node, "name", detail.name);
    detail.scale = GUtility::FixJsonDataToFloat(node, "scale", detail.scale);
    return detail;
}

std::vector<EffectEventDetail> ReadEvents(const Engine::Value& set, std::string_view key)
{
    std::vector<EffectEventDetail> events;
    const Engine::ValueMap* map = set.Map();
    const Engine::Value* list = map != nullptr ? map->Find(key) : nullptr;
    // A missing key or a value that is not a list gives no events, so a set may leave out its
    // intro or outro.
    if (list == nullptr || list->List() == nullptr) {
        return events;
    }
    for (const Engine::Value& event : *list->List()) {
        events.push_back(ReadEvent(event));
    }
    return events;
}

} // namespace

EffectEventInfo EffectEventInfo::FromJson(std::string_view text)
{
    EffectEventInfo info;
    const std::optional<Engine::Value> root = Engine::ParseJson(text);
    const Engine::ValueMap* map = root ? root->Map() : nullptr;
    const Engine::Value* sets = map != nullptr ? map->Find("sets") : nullptr;
    // Text that does not parse ends here too, as root is then empty; with no sets, Update returns
    // at once.
    if (sets == nullptr || sets->List() == nullptr) {
        return info;
    }
    for (const Engine::Value& node : *sets->List()) {
        EffectEventSet set;
        set.name = GUtility::FixJsonDataToString(node, "name", set.name);
        set.events = ReadEvents(node, "events");
        set.intro_events = ReadEvents(node, "intro_events");
        set.outro_events = ReadEvents(node, "outro_events");
        // UpdateEventSet stops at the first event not yet due, so an earlier time further down the
        // list would be held up. Intro and outro lists run whole, in file order, and need no
        // sorting.
        std::sort(set.events.begin(), set.events.end(),
                  [](const EffectEventDetail& a, const EffectEventDetail& b) { return a.time < b.time; });
        info.sets.push_back(std::move(set));
    }
    return info;
}

// --- EffectEventController ---

void EffectEventController::Awake()
{
    mEffectEventInfo = EffectEventInfo::FromJson(mEffectDatas);
    const Engine::Node& node = GetNode();
    // The order is a priority: a clip player rules out an animator, and either rules out a
    // particle system, so at most one driver is set.
    mAnimation = node.GetComponentInChildren<Engine::ClipPlayer>(true);
    if (!mAnimation) {
        mAnimator = node.GetComponentInChildren<Engine::Animator>(true);
    }
    if (!mAnimation && !mAnimator) {
        mParticleSystem = node.GetComponentInChildren<Engine::ParticleSystem>(true);
    }
}

void EffectEventController::OnEnable()
{
    mStart = true;
    mLastEventSet = nullptr;
}

void EffectEventController::OnDisable()
{
    // The end events run here if the effect is still playing; the flag keeps them from running
    // twice when Drive has already fired them.
    if (mIsEffectPlaying) {
        ExecuteEffectSet("FX_End");
        mIsEffectPlaying = false;
    }
}

const EffectEventSet* EffectEventController::FindSet(std::string_view name) const
{
    for (const EffectEventSet& set : mEffectEventInfo.sets) {
        if (set.name == name) {
            return &set;
        }
    }
    return nullptr;
}

bool EffectEventController::ExecuteEffectSet(std::string_view setName)
{
    if (!mIsReady) {
        return false;
    }
    const EffectEventSet* set = FindSet(setName);
    if (set == nullptr) {
        return false;
    }
    ExecuteEffectEvents(set->events);
    return true;
}

const EffectEventSet* EffectEventController::Drive(float& time)
{
    if (mAnimation) {
        const Engine::ClipPlayerState* state = mAnimation->Current();
        if (state == nullptr || state->clip == nullptr) {
            return nullptr;
        }
        if (!mAnimation->IsPlaying()) {
            if (mIsEffectPlaying) {
                ExecuteEffectSet("FX_End");
                mIsEffectPlaying = false;
            }
            return nullptr;
        }
        const float length = state->Length();
        // Folds looped time back into one pass: 2.5 s in a clip of 1 s gives 0.5 s. UpdateEventSet
        // takes the drop at each wrap as a new pass. With a length of 0, fmod would return NaN.
        time = length > 0.0f ? std::fmod(state->time, length) : state->time;
        const EffectEventSet* set = FindSet(state->clip->name);
        if (set != nullptr && !mIsEffectPlaying) {
            ExecuteEffectSet("FX_Start");
            mIsEffectPlaying = true;
        }
        return set;
    }
    if (mAnimator) {
        const std::shared_ptr<const Engine::Clip> clip = mAnimator->CurrentClip(0);
        if (clip == nullptr) {
            return nullptr;
        }
        const Engine::AnimatorStateInfo info = mAnimator->CurrentState(0);
        time = info.normalizedTime * info.length;
        return FindSet(clip->name);
    }
    if (mParticleSystem) {
        time = mParticleSystem->Time();
        // Start and stop each last one call: the flag flips at once, and the next call is back to
        // FX_Loop.
        std::string_view name = "FX_Loop";
        if (!mIsEffectPlaying && !mParticleSystem->IsStopped()) {
            mIsEffectPlaying = true;
            name = "FX_Start";
            time = kWholeSet;
        } else if (mIsEffectPlaying && mParticleSystem->IsStopped()) {
            mIsEffectPlaying = false;
            name = "FX_End";
            time = kWholeSet;
        }
        if (const EffectEventSet* set = FindSet(name)) {
            return set;
        }
        // With no set of that name, the first set follows the system's own clock; `time` may hold
        // kWholeSet by now and is read again. Update has already ruled out an empty list, which
        // front() needs.
        time = mParticleSystem->Time();
        return &mEffectEventInfo.sets.front();
    }
    return nullptr;
}

void EffectEventController::Update()
{
    if (mEffectEventInfo.sets.empty()) {
        return;
    }
    if (mStart) {
        // Tried once per enabling, whatever the result; if it succeeds, the flag stops Drive from
        // starting the effect a second time.
        if (!mIsEffectPlaying) {
            mIsEffectPlaying = ExecuteEffectSet("FX_Start");
        }
        mStart = false;
    }
    float time = 0.0f;
    const EffectEventSet* set = Drive(time);
    if (set == nullptr) {
        return;
    }
    if (set != mLastEventSet) {
        if (mLastEventSet != nullptr) {
            ExecuteEffectEvents(mLastEventSet->outro_events);
        }
        ExecuteEffectEvents(set->intro_events);
        mLastEventSet = set;
    }
    UpdateEventSet(*set, time);
}

void EffectEventController::UpdateEventSet(const EffectEventSet& set, float time)
{
    if (time == kWholeSet) {
        mLastEventIndex = 0;
    } else if (time == 0.0f || time < mLastTime) {
        // Time at zero or running backwards means a new pass. If that pass is in another set,
        // entered midway, the events behind are skipped: with events at 0.1, 0.5 and 0.9, entering
        // at 0.3 starts at index 1.
        mLastEventIndex = 0;
        if (set.name != mLastSetName) {
            for (std::size_t i = 0; i < set.events.size(); ++i) {
                if (set.events[i].time >= time) {
                    mLastEventIndex = i;
                    break;
                }
            }
        }
    }
    mLastTime = time;
    mLastSetName = set.name;
    // One long frame can make several events due: going from 0.2 to 0.6 with events at 0.3 and 0.5
    // fires both. The index stays past them, so the next frame does not repeat them.
    while (mLastEventIndex < set.events.size()) {
        const EffectEventDetail& event = set.events[mLastEventIndex];
        if (event.time > time) {
            break;
        }
        ExecuteEffectEvent(event);
        ++mLastEventIndex;
    }
}

void EffectEventController::ExecuteEffectEvents(const std::vector<EffectEventDetail>& events)
{
    for (const EffectEventDetail& event : events) {
        ExecuteEffectEvent(event);
    }
}

void EffectEventController::ExecuteEffectEvent(const EffectEventDetail& event)
{
    switch (event.type) {
    case EffectEventType::AudioLoopControl: {
        Engine::Handle<SoundLoopController> loop;
        for (const auto& controller : GetNode().GetComponents<SoundLoopController>()) {
            // Loops are told apart by sound, so one node can run several, and a stop event finds
            // the one its start event made.
            if (controller->soundAssetID == event.asset_id) {
                loop = controller;
                break;
            }
        }
        if (event.toggle) {
            if (!loop) {
                loop = GetNode().AddComponent<SoundLoopController>();
            }
            loop->soundAssetID = event.asset_id;
            loop->sound3D = event.sptial;
            loop->PlayFadeIn(event.volume, event.length);
        } else if (loop) {
            // `length` is the fade time; a stop for a sound with no controller is ignored.
            loop->FadeOutStop(event.length);
        }
        break;
    }
    case EffectEventType::Audio: {
        SoundParamData param;
        param.SetAssetID(event.asset_id);
        param.CurrentVolume = event.volume;
        // With `sptial` set the sound gets this node, otherwise an empty handle.
        SoundManager::Instance().PlaySE(param, event.sptial ? Owner() : Engine::Handle<Engine::Node>(),
                                        SoundTypeEnum::NormalSoundEffect);
        break;
    }
    case EffectEventType::ComponentSwithing:
    case EffectEventType::InstanceObject:
    case EffectEventType::DestroyObject:
        break;
    }
}
