#pragma once

#include <functional>
#include <vector>

namespace Engine {
class TimelineClip;
}

class NFClipBehaviourInterface;
class NFTimelineUpdateDataForClip;
class NFTimelineUpdateDataForMixer;

using NFClipUpdateCallback = std::function<void(NFTimelineUpdateDataForClip&)>;
using NFClipEndCallback = std::function<void()>;
using NFMixerUpdateCallback = std::function<void(NFTimelineUpdateDataForMixer&)>;

/// The timeline clip a behaviour plays (through its owner clip), or null when a link is missing.
const Engine::TimelineClip* TimelineClipOf(const NFClipBehaviourInterface* behaviour);

/// A clip that the cut-scene player's clock advances once per slice, also while the cut-scene is paused. Its end
/// callback runs in the update that carries it past its clip's duration, once: the record is then dropped.
class NFTimelineUpdateDataForClip {
public:
    explicit NFTimelineUpdateDataForClip(NFClipBehaviourInterface* owner) : mOwnerBehaviour(owner) {}

    /// False (logged) without an update callback or an owner.
    bool Init(NFClipUpdateCallback update, NFClipEndCallback end);
    void Update(float dt);

    /// The played time has not passed the duration.
    bool IsValid() const { return mCurrentPlayedTime <= Duration(); }

    /// The owner's timeline clip's duration; 0 when a link is missing.
    double Duration() const;

    double CurrentPlayedTime() const { return mCurrentPlayedTime; }

    void SetCurrentPlayedTime(double time) { mCurrentPlayedTime = time; }

    void SetPlayedTime(float time) { mCurrentPlayedTime = time; }

    bool IsSame(const NFClipBehaviourInterface* behaviour) const
    {
        return behaviour != nullptr && behaviour == mOwnerBehaviour;
    }

    NFClipBehaviourInterface* GetOwner() const { return mOwnerBehaviour; }

private:
    NFClipBehaviourInterface* mOwnerBehaviour;
    NFClipUpdateCallback mUpdateCallback;
    NFClipEndCallback mEndCallback;
    double mCurrentPlayedTime = 0.0;
};

/// One clip of a track's mixer record.
class NFTimelineUpdateClipData {
public:
    explicit NFTimelineUpdateClipData(NFClipBehaviourInterface* owner) : mOwnerBehaviour(owner) {}

    double Duration() const;

    bool IsOverDuration() const { return mCurrentPlayedTime > Duration(); }

    double CurrentPlayedTime() const { return mCurrentPlayedTime; }

    void SetCurrentPlayedTime(double time) { mCurrentPlayedTime = time; }

    const Engine::TimelineClip* GetTimelineClip() const { return TimelineClipOf(mOwnerBehaviour); }

    bool IsSameClip(const NFClipBehaviourInterface* behaviour) const { return behaviour == mOwnerBehaviour; }

    NFClipBehaviourInterface* GetBehaviour() const { return mOwnerBehaviour; }

private:
    NFClipBehaviourInterface* mOwnerBehaviour;
    double mCurrentPlayedTime = 0.0;
};

/// The clips of one track that the player's clock advances together, with one callback for the track (a mixer
/// that must keep running while the cut-scene is paused). An entry past its duration leaves after the callback.
class NFTimelineUpdateDataForMixer {
public:
    explicit NFTimelineUpdateDataForMixer(NFMixerUpdateCallback update) : mUpdateCallback(std::move(update)) {}

    /// Advances each entry not yet over, runs the callback, then drops at most one entry that was already over
    /// (the last of them).
    void Update(double dt);

    bool IsValid() const { return mUpdateCallback != nullptr && !mClipDataList.empty(); }

    int GetClipCount() const { return static_cast<int>(mClipDataList.size()); }

    /// Nothing for none or a behaviour already present.
    void AddNewClip(NFClipBehaviourInterface* behaviour);
    void RemoveClip(int index);
    void RemoveClip(const NFClipBehaviourInterface* behaviour);
    bool IsClipExist(const NFClipBehaviourInterface* behaviour) const;
    bool IsClipActive(int index) const;
    /// The entry's blend weight: its blend-in ramp when the clip has one, else its blend-out ramp, else 1; 0 for
    /// an entry out of range or over.
    double GetWeight(int index) const;
    double GetDuration(int index) const;
    double GetPlayedTime(int index) const;
    void SetPlayTime(int index, double time);
    NFClipBehaviourInterface* GetBehaviour(int index) const;

private:
    bool InRange(int index) const { return index >= 0 && index < GetClipCount(); }

    NFMixerUpdateCallback mUpdateCallback;
    std::vector<NFTimelineUpdateClipData> mClipDataList;
};
