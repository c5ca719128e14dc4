#pragma once

#include "engine/base/handle.h"
#include "engine/timeline/playable.h"
#include "engine/timeline/timeline_asset.h"
#include "timeline/nf_clip_playable_asset_base.h"
#include "timeline/nf_track_asset_base.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Material;
class Renderer;
} // namespace Engine

class ActorDissolveEffect;
class NFModelBind;
class NFModelTransparentTween;

/// Shows the track's model under the clip's node while the clip plays and places it there each frame; hides it
/// when the clip stops after a processed frame.
class NFModelBindBehaviour : public NFClipBehaviourBase {
public:
    void OnBehaviourPlay(Engine::Playable& playable, const Engine::FrameInfo& info) override;
    void ProcessFrame(Engine::Playable& playable, const Engine::FrameInfo& info,
                      Engine::Handle<Engine::Node> playerData) override;
    void OnBehaviourPause(Engine::Playable& playable, const Engine::FrameInfo& info) override;

    /// Takes the track's model when none is held and activates it.
    void UpdateForBindModel();

private:
    Engine::Handle<Engine::Node> mBindTarget;
    const NFModelBind* mOwner = nullptr;
    bool mHasProcess = false;
};

/// Attaches the track's model (a prop) to a named node of another resource of the cut-scene (a hand) for the
/// clip's length, with optional offsets. Until its clip plays the model is hidden.
class NFModelBind : public NFClipPlayableAssetBase<NFModelBindBehaviour> {
public:
    void OnTrackBindTargetChange(Engine::Handle<Engine::Node>) override {}

    /// Finds the bind target and its node, then hides the track's model.
    void Init() override;

    void ResetNonSerializedParam() override {}

    std::int32_t BindAssetID() const { return mBindAssetID; }

    const glm::vec3& PositionOffset() const { return mPositionOffset; }

    /// Euler degrees.
    const glm::vec3& LocalRotationOffset() const { return mRotationOffset; }

    const glm::vec3& ScaleOffset() const { return mScaleOffset; }

    bool IsResetWhenBind() const { return mIsResetWhenBind; }

    std::int32_t BindInstanceID() const { return mBindInstanceID; }

    const std::string& BindNodeName() const { return mBindNodeName; }

    bool NeedApplyTransformChange() const { return mNeedApplyTransformChange; }

    Engine::Handle<Engine::Node> BindTarget() const { return mBindTarget; }

    /// None clears the target, the node name and both ids; another node must carry a binding marker, whose ids
    /// the clip takes (else logged and refused).
    void SetBindTarget(Engine::Handle<Engine::Node> target);

    Engine::Handle<Engine::Node> BindNode() const { return mBindNode; }

    // Stored.
    std::int32_t mBindAssetID = -1;
    glm::vec3 mPositionOffset{0.0f};
    /// Euler degrees.
    glm::vec3 mRotationOffset{0.0f};
    glm::vec3 mScaleOffset{1.0f};
    /// Re-parenting keeps the model's local placement instead of its world placement.
    bool mIsResetWhenBind = false;
    std::int32_t mBindInstanceID = -1;
    std::string mBindNodeName;
    bool mNeedApplyTransformChange = false;

private:
    Engine::Handle<Engine::Node> mBindTarget;
    Engine::Handle<Engine::Node> mBindNode;
};

/// Dissolves the model bound to the track over the clip's effect time; the model is hidden when the clip stops.
class NFModelDissolveBehaviour : public NFClipBehaviourBase {
public:
    NFModelDissolveBehaviour();
    NFModelDissolveBehaviour(const NFModelDissolveBehaviour& other);
    NFModelDissolveBehaviour& operator=(const NFModelDissolveBehaviour&) = delete;
    ~NFModelDissolveBehaviour() override;

    void OnBehaviourPlay(Engine::Playable& playable, const Engine::FrameInfo& info) override;
    void ProcessFrame(Engine::Playable& playable, const Engine::FrameInfo& info,
                      Engine::Handle<Engine::Node> playerData) override;
    void OnBehaviourPause(Engine::Playable& playable, const Engine::FrameInfo& info) override;

    const ActorDissolveEffect* Agent() const { return mdissolveAgent.get(); }

private:
    std::unique_ptr<ActorDissolveEffect> mdissolveAgent;
};

/// A dissolve of the track's model over `mEffectDuration` seconds of the clip.
class NFModelDissolve : public NFClipPlayableAssetBase<NFModelDissolveBehaviour> {
public:
    void OnTrackBindTargetChange(Engine::Handle<Engine::Node>) override {}

    void Init() override {}

    void ResetNonSerializedParam() override {}

    float EffectDuration() const { return mEffectDuration; }

    // Stored.
    float mEffectDuration = 1.0f;
    float DissvoleLineWidth = 0.025f;
};

/// Fades the transparency of the renderers under the track's model across the clip. The renderers are taken on
/// the first frame and kept; the last alpha stays after the clip.
class NFModelTransparentTweenBehaviour : public Engine::PlayableBehaviour {
public:
    void ProcessFrame(Engine::Playable& playable, const Engine::FrameInfo& info,
                      Engine::Handle<Engine::Node> playerData) override;

    const NFModelTransparentTween* OwnerClip = nullptr;

private:
    std::vector<Engine::Handle<Engine::Renderer>> mTargetRendererArray;
    bool mHasTargets = false;
};

/// A transparency fade from `StartAlphaValue` to `EndAlphaValue`. A plain clip: the track does not prepare it.
class NFModelTransparentTween : public Engine::PlayableAsset {
public:
    Engine::Playable* CreatePlayable(Engine::PlayableGraph& graph, Engine::Handle<Engine::Node> owner) override;

    // Stored.
    float StartAlphaValue = 1.0f;
    float EndAlphaValue = 1.0f;

private:
    NFModelTransparentTweenBehaviour mTemplate;
};

/// Swaps the materials of chosen renderers of the track's model for material assets while the clip plays.
class NFModelMaterialControlBehaviour : public NFClipBehaviourBase {
public:
    void OnBehaviourPlay(Engine::Playable& playable, const Engine::FrameInfo& info) override;
    void OnBehaviourPause(Engine::Playable& playable, const Engine::FrameInfo& info) override;
};

/// Replacement materials for named renderers of the track's model.
class NFModelMaterialControl : public NFClipPlayableAssetBase<NFModelMaterialControlBehaviour> {
public:
    /// One renderer, by the name of its node, and the material asset it shows while the clip plays (-1: none).
    class NFModelMaterialBindData {
    public:
        std::int32_t MaterialAssetID() const { return mMaterialAssetID; }

        void SetMaterialAssetID(std::int32_t id) { mMaterialAssetID = id; }

        const std::string& BindTargetName() const { return mBindTargetName; }

        void SetBindTargetName(std::string name) { mBindTargetName = std::move(name); }

        Engine::Handle<Engine::Renderer> BindRenderer() const { return mBindRenderer; }

        void SetBindRenderer(Engine::Handle<Engine::Renderer> renderer) { mBindRenderer = renderer; }

        const std::shared_ptr<Engine::Material>& OriginMaterial() const { return mOriginMaterial; }

        void SetOriginMaterial(std::shared_ptr<Engine::Material> material) { mOriginMaterial = std::move(material); }

        // Stored.
        std::int32_t mMaterialAssetID = -1;
        std::string mBindTargetName;

        Engine::Handle<Engine::Renderer> mBindRenderer;
        std::shared_ptr<Engine::Material> mOriginMaterial;
    };

    /// Appends an entry for every active renderer under the new model, in hierarchy order.
    void OnTrackBindTargetChange(Engine::Handle<Engine::Node> target) override;
    /// Fills an empty list from the model, then finds each entry's renderer under it.
    void Init() override;

    void ResetNonSerializedParam() override {}

    std::vector<std::shared_ptr<NFModelMaterialBindData>>& BindDataList() { return mBindDataList; }

    // Stored.
    std::vector<std::shared_ptr<NFModelMaterialBindData>> mBindDataList;
};

/// A track that attaches its model to nodes of other resources.
class NFModelBindTrack : public NFTrackAssetBase {};

/// A track that dissolves or fades its model.
class NFModelEffectTrack : public NFTrackAssetBase {};

/// A track that swaps materials of its model.
class NFModelMaterialControlTrack : public NFTrackAssetBase {};
