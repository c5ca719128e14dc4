/*
 * Lets cut-scene clips act on the model bound to their track: hang it on a node of another object,
 * dissolve it, fade its alpha or swap its materials. The binding and material clips look up their
 * nodes and renderers in Init, and the behaviours apply the effect while the clip plays. The
 * binding and dissolve behaviours show the model and, once a frame has taken effect, hide it on
 * pause. The material behaviour puts saved copies back on pause, while the alpha fade leaves its
 * last value on the renderers.
 */
#include "timeline/tracks/nf_model_tracks.h"

#include "actor/actor_dissolve_effect.h"
#include "assets/asset_manager.h"
#include "assets/material_asset.h"
#include "core/debug.h"
#include "core/event/event_define.h"
#include "core/event/event_manager.h"
#include "core/utility/scene_utility.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "presentation/effects/material_modifier.h"
#include "timeline/common_resource_bind.h"
#include "timeline/timeline_manager.h"

#include <glm/gtc/quaternion.hpp>

namespace {

/// The enabled renderers on active nodes of the model and below it, in hierarchy order.
std::vector<Engine::Handle<Engine::Renderer>> ActiveRenderers(Engine::Handle<Engine::Node> root)
{
    std::vector<Engine::Handle<Engine::Renderer>> active;
    if (!root) {
        return active;
    }
    // The false argument leaves out inactive nodes, so a hidden model has to be shown before its
    // renderers are collected, as the dissolve behaviour does.
    for (const auto& renderer : root->GetComponentsInChildren<Engine::Renderer>(false)) {
        if (renderer->Enabled()) {
            active.push_back(renderer);
        }
    }
    return active;
}

Engine::Handle<Engine::Node> TrackModel(const NFClipPlayableAssetInterface& clip)
{
    const NFTrackAssetBase* track = clip.GetOwnerTrack();
    return track != nullptr ? track->BindObject() : Engine::Handle<Engine::Node>();
}

std::shared_ptr<Engine::Material> LoadMaterialAsset(std::int32_t assetId)
{
    const auto asset =
        Hearth::AssetManager::AssetManager::Instance().LoadAsset<Hearth::AssetManager::MaterialAsset>(assetId);
    // Null stands for a missing asset as well as for one without a material; OnBehaviourPlay logs
    // the id in both cases.
    return asset != nullptr ? asset->Material() : nullptr;
}

} // namespace

// --- model bind ---

void NFModelBind::SetBindTarget(Engine::Handle<Engine::Node> target)
{
    // Clearing the target also resets both ids to -1, after which Init has nothing to look up and
    // returns at once.
    if (!target) {
        mBindTarget = {};
        mBindNodeName.clear();
        mBindAssetID = -1;
        mBindInstanceID = -1;
        return;
    }
    if (target == mBindTarget) {
        return;
    }
    // The ids are read from this component because Init later finds the object by them. A target
    // without it is refused, and the previous target and ids stay.
    const auto marker = target->GetComponent<CommonResourceBind>();
    if (!marker) {
        Debug::LogError("绑定的对象没有 CommonResourceBind 组件，请重新选择对象！");
        return;
    }
    mBindAssetID = marker->BindAssetID();
    mBindInstanceID = marker->BindInstanceID();
    mBindTarget = target;
}

void NFModelBind::Init()
{
    // Only both ids at -1 mean that nothing is bound; a single id that is set is enough to try the
    // lookup.
    if (mBindAssetID == -1 && mBindInstanceID == -1) {
        return;
    }
    const Engine::Handle<Engine::Node> target = TimeLineManager::Ins().GetAsset(mBindAssetID, mBindInstanceID);
    if (!target) {
        Debug::LogError("无法找到对象，请检查代码！");
        return;
    }
    SetBindTarget(target);
    if (!mBindNodeName.empty()) {
        const Engine::Handle<Engine::Node> node = GUtility::FindChild(target, mBindNodeName, true);
        if (!node) {
            Debug::LogErrorFormat("无法找到绑定节点，节点名字是: {0}", mBindNodeName);
            return;
        }
        mBindNode = node;
    }
    // The model waits hidden until UpdateForBindModel shows it during play. The early returns
    // above leave its visibility as it was.
    if (const Engine::Handle<Engine::Node> model = TrackModel(*this)) {
        model->SetActive(false);
    }
}

void NFModelBindBehaviour::UpdateForBindModel()
{
    // Taken from the track on first use and again after a pause that emptied the handle, so a
    // changed track binding is picked up by the next play.
    if (!mBindTarget) {
        mBindTarget = GetTrackBindSceneNode();
    }
    if (mBindTarget) {
        mBindTarget->SetActive(true);
    }
}

void NFModelBindBehaviour::OnBehaviourPlay(Engine::Playable&, const Engine::FrameInfo&)
{
    if (mOwner == nullptr) {
        mOwner = dynamic_cast<const NFModelBind*>(mOwnerClip);
    }
    UpdateForBindModel();
    if (mOwner != nullptr && mOwner->BindNode() && mBindTarget) {
        // The parent is set before any frame is processed, so the local offsets that ProcessFrame
        // writes are measured from the bind node.
        mBindTarget->SetParent(mOwner->BindNode(), !mOwner->IsResetWhenBind());
    }
}

void NFModelBindBehaviour::ProcessFrame(Engine::Playable&, const Engine::FrameInfo&, Engine::Handle<Engine::Node>)
{
    UpdateForBindModel();
    if (!mBindTarget) {
        return;
    }
    // Tells OnBehaviourPause that a frame was applied; a pause that comes without one neither
    // hides the model nor empties the handle.
    mHasProcess = true;
    if (mOwner != nullptr && mOwner->NeedApplyTransformChange()) {
        mBindTarget->SetLocalScale(mOwner->ScaleOffset());
        mBindTarget->SetLocalPosition(mOwner->PositionOffset());
        // Normalising gives the setter a unit quaternion whatever rounding the conversion from
        // Euler angles leaves.
        mBindTarget->SetLocalRotation(glm::normalize(Engine::EulerToQuaternion(mOwner->LocalRotationOffset())));
    } else {
        // Without offsets the model sits exactly on its parent. The quaternion constructor takes w
        // first, so 1, 0, 0, 0 is no rotation. Writing this every frame also overrides any local
        // movement made in between.
        mBindTarget->SetLocalPosition(glm::vec3(0.0f));
        mBindTarget->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        mBindTarget->SetLocalScale(glm::vec3(1.0f));
    }
}

void NFModelBindBehaviour::OnBehaviourPause(Engine::Playable&, const Engine::FrameInfo&)
{
    if (!mHasProcess) {
        return;
    }
    mHasProcess = false;
    if (mBindTarget) {
        mBindTarget->SetActive(false);
        // The projector shadows rebuild their casters without the hidden model.
        EventManager::Instance().NotifyEvent(EventDefine::OnActorShadowActiveChange);
    }
    mBindTarget = {};
}

// --- dissolve ---

NFModelDissolveBehaviour::NFModelDissolveBehaviour() = default;

// An agent belongs to one running clip; a copy starts without one.
NFModelDissolveBehaviour::NFModelDissolveBehaviour(const NFModelDissolveBehaviour& other) : NFClipBehaviourBase(other)
{}

// Defaulted in this source file, where the include makes ActorDissolveEffect a complete type; a
// unique_ptr cannot delete an incomplete one.
NFModelDissolveBehaviour::~NFModelDissolveBehaviour() = default;

void NFModelDissolveBehaviour::OnBehaviourPlay(Engine::Playable&, const Engine::FrameInfo&)
{
    if (mOwnerClip != nullptr) {
        VeltExtension::TrySetActive(TrackModel(*mOwnerClip), true);
    }
}

void NFModelDissolveBehaviour::ProcessFrame(Engine::Playable& playable, const Engine::FrameInfo&,
                                            Engine::Handle<Engine::Node> playerData)
{
    const auto* clip = dynamic_cast<const NFModelDissolve*>(mOwnerClip);
    if (clip == nullptr || !playerData) {
        return;
    }
    VeltExtension::TrySetActive(TrackModel(*clip), true);
    // The agent is made on the first frame that finds an active renderer. A model that has none
    // yet is searched again on the next frame, and until then the frame ends below without effect.
    if (mdissolveAgent == nullptr) {
        std::vector<Engine::Handle<Engine::Renderer>> renderers = ActiveRenderers(playerData);
        if (!renderers.empty()) {
            mdissolveAgent = std::make_unique<ActorDissolveEffect>();
            mdissolveAgent->Init(std::move(renderers));
            mdissolveAgent->DissolveLineWidth = clip->DissvoleLineWidth;
        }
    }
    if (mdissolveAgent == nullptr) {
        return;
    }
    // Enabled only when it is off, so the switch happens once per run and not on every frame.
    if (!mdissolveAgent->IsEnable()) {
        mdissolveAgent->SetEnable(true);
    }
    const float time = static_cast<float>(playable.Time());
    const float duration = clip->EffectDuration();
    // With an effect of 2 seconds, time 0.5 gives 0.25 and every time from 2 on gives 1, so a clip
    // longer than its effect holds the final state. A duration of zero takes the first branch from
    // time 0 on and is not divided by.
    mdissolveAgent->UpdateValue(time >= duration ? 1.0f : time / duration);
}

void NFModelDissolveBehaviour::OnBehaviourPause(Engine::Playable&, const Engine::FrameInfo&)
{
    // No agent means that no frame dissolved anything, so the model keeps its visibility.
    if (mdissolveAgent == nullptr) {
        return;
    }
    // The agent is switched off while it still exists. Dropping it at the end makes the next play
    // collect the renderers afresh and read the line width again.
    mdissolveAgent->SetEnable(false);
    if (mOwnerClip != nullptr) {
        VeltExtension::TrySetActive(TrackModel(*mOwnerClip), false);
    }
    mdissolveAgent.reset();
}

// --- transparency ---

Engine::Playable* NFModelTransparentTween::CreatePlayable(Engine::PlayableGraph& graph, Engine::Handle<Engine::Node>)
{
    auto behaviour = std::make_unique<NFModelTransparentTweenBehaviour>(mTemplate);
    // The owner must be set before the move below hands the behaviour to the graph; ProcessFrame
    // does nothing without it. The behaviour is a copy of the template, so playables do not share
    // one renderer list.
    behaviour->OwnerClip = this;
    return graph.Create(std::move(behaviour), 0);
}

void NFModelTransparentTweenBehaviour::ProcessFrame(Engine::Playable& playable, const Engine::FrameInfo&,
                                                    Engine::Handle<Engine::Node> playerData)
{
    if (OwnerClip == nullptr || !playerData) {
        return;
    }
    // The flag records the search, not its result: an empty list is not searched again, and
    // renderers enabled later are not added.
    if (!mHasTargets) {
        mTargetRendererArray = ActiveRenderers(playerData);
        mHasTargets = true;
    }
    const auto duration = static_cast<float>(playable.Duration());
    // A clip of no length would divide by zero and write a meaningless alpha.
    if (mTargetRendererArray.empty() || !(duration > 0.0f)) {
        // The negated comparison above also stops a duration that is not a number.
        return;
    }
    const auto time = static_cast<float>(playable.Time());
    // Linear between the two values: from 1 to 0.2, one second into a four-second clip, it is 1 +
    // 0.25 * (0.2 - 1) = 0.8. An end above the start fades in by the same formula.
    const float alpha =
        OwnerClip->StartAlphaValue + (time / duration) * (OwnerClip->EndAlphaValue - OwnerClip->StartAlphaValue);
    for (const auto& renderer : mTargetRendererArray) {
        ToonShaderSEHelper::SetAlpha(renderer, alpha);
    }
}

// --- materials ---

void NFModelMaterialControl::OnTrackBindTargetChange(Engine::Handle<Engine::Node> target)
{
    if (!target) {
        return;
    }
    const std::vector<Engine::Handle<Engine::Renderer>> renderers = ActiveRenderers(target);
    if (renderers.empty()) {
        Debug::LogError("错误！绑定的目标没有Renderer!");
        return;
    }
    for (const auto& renderer : renderers) {
        auto entry = std::make_shared<NFModelMaterialBindData>();
        // The name is kept beside the handle because Init finds the renderer again by it.
        entry->mBindTargetName = renderer->GetNode().Name();
        entry->mBindRenderer = renderer;
        mBindDataList.push_back(std::move(entry));
    }
}

void NFModelMaterialControl::Init()
{
    const Engine::Handle<Engine::Node> model = TrackModel(*this);
    if (!model) {
        return;
    }
    // Only an empty list is filled from the model; entries already present keep their material ids
    // and merely have their renderers looked up below.
    if (mBindDataList.empty()) {
        OnTrackBindTargetChange(model);
    }
    for (const auto& entry : mBindDataList) {
        if (entry == nullptr) {
            continue;
        }
        const Engine::Handle<Engine::Node> node = GUtility::FindChild(model, entry->mBindTargetName, true);
        if (!node) {
            Debug::LogErrorFormat("错误，无法在：[{0}] 找到名字为 [{1}] 的节点", model->Name(), entry->mBindTargetName);
            // A failed lookup costs only this entry, which keeps the handle it had, and the rest
            // are still resolved.
            continue;
        }
        const auto renderer = node->GetComponent<Engine::Renderer>();
        if (!renderer) {
            Debug::LogErrorFormat("错误，无法在：[{0}] 找到名字为 [{1}] 的Renderer组件！", model->Name(),
                                  entry->mBindTargetName);
            continue;
        }
        entry->mBindRenderer = renderer;
    }
}

void NFModelMaterialControlBehaviour::OnBehaviourPlay(Engine::Playable&, const Engine::FrameInfo&)
{
    auto* clip = dynamic_cast<NFModelMaterialControl*>(mOwnerClip);
    if (clip == nullptr) {
        return;
    }
    // The replaced materials are remembered in the clip's entries, not in the behaviour, and
    // OnBehaviourPause walks the same list to find them.
    for (const auto& entry : clip->BindDataList()) {
        if (entry == nullptr || !entry->mBindRenderer || entry->mMaterialAssetID == -1) {
            continue;
        }
        // Loaded before anything is changed, so a failed load leaves both the renderer and the
        // entry's saved material as they were.
        const std::shared_ptr<Engine::Material> replacement = LoadMaterialAsset(entry->mMaterialAssetID);
        if (replacement == nullptr) {
            Debug::LogError("无法获得Material资源，ID是:" + std::to_string(entry->mMaterialAssetID));
            continue;
        }
        const std::shared_ptr<Engine::Material> shared = entry->mBindRenderer->SharedMaterial();
        // Keeps a copy made at this moment, so the pause brings back these values in a separate
        // material object. It has to be taken before the replacement is set, or the replacement
        // itself would be saved.
        entry->mOriginMaterial = shared != nullptr ? std::make_shared<Engine::Material>(*shared) : nullptr;
        entry->mBindRenderer->SetSharedMaterial(replacement);
    }
}

void NFModelMaterialControlBehaviour::OnBehaviourPause(Engine::Playable&, const Engine::FrameInfo&)
{
    auto* clip = dynamic_cast<NFModelMaterialControl*>(mOwnerClip);
    if (clip == nullptr) {
        return;
    }
    for (const auto& entry : clip->BindDataList()) {
        // The id test matches the one in OnBehaviourPlay, so entries without a replacement are
        // left alone. The saved copy stays in the entry until a later play overwrites it.
        if (entry != nullptr && entry->mBindRenderer && entry->mMaterialAssetID != -1 && entry->mOriginMaterial) {
            entry->mBindRenderer->SetSharedMaterial(entry->mOriginMaterial);
        }
    }
}
