#pragma once

#include "dialogue/dialog_group.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine {
class Animator;
class Node;
class SkinnedMeshRenderer;
} // namespace Engine

namespace GDialog {

class DialogRoleCtrl;

/// Plays one animator layer of a role from a line's animation list, keyed to the line's percent.
class DialogRoleAnimCtrl {
public:
    static constexpr float CrossFadeSeconds = 0.1f;

    void InitData(const OneDialogRole* placement, Engine::Handle<Engine::Animator> animator,
                  const DialogRoleAnim* anims, int layer);
    void DoUpdate(std::int32_t percent, std::int32_t elapsedMs);
    /// Closes a "Start" animation with its "End" counterpart.
    void DoExit();
    void PlayAnim(const OneDialogRoleAnim& anim);
    void PlayAnimImpl(std::string_view name, float speed, float fadeSeconds);

private:
    Engine::Handle<Engine::Animator> animator;
    std::size_t animIndex = 0;
    bool isAnimListEnd = false;
    OneDialogRoleAnim curAnim;
    bool hasCurAnim = false;
    bool curAnimIsDefault = false;
    const OneDialogRole* roleData = nullptr;
    const DialogRoleAnim* animData = nullptr;
    int animLayer = 0;
};

/// One blend-shape movement: out to a target weight and back to where the shape was.
class FaceAnimClip {
public:
    FaceAnimClip(int blendIndex, float target, float start, float timeMs);

    void Play(Engine::Handle<Engine::SkinnedMeshRenderer> face, std::function<void()> onEnd);
    void DoUpdate(std::int32_t elapsedMs);
    /// Turns back to the start weight; `atOnce` writes it now and stops.
    void SetRecover(bool atOnce);

    float time = 350.0f;
    float targetValue = 0.0f;
    int BlendIndex = -1;
    float StartValue = 0.0f;
    float curValue = 0.0f;
    float BlendTimer = 0.0f;
    bool isPlaying = false;
    bool isRecovering = false;

private:
    float CurrentWeight() const;

    Engine::Handle<Engine::SkinnedMeshRenderer> _Face;
    std::function<void()> OnEnd;
};

/// The eyes or the mouth of a role: random blinks, keyed shapes and mouth groups.
class DialogRoleFaceAnimCtrl {
public:
    static constexpr std::string_view BlinkShape = RoleFaceAnim::EYE_blk;

    void InitData(const RoleFaceDetailAnim* anims, Engine::Handle<Engine::SkinnedMeshRenderer> face);
    void DoUpdate(std::int32_t percent, std::int32_t elapsedMs);
    void DoLateUpdate(std::int32_t elapsedMs);
    void PlayFaceAnim(std::string_view shape, float target, std::int32_t timeMs, std::function<void()> onEnd = {});
    void PlayFaceAnimGroup(std::shared_ptr<RoleMouthAnimGroup> group, std::size_t index, bool loop);
    void AddRecover(const std::shared_ptr<FaceAnimClip>& clip);

    const std::shared_ptr<FaceAnimClip>& CurrentClip() const { return curAnim; }

    const std::vector<std::shared_ptr<FaceAnimClip>>& Returning() const { return recoverList; }

private:
    Engine::Handle<Engine::SkinnedMeshRenderer> _Face;
    std::shared_ptr<FaceAnimClip> curAnim;
    std::vector<std::shared_ptr<FaceAnimClip>> recoverList;
    const RoleFaceDetailAnim* animData = nullptr;
    std::size_t animIndex = 0;
    std::int32_t randomTimer = 0;
    std::int32_t NextRandomTime = 0;
    std::int32_t curPercent = 0;
};

/// A role's model on the dialogue screen: applies each line's placement (anchor, offset, scale, rotation, weapon,
/// animations, face) and runs the placement's enter, exit and special effects.
class DialogRoleCtrl : public Engine::Component {
public:
    static constexpr std::int32_t DefaultModelScale = 450;
    static constexpr std::string_view WeaponPath = "character_root/Bip001 Prop1";
    static constexpr std::string_view FaceName = "Face";

    void Awake() override;
    void OnDestroy() override;

    void InitView(Engine::Handle<Engine::Node> left, Engine::Handle<Engine::Node> middle,
                  Engine::Handle<Engine::Node> right);
    /// Applies a placement; the line time is not used.
    void InitData(std::int32_t lineTime, std::shared_ptr<OneDialogRole> placement);
    void Show();
    /// Leaves the stage, through the exit effect when there is one.
    void Hide();
    void RefreshRolePos();
    void SetModelPosType(ModelPosType type, bool reset);
    void ClearEffect();
    void DoUpdate(std::int32_t percent, std::int32_t elapsedMs);
    void DoLateUpdate(std::int32_t elapsedMs);

    const std::shared_ptr<OneDialogRole>& roleData() const { return mRoleData; }

    void SetRoleData(std::shared_ptr<OneDialogRole> data) { mRoleData = std::move(data); }

    const std::shared_ptr<OneDialogRole>& lastRoleData() const { return mLastRoleData; }

    void SetLastRoleData(std::shared_ptr<OneDialogRole> data) { mLastRoleData = std::move(data); }

    ModelPosType CurModelPosType() const { return curModelPosType; }

    bool HasFace() const { return mHasFace; }

    DialogRoleFaceAnimCtrl& MouthCtrl() { return roleMouthAnimCtrl; }

private:
    void ApplyScaleAndRotation();
    void DropSpecialEffect();

    std::shared_ptr<OneDialogRole> mRoleData;
    std::shared_ptr<OneDialogRole> mLastRoleData;
    Engine::Handle<Engine::Animator> animator;
    DialogRoleAnimCtrl roleAnimCtrl;
    DialogRoleAnimCtrl roleFaceAnimCtrl;
    DialogRoleFaceAnimCtrl roleMouthAnimCtrl;
    DialogRoleFaceAnimCtrl roleEyeAnimCtrl;
    Engine::Handle<Engine::Node> weapon;
    bool mHasFace = false;
    Engine::Handle<Engine::SkinnedMeshRenderer> faceSkinMesh;
    Engine::Handle<Engine::Node> Anchor3D_Left;
    Engine::Handle<Engine::Node> Anchor3D_Mid;
    Engine::Handle<Engine::Node> Anchor3D_Right;
    ModelPosType curModelPosType = ModelPosType::Left;
    std::shared_ptr<BaseDialogRoleEffect> specialEffect;
    std::shared_ptr<BaseDialogRoleEffect> enterEffect;
    std::shared_ptr<BaseDialogRoleEffect> exitEffect;
    std::shared_ptr<DialogRolePosTranslate> posTransEffect = std::make_shared<DialogRolePosTranslate>();
};

} // namespace GDialog
