#pragma once

#include "engine/base/handle.h"
#include "engine/timeline/playable.h"
#include "engine/timeline/timeline_asset.h"

#include <memory>

namespace Engine {
class Node;
}

class NFTrackAssetBase;

/// What every clip kind of the game answers: its owner track and timeline clip, its preparation at graph build,
/// and the change of its track's bound object.
class NFClipPlayableAssetInterface {
public:
    virtual ~NFClipPlayableAssetInterface() = default;

    virtual void SetOwnerTrack(NFTrackAssetBase* track) = 0;
    virtual void SetOwnerTimelineClip(Engine::TimelineClip* clip) = 0;
    virtual NFTrackAssetBase* GetOwnerTrack() const = 0;
    virtual Engine::TimelineClip* GetOwnerTimelineClip() const = 0;
    /// The track's bound object changed to `target` (may be empty).
    virtual void OnTrackBindTargetChange(Engine::Handle<Engine::Node> target) = 0;
    /// Runs at each graph build, after the owner track and timeline clip are set.
    virtual void Init() = 0;
    /// Clears the run-time fields.
    virtual void ResetNonSerializedParam() = 0;
};

/// What every clip behaviour answers: its owner clip.
class NFClipBehaviourInterface {
public:
    virtual ~NFClipBehaviourInterface() = default;

    virtual void SetOwnerClip(NFClipPlayableAssetInterface* clip) = 0;
    virtual NFClipPlayableAssetInterface* GetOwnerClip() const = 0;
};

/// The per-clip run-time object of a clip kind. It reaches its clip, and through it the track's bound object.
/// When it goes, the manager's clock forgets its records.
class NFClipBehaviourBase : public Engine::PlayableBehaviour, public NFClipBehaviourInterface {
public:
    NFClipBehaviourBase() = default;
    NFClipBehaviourBase(const NFClipBehaviourBase& other) = default;
    NFClipBehaviourBase& operator=(const NFClipBehaviourBase& other) = default;
    ~NFClipBehaviourBase() override;

    void SetOwnerClip(NFClipPlayableAssetInterface* clip) override { mOwnerClip = clip; }

    NFClipPlayableAssetInterface* GetOwnerClip() const override { return mOwnerClip; }

    /// The owner clip's owner track's bound object; empty without either.
    Engine::Handle<Engine::Node> GetTrackBindSceneNode() const;

protected:
    NFClipPlayableAssetInterface* mOwnerClip = nullptr;
};

/// The base of every clip kind, over its behaviour type. Its playable carries a new behaviour (a copy of
/// `GetTemplate` when that gives one) whose owner clip is this asset.
template <typename TBehaviour>
class NFClipPlayableAssetBase : public Engine::PlayableAsset, public NFClipPlayableAssetInterface {
public:
    Engine::Playable* CreatePlayable(Engine::PlayableGraph& graph, Engine::Handle<Engine::Node> owner) override
    {
        const TBehaviour* pattern = GetTemplate();
        auto behaviour = pattern != nullptr ? std::make_unique<TBehaviour>(*pattern) : std::make_unique<TBehaviour>();
        TBehaviour* made = behaviour.get();
        Engine::Playable* playable = graph.Create(std::move(behaviour), 0);
        if (playable == nullptr) {
            LogCreateFailure();
            return nullptr;
        }
        made->SetOwnerClip(this);
        return playable;
    }

    void SetOwnerTrack(NFTrackAssetBase* track) override { mOwnerTrack = track; }

    void SetOwnerTimelineClip(Engine::TimelineClip* clip) override { mOwnerTimelineClip = clip; }

    NFTrackAssetBase* GetOwnerTrack() const override { return mOwnerTrack; }

    Engine::TimelineClip* GetOwnerTimelineClip() const override { return mOwnerTimelineClip; }

    /// The behaviour that new playables copy; none by default.
    virtual const TBehaviour* GetTemplate() const { return nullptr; }

protected:
    NFTrackAssetBase* mOwnerTrack = nullptr;
    Engine::TimelineClip* mOwnerTimelineClip = nullptr;

private:
    static void LogCreateFailure();
};

namespace NFClipDetail {
void LogPlayableCreateFailure();
}

template <typename TBehaviour>
void NFClipPlayableAssetBase<TBehaviour>::LogCreateFailure()
{
    NFClipDetail::LogPlayableCreateFailure();
}
