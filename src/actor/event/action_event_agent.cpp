/*
 * Turns progress through an action status into calls of its timed events. Both players hand a
 * track, their own index and a percent to `ActionEvents::PlayDue`, which calls back into their
 * `TriggerEvent`. One gets the percent from its caller and looks up the skill for each event; the
 * other works the percent out from its own clock and keeps the skill bound by `Init`.
 */
#include "actor/event/action_event_agent.h"

#include "actor/action/action_data.h"
#include "actor/action/state_agent.h"
#include "actor/base_actor.h"
#include "battle/combat/battle_skill.h"

void ActionEventAgent::ProcessEventList(std::int32_t percent)
{
    if (owner == nullptr || !owner->AgentState) {
        return;
    }
    const std::shared_ptr<const DataActionStatus>& status = owner->AgentState->CurAction();
    if (!status) {
        return;
    }
    // Holding the status in `mTrackStatus` keeps its address from being reused, so comparing
    // pointers is enough to spot a change. Only the track is swapped here: `eventIndex` carries on
    // until `Reset` is called.
    if (status != mTrackStatus) {
        // The track's events alias the status's own list, so they live as long as the status does.
        mTrack = {std::shared_ptr<const ActionEventList>(status, &status->eventList), status->aniTime, status->id,
                  status->name};
        mTrackStatus = status;
    }
    ProcessEventList(mTrack, percent);
}

void ActionEventAgent::ProcessEventList(const ActionEventTrack& track, std::int32_t percent)
{
    if (owner == nullptr) {
        return;
    }
    ActionEvents::PlayDue(track, eventIndex, percent,
                          [this](const std::shared_ptr<BaseEvent>& event) { TriggerEvent(event); });
}

void ActionEventAgent::TriggerEvent(const std::shared_ptr<BaseEvent>& event)
{
    if (!event || owner == nullptr) {
        return;
    }
    // A status that runs no skill gives none.
    std::shared_ptr<BattleSkill> skill;
    const std::shared_ptr<PlayerSkillAgent> skills = owner->AgentSkill;
    if (const std::shared_ptr<StateAgent> state = owner->AgentState; skills && state) {
        skill = skills->GetSkillById(state->CurSkillId());
    }
    event->Execute(owner, skill);
}

void NewActionEventAgent::Init(BaseActor* owner, ActionEventTrack status, std::shared_ptr<BattleSkill> skill)
{
    mOwner = owner;
    mCurActionData = std::move(status);
    mSkill = std::move(skill);
    mEventIndex = 0;
    mActionTime = 0;
    mIsFinish = false;
}

void NewActionEventAgent::ProcessEventList(float /*deltaSeconds*/, std::int32_t milliseconds,
                                           float /*fixedDeltaSeconds*/, std::int32_t /*fixedMilliseconds*/)
{
    // After `Clear` the pass stays idle here, with `mIsFinish` still false.
    if (mOwner == nullptr) {
        return;
    }
    // A pass that can never reach its end would hold the interlude for ever.
    if (mCurActionData.aniTime <= 0) {
        if (!mIsFinish) {
            Debug::LogErrorFormat("NewActionEventAgent: status ({0},{1}) has no animation time, the pass ends at once",
                                  mCurActionData.statusId, mCurActionData.statusName);
        }
        mIsFinish = true;
        return;
    }
    mActionTime += milliseconds;
    // Set before the events play, so the finishing step still fires what is due.
    mIsFinish = mActionTime >= mCurActionData.aniTime;
    // Rounds down: 500 ms of 800 gives 62, so an event at 63 waits. A late last step may pass 100
    // (850 ms gives 106), which still fires events at 100. The 64-bit product keeps long times
    // from overflowing.
    const std::int32_t percent =
        static_cast<std::int32_t>(std::int64_t{mActionTime} * 100 / std::int64_t{mCurActionData.aniTime});
    ActionEvents::PlayDue(mCurActionData, mEventIndex, percent,
                          [this](const std::shared_ptr<BaseEvent>& event) { TriggerEvent(event); });
}

void NewActionEventAgent::TriggerEvent(const std::shared_ptr<BaseEvent>& event)
{
    if (event) {
        event->Execute(mOwner, mSkill);
    }
}

void NewActionEventAgent::Clear()
{
    mOwner = nullptr;
    mCurActionData = {};
    mSkill.reset();
    mEventIndex = 0;
    mActionTime = 0;
    mIsFinish = false;
}
