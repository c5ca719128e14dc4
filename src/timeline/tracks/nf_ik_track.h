#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "timeline/nf_clip_bind_data.h"
#include "timeline/nf_clip_playable_asset_base.h"
#include "timeline/nf_timeline_update_data.h"
#include "timeline/nf_track_asset_base.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class AimIK;
class Node;
} // namespace Engine

class NFAimIKPlayableAsset;

/// One bone of an aim chain, found by name under the bound actor, with its share of the bend.
class NFIKBoneData {
public:
    const std::string& BoneName() const { return mBoneName; }

    void SetBoneName(std::string name) { mBoneName = std::move(name); }

    float BindBoneWeight() const { return mBindBoneWeight; }

    void SetBindBoneWeight(float weight) { mBindBoneWeight = weight; }

    Engine::Handle<Engine::Node> BoneSceneNode() const { return mBoneSceneNode; }

    /// Also takes the node's name (empty for none).
    void SetBoneSceneNode(Engine::Handle<Engine::Node> bone);

    /// Finds the bone of that exact name under the root, the root first, inactive ones included; logs when there
    /// is none.
    void Init(Engine::Handle<Engine::Node> root);

    std::string mBoneName;
    float mBindBoneWeight = 0.5f;

private:
    Engine::Handle<Engine::Node> mBoneSceneNode;
};

/// A track of aim clips bound to an actor. Its clips share one target marker, made by the first clip that needs
/// it and gone with the playable of any of them.
class NFIKTrack : public NFTrackAssetBase {
public:
    Engine::Handle<Engine::Node> CubeForIK() const { return mCubeForIK; }

    void SetCubeForIK(Engine::Handle<Engine::Node> cube) { mCubeForIK = cube; }

private:
    Engine::Handle<Engine::Node> mCubeForIK;
};

/// Configures the actor's aim solver when its clip starts, solves once per evaluated frame while the clip is
/// active, and switches the solver off when it stops. With a relative target it aims at a marker moved from the
/// clip's start position to its end position in the actor's space.
class NFAimIKPlayableBehaviour : public NFClipBehaviourBase {
public:
    void OnBehaviourPlay(Engine::Playable& playable, const Engine::FrameInfo& info) override;
    void ProcessFrame(Engine::Playable& playable, const Engine::FrameInfo& info,
                      Engine::Handle<Engine::Node> playerData) override;
    void OnBehaviourPause(Engine::Playable& playable, const Engine::FrameInfo& info) override;
    void OnPlayableDestroy(Engine::Playable& playable) override;

    /// Places the marker on the line from start to end by the record's share of the clip.
    void CustomProcess(NFTimelineUpdateDataForClip& record);
    /// Switches the solver off.
    void DoClean();

    Engine::Handle<Engine::AimIK> Solver() const { return mAimIkCO; }

    Engine::Handle<Engine::Node> CubeForIK() const { return mCubeForIK; }

private:
    void PrepareMarker(NFIKTrack& track, const NFAimIKPlayableAsset& clip, Engine::Handle<Engine::Node> actor);

    Engine::Handle<Engine::AimIK> mAimIkCO;
    NFAimIKPlayableAsset* mOwner = nullptr;
    std::shared_ptr<NFTimelineUpdateDataForClip> mUpdateData;
    Engine::Handle<Engine::Node> mCubeForIK;
};

/// An aim clip: the bone that points, the chain that bends to make it point, and what it looks at, or a marker
/// it moves over the clip.
class NFAimIKPlayableAsset : public NFClipPlayableAssetBase<NFAimIKPlayableBehaviour> {
public:
    /// Finds the aim bone, the look-at target and every chain bone under the track's bound actor.
    void Init() override;
    /// A new actor has other bones: the chain is emptied.
    void OnTrackBindTargetChange(Engine::Handle<Engine::Node> target) override;

    void ResetNonSerializedParam() override {}

    Engine::Handle<Engine::Node> AimBoneSceneNode() const { return mAimBoneSceneNode; }

    /// Also takes the node's name (empty for none).
    void SetAimBoneSceneNode(Engine::Handle<Engine::Node> bone);

    std::vector<NFIKBoneData> mBindBoneDataList;
    NFCommonClipBindTargetData mLookAtTargetData;
    std::string mAimBoneName;
    bool mIsUseRelativeTarget = false;
    glm::vec3 mRelativObjectStartPos{0.0f};
    glm::vec3 mRelativeObjectEndPos{0.0f};

private:
    Engine::Handle<Engine::Node> mAimBoneSceneNode;
};

/// Runs one aim solver's update once a frame after the animation, whatever the cut-scene does.
class NFSceneAimIKUpdater : public Engine::Component {
public:
    bool IsActive() const { return mIsActive; }

    void SetIsActive(bool active) { mIsActive = active; }

    Engine::Handle<Engine::AimIK> TargetAimIK;

protected:
    void LateUpdate() override;

private:
    bool mIsActive = true;
};
