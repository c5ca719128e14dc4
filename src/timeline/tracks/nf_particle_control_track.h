#pragma once

#include "engine/base/handle.h"
#include "engine/particles/particle_system.h"
#include "timeline/nf_clip_playable_asset_base.h"
#include "timeline/nf_timeline_update_data.h"
#include "timeline/nf_track_asset_base.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

/// Drives one particle system of a cut-scene effect. While the game plays the system runs on the engine's clock
/// and the clip only makes sure it is shown; outside play it is simulated to the clip's time.
class NFParticleControlBehaviour : public NFClipBehaviourBase {
public:
    NFParticleControlBehaviour() = default;
    NFParticleControlBehaviour(const NFParticleControlBehaviour& other);
    NFParticleControlBehaviour& operator=(const NFParticleControlBehaviour&) = delete;

    /// A new playable driving `system` with `seed`; null without a system.
    static Engine::Playable* Create(Engine::PlayableGraph& graph, Engine::Handle<Engine::ParticleSystem> system,
                                    std::uint32_t seed);

    /// Takes the system and a seed of at least 1, which a system not yet playing adopts.
    void Initialize(Engine::Handle<Engine::ParticleSystem> system, std::uint32_t seed);

    void ProcessFrame(Engine::Playable& playable, const Engine::FrameInfo& info,
                      Engine::Handle<Engine::Node> playerData) override;

    /// Brings the system to the record's played time by the cheapest simulation that shows it.
    void CustomProcess(NFTimelineUpdateDataForClip& record);
    /// Simulates from a restart to `time`, the last 2/3 s of it in fixed steps.
    void ResetSimulation(float time);

    Engine::Handle<Engine::ParticleSystem> ParticleSystem() const { return mParticleSystem; }

    std::uint32_t RandomSeed() const { return mRandomSeed; }

private:
    std::uint32_t mRandomSeed = 1;
    Engine::Handle<Engine::ParticleSystem> mParticleSystem;
    std::unique_ptr<NFTimelineUpdateDataForClip> mUpdateData;
};

/// Plays every particle system of the track's effect while the clip is active, always with the clip's seed.
class NFParticleControl : public NFClipPlayableAssetBase<NFParticleControlBehaviour> {
public:
    /// A seed drawn from 1 to 9999 (a stored one replaces it).
    NFParticleControl();

    Engine::Playable* CreatePlayable(Engine::PlayableGraph& graph, Engine::Handle<Engine::Node> owner) override;

    void OnTrackBindTargetChange(Engine::Handle<Engine::Node>) override {}

    void Init() override {}

    void ResetNonSerializedParam() override {}

    std::uint32_t ParticleRandomSeed() const { return mParticleRandomSeed; }

    /// A stored seed of 0 draws one from 1 to 9999, so that the effect looks the same every time.
    void SetParticleRandomSeed(std::uint32_t seed);

    /// A plain playable with one input of weight 1 for each of `playables`; time set on it reaches them all.
    static Engine::Playable* ConnectPlayablesToMixer(Engine::PlayableGraph& graph,
                                                     const std::vector<Engine::Playable*>& playables);
    static void ConnectMixerAndPlayable(Engine::Playable& mixer, Engine::Playable* playable, int index);

protected:
    /// A playable per particle system of `effect` and below, owned by this clip; appended to `list`.
    void AddSystemPlayables(Engine::PlayableGraph& graph, Engine::Handle<Engine::Node> effect,
                            std::vector<Engine::Playable*>& list);

    std::uint32_t mParticleRandomSeed = 0;
};

/// One entry of a bound clip: a node under the effect and a node under the clip's model.
class NFParticleControlBindDataBase {
public:
    virtual ~NFParticleControlBindDataBase() = default;

    std::string mBindParticleNodeName;
    std::string mBindModelNodeName;
};

/// The box emission of one particle system of an effect copy.
class NFParticleControlComponentDataForBox {
public:
    std::string ComponentName;
    Engine::Handle<Engine::ParticleSystem> BindComponentCO;
    glm::vec3 mPositionValue{0.0f};
    /// Euler degrees.
    glm::vec3 mRotationValue{0.0f};
    glm::vec3 mScaleValue{1.0f};
    glm::vec3 mBoxThickness{0.0f};
    Engine::ParticleShape BoxType = Engine::ParticleShape::Box;
};

/// A copy of the effect under a model node, with the box emission of named systems fitted to it.
class NFParticleControlBindDataForBox : public NFParticleControlBindDataBase {
public:
    /// Fits each named system of `copy` with the entry's shape.
    void OnSetBindTarget(Engine::Handle<Engine::Node> copy);

    std::vector<NFParticleControlComponentDataForBox> ComponentDataList;
};

/// Makes a named system of the effect emit from the skinned mesh of a model node.
class NFParticleControlBindDataForSkinnedMeshRender : public NFParticleControlBindDataBase {};

/// A particle clip that ties parts of its effect to nodes of another cut-scene model. The bind list is stored as
/// JSON text.
class NFParticleControlWithBindBase : public NFParticleControl {
public:
    /// Resolves the clip's model, then matches each entry's effect node and model node.
    void Init() override;

    virtual void OnBindHasMatch(int index, Engine::Handle<Engine::Node> particleNode,
                                Engine::Handle<Engine::Node> modelNode) = 0;
    /// The bind list as JSON text, for saving.
    virtual std::string OnBeforeSerialize() const = 0;
    /// Rebuilds the bind list from the stored text; an empty text leaves it empty.
    virtual void OnAfterDeserialize() = 0;
    /// Appends new entries or drops entries from the end until there are `count`.
    virtual void OnBindCountChange(int count);
    virtual std::shared_ptr<NFParticleControlBindDataBase> CreateNewBindData() const = 0;

    virtual void CleanData() { mBindDataList.clear(); }

    void BindHasMatch(int index, Engine::Handle<Engine::Node> particleNode, Engine::Handle<Engine::Node> modelNode)
    {
        OnBindHasMatch(index, particleNode, modelNode);
    }

    int BindDataCount() const { return static_cast<int>(mBindDataList.size()); }

    std::shared_ptr<NFParticleControlBindDataBase> GetBindDataByIndex(int index) const;

    Engine::Handle<Engine::Node> ClipBindObject() const { return mClipBindTargetGO; }

    /// Takes the model and the ids of its binding marker; none clears both ids; a node without a marker is kept
    /// but its ids are not (logged).
    void SetClipBindObject(Engine::Handle<Engine::Node> model);

    std::int32_t BindModelAsseID() const { return mBindModelAssetID; }

    std::int32_t BindModelInstanceID() const { return mBindModelInstanceID; }

    const std::string& DataSaveString() const { return mDataSaveString; }

    /// Stores the text and reads the bind list from it, as loading does.
    void SetDataSaveString(std::string text);

    // Stored.
    std::int32_t mBindModelAssetID = -1;
    std::int32_t mBindModelInstanceID = -1;

protected:
    std::vector<std::shared_ptr<NFParticleControlBindDataBase>> mBindDataList;
    std::string mDataSaveString;
    Engine::Handle<Engine::Node> mClipBindTargetGO;
};

/// A bound particle clip whose model nodes are scene nodes of the cut-scene.
class NFParticleControlWithSceneNodeBind : public NFParticleControlWithBindBase {};

/// Copies of the track's effect under several model nodes, their boxes fitted; the template stays hidden.
class NFParticleControlWithBoxBind : public NFParticleControlWithSceneNodeBind {
public:
    void Init() override;
    Engine::Playable* CreatePlayable(Engine::PlayableGraph& graph, Engine::Handle<Engine::Node> owner) override;
    void OnBindHasMatch(int index, Engine::Handle<Engine::Node> particleNode,
                        Engine::Handle<Engine::Node> modelNode) override;
    std::string OnBeforeSerialize() const override;
    void OnAfterDeserialize() override;
    std::shared_ptr<NFParticleControlBindDataBase> CreateNewBindData() const override;

    void ShowEffect();
    void HideEffect();
    void DestroyEffect();

    /// One slot an entry; a slot may be empty.
    std::vector<Engine::Handle<Engine::Node>> BindParticleGOList;
};

/// Named systems of the track's effect emit from the skinned meshes of model nodes.
class NFParticleControlWithSkinnedMesh : public NFParticleControlWithBindBase {
public:
    void OnBindHasMatch(int index, Engine::Handle<Engine::Node> particleNode,
                        Engine::Handle<Engine::Node> modelNode) override;
    std::string OnBeforeSerialize() const override;
    void OnAfterDeserialize() override;
    std::shared_ptr<NFParticleControlBindDataBase> CreateNewBindData() const override;
};

/// Shows the copies of a box-bound clip while it is active.
class NFParticleControlBindForBoxBehaviour : public NFClipBehaviourBase {
public:
    void OnBehaviourPlay(Engine::Playable& playable, const Engine::FrameInfo& info) override;
    void OnBehaviourPause(Engine::Playable& playable, const Engine::FrameInfo& info) override;
};

/// A track of particle clips bound to an effect.
class NFParticleControlTrack : public NFTrackAssetBase {};
