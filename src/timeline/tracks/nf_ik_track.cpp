/*
 * Resolves bone names to nodes under the track's actor and drives that actor's aim solver while a
 * clip plays. The clip's Init has to find the bones before OnBehaviourPlay copies them, with their
 * weights, into the solver. For a relative target, play then swaps the solver's target for a
 * marker cube held by the track, and ProcessFrame moves the cube before it solves. A pause
 * disables the solver but keeps the cube, which goes when the playable is destroyed. A separate
 * component solves a given aim solver in LateUpdate.
 */
#include "timeline/tracks/nf_ik_track.h"

#include "core/debug.h"
#include "core/settings/setting_manager.h"
#include "core/utility/g_utility.h"
#include "core/utility/scene_utility.h"
#include "engine/animation/aim_ik.h"
#include "engine/base/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/scene/node.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace {

constexpr const char* kMarkerName = "CubeForIK";
constexpr const char* kMarkerShader = "Skyvault/Lit";
constexpr const char* kColorProperty = "_Color";
constexpr float kMarkerScale = 0.1f;
const glm::vec3 kAimAxis{0.0f, 1.0f, 0.0f};
const glm::vec4 kDebugRed{1.0f, 0.0f, 0.0f, 1.0f};

/// The small cube the solver aims at when a clip moves its own target.
Engine::Handle<Engine::Node> CreateMarker()
{
    const Engine::Handle<Engine::Node> cube = Engine::Node::Create(kMarkerName);
    cube->AddComponent<Engine::MeshFilter>()->mesh = Engine::Mesh::Cube();
    const auto renderer = cube->AddComponent<Engine::MeshRenderer>();
    // When the shader is not found no material is assigned here, and ShowMarkerForDebug passes
    // over null materials.
    if (const auto shader = Engine::Shader::Find(kMarkerShader)) {
        renderer->SetSharedMaterial(std::make_shared<Engine::Material>(shader));
    }
    return cube;
}

/// Debug builds show the marker in red; otherwise nobody sees it.
void ShowMarkerForDebug(Engine::Handle<Engine::Node> marker)
{
    if (!SettingManager::Instance().IsDebugMode()) {
        // CustomProcess goes on moving the cube whether or not it is active.
        marker->SetActive(false);
        return;
    }
    marker->SetActive(true);
    for (const auto& renderer : marker->GetComponentsInChildren<Engine::Renderer>(true)) {
        for (const auto& material : renderer->Materials()) {
            if (material != nullptr) {
                material->SetColor(kColorProperty, kDebugRed);
            }
        }
    }
}

} // namespace

// --- bone records ---

void NFIKBoneData::SetBoneSceneNode(Engine::Handle<Engine::Node> bone)
{
    mBoneSceneNode = bone;
    // Name and node change together: an empty handle wipes the name too, and a later Init on this
    // record then returns early.
    mBoneName = bone ? bone->Name() : std::string();
}

void NFIKBoneData::Init(Engine::Handle<Engine::Node> root)
{
    if (!root || mBoneName.empty()) {
        return;
    }
    const Engine::Handle<Engine::Node> bone = GUtility::FindChild(root, mBoneName, true);
    if (!bone) {
        // The name and any earlier node stay as they were, so Init can be called again with
        // another root.
        Debug::LogError("无法找到对应的骨骼，名字是：{}", mBoneName);
        return;
    }
    SetBoneSceneNode(bone);
}

// --- clip ---

void NFAimIKPlayableAsset::SetAimBoneSceneNode(Engine::Handle<Engine::Node> bone)
{
    mAimBoneSceneNode = bone;
    mAimBoneName = bone ? bone->Name() : std::string();
}

void NFAimIKPlayableAsset::Init()
{
    // A clip without a track is treated as one without an actor: the aim bone is not searched and
    // every chain record returns early, but the look-at data is still initialised.
    const Engine::Handle<Engine::Node> actor =
        mOwnerTrack != nullptr ? mOwnerTrack->BindObject() : Engine::Handle<Engine::Node>();
    if (!mAimBoneName.empty() && actor) {
        if (const Engine::Handle<Engine::Node> bone = GUtility::FindChild(actor, mAimBoneName, true)) {
            SetAimBoneSceneNode(bone);
        } else {
            Debug::LogError("无法获得对应的骨骼，名字是：{}", mAimBoneName);
        }
    }
    mLookAtTargetData.Init();
    for (NFIKBoneData& bone : mBindBoneDataList) {
        bone.Init(actor);
    }
}

void NFAimIKPlayableAsset::OnTrackBindTargetChange(Engine::Handle<Engine::Node>)
{
    // Nothing refills the chain here, so until new records are added a starting clip hands the
    // solver no bones.
    mBindBoneDataList.clear();
}

// --- behaviour ---

void NFAimIKPlayableBehaviour::OnBehaviourPlay(Engine::Playable&, const Engine::FrameInfo&)
{
    auto* track = mOwnerClip != nullptr ? dynamic_cast<NFIKTrack*>(mOwnerClip->GetOwnerTrack()) : nullptr;
    const Engine::Handle<Engine::Node> actor = track != nullptr ? track->BindObject() : Engine::Handle<Engine::Node>();
    auto* clip = dynamic_cast<NFAimIKPlayableAsset*>(mOwnerClip);
    if (!actor || clip == nullptr) {
        return;
    }
    // Set only once both actor and clip are known; ProcessFrame takes a null owner as a sign to do
    // nothing.
    mOwner = clip;
    mAimIkCO = BehaviourExtendtions::GetOrAddComponent<Engine::AimIK>(actor);
    if (!mAimIkCO) {
        Engine::Log::Error("错误！无法获得 AimIK 组件！");
        return;
    }
    mAimIkCO->SetEnabled(true);

    Engine::AimIK& solver = *mAimIkCO;
    solver.aimTransform = clip->AimBoneSceneNode();
    solver.target = clip->mLookAtTargetData.BindTarget();
    // The actor may carry this component from an earlier clip, so the old chain is dropped before
    // this clip's bones are added.
    solver.bones.clear();
    for (const NFIKBoneData& bone : clip->mBindBoneDataList) {
        solver.bones.push_back({bone.BoneSceneNode(), bone.mBindBoneWeight});
    }
    solver.axis = kAimAxis;
    // Runs once the aim bone, chain and axis are in place; PrepareMarker afterwards replaces only
    // the target.
    solver.Initiate(actor);

    if (clip->mIsUseRelativeTarget) {
        PrepareMarker(*track, *clip, actor);
    }
}

void NFAimIKPlayableBehaviour::PrepareMarker(NFIKTrack& track, const NFAimIKPlayableAsset& clip,
                                             Engine::Handle<Engine::Node> actor)
{
    if (!track.CubeForIK()) {
        track.SetCubeForIK(CreateMarker());
    }
    // A behaviour that is played again keeps the marker it already holds.
    if (!mCubeForIK) {
        mCubeForIK = track.CubeForIK();
    }
    mAimIkCO->target = mCubeForIK;
    mCubeForIK->SetLocalScale(glm::vec3(kMarkerScale));
    // The parent is settled before the position, so that a change of parent cannot shift the place
    // chosen below.
    if (mCubeForIK->Parent() != actor) {
        mCubeForIK->SetParent(actor, false);
    }
    // The first place is in world space and the later ones in the actor's: assets choose positions that fit.
    if (GUtility::IsVector3Valid(clip.mRelativObjectStartPos) && GUtility::IsVector3Valid(clip.mRelativeObjectEndPos)) {
        mCubeForIK->SetPosition(clip.mRelativObjectStartPos);
    } else {
        mCubeForIK->SetPosition(mCubeForIK->Position() + glm::normalize(actor->Forward()));
    }
    ShowMarkerForDebug(mCubeForIK);
}

void NFAimIKPlayableBehaviour::ProcessFrame(Engine::Playable& playable, const Engine::FrameInfo&,
                                            Engine::Handle<Engine::Node>)
{
    if (mOwner == nullptr) {
        return;
    }
    if (mOwner->mIsUseRelativeTarget) {
        // Made on the first frame that needs it and then reused, with only the played time
        // renewed.
        if (mUpdateData == nullptr) {
            mUpdateData = std::make_shared<NFTimelineUpdateDataForClip>(this);
        }
        mUpdateData->SetPlayedTime(static_cast<float>(playable.Time()));
        // The marker has to move before the solve below, or the solver would aim at the place of
        // the frame before.
        CustomProcess(*mUpdateData);
    }
    if (mAimIkCO) {
        mAimIkCO->Solve();
    }
}

void NFAimIKPlayableBehaviour::CustomProcess(NFTimelineUpdateDataForClip& record)
{
    const Engine::TimelineClip* clip = mOwner != nullptr ? mOwner->GetOwnerTimelineClip() : nullptr;
    if (!mCubeForIK || clip == nullptr) {
        return;
    }
    const auto duration = static_cast<float>(clip->duration);
    const auto played = static_cast<float>(record.CurrentPlayedTime());
    // A clip of no length has reached its end at once.
    const float fraction = duration > 0.0f ? glm::clamp(played / duration, 0.0f, 1.0f) : 1.0f;
    // One second into a four-second clip the fraction is 0.25, so a start of (0, 0, 0) and an end
    // of (2, 0, 4) give (0.5, 0, 1). Times beyond the duration hold the end position.
    mCubeForIK->SetLocalPosition(glm::mix(mOwner->mRelativObjectStartPos, mOwner->mRelativeObjectEndPos, fraction));
}

void NFAimIKPlayableBehaviour::DoClean()
{
    // Only the enabled state changes; the chain and target stay in the solver until the next
    // OnBehaviourPlay overwrites them.
    if (mAimIkCO) {
        mAimIkCO->SetEnabled(false);
    }
}

void NFAimIKPlayableBehaviour::OnBehaviourPause(Engine::Playable&, const Engine::FrameInfo&)
{
    DoClean();
}

void NFAimIKPlayableBehaviour::OnPlayableDestroy(Engine::Playable&)
{
    if (!mCubeForIK) {
        return;
    }
    // The marker is shared: the track forgets it at once, so that the next clip makes another, though the node
    // itself goes at the frame's end.
    if (auto* track = mOwnerClip != nullptr ? dynamic_cast<NFIKTrack*>(mOwnerClip->GetOwnerTrack()) : nullptr) {
        // Another clip may have given the track a new marker since this one was forgotten, and
        // that one must stay registered.
        if (track->CubeForIK() == mCubeForIK) {
            track->SetCubeForIK({});
        }
    }
    GUtility::DestoryObject(mCubeForIK);
    mCubeForIK = {};
}

// --- scene updater ---

void NFSceneAimIKUpdater::LateUpdate()
{
    // Clearing mIsActive stops these solves without touching the solver's own enabled state.
    if (mIsActive && TargetAimIK && TargetAimIK->Owner()) {
        TargetAimIK->Solve();
    }
}
