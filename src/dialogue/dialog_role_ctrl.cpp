/*
 * Turns the placement a dialogue line gives a role into what its model does: where it stands, what
 * its animator layers play and how its face moves. DialogRoleCtrl::InitData hands the placement's
 * lists to the animator and blend-shape controllers, which keep raw pointers into it, so the
 * placement has to outlive their use of it. DoUpdate then compares the line's percent with the
 * keys and starts what is due, while the blend-shape weights advance only in DoLateUpdate, which
 * therefore has to run as well. Show and Hide run the enter and exit effects around switching the
 * node on and off.
 */
#include "dialogue/dialog_role_ctrl.h"

#include "core/debug.h"
#include "core/utility/scene_utility.h"
#include "dialogue/dialog_group_manager.h"
#include "engine/animation/animator.h"
#include "engine/animation/bone_dynamics.h"
#include "engine/base/random.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"

#include <glm/common.hpp>

#include <algorithm>

namespace GDialog {

namespace {

constexpr std::string_view StartWord = "Start";
constexpr std::string_view EndWord = "End";

// The weight is drawn as a whole number and only then converted, so fractional weights never come
// out of it.
float RandomWeight(std::int32_t min, std::int32_t max)
{
    return static_cast<float>(Engine::Random::Main().Range(min, max));
}

} // namespace

// --- one animator layer ---

void DialogRoleAnimCtrl::InitData(const OneDialogRole* placement, Engine::Handle<Engine::Animator> newAnimator,
                                  const DialogRoleAnim* anims, int layer)
{
    // The closing animation has to start before the members below change, because DoExit works on
    // the old animator, layer and current animation. It is played only if the new data has both a
    // default and a list.
    if (anims != nullptr && !anims->default_Anim.anim_name.empty() && !anims->animList.empty()) {
        DoExit();
    }
    animator = newAnimator;
    roleData = placement;
    animData = anims;
    animLayer = layer;
    if (animator) {
        animator->SetEnabled(true);
    }
    // Forgetting the current animation also releases a locked pose, which would otherwise keep
    // DoUpdate from reaching the new list.
    hasCurAnim = false;
    curAnimIsDefault = false;
    animIndex = 0;
    isAnimListEnd = false;
}

void DialogRoleAnimCtrl::DoExit()
{
    if (!hasCurAnim) {
        return;
    }
    const std::string& name = curAnim.anim_name;
    if (name.find(StartWord) == std::string::npos) {
        return;
    }
    // Every "Start" in the name turns into "End", as the state names pair them.
    std::string closing;
    // Copies the text between matches and puts the end word in place of each match: "SitStart_A"
    // gives "Sit", then "End", then "_A", so "SitEnd_A" is played.
    for (std::size_t from = 0;;) {
        const std::size_t at = name.find(StartWord, from);
        closing.append(name, from, at == std::string::npos ? std::string::npos : at - from);
        if (at == std::string::npos) {
            break;
        }
        closing += EndWord;
        from = at + StartWord.size();
    }
    PlayAnimImpl(closing, 1.0f, CrossFadeSeconds);
}

// Starts at most one list entry per call, in list order, so an entry that is not yet due holds
// back those behind it. With keys 0, 50 and 80 at percent 60, two calls start the first two and
// the third waits for 80.
void DialogRoleAnimCtrl::DoUpdate(std::int32_t percent, std::int32_t /*elapsedMs*/)
{
    if (!animator) {
        return;
    }
    const Engine::AnimatorStateInfo state = animator->CurrentState(animLayer);
    if (animData == nullptr) {
        Debug::LogError("animData cant not be Null");
        return;
    }
    if (hasCurAnim) {
        if (curAnim.isLoop || curAnimIsDefault) {
            if (state.normalizedTime >= 1.0f) {
                // PlayAnim writes to curAnim, so the replay is given a copy instead of a reference
                // to the member being overwritten.
                const OneDialogRoleAnim again = curAnim;
                PlayAnim(again);
            } else if (curAnim.isLockPose) {
                // A locked loop shuts out due entries until its cycle ends; only in the update
                // that replays it can the list move on.
                return;
            }
        } else if (curAnim.isLockPose) {
            // A locked animation that does not loop holds its last pose: neither the default nor
            // later entries start until InitData clears hasCurAnim.
            return;
        }
    }
    // The state was read before any replay above, so a loop that finishes once the list is used up
    // still counts as finished here and gives way to the default, if one is named.
    if (animIndex >= animData->animList.size() && state.normalizedTime >= 1.0f) {
        if (!animData->default_Anim.anim_name.empty()) {
            PlayAnim(animData->default_Anim);
            // Set after the call because PlayAnim clears the flag.
            curAnimIsDefault = true;
        }
        return;
    }
    if (animIndex < animData->animList.size()) {
        const std::shared_ptr<OneDialogRoleAnim>& next = animData->animList[animIndex];
        if (next != nullptr && next->keyPercent <= percent) {
            PlayAnim(*next);
            ++animIndex;
        } else if (next == nullptr) {
            // An empty entry uses up one update and is then passed.
            ++animIndex;
        }
    }
}

void DialogRoleAnimCtrl::PlayAnim(const OneDialogRoleAnim& anim)
{
    curAnim = anim;
    hasCurAnim = true;
    curAnimIsDefault = false;
    PlayAnimImpl(anim.anim_name, anim.speed, CrossFadeSeconds);
}

void DialogRoleAnimCtrl::PlayAnimImpl(std::string_view name, float speed, float fadeSeconds)
{
    // The NoAnim name leaves the layer as it is, yet PlayAnim has already recorded the entry as
    // current, so its loop and lock flags still count in DoUpdate.
    if (name == OneDialogRoleAnim::NoAnim || !animator) {
        return;
    }
    animator->SetFloat(animLayer != 0 ? "FaceSpeed" : "BodySpeed", speed);
    // While layer 0 is in a transition, the new animation cuts in without a fade.
    const float fade = animator->IsInTransition(0) ? 0.0f : fadeSeconds;
    animator->CrossFadeInFixedTime(name, fade, animLayer, 0.0f);
    // A state the layer lacks is only logged; the entry stays current and the list goes on.
    if (!animator->HasState(animLayer, name)) {
        Debug::LogError("DialogRole 请检查 animationClip not find,animationClipName={},name={}", name,
                        roleData != nullptr ? roleData->roleName : std::string());
    }
    animator->Advance(0.0f);
}

// --- one blend-shape movement ---

FaceAnimClip::FaceAnimClip(int blendIndex, float target, float start, float timeMs)
    : time(timeMs), targetValue(target), BlendIndex(blendIndex), StartValue(start)
{}

float FaceAnimClip::CurrentWeight() const
{
    return _Face ? _Face->BlendShapeWeight(BlendIndex) : 0.0f;
}

void FaceAnimClip::Play(Engine::Handle<Engine::SkinnedMeshRenderer> face, std::function<void()> onEnd)
{
    _Face = face;
    OnEnd = std::move(onEnd);
    // The way out is reckoned from 0; StartValue serves only as the weight to return to.
    curValue = 0.0f;
    BlendTimer = 0.0f;
    isPlaying = true;
    isRecovering = false;
}

void FaceAnimClip::DoUpdate(std::int32_t elapsedMs)
{
    if (!isPlaying) {
        return;
    }
    // The timer is the share of the movement done: 35 ms of a 350 ms clip add 0.1, so a target of
    // 80 gives a weight of 8. A time of 0 adds nothing and so avoids the division.
    BlendTimer += time != 0.0f ? static_cast<float>(elapsedMs) / time : 0.0f;
    const float weight = std::clamp(curValue + (targetValue - curValue) * BlendTimer, 0.0f, 100.0f);
    if (_Face) {
        _Face->SetBlendShapeWeight(BlendIndex, weight);
    }
    if (BlendTimer < 1.0f) {
        return;
    }
    // The end of the way out only turns the clip round, and the return takes the same time again.
    // OnEnd waits for the end of that return.
    if (!isRecovering) {
        SetRecover(false);
        return;
    }
    isPlaying = false;
    if (OnEnd) {
        // The callback can start another clip and change who holds this one, so it runs from a
        // local variable, after the clip is marked as stopped. Moving it out also keeps it from
        // running twice.
        const std::function<void()> onEnd = std::move(OnEnd);
        onEnd();
    }
}

void FaceAnimClip::SetRecover(bool atOnce)
{
    isRecovering = true;
    BlendTimer = 0.0f;
    // The order matters: the old start becomes the target before the present weight replaces it. A
    // clip that started at 10 and stands at 60 now runs from 60 to 10. A second call would take 60
    // as the weight to return to, so PlayFaceAnim first checks isRecovering.
    targetValue = StartValue;
    StartValue = CurrentWeight();
    curValue = StartValue;
    // Stopping at once does not call OnEnd.
    if (atOnce) {
        isPlaying = false;
        if (_Face) {
            _Face->SetBlendShapeWeight(BlendIndex, targetValue);
        }
    }
}

// --- eyes and mouth ---

void DialogRoleFaceAnimCtrl::InitData(const RoleFaceDetailAnim* anims, Engine::Handle<Engine::SkinnedMeshRenderer> face)
{
    // Only the returning clips are dropped; curAnim is left alone and finishes on the face it was
    // started with.
    recoverList.clear();
    _Face = face;
    animData = anims;
    animIndex = 0;
    if (anims != nullptr && anims->faceType == RoleFaceDetailAnim::FaceType::Eye && anims->isRandom) {
        randomTimer = 0;
        NextRandomTime = Engine::Random::Main().Range(anims->randomMin, anims->randomMax);
    }
}

void DialogRoleFaceAnimCtrl::DoUpdate(std::int32_t percent, std::int32_t elapsedMs)
{
    // Kept for PlayFaceAnimGroup, which is also called from a clip's end callback, where no
    // percent is at hand.
    curPercent = percent;
    if (animData == nullptr) {
        return;
    }
    // Random eyes never look at animList: each blink draws its own weight and the wait until the
    // next one.
    if (animData->faceType == RoleFaceDetailAnim::FaceType::Eye && animData->isRandom) {
        randomTimer += elapsedMs;
        if (randomTimer >= NextRandomTime) {
            randomTimer = 0;
            const float weight = RandomWeight(animData->valueMin, animData->valueMax);
            NextRandomTime = Engine::Random::Main().Range(animData->randomMin, animData->randomMax);
            PlayFaceAnim(BlinkShape, weight, RoleFaceAnim::DefaultTime);
        }
        return;
    }
    // The first due key from the index on is taken, and the index moves on by one, as the line's effects do.
    for (std::size_t i = animIndex; i < animData->animList.size(); ++i) {
        const std::shared_ptr<RoleFaceAnim>& key = animData->animList[i];
        if (key == nullptr) {
            // An empty key read from the file is passed over for good.
            animIndex += i == animIndex ? 1 : 0;
            continue;
        }
        if (key->keyPercent > percent) {
            continue;
        }
        // With the list in ascending keyPercent, the due key found is the one at animIndex, so
        // this step moves past exactly that key.
        ++animIndex;
        if (key->isGroup) {
            // An unknown group plays nothing, but its key is still used up.
            if (auto group = DialogGroupManager::Instance().GetRoleMouthAnimGroup(key->GroupId)) {
                PlayFaceAnimGroup(std::move(group), 0, key->isGroupLoop);
            }
        } else {
            PlayFaceAnim(key->blendSharpName, RandomWeight(key->min, key->max), key->time);
        }
        return;
    }
}

void DialogRoleFaceAnimCtrl::PlayFaceAnim(std::string_view shape, float target, std::int32_t timeMs,
                                          std::function<void()> onEnd)
{
    // On this and the next early return onEnd is not called, so a mouth group stops at a key whose
    // shape the face lacks.
    if (shape.empty() || !_Face) {
        return;
    }
    const int index = _Face->BlendShapeIndex(shape);
    if (index < 0) {
        return;
    }
    // A clip on its way out is turned back and handed to the returning list before the search
    // below, so that a new movement of the same shape finds it there.
    if (curAnim != nullptr && !curAnim->isRecovering) {
        curAnim->SetRecover(false);
        AddRecover(curAnim);
    }
    auto clip =
        std::make_shared<FaceAnimClip>(index, target, _Face->BlendShapeWeight(index), static_cast<float>(timeMs));
    const auto returning = std::find_if(recoverList.begin(), recoverList.end(),
                                        [index](const auto& other) { return other->BlendIndex == index; });
    if (returning != recoverList.end()) {
        // The shape is on its way back: the new movement returns to where that one was going.
        clip->StartValue = (*returning)->targetValue;
        // Without this, two clips would write the same shape, and a blink caught at 60 on its way
        // to 0 would leave 60 as the resting weight. The erased clip's callback goes with it, so a
        // group waiting on it ends.
        recoverList.erase(returning);
    }
    curAnim = clip;
    // The clip stores this callback, so a shared pointer in it would make the clip own itself and
    // never be freed.
    const std::weak_ptr<FaceAnimClip> weakClip = clip;
    clip->Play(_Face, [this, weakClip, onEnd = std::move(onEnd)]() {
        // A clip that has moved to the returning list finishes later, and must not clear the newer
        // clip that took its place.
        if (curAnim == weakClip.lock()) {
            curAnim.reset();
        }
        if (onEnd) {
            onEnd();
        }
    });
}

// Plays one key and continues from its end callback, so each key goes out and back before the next
// begins. Past the last key a looping group starts again at 0; an empty group stops even when it
// loops.
void DialogRoleFaceAnimCtrl::PlayFaceAnimGroup(std::shared_ptr<RoleMouthAnimGroup> group, std::size_t index, bool loop)
{
    if (group == nullptr) {
        return;
    }
    if (index >= group->animList.size()) {
        if (!loop || group->animList.empty()) {
            return;
        }
        index = 0;
    }
    // This is what ends a looping group: once the line has passed 100 percent no further key
    // starts, though the one under way finishes.
    if (curPercent > 100) {
        return;
    }
    const std::shared_ptr<RoleFaceAnim>& key = group->animList[index];
    if (key == nullptr) {
        PlayFaceAnimGroup(std::move(group), index + 1, loop);
        return;
    }
    PlayFaceAnim(key->blendSharpName, RandomWeight(key->min, key->max), key->time,
                 [this, group, index, loop]() { PlayFaceAnimGroup(group, index + 1, loop); });
}

void DialogRoleFaceAnimCtrl::AddRecover(const std::shared_ptr<FaceAnimClip>& clip)
{
    recoverList.push_back(clip);
}

void DialogRoleFaceAnimCtrl::DoLateUpdate(std::int32_t elapsedMs)
{
    // A finishing clip's callback can add to or erase from this list. Hence the walk from the
    // back, the local shared pointer and the check that the clip still stands at i before it is
    // erased.
    for (std::size_t i = recoverList.size(); i-- > 0;) {
        const std::shared_ptr<FaceAnimClip> clip = recoverList[i];
        clip->DoUpdate(elapsedMs);
        if (!clip->isPlaying && i < recoverList.size() && recoverList[i] == clip) {
            recoverList.erase(recoverList.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // The copy keeps the clip alive while its callback resets curAnim. A clip started by a
    // callback in the loop above gets its first step here.
    if (const std::shared_ptr<FaceAnimClip> playing = curAnim) {
        playing->DoUpdate(elapsedMs);
    }
}

// --- the role ---

void DialogRoleCtrl::Awake()
{
    Engine::Node& node = GetNode();
    if (!animator) {
        animator = node.GetComponentInChildren<Engine::Animator>(true);
    }
    weapon = GUtility::GetTransform(Owner(), WeaponPath);
    if (const Engine::Handle<Engine::Node> face = GUtility::FindChild(Owner(), FaceName, true)) {
        faceSkinMesh = face->GetComponent<Engine::SkinnedMeshRenderer>();
        // Without a skinned mesh on the face node this stays false, and the face layer, mouth and
        // eyes are not updated.
        mHasFace = static_cast<bool>(faceSkinMesh);
    }
    for (const auto& dynamics : node.GetComponentsInChildren<Engine::BoneDynamics>(true)) {
        dynamics->distantDisable = true;
    }
}

void DialogRoleCtrl::OnDestroy()
{
    DropSpecialEffect();
}

void DialogRoleCtrl::InitView(Engine::Handle<Engine::Node> left, Engine::Handle<Engine::Node> middle,
                              Engine::Handle<Engine::Node> right)
{
    Anchor3D_Left = left;
    Anchor3D_Mid = middle;
    Anchor3D_Right = right;
}

// Reads mRoleData unchecked, so callers make sure that a placement is set.
void DialogRoleCtrl::ApplyScaleAndRotation()
{
    Engine::Node& node = GetNode();
    node.SetLocalScale(glm::vec3(1.0f) * mRoleData->scale * mRoleData->scaleInit);
    node.SetLocalEulerAngles(mRoleData->eulerAngle());
}

void DialogRoleCtrl::DropSpecialEffect()
{
    if (specialEffect != nullptr) {
        specialEffect->Recover();
        specialEffect.reset();
    }
}

void DialogRoleCtrl::InitData(std::int32_t /*lineTime*/, std::shared_ptr<OneDialogRole> placement)
{
    if (placement == nullptr) {
        Debug::LogError("尝试设置位置，但是人物数据为空！");
        return;
    }
    // The outgoing placement is kept alive here because the animator controllers still point into
    // it, and their InitData may read its role name while closing an animation.
    mLastRoleData = std::move(mRoleData);
    mRoleData = std::move(placement);
    if (weapon) {
        weapon->SetActive(mRoleData->isShowWeapon);
    }
    ApplyScaleAndRotation();
    // The body plays on animator layer 0 and the face on layer 1, which also decides the speed
    // parameter each one sets.
    roleAnimCtrl.InitData(mRoleData.get(), animator, &mRoleData->bodyAnim, 0);
    roleFaceAnimCtrl.InitData(mRoleData.get(), animator, &mRoleData->faceAnim, 1);
    if (mHasFace) {
        roleMouthAnimCtrl.InitData(&mRoleData->mouthAnimList, faceSkinMesh);
        roleEyeAnimCtrl.InitData(&mRoleData->eyeAnimList, faceSkinMesh);
    }
    // The old effect is undone before the new one starts, so the two do not overlap on the model.
    DropSpecialEffect();
    if (mRoleData->specialEffect != nullptr) {
        specialEffect = mRoleData->specialEffect;
        specialEffect->InitData(this);
        specialEffect->Execute({}, {});
    }
    // A placement without an enter or exit effect leaves the earlier one in force for Show and
    // Hide.
    if (mRoleData->enterEffect != nullptr) {
        enterEffect = mRoleData->enterEffect;
        enterEffect->InitData(this);
    }
    if (mRoleData->exitEffect != nullptr) {
        exitEffect = mRoleData->exitEffect;
        exitEffect->InitData(this);
    }
    const glm::vec3 target{mRoleData->positionOffsetX, mRoleData->positionOffsetY, 0.0f};
    const bool anchorChanged = mLastRoleData != nullptr && mRoleData->modelPosType != curModelPosType;
    // The model moves only if its anchor or offset differs: at offset (100, 0) under the same
    // anchor, a placement with (100, 0) starts no movement. The first placement has no
    // predecessor, so its anchor alone does not count as a change.
    if (anchorChanged || GetNode().LocalPosition() != target) {
        posTransEffect->InitData(this);
        posTransEffect->Execute(target, mRoleData->modelPosType, posTransEffect->duraion, mRoleData->IsTeleportPosition,
                                mRoleData->IsResetPositionToAnchorPos, {});
    }
}

void DialogRoleCtrl::Show()
{
    if (mRoleData == nullptr) {
        return;
    }
    // The model is put in place while still inactive, so it does not appear at its old position
    // and the enter effect starts from the right one.
    RefreshRolePos();
    GetNode().SetActive(true);
    if (enterEffect != nullptr) {
        enterEffect->Execute({}, {});
    }
}

void DialogRoleCtrl::Hide()
{
    if (mRoleData == nullptr) {
        return;
    }
    // An exit effect that has run once stays and does nothing more, so the model then stays on stage.
    if (exitEffect == nullptr) {
        GetNode().SetActive(false);
    } else {
        const Engine::Handle<Engine::Node> self = Owner();
        // The callback goes to the effect itself, so it holds the effect weakly to avoid an
        // ownership cycle; the node handle is tested too, as the node may be gone by then.
        const std::weak_ptr<BaseDialogRoleEffect> effect = exitEffect;
        exitEffect->Execute(
            [self, effect]() {
                if (const auto exit = effect.lock()) {
                    exit->Recover();
                }
                if (self) {
                    self->SetActive(false);
                }
            },
            {});
    }
    // Runs as soon as the exit effect has been started, without waiting for its callback.
    DropSpecialEffect();
}

void DialogRoleCtrl::RefreshRolePos()
{
    if (mRoleData == nullptr) {
        return;
    }
    // The parent is set first, since the scale, rotation and position written next are relative to
    // it. The offset is written last and so overrides a reset to the anchor's origin.
    SetModelPosType(mRoleData->modelPosType, mRoleData->IsResetPositionToAnchorPos);
    ApplyScaleAndRotation();
    GetNode().SetLocalPosition({mRoleData->positionOffsetX, mRoleData->positionOffsetY, 0.0f});
}

void DialogRoleCtrl::SetModelPosType(ModelPosType type, bool reset)
{
    // Recorded even if the anchor is missing, in which case the parent and position stay as they
    // were.
    curModelPosType = type;
    Engine::Handle<Engine::Node> anchor;
    switch (type) {
    case ModelPosType::Left:
        anchor = Anchor3D_Left;
        break;
    case ModelPosType::Mid:
        anchor = Anchor3D_Mid;
        break;
    case ModelPosType::Right:
        anchor = Anchor3D_Right;
        break;
    }
    if (!anchor) {
        return;
    }
    GetNode().SetParent(anchor, true);
    if (reset) {
        GetNode().SetLocalPosition(glm::vec3(0.0f));
    }
}

void DialogRoleCtrl::ClearEffect()
{
    DropSpecialEffect();
}

void DialogRoleCtrl::DoUpdate(std::int32_t percent, std::int32_t elapsedMs)
{
    if (mRoleData == nullptr) {
        return;
    }
    // The body layer runs with or without a face. Mouth and eye clips started here get their steps
    // in DoLateUpdate.
    roleAnimCtrl.DoUpdate(percent, elapsedMs);
    if (mHasFace) {
        roleFaceAnimCtrl.DoUpdate(percent, elapsedMs);
        roleMouthAnimCtrl.DoUpdate(percent, elapsedMs);
        roleEyeAnimCtrl.DoUpdate(percent, elapsedMs);
    }
}

void DialogRoleCtrl::DoLateUpdate(std::int32_t elapsedMs)
{
    if (mRoleData == nullptr || !mHasFace) {
        return;
    }
    roleMouthAnimCtrl.DoLateUpdate(elapsedMs);
    roleEyeAnimCtrl.DoLateUpdate(elapsedMs);
}

} // namespace GDialog
