/*
 * Eases a camera node towards a target position, rotation and field of view, with one set of
 * values for a running turn-based battle and one for other times. What the stage is doing comes
 * from a replaceable query, asked anew for each decision. LateUpdate moves gradually through
 * ApplyOffsets, while Cut jumps to the same goal at once. The Set and Reset methods only change
 * the offsets, which the next update or Cut then reads.
 */
#include "presentation/camera/simple_camera.h"

#include "battle/stage_manager.h"
#include "battle/stage_turn_based.h"
#include "core/global/global.h"
#include "engine/base/clock.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "presentation/camera/camera_manager.h"
#include "timeline/stage_drama.h"

#include <algorithm>
#include <utility>

namespace {

SimpleCamera::StageView RunningStage()
{
    SimpleCamera::StageView view;
    const std::shared_ptr<StageManager>& manager = Global::GlobalStageManager();
    if (!manager) {
        // Without a manager all the flags keep their defaults, and ApplyOffsets and Cut leave the
        // camera alone when hasStageManager is false.
        return view;
    }
    view.hasStageManager = true;
    const StageTurnBased* battle = manager->TurnBased();
    // The null test matters: without it, a missing battle and a missing current stage would
    // compare as equal.
    view.isTurnBasedStage = battle != nullptr && manager->CurrentStage() == battle;
    view.turnBattleRunning = battle != nullptr && battle->HasBegin();
    const StageDrama* drama = manager->GetStageDrama();
    view.storyStageActive = drama != nullptr && !drama->IsBattleEnd();
    return view;
}

SimpleCamera::StageQuery& Query()
{
    static SimpleCamera::StageQuery query = RunningStage;
    return query;
}

glm::quat Euler(const glm::vec3& degrees)
{
    return Engine::EulerToQuaternion(degrees);
}

} // namespace

void SimpleCamera::SetStageQuery(StageQuery query)
{
    // Calling an empty std::function throws, so an empty query brings back the default one.
    Query() = query ? std::move(query) : StageQuery(RunningStage);
}

SimpleCamera::StageView SimpleCamera::Stage()
{
    return Query()();
}

bool SimpleCamera::IsFollow()
{
    return mIsFollow;
}

void SimpleCamera::SetIsFollow(bool follow)
{
    mIsFollow = follow;
}

void SimpleCamera::SetLookTarget(Engine::Handle<Engine::Node> target)
{
    mFollowTarget = target;
}

// Without a target, or with following switched off, the offset itself is the position to go to.
glm::vec3 SimpleCamera::GetTargetPosition() const
{
    const glm::vec3 offset = Stage().turnBattleRunning ? m_positionOffsetInTurnBattle : m_positionOfffset;
    if (mFollowTarget && IsFollow()) {
        return mFollowTarget->LocalPosition() + offset;
    }
    return offset;
}

glm::quat SimpleCamera::GetOffsetRotation() const
{
    return Euler(Stage().turnBattleRunning ? m_rotateOffsetInTurnBattle : m_rotationOffset);
}

float SimpleCamera::GetFieldView() const
{
    return Stage().turnBattleRunning ? m_FieldViewInTurnBattle : m_FieldView;
}

// The bounds apply to x and z only, and not on a turn-based stage. With x limits of -10 and 10, a
// target at x = 12 is held at 10, while its height stays free.
glm::vec3 SimpleCamera::ClampedTargetPosition(const StageView& stage) const
{
    glm::vec3 target = GetTargetPosition();
    if (!stage.isTurnBasedStage && mIsClampXz) {
        target.x = std::clamp(target.x, mMinCameraPos.x, mMaxCameraPos.x);
        target.z = std::clamp(target.z, mMinCameraPos.z, mMaxCameraPos.z);
    }
    return target;
}

void SimpleCamera::LateUpdate()
{
    const Engine::Clock& clock = Engine::Clock::Main();
    // While the game is paused neither following nor shaking moves the camera.
    if (clock.TimeScale() <= 0.0f) {
        return;
    }
    if (IsFollow()) {
        ApplyOffsets();
    }
    CameraManager& cameras = CameraManager::Instance();
    if (cameras.IsCameraShaking()) {
        // Odd, and kept: the offset is added each frame and never taken back.
        const glm::vec3 shake = cameras.CameraShakeOffset();
        GetNode().SetLocalPosition(GetNode().LocalPosition() + glm::vec3(shake.x, shake.y, 0.0f));
    }
}

void SimpleCamera::ApplyOffsets()
{
    const StageView stage = Stage();
    // Gradual following needs an active story stage as well; Cut asks only for the stage manager.
    if (!stage.hasStageManager || !stage.storyStageActive) {
        return;
    }
    // A smoothing of 5 and a frame of 0.02 s cover a tenth of the remaining way; the clamp stops a
    // long frame from overshooting.
    const float t = std::clamp(smoothing * Engine::Clock::Main().DeltaTime(), 0.0f, 1.0f);
    Engine::Node& node = GetNode();
    const glm::vec3 target = ClampedTargetPosition(stage);
    node.SetPosition(node.Position() + (target - node.Position()) * t);
    node.SetRotation(glm::slerp(node.Rotation(), GetOffsetRotation(), t));
    if (auto camera = Global::MainCamera()) {
        // The field of view is not eased: it switches in one frame when a battle begins or ends.
        camera->fieldOfView = GetFieldView();
    }
}

// Ignores IsFollow for the decision to move, though GetTargetPosition still leaves the target out
// when following is off.
void SimpleCamera::Cut()
{
    const StageView stage = Stage();
    if (!stage.hasStageManager) {
        return;
    }
    Engine::Node& node = GetNode();
    node.SetPosition(ClampedTargetPosition(stage));
    node.SetRotation(GetOffsetRotation());
    if (auto camera = Global::MainCamera()) {
        camera->fieldOfView = GetFieldView();
    }
}

void SimpleCamera::SetPositionOffset(const glm::vec3& offset)
{
    // Only the first call records the defaults, so a second override does not replace them with
    // the first one's values. The flag stays set after a reset.
    if (!mHasRecordDefaultPos) {
        mHasRecordDefaultPos = true;
        mDefaultPos = m_positionOfffset;
        mDefaultPosTurnBattle = m_positionOffsetInTurnBattle;
    }
    m_positionOfffset = offset;
    // An override holds for both sets, so it stays in force when a battle begins or ends.
    m_positionOffsetInTurnBattle = offset;
}

void SimpleCamera::SetRotationOffset(const glm::vec3& degrees)
{
    if (!mHasRecordDefaultRotate) {
        mHasRecordDefaultRotate = true;
        mDefaultRotate = m_rotationOffset;
        mDefaultRotateTurnBattle = m_rotateOffsetInTurnBattle;
    }
    m_rotationOffset = degrees;
    m_rotateOffsetInTurnBattle = degrees;
}

void SimpleCamera::ResetDefaultPositionOffset()
{
    // Before the first SetPositionOffset there is nothing recorded, and the configured offsets
    // must stay as they are.
    if (mHasRecordDefaultPos) {
        m_positionOfffset = mDefaultPos;
        m_positionOffsetInTurnBattle = mDefaultPosTurnBattle;
    }
}

void SimpleCamera::ResetDefaultRotationOffset()
{
    if (mHasRecordDefaultRotate) {
        m_rotationOffset = mDefaultRotate;
        m_rotateOffsetInTurnBattle = mDefaultRotateTurnBattle;
    }
}

// Each part is restored only if it was overridden, so this can be called at any time.
void SimpleCamera::ResetDefault()
{
    ResetDefaultPositionOffset();
    ResetDefaultRotationOffset();
}
