/*
 * Runs many tweens as one animation and works out when the whole of it has ended. A group hands
 * each play to its takes, and each take passes it on to the tweens collected from its target or to
 * a nested group. Finishes travel the other way: a tween's or nested group's finish signal reaches
 * the outer group, which looks at all its takes again and fires its own signal once none is
 * playing. Takes must be initialised before they have anything to play, so `Start`, `PlayAbsolute`
 * and `Stop` call the group's `Init` first.
 */
#include "ui/tween/ui_animation_group.h"

#include <algorithm>
#include <unordered_set>

// --- UITweenChild ---

void UITweenChild::Init(Engine::Handle<Engine::Node> target, int forwardGroup, int reverseGroup, bool includeChildren,
                        const Tweener::FinishListener& onFinish)
{
    if (!target) {
        return;
    }
    is_include_child = includeChildren;
    const std::vector<Engine::Handle<Tweener>> found =
        includeChildren ? target->GetComponentsInChildren<Tweener>(true) : target->GetComponents<Tweener>();
    for (const Engine::Handle<Tweener>& tween : found) {
        // A tween already collected is passed over, so a repeated `Init` neither lists it twice
        // nor replaces its recorded delay. Looping tweens are left out because they never finish
        // and would keep the group from reporting.
        const bool recorded =
            std::any_of(tween_dict.begin(), tween_dict.end(), [&](const auto& entry) { return entry.first == tween; });
        if (recorded || tween->style != Tweener::Style::Once) {
            continue;
        }
        // The forward number is tested first. If both numbers are equal, all matches become
        // forward tweens and `reverse_tweens` stays empty, so a backward play runs the forward
        // tweens backward.
        if (tween->tweenGroup == forwardGroup) {
            forward_tweens.push_back(tween);
        } else if (tween->tweenGroup == reverseGroup) {
            reverse_tweens.push_back(tween);
        } else {
            continue;
        }
        tween->AddOnFinished(onFinish);
        // The delay is recorded now because `PlayAbsolute` overwrites `tween->delay` on each play.
        tween_dict.emplace_back(tween, tween->delay);
    }
}

float UITweenChild::RecordedDelay(const Engine::Handle<Tweener>& tween) const
{
    for (const auto& [recorded, delay] : tween_dict) {
        if (recorded == tween) {
            return delay;
        }
    }
    return 0.0f;
}

bool UITweenChild::isPlaying() const
{
    if (playing_tweens == nullptr) {
        return false;
    }
    // Enabled stands for playing. A `Once` tween disables itself before it tells its listeners, so
    // a tween that reports its finish no longer counts here.
    return std::any_of(playing_tweens->begin(), playing_tweens->end(),
                       [](const Engine::Handle<Tweener>& tween) { return tween && tween->Enabled(); });
}

void UITweenChild::PlayAbsolute(bool isForward, float startDelay, EnableCondition condition, bool resetOnPlay)
{
    const bool separateReverse = !reverse_tweens.empty();
    const std::vector<Engine::Handle<Tweener>>* list = &forward_tweens;
    bool direction = true;
    // Separate reverse tweens force a reset in both directions. After a forward play the forward
    // tweens stand at factor 1, and a backward play moves the other list, so without the reset the
    // next forward play would have no distance left to cover.
    bool reset = resetOnPlay || separateReverse;
    if (!isForward) {
        // A separate reverse animation is its own list played forward from its start. Without one,
        // the forward tweens run backward from where they stand, unless `resetOnPlay` first puts
        // them at factor 1.
        if (separateReverse) {
            list = &reverse_tweens;
            reset = true;
        } else {
            direction = false;
            reset = resetOnPlay;
        }
    }
    playing_tweens = list;
    // Indexes, not iterators: a tween finishing inside its play may reach code that collects tweens again.
    for (std::size_t i = 0; i < list->size(); ++i) {
        // The handle is copied because the list may reallocate during the calls below, which would
        // leave a reference dangling.
        const Engine::Handle<Tweener> tween = (*list)[i];
        if (!tween) {
            continue;
        }
        // Built from the recorded delay, not the current one, so plays don't add up: a recorded
        // 0.2 with a start delay of 0.5 gives 0.7 on each play, not 1.2 on the second.
        tween->delay = RecordedDelay(tween) + startDelay;
        if (condition == EnableCondition::EnableThenPlay) {
            tween->GetNode().SetActive(true);
        }
        // The reset has to come before the play, since the tween's `PlayAbsolute` continues from
        // the present factor.
        if (reset) {
            tween->ResetToBeginning(direction);
        }
        tween->PlayAbsolute(direction);
    }
}

void UITweenChild::Pause()
{
    if (playing_tweens == nullptr) {
        return;
    }
    for (const Engine::Handle<Tweener>& tween : *playing_tweens) {
        if (tween) {
            tween->SetEnabled(false);
        }
    }
}

void UITweenChild::Stop(bool resetForward)
{
    if (playing_tweens != nullptr) {
        for (const Engine::Handle<Tweener>& tween : *playing_tweens) {
            if (tween && tween->Enabled()) {
                tween->SetEnabled(false);
            }
        }
    }
    // The forward tweens are reset even if they were not the ones playing: to factor 0 for true, 1
    // for false. Separate reverse tweens are just disabled and keep their factor.
    for (const Engine::Handle<Tweener>& tween : forward_tweens) {
        if (tween) {
            tween->ResetToBeginning(resetForward);
        }
    }
}

void UITweenChild::DisableWhenFinished(bool forward, DisableCondition condition)
{
    const bool matches = (condition == DisableCondition::DisableAfterForward && forward) ||
                         (condition == DisableCondition::DisableAfterReverse && !forward);
    if (!matches || playing_tweens == nullptr) {
        return;
    }
    for (const Engine::Handle<Tweener>& tween : *playing_tweens) {
        if (tween) {
            tween->GetNode().SetActive(false);
        }
    }
}

// --- UITweenTake ---

void UITweenTake::Init(int forwardGroup, int reverseGroup, UIAnimationGroup& container)
{
    const Engine::Handle<UIAnimationGroup> owner = container.SelfAs<UIAnimationGroup>();
    if (play_target_type == EPlayTargetType::Tweens) {
        mTweens = std::make_shared<UITweenChild>();
        mTweens->Init(target_go, forwardGroup, reverseGroup, is_include_child,
                      Tweener::FinishListener::Bind(owner, &UIAnimationGroup::OnFinishTweener));
        return;
    }
    if (!target_go) {
        return;
    }
    const Engine::Handle<UIAnimationGroup> nested = target_go->GetComponent<UIAnimationGroup>();
    // Checked before anything is connected. Groups that contain each other would call each other's
    // `PlayAbsolute` without end; leaving `mGroup` empty makes this take play nothing instead.
    if (!nested || LeadsBackTo(target_go, *nested)) {
        return;
    }
    // Removing an equal slot before adding it keeps a single registration, so one finish of the
    // nested group calls the outer group once.
    nested->on_finish.Remove(UIAnimationGroup::FinishEvent::Slot::Bind(owner, &UIAnimationGroup::OnFinishTweenGroup));
    nested->on_finish.Add(UIAnimationGroup::FinishEvent::Slot::Bind(owner, &UIAnimationGroup::OnFinishTweenGroup));
    for (const std::shared_ptr<UITweenTake>& take : nested->tween_takes) {
        if (take) {
            // A nested group ignores the start delay passed to its `PlayAbsolute`, so the outer
            // delay is put into its takes. With an outer forward delay of 0.5, nested delays of 0
            // and 0.1 become 0.5 and 0.6.
            take->forward_delay += forward_delay;
            take->reverse_delay += reverse_delay;
        }
    }
    mGroup = nested;
}

IUITweenPlayable* UITweenTake::Playable() const
{
    if (mTweens) {
        return mTweens.get();
    }
    return mGroup.Get();
}

void UITweenTake::PlayAbsolute(bool forward, EnableCondition condition, bool resetOnPlay)
{
    if (IUITweenPlayable* playable = Playable()) {
        playable->PlayAbsolute(forward, forward ? forward_delay : reverse_delay, condition, resetOnPlay);
    }
}

void UITweenTake::Pause()
{
    if (IUITweenPlayable* playable = Playable()) {
        playable->Pause();
    }
}

void UITweenTake::Stop(bool resetForward)
{
    if (IUITweenPlayable* playable = Playable()) {
        playable->Stop(resetForward);
    }
}

void UITweenTake::DisableWhenFinished(bool forward, DisableCondition condition)
{
    // Nested groups are left out because they deactivate their own nodes, by their own setting,
    // when they finish.
    if (mTweens) {
        mTweens->DisableWhenFinished(forward, condition);
    }
}

std::shared_ptr<UITweenTake> UITweenTake::CopyStored() const
{
    // `mTweens` and `mGroup` stay empty in the copy, so it shares no playing state with this take
    // and needs its own `Init`.
    auto copy = std::make_shared<UITweenTake>();
    copy->forward_delay = forward_delay;
    copy->reverse_delay = reverse_delay;
    copy->target_go = target_go;
    copy->is_include_child = is_include_child;
    copy->play_target_type = play_target_type;
    return copy;
}

bool UITweenTake::isPlaying() const
{
    const IUITweenPlayable* playable = Playable();
    return playable != nullptr && playable->isPlaying();
}

// --- The cycle check ---

bool LeadsBackTo(const Engine::Handle<Engine::Node>& target, const UIAnimationGroup& group)
{
    // Every nested group is followed, each once, so that a loop anywhere down the chain ends the walk.
    std::unordered_set<const UIAnimationGroup*> visited;
    std::vector<const UIAnimationGroup*> pending{&group};
    while (!pending.empty()) {
        const UIAnimationGroup* walked = pending.back();
        pending.pop_back();
        // A group reached by two routes is walked once, which also bounds the walk when a loop
        // further down doesn't include the starting group.
        if (!visited.insert(walked).second) {
            continue;
        }
        for (const std::shared_ptr<UITweenTake>& take : walked->tween_takes) {
            if (!take || take->play_target_type != UITweenTake::EPlayTargetType::AnimGroup || !take->target_go) {
                continue;
            }
            // For example, if the group on B has a take for C and the group on C has a take for B,
            // the walk from B reaches C and returns true here.
            if (take->target_go == target) {
                return true;
            }
            if (const auto nested = take->target_go->GetComponent<UIAnimationGroup>()) {
                if (nested.Get() == &group) {
                    return true;
                }
                pending.push_back(nested.Get());
            }
        }
    }
    return false;
}

// --- UIAnimationGroup ---

void UIAnimationGroup::Start()
{
    Init();
    if (trigger == eTrigger::OnWake) {
        PlayForward();
    }
}

void UIAnimationGroup::Init()
{
    if (is_init) {
        return;
    }
    // Set before the takes are touched, so a call that comes back here during the work returns at
    // once.
    is_init = true;
    // Walking from the end keeps the remaining indexes valid while entries are erased.
    for (std::size_t i = tween_takes.size(); i-- > 0;) {
        if (!tween_takes[i] || !tween_takes[i]->target_go) {
            tween_takes.erase(tween_takes.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (std::size_t i = tween_takes.size(); i-- > 0;) {
        const std::shared_ptr<UITweenTake> take = tween_takes[i];
        take->Init(forwardGroup, reverseGroup, *this);
    }
}

void UIAnimationGroup::PlayAbsolute(bool forward)
{
    Init();
    mIsPlaying = true;
    cur_forward = forward;
    // The finish of this play is judged only once every take has started, so that a tween that ends inside its own
    // play call neither reports early nor leaves the report to a later play.
    is_all_finish = false;
    mStartingTakes = true;
    mFinishedWhileStarting = false;
    // A copy of the list keeps the loop and its takes intact if a hook adds or replaces a take
    // meanwhile.
    const std::vector<std::shared_ptr<UITweenTake>> takes = tween_takes;
    for (const std::shared_ptr<UITweenTake>& take : takes) {
        take->PlayAbsolute(forward, ifDisabledOnPlay, resetOnPlay);
    }
    mStartingTakes = false;
    if (mFinishedWhileStarting) {
        CheckFinished();
    }
}

// The takes are walked by index: a tween's hooks and listeners may reach code that adds a take meanwhile.
void UIAnimationGroup::Pause()
{
    for (std::size_t i = 0; i < tween_takes.size(); ++i) {
        if (const std::shared_ptr<UITweenTake> take = tween_takes[i]) {
            take->Pause();
        }
    }
}

void UIAnimationGroup::Stop(bool resetForward)
{
    Init();
    for (std::size_t i = 0; i < tween_takes.size(); ++i) {
        if (const std::shared_ptr<UITweenTake> take = tween_takes[i]) {
            take->Stop(resetForward);
        }
    }
    // `ToggleAbsolute` turns this direction round, so a stop counts like a play in that direction.
    cur_forward = resetForward;
    mIsPlaying = false;
}

void UIAnimationGroup::AddTweenTake(std::shared_ptr<UITweenTake> take)
{
    if (!take || std::find(tween_takes.begin(), tween_takes.end(), take) != tween_takes.end()) {
        return;
    }
    const auto sameTarget = std::find_if(tween_takes.begin(), tween_takes.end(), [&](const auto& listed) {
        return listed && listed->target_go == take->target_go;
    });
    // Replacing in place keeps the take's position, on which the staggered delays depend.
    if (sameTarget != tween_takes.end()) {
        *sameTarget = take;
    } else {
        tween_takes.push_back(take);
    }
    take->Init(forwardGroup, reverseGroup, *this);
}

void UIAnimationGroup::SetStoredTakes(const std::vector<std::shared_ptr<UITweenTake>>& takes)
{
    tween_takes.clear();
    for (const std::shared_ptr<UITweenTake>& take : takes) {
        // Null entries are kept so that positions still match the separate target list;
        // `TakeTargets` and `SetTakeTargets` keep to the same positions.
        tween_takes.push_back(take ? take->CopyStored() : nullptr);
    }
}

std::vector<Engine::Handle<Engine::Node>> UIAnimationGroup::TakeTargets() const
{
    std::vector<Engine::Handle<Engine::Node>> targets;
    for (const std::shared_ptr<UITweenTake>& take : tween_takes) {
        targets.push_back(take ? take->target_go : Engine::Handle<Engine::Node>());
    }
    return targets;
}

void UIAnimationGroup::SetTakeTargets(const std::vector<Engine::Handle<Engine::Node>>& targets)
{
    for (std::size_t i = 0; i < targets.size(); ++i) {
        // The index grows by one each time, so it can't pass the size. With two takes and four
        // targets, a take is added at index 2 and another at 3.
        if (i == tween_takes.size()) {
            tween_takes.push_back(std::make_shared<UITweenTake>());
        }
        if (tween_takes[i]) {
            tween_takes[i]->target_go = targets[i];
        }
    }
}

void UIAnimationGroup::SetFixForwardDelay(float step)
{
    fix_forward_delay = step;
    int k = 0;
    for (const std::shared_ptr<UITweenTake>& take : tween_takes) {
        // Takes without a target use up no step: for A, an empty one and C with a step of 0.1, A
        // gets 0 and C gets 0.1. Existing delays are overwritten, not added to.
        if (take && take->target_go) {
            take->forward_delay = static_cast<float>(k++) * step;
        }
    }
}

void UIAnimationGroup::SetFixReverseDelay(float step)
{
    fix_reverse_delay = step;
    int k = 0;
    // Counting from the end mirrors the forward order: three takes with a step of 0.1 get 0.2, 0.1
    // and 0, so the last starts first.
    for (auto take = tween_takes.rbegin(); take != tween_takes.rend(); ++take) {
        if (*take && (*take)->target_go) {
            (*take)->reverse_delay = static_cast<float>(k++) * step;
        }
    }
}

void UIAnimationGroup::SetDelayType(eDelay type)
{
    // Passing 0 also stores 0 as the step, so a step cleared by one type is not restored by a
    // later change of type. The free types leave the delays of their direction as set by hand.
    switch (type) {
    case eDelay::None:
        SetFixForwardDelay(0.0f);
        SetFixReverseDelay(0.0f);
        break;
    case eDelay::FixForward:
        SetFixForwardDelay(fix_forward_delay);
        SetFixReverseDelay(0.0f);
        break;
    case eDelay::FixReverse:
        SetFixForwardDelay(0.0f);
        SetFixReverseDelay(fix_reverse_delay);
        break;
    case eDelay::Fix:
        SetFixForwardDelay(fix_forward_delay);
        SetFixReverseDelay(fix_reverse_delay);
        break;
    case eDelay::FreeForward:
        SetFixReverseDelay(0.0f);
        break;
    case eDelay::FreeReverse:
        SetFixForwardDelay(0.0f);
        break;
    case eDelay::Free:
        break;
    }
    delay_type = type;
}

void UIAnimationGroup::OnFinishTweener(Tweener& /*tween*/)
{
    CheckFinished();
}

void UIAnimationGroup::OnFinishTweenGroup(UIAnimationGroup& /*group*/)
{
    CheckFinished();
}

void UIAnimationGroup::CheckFinished()
{
    if (mStartingTakes) {
        mFinishedWhileStarting = true;
        return;
    }
    // One finish says nothing about the rest, so all takes are asked. If two tweens end at 0.3 and
    // 0.5 seconds, the first call finds the second still enabled and returns; the second call
    // reports.
    mIsPlaying = std::any_of(tween_takes.begin(), tween_takes.end(),
                             [](const std::shared_ptr<UITweenTake>& take) { return take && take->isPlaying(); });
    if (mIsPlaying || is_all_finish) {
        return;
    }
    // Set before the signal fires: a listener may start a new play, which clears this flag, and
    // setting it afterwards would suppress that play's report.
    is_all_finish = true;
    for (std::size_t i = 0; i < tween_takes.size(); ++i) {
        const std::shared_ptr<UITweenTake> take = tween_takes[i];
        if (take && take->play_target_type == UITweenTake::EPlayTargetType::Tweens) {
            take->DisableWhenFinished(cur_forward, disableWhenFinished);
        }
    }
    // Fired last, when `mIsPlaying` is already false, so an outer group that hears it finds this
    // one stopped.
    on_finish.Fire(*this);
}
