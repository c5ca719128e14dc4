#pragma once

#include "engine/base/handle.h"
#include "engine/base/ordered_map.h"
#include "timeline/nf_timeline_update_data.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class AudioSource;
class Node;
class TimelineAsset;
class TrackAsset;
} // namespace Engine

class UIHandler;

/// One model a cut-scene instantiated.
class AssetData {
public:
    AssetData() = default;

    AssetData(Engine::Handle<Engine::Node> target, std::int32_t assetId) : mTarget(target), mAssetID(assetId) {}

    Engine::Handle<Engine::Node> Target() const { return mTarget; }

    std::int32_t AssetID() const { return mAssetID; }

private:
    Engine::Handle<Engine::Node> mTarget;
    std::int32_t mAssetID = -1;
};

/// A main bound object with the extra resources that go with it, in the order they were added.
class TimeResourceData {
public:
    Engine::Handle<Engine::Node> MainBindObject() const { return mMainBindObject; }

    void SetMainBindObject(Engine::Handle<Engine::Node> node) { mMainBindObject = node; }

    const std::vector<Engine::Handle<Engine::Node>>& ResourceList() const { return mResourceList; }

    void AddExtraResource(Engine::Handle<Engine::Node> node) { mResourceList.push_back(node); }

private:
    std::vector<Engine::Handle<Engine::Node>> mResourceList;
    Engine::Handle<Engine::Node> mMainBindObject;
};

/// What one loaded cut-scene made or found at run time: its models (under its asset root, which it owns), the
/// scene objects that carry a binding marker, the screens it opened, the remembered states of the scene's roots,
/// the played time, and the clip and track records that the player's clock advances.
class TimelineRuntimeData {
public:
    static constexpr const char* BindAssetRootName = "TimelineAssetRoot";
    static constexpr const char* AudioRootName = "AudioRoot";

    TimelineRuntimeData();
    /// Also makes the asset root.
    explicit TimelineRuntimeData(std::string name);
    ~TimelineRuntimeData();
    TimelineRuntimeData(const TimelineRuntimeData&) = delete;
    TimelineRuntimeData& operator=(const TimelineRuntimeData&) = delete;

    const std::string& Name() const { return mTimelineName; }

    const std::shared_ptr<Engine::TimelineAsset>& TimelineAsset() const { return mTimelineAsset; }

    void SetTimelineAsset(std::shared_ptr<Engine::TimelineAsset> asset) { mTimelineAsset = std::move(asset); }

    double PlayedTime() const { return mPlayedTime; }

    void SetPlayedTime(double time) { mPlayedTime = time; }

    /// The parent of everything the cut-scene instantiates, made on first use.
    Engine::Handle<Engine::Node> TimelineAssetRoot();

    /// The first instantiated model of the asset id (in the order they were made); none for an id below 1.
    Engine::Handle<Engine::Node> GetAssetByAssetID(std::int32_t assetId) const;
    /// The model or scene object of the instance id, or a model instantiated for it now. Instance id -1 stands for
    /// no instance: the model of that asset id is shared.
    Engine::Handle<Engine::Node> GetAsset(std::int32_t assetId, std::int32_t instanceId);
    /// Stores a scene object under its instance id, replacing an earlier one.
    void AddSceneAsset(std::int32_t instanceId, Engine::Handle<Engine::Node> node);

    /// The screen of the instance id, or one made now with `isForceCreate`, or (without) the first extra screen of
    /// that type.
    std::shared_ptr<UIHandler> GetUIAsset(std::int32_t assetId, std::int32_t instanceId, bool isForceCreate,
                                          bool isManullySetDepth);
    void CloseUI(std::int32_t instanceId);
    /// Hides, or shows, the screens kept by instance id (not the extra ones).
    void HideAllUI();
    void ShowUI();

    /// A new sound object playing the asset's clip, under the audio root unless `isSingleCreate`.
    Engine::Handle<Engine::AudioSource> CreateAudioResource(std::int32_t assetId, bool isSingleCreate);

    /// Records and deactivates every root of the active scene; `RecoverSceneObjects` puts each back as it was.
    void HideSceneObjects();
    void RecoverSceneObjects();
    /// Deactivates, or activates, the asset root.
    void HideSceneNodeAndRecord();
    void RecoverSceneNodeVisibility();

    void RegisterForClipUpdate(NFClipBehaviourInterface* behaviour, NFClipUpdateCallback update, NFClipEndCallback end);
    void RegisterForMixerUpdate(const Engine::TrackAsset* track, NFClipBehaviourInterface* behaviour,
                                NFMixerUpdateCallback update);
    void UnRegisterClipUpdate(NFClipBehaviourInterface* behaviour);
    void UnRegisterMixerUpdate(const Engine::TrackAsset* track, NFClipBehaviourInterface* behaviour);
    /// Whether any mixer record holds the behaviour.
    bool IsBehaviourInUpdate(const NFClipBehaviourInterface* behaviour) const;
    /// Drops every record of a behaviour that is going away.
    void ForgetBehaviour(const NFClipBehaviourInterface* behaviour);

    std::size_t ClipRecordCount() const { return mClipUpdateDataList.size(); }

    std::size_t MixerRecordCount() const { return mMixerUpdateDataMap.size(); }

    /// Advances the mixer records, then the clip records, by one slice; the ones left invalid are dropped after
    /// the pass.
    void CustomUpdate(float dt);

    /// Closes the screens, forgets the scene objects and root states, destroys the models and the asset root and
    /// drops the records. The played time and the asset stay.
    void CleanData();

private:
    struct ClipRecord {
        NFTimelineUpdateDataForClip data;
        bool removed = false;
    };

    std::string mTimelineName;
    std::vector<std::pair<Engine::Handle<Engine::Node>, bool>> mSceneVisibleMap;
    Engine::OrderedMap<std::int32_t, AssetData> mBindAssetsMap;
    Engine::OrderedMap<std::int32_t, Engine::Handle<Engine::Node>> mSceneAssetsMap;
    Engine::OrderedMap<const Engine::TrackAsset*, std::unique_ptr<NFTimelineUpdateDataForMixer>> mMixerUpdateDataMap;
    std::vector<std::unique_ptr<ClipRecord>> mClipUpdateDataList;
    Engine::OrderedMap<std::int32_t, std::shared_ptr<UIHandler>> mUIObjectMap;
    std::vector<std::shared_ptr<UIHandler>> mUIObjectList;
    std::vector<const Engine::TrackAsset*> mRemoveKeyList;
    Engine::Handle<Engine::Node> mTimelineAssetRoot;
    Engine::Handle<Engine::Node> mAudioRoot;
    std::shared_ptr<Engine::TimelineAsset> mTimelineAsset;
    double mPlayedTime = 0.0;
    /// Keys for models asked for without an instance id: below every authored id, so they never collide.
    std::int32_t mNextSharedModelKey = -2;
    bool mUpdating = false;
    bool mClearRecordsPending = false;
};
