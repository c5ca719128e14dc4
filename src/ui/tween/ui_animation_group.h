#pragma once

#include "engine/base/handle.h"
#include "engine/base/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "ui/tween/tweener.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

/// Whether a group activates a tween's node before playing it.
enum class EnableCondition : std::int32_t { DoNothing = 0, EnableThenPlay = 1, IgnoreDisabledState = 2 };
/// Whether a group deactivates the nodes of its finished tweens, and after which direction.
enum class DisableCondition : std::int32_t { DisableAfterReverse = -1, DoNotDisable = 0, DisableAfterForward = 1 };

class UIAnimationGroup;

/// What a take plays: the tweens of one target, or a nested group.
class IUITweenPlayable {
public:
    virtual ~IUITweenPlayable() = default;
    virtual bool isPlaying() const = 0;
    virtual void PlayAbsolute(bool isForward, float startDelay, EnableCondition condition, bool resetOnPlay) = 0;
    virtual void Pause() = 0;
    virtual void Stop(bool resetForward) = 0;
};

/// What hears the takes' tweens and nested groups finish.
class IUITweenTakeContainer {
public:
    virtual ~IUITweenTakeContainer() = default;
    virtual void OnFinishTweener(Tweener& tween) = 0;
    virtual void OnFinishTweenGroup(UIAnimationGroup& group) = 0;
};

/// The `Once` tweens of one target (and its descendants), sorted by their group number into a forward and an
/// optional separate reverse animation. Looping tweens never join.
class UITweenChild final : public IUITweenPlayable {
public:
    void Init(Engine::Handle<Engine::Node> target, int forwardGroup, int reverseGroup, bool includeChildren,
              const Tweener::FinishListener& onFinish);

    bool isPlaying() const override;
    void PlayAbsolute(bool isForward, float startDelay, EnableCondition condition, bool resetOnPlay) override;
    void Pause() override;
    void Stop(bool resetForward) override;

    /// Deactivates the nodes of the tweens played last when the condition matches the direction.
    void DisableWhenFinished(bool forward, DisableCondition condition);

    const std::vector<Engine::Handle<Tweener>>& ForwardTweens() const { return forward_tweens; }

    const std::vector<Engine::Handle<Tweener>>& ReverseTweens() const { return reverse_tweens; }

private:
    float RecordedDelay(const Engine::Handle<Tweener>& tween) const;

    std::vector<Engine::Handle<Tweener>> forward_tweens;
    std::vector<Engine::Handle<Tweener>> reverse_tweens;
    const std::vector<Engine::Handle<Tweener>>* playing_tweens = nullptr;
    /// Each collected tween with the start delay it had then, in the order collected.
    std::vector<std::pair<Engine::Handle<Tweener>, float>> tween_dict;
    bool is_include_child = false;
};

/// One entry of a group: a target and how to play it, with its own start delays for either direction.
class UITweenTake {
public:
    enum class EPlayTargetType : std::int32_t { Tweens = 0, AnimGroup = 1 };

    float forward_delay = 0.0f;
    float reverse_delay = 0.0f;
    Engine::Handle<Engine::Node> target_go;
    bool is_include_child = false;
    EPlayTargetType play_target_type = EPlayTargetType::AnimGroup;

    /// Builds what the take plays. A nested group that leads back to the target plays nothing.
    void Init(int forwardGroup, int reverseGroup, UIAnimationGroup& container);
    void PlayAbsolute(bool forward, EnableCondition condition, bool resetOnPlay);
    void Pause();
    void Stop(bool resetForward);
    void DisableWhenFinished(bool forward, DisableCondition condition);
    /// False without anything to play.
    bool isPlaying() const;

    /// What the take plays, or null.
    IUITweenPlayable* Playable() const;

    /// A new take with the stored fields of this one and nothing built yet.
    std::shared_ptr<UITweenTake> CopyStored() const;

    const std::shared_ptr<UITweenChild>& Tweens() const { return mTweens; }

private:
    std::shared_ptr<UITweenChild> mTweens;
    Engine::Handle<UIAnimationGroup> mGroup;
};

/// Plays a screen animation made of many tweens forward or backward, with staggered starts, and reports once per play
/// when all of it has finished. Takes name targets whose tweens (or nested groups) play; tweens join by their
/// `tweenGroup` number: `forwardGroup` for the forward animation, `reverseGroup` for a separate backward one.
class UIAnimationGroup : public Engine::Component, public IUITweenPlayable, public IUITweenTakeContainer {
public:
    enum class eTrigger : std::int32_t { OnWake = 0, OnTrigger = 1 };
    enum class eDelay : std::int32_t {
        None = 0,
        FixForward = 1,
        FixReverse = 2,
        Fix = 3,
        FreeForward = 4,
        FreeReverse = 5,
        Free = 6,
    };
    using FinishEvent = Engine::Signal<UIAnimationGroup&>;

    eTrigger trigger = eTrigger::OnTrigger;
    int forwardGroup = 0;
    int reverseGroup = 1;
    bool resetOnPlay = true;
    EnableCondition ifDisabledOnPlay = EnableCondition::DoNothing;
    DisableCondition disableWhenFinished = DisableCondition::DoNotDisable;
    FinishEvent on_finish;
    std::vector<std::shared_ptr<UITweenTake>> tween_takes;
    float fix_forward_delay = 0.0f;
    float fix_reverse_delay = 0.0f;
    eDelay delay_type = eDelay::None;

    void PlayForward() { PlayAbsolute(true); }

    void PlayReverse() { PlayAbsolute(false); }

    void PlayAbsolute(bool forward);

    /// Plays in the direction opposite to the last play or stop.
    void ToggleAbsolute() { PlayAbsolute(!cur_forward); }

    void Pause() override;
    /// Stops every take and resets the forward tweens to the beginning of the given direction.
    void Stop(bool resetForward) override;
    /// Initialises the takes once; later calls do nothing.
    void Init();
    /// Adds a take, or replaces the take of the same target in its place, and initialises it.
    void AddTweenTake(std::shared_ptr<UITweenTake> take);

    float FixForwardDelay() const { return fix_forward_delay; }

    /// Staggers the forward starts: the k-th take with a target starts k steps late.
    void SetFixForwardDelay(float step);

    float FixReverseDelay() const { return fix_reverse_delay; }

    /// Staggers the backward starts from the last take.
    void SetFixReverseDelay(float step);

    eDelay DelayType() const { return delay_type; }

    void SetDelayType(eDelay type);

    bool CurForward() const { return cur_forward; }

    // Templates and clones store the takes through these: each copy gets takes of its own, and the targets travel
    // as a list of their own, so that references inside the tree are resolved and remapped like any other.
    std::vector<std::shared_ptr<UITweenTake>> StoredTakes() const { return tween_takes; }

    void SetStoredTakes(const std::vector<std::shared_ptr<UITweenTake>>& takes);
    std::vector<Engine::Handle<Engine::Node>> TakeTargets() const;
    /// Sets the targets of the takes in list order; extra targets add takes.
    void SetTakeTargets(const std::vector<Engine::Handle<Engine::Node>>& targets);

    bool isPlaying() const override { return mIsPlaying; }

    // A nested group plays with its own settings; the outer take's delays were added to its takes.
    void PlayAbsolute(bool isForward, float /*startDelay*/, EnableCondition /*condition*/, bool /*reset*/) override
    {
        PlayAbsolute(isForward);
    }

    void OnFinishTweener(Tweener& tween) override;
    void OnFinishTweenGroup(UIAnimationGroup& group) override;

protected:
    void Start() override;

private:
    void CheckFinished();

    bool is_init = false;
    bool is_all_finish = false;
    bool cur_forward = true;
    bool mIsPlaying = false;
    /// Set while the takes of a play are being started; finishes that arrive then are checked once afterwards.
    bool mStartingTakes = false;
    bool mFinishedWhileStarting = false;
};

/// Whether the nested group on `target` leads back to `target` or to itself through any chain of nested groups.
bool LeadsBackTo(const Engine::Handle<Engine::Node>& target, const UIAnimationGroup& group);
