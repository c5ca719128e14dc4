/*
 * Runs an actor as a set of agents around one logic position, with the battle, hero, monster and
 * drama kinds adding their own parts. DoInit builds the agents from the data, DoUpdate steps them
 * in a fixed order, and DoDestroy takes the scene side apart. Positions are integers in
 * thousandths of a world unit, and SetPosition copies them to the scene node. Agents can drop one
 * another during a step, so they are mostly copied into a local shared pointer before a call.
 * Death runs through SetDie, while map cells blocked by a drama actor follow its validity and its
 * map record.
 */
#include "actor/base_actor.h"

#include "actor/action/action_common.h"
#include "actor/action/action_data.h"
#include "actor/action/key_agent.h"
#include "actor/action/state_agent.h"
#include "actor/actor_data.h"
#include "actor/animation_agent.h"
#include "actor/event/effect_agent.h"
#include "actor/event/shadow_agent.h"
#include "actor/motion/action_move_agent.h"
#include "actor/motion/body_part_agent.h"
#include "actor/motion/i_move_component.h"
#include "actor/motion/look_target_agent.h"
#include "actor/motion/obstruct_agent.h"
#include "actor/motion/rotate_agent.h"
#include "assets/asset_manager.h"
#include "battle/battle_timer.h"
#include "battle/combat/battle_skill.h"
#include "battle/combat/buff.h"
#include "battle/stage_manager.h"
#include "behaviour_tree/ai/ai_agent.h"
#include "behaviour_tree/script_event/script_event_agent.h"
#include "behaviour_tree/script_event/script_event_data.h"
#include "core/debug.h"
#include "core/global/global.h"
#include "core/global/velt_define.h"
#include "core/math/wrapping.h"
#include "core/utility/g_utility.h"
#include "core/utility/scene_utility.h"
#include "data/tables/rows/monster_tables.h"
#include "emitter/fly_emitter_manager.h"
#include "engine/render/renderer.h"
#include "map/map_room_data.h"
#include "map/nf_trigger_controller.h"
#include "map/path_finder.h"
#include "map/path_move_agent.h"
#include "screens/battle/ui_base_blood_bar.h"
#include "timeline/stage_drama.h"
#include "ui/ui_manager.h"

#include <cmath>

namespace {

// A position less than this many thousandths above the ground is on it.
constexpr std::int32_t GroundSnap = 10;

// Null while no stage exists, so callers have to expect that.
PathFinder* StagePathFinder()
{
    const std::shared_ptr<StageManager>& stage = Global::GlobalStageManager();
    return stage ? stage->MapPathFinder() : nullptr;
}

} // namespace

/// The path-move agent's view of an actor: it moves the actor through its position setter.
class ActorPathMoveOwner final : public IPathMoveOwner {
public:
    explicit ActorPathMoveOwner(BaseActor& actor) : mActor(actor) {}

    VInt3 Position() const override { return mActor.Position(); }

    void SetPosition(const VInt3& position) override { mActor.SetPosition(position); }

    bool IsDestroyed() const override { return mActor.IsDestroy; }

    bool HasCharacter() const override { return mActor.AgentObstruct && mActor.AgentObstruct->IsCharacter(); }

    bool MoveCharacter(const VInt3& displacement) override
    {
        return mActor.AgentObstruct && mActor.AgentObstruct->Move(displacement);
    }

    VInt3 CharacterPosition() const override
    {
        // Reads the scene node rather than the logic position; the two differ when something has
        // moved the node without going through SetPosition.
        return mActor.TransformAgent ? VInt3(mActor.TransformAgent->Position()) : mActor.Position();
    }

    void SetCharacterEnable(bool enable) override
    {
        if (mActor.AgentObstruct) {
            mActor.AgentObstruct->SetCharacterEnable(enable);
        }
    }

    BaseActor* Actor() const override { return &mActor; }

    /// The battle clock as the agent reads it; refreshed before each of the agent's steps and moves.
    const PathMoveClock* Clock() const { return &mClock; }

    void RefreshClock()
    {
        const BattleTimer& timer = BattleTimer::Instance();
        mClock.passTime = timer.PassTime();
        mClock.buildingAppearTime = timer.BuildingAppearTime();
    }

private:
    BaseActor& mActor;
    // The path-move agent keeps a pointer to this member, so the owner must stay at its address
    // for as long as the agent can run.
    PathMoveClock mClock;
};

namespace {

void RefreshPathMoveClock(IPathMoveOwner* owner)
{
    // The cast holds because DoInit stores an ActorPathMoveOwner in this slot. Before DoInit the
    // pointer is null and nothing is refreshed.
    if (auto* const actorOwner = static_cast<ActorPathMoveOwner*>(owner)) {
        actorOwner->RefreshClock();
    }
}

} // namespace

BaseActor::BaseActor() = default;

BaseActor::~BaseActor() = default;

// The root must be valid, as its position is read at once. That position is taken as it is,
// without the ground snapping of SetPosition.
void BaseActor::AttachController(Engine::Handle<Engine::Node> root, Engine::Handle<ActorController> controller)
{
    Controller = controller;
    TransformAgent = root;
    mPosition = VInt3(root->Position());
}

void BaseActor::DoInit(std::shared_ptr<ActorDataBase> data)
{
    Data = std::move(data);
    // Without data the ids keep their earlier values and the agents are still built.
    if (Data) {
        UniqueId = Data->UniqueId;
        TeamId = Data->TeamId;
    }
    AgentBodyPart = std::make_shared<BodyPartAgent>(this);
    AgentObstruct = std::make_shared<ObstructAgent>(this);
    AgentAnimation = std::make_shared<AnimationAgent>(this);
    AgentKey = std::make_shared<KeyAgent>(this);
    AgentEffect = std::make_shared<EffectAgent>(this);
    AgentActionMove = std::make_shared<ActionMoveAgent>(this);
    AgentState = std::make_shared<StateAgent>(this);
    AgentRotate = std::make_shared<RotateAgent>(this);
    auto pathMoveOwner = std::make_unique<ActorPathMoveOwner>(*this);
    pathMoveOwner->RefreshClock();
    // Fetched before the owner is moved into its member. The move hands over the pointer only, so
    // the clock's address stays valid.
    const PathMoveClock* clock = pathMoveOwner->Clock();
    mPathMoveOwner = std::move(pathMoveOwner);
    AgentPathMove = std::make_shared<PathMoveAgent>();
    // The finder may be null here, when the actor is initialised without a stage.
    AgentPathMove->Init(mPathMoveOwner.get(), StagePathFinder(), clock);
    // The agent loads the trees that the data names, so the data is set first.
    AgentAI = std::make_shared<AIAgent>(this);
    AgentLookTarget = std::make_shared<LookTargetAgent>(this);
}

void BaseActor::DoStart()
{
    IsPause = false;
}

void BaseActor::DoUpdate(float deltaTime, std::int32_t millisDeltaTime, float fixDeltaTime,
                         std::int32_t fixMillisDeltaTime, bool isBattleEnd, bool /*isBattleTimePause*/)
{
    if (IsPause) {
        return;
    }
    // A step of zero logic milliseconds leaves data and keys alone, but state and movement below
    // still run on the fixed step.
    if (millisDeltaTime > 0) {
        if (Data) {
            Data->DoUpdate(millisDeltaTime);
        }
        if (const std::shared_ptr<KeyAgent> keys = AgentKey) {
            keys->UpdateKeyStatus(deltaTime);
        }
    }
    const std::shared_ptr<StateAgent> state = AgentState;
    if (const std::shared_ptr<IMoveComponent> motor = MoveComponent; motor && state) {
        // The state's wishes go to the motor first, then the motor's findings come back. The state
        // therefore decides on the ground and motion flags left by the motor's previous step, and
        // the motor moves later in this call.
        motor->SetCanMove(state->IsCanMove());
        motor->SetApplyGravity(!state->mIgnoreGravity);
        motor->SetGravity(state->gravity);
        state->mIsOnGround = motor->IsOnGround();
        state->mIsMoving = motor->IsMoving();
        state->mOnHighest = motor->IsHighest();
    }
    if (state) {
        state->DoUpdate(deltaTime, millisDeltaTime, fixDeltaTime, fixMillisDeltaTime);
    }
    // The three movement steps stand still during hit-stop; the test is made again before each.
    const auto inHitStop = [this] { return AgentState && AgentState->IsInStraightTime(); };
    if (const std::shared_ptr<ActionMoveAgent> actionMove = AgentActionMove; actionMove && !inHitStop()) {
        actionMove->DoUpdate(fixDeltaTime, fixMillisDeltaTime);
    }
    if (const std::shared_ptr<RotateAgent> rotate = AgentRotate; rotate && !inHitStop()) {
        rotate->DoUpdate(fixMillisDeltaTime);
    }
    if (const std::shared_ptr<IMoveComponent> motor = MoveComponent; motor && !inHitStop()) {
        motor->UpdateFunction(fixMillisDeltaTime);
    }
    // The agent may be dropped inside its own step: the copy keeps it alive until the call returns.
    if (const std::shared_ptr<PathMoveAgent> pathMove = AgentPathMove) {
        // The agent reads the clock through a pointer, so the times have to be brought up to date
        // before it steps.
        RefreshPathMoveClock(mPathMoveOwner.get());
        pathMove->DoUpdate(fixDeltaTime, fixMillisDeltaTime);
    }
    // From here on everything runs on logic time, so a step without it ends here: no AI, triggers,
    // scripts, buffs, effects or animation.
    if (millisDeltaTime <= 0) {
        return;
    }
    // The AI thinks only while the battle runs, the actor lives and no drama pauses it. Without a
    // stage there is no drama to ask.
    if (!isBattleEnd && !mIsDie) {
        const std::shared_ptr<StageManager>& stage = Global::GlobalStageManager();
        const StageDrama* drama = stage != nullptr ? stage->GetStageDrama() : nullptr;
        if (const std::shared_ptr<AIAgent> ai = AgentAI; ai && (drama == nullptr || !drama->IsPauseAI)) {
            ai->DoUpdate(deltaTime, millisDeltaTime);
        }
    }
    // Read from the member only now, so a controller dropped by an earlier step of this call is
    // skipped. The same holds for the agents below.
    if (const std::shared_ptr<NFTriggerController> triggers = TriggerController; triggers && !mIsDie) {
        triggers->DoUpdate();
    }
    if (const std::shared_ptr<ScriptEventAgent> scripts = AgentScriptEvent) {
        scripts->DoUpdate(deltaTime, millisDeltaTime);
    }
    if (const std::shared_ptr<BuffAgent> buffs = AgentBuff) {
        buffs->DoUpdate(millisDeltaTime);
    }
    if (const std::shared_ptr<EffectAgent> effect = AgentEffect) {
        effect->DoUpdate(deltaTime, millisDeltaTime);
    }
    if (const std::shared_ptr<LookTargetAgent> lookTarget = AgentLookTarget) {
        lookTarget->DoUpdate(millisDeltaTime);
    }
    // Runs last, so the pose follows whatever state and speed this step has settled on.
    if (const std::shared_ptr<AnimationAgent> animation = AgentAnimation) {
        animation->DoUpdate(millisDeltaTime);
    }
}

void BaseActor::DoDestroy()
{
    if (IsDestroy) {
        return;
    }
    // Set before any agent is told, so a callback that destroys the actor again returns at once.
    // The path-move agent sees the flag through IsDestroyed.
    IsDestroy = true;
    if (const std::shared_ptr<AIAgent> ai = AgentAI) {
        ai->ClearData();
    }
    AgentAI.reset();
    if (const std::shared_ptr<NFTriggerController> triggers = TriggerController) {
        triggers->CleanData();
    }
    TriggerController.reset();
    if (AgentAnimation) {
        AgentAnimation->SetAnimatorEnable(false);
    }
    if (const std::shared_ptr<EffectAgent> effect = AgentEffect) {
        effect->ClearJUnitEffectOnDead();
    }
    // Only the agent is dropped here. Its owner object stays, because a DoUpdate or ACMove in
    // progress may still hold the agent, which points to that owner.
    AgentPathMove.reset();
    AgentLookTarget.reset();
    // The model hangs below the root, so it goes back to the pool before the root is destroyed.
    if (ModelObject) {
        Hearth::AssetManager::AssetManager::Instance().RecycleSceneNode(ModelObject);
    }
    ModelObject = {};
    if (TransformAgent) {
        Engine::Destroy(TransformAgent);
    }
    TransformAgent = {};
    Controller = {};
}

// Stores the logic position, snapped to the ground when near or below it, and moves the scene node
// along. With ground at 1.25 the ground height is 1250: a y of 1255 becomes 1250, while 1260 stays
// and counts as in the air.
void BaseActor::SetPosition(const VInt3& value)
{
    VInt3 position = value;
    float groundY = 0.0f;
    std::int32_t groundHeight = 0;
    if (GUtility::RaycastGround(position.vec3(), groundY)) {
        groundHeight = static_cast<std::int32_t>(groundY * 1000.0f);
    } else {
        // Where the ray finds no ground, height 0 stands in for it.
        groundY = 0.0f;
    }
    mGroundY = groundY;
    // Subtracted in 64 bits, so extreme heights cannot overflow.
    mOnGround = std::int64_t(position.y) - groundHeight < GroundSnap;
    if (mOnGround) {
        position.y = groundHeight;
    }
    mPosition = position;
    if (TransformAgent) {
        TransformAgent->SetPosition(mPosition.vec3());
    }
}

void BaseActor::SetForward(const VInt3& value)
{
    // A zero vector has no direction; the actor keeps facing as before.
    if (value == VInt3::zero) {
        return;
    }
    VInt3 direction = value;
    // Kept even without a scene node, so the logic direction does not depend on the scene.
    forward = direction.NormalizeTo(VInt3::Precision);
    if (Controller && TransformAgent) {
        TransformAgent->SetForward(forward.vec3());
    }
}

// Without an obstruct box the centre is the position itself. A box y of 90 lifts it by 900
// thousandths.
VInt3 BaseActor::CenterPosition() const
{
    if (!AgentObstruct || !AgentObstruct->MainObstructBox()) {
        return mPosition;
    }
    // The box is in hundredths of a world unit.
    return mPosition + VInt3(0, WrappingMul(AgentObstruct->MainObstructBox()->y, 10), 0);
}

void BaseActor::SetModelScale(const VInt3& value)
{
    // Remembered without a model too; OnModelObjChange applies it to the next one.
    mModelScale = value;
    if (ModelObject) {
        ModelObject->SetLocalScale(value.vec3());
        if (AgentObstruct) {
            AgentObstruct->UpdateCharaControllerByScale(value.vec3());
        }
    }
}

void BaseActor::SetModelSceneNode(Engine::Handle<Engine::Node> model)
{
    if (!model) {
        Debug::LogError("尝试设置模型，但是模型为空！请检查");
        return;
    }
    // Setting the same node again must not recycle it, since it would go to the pool while still
    // in use.
    if (ModelObject && ModelObject.Get() != model.Get()) {
        Hearth::AssetManager::AssetManager::Instance().RecycleSceneNode(ModelObject);
    }
    ModelObject = model;
    if (TransformAgent) {
        model->SetParent(TransformAgent, false);
    }
    GUtility::SetIdentityPosition(model);
    // The offset is added after the reset to the identity position, so setting a model again does
    // not add it twice.
    model->SetPosition(model->Position() + ModelOffset.vec3());
    const int layer = GetLayer();
    // The layer comes from the virtual GetLayer, so a hero's and a monster's model land on
    // different layers. The renderers' nodes get it one by one besides the model's root.
    model->SetLayer(layer);
    for (const Engine::Handle<Engine::Renderer>& renderer : model->GetComponentsInChildren<Engine::Renderer>(true)) {
        renderer->Owner()->SetLayer(layer);
    }
    OnModelObjChange();
}

// Carries the actor's settings over to a new model. The stored scale goes first, and the agents
// then bind to the new nodes. The shadow agent is built anew because it belongs to one model.
void BaseActor::OnModelObjChange()
{
    SetModelScale(mModelScale);
    if (AgentAnimation) {
        AgentAnimation->ReloadAnimator();
    }
    if (Controller) {
        Controller->OnModelObjChange();
    }
    if (AgentEffect) {
        AgentEffect->OnModelObjChange();
    }
    AgentShadow = std::make_shared<ShadowAgent>(ModelObject);
}

// Hides through the effect agent and the shadow; the model node stays active, unlike with
// SetActive.
void BaseActor::SetIsVisible(bool visible)
{
    mIsVisible = visible;
    if (AgentEffect) {
        AgentEffect->SetAllRenderActive(visible);
    }
    if (AgentShadow) {
        AgentShadow->SetShadowActive(visible);
    }
}

// There is one slot for the earlier value, so calls do not nest: a second record before the reset
// overwrites the first.
void BaseActor::RecordVisibleAndSet(bool visible)
{
    mRecordVisible = IsVisible();
    SetIsVisible(visible);
}

void BaseActor::ResetVisibleFromRecord()
{
    SetIsVisible(mRecordVisible);
}

// Keeps the old validity in a single slot, as RecordVisibleAndSet does for visibility.
void BaseActor::RecordValidAndSet(bool valid)
{
    mRecordIsValid = IsValid();
    SetIsValid(valid);
}

void BaseActor::ResetIsValidFromRecord()
{
    SetIsValid(mRecordIsValid);
}

void BaseActor::SetActive(bool active)
{
    if (ModelObject) {
        ModelObject->SetActive(active);
    }
    if (AgentAnimation) {
        AgentAnimation->SetAnimatorEnable(active);
    }
}

void BaseActor::SetAnimationAgentEnable(bool enable)
{
    if (!Controller || !AgentAnimation) {
        return;
    }
    // The component is switched directly, because SetAnimatorEnable touches components only while
    // the engine advances them, and ReloadAnimator turns that off.
    AgentAnimation->SetAnimatorComponentEnable(enable);
    AgentAnimation->SetAnimatorEnable(enable);
}

void BaseActor::SetShadowActive(bool active)
{
    if (AgentShadow) {
        AgentShadow->SetShadowActive(active);
    }
}

void BaseActor::SetActorStealthStatus(bool isHide, bool isAiSearch, std::int32_t stealthTimeMs)
{
    // Returns before the data is touched, so without an effect agent the search flag stays
    // unchanged too.
    if (!AgentEffect) {
        Debug::LogError("AgentEffect == null");
        return;
    }
    AgentEffect->SetActorStealthStatus(isHide, stealthTimeMs);
    if (Data) {
        // A separate choice from hiding: a hidden actor may stay open to the AI's search.
        Data->SetIsAiCanSearch(isAiSearch);
    }
}

std::int32_t BaseActor::HP() const
{
    return GetAttribute(EAttributeType::HP);
}

std::int32_t BaseActor::MaxHP() const
{
    return GetAttribute(EAttributeType::HPMax);
}

std::int32_t BaseActor::GetAttribute(EAttributeType type) const
{
    // Without data each attribute reads as 0, HP included.
    return Data ? Data->GetAttributeValue(type) : 0;
}

void BaseActor::SetAttribute(EAttributeType type, std::int32_t value)
{
    if (Data) {
        // Writes the base value, whereas GetAttribute asks for the attribute's value, so the two
        // need not match.
        Data->SetBaseAttributeValue(type, value);
    }
}

std::int32_t BaseActor::GetPriority() const
{
    // An actor without data gets the largest 32-bit number.
    return Data ? Data->AiPriority : 2147483647;
}

bool BaseActor::AISearch() const
{
    return Data ? Data->IsAiCanSearch() : true;
}

void BaseActor::OnHit()
{
    if (AgentEffect) {
        AgentEffect->Hit();
    }
}

std::int32_t BaseActor::HitSoundTypeId() const
{
    // Both the state agent and its current action group are needed; 0 is the answer when either is
    // absent.
    if (AgentState && AgentState->CurActionGroup()) {
        return AgentState->CurActionGroup()->materialId;
    }
    return 0;
}

// Dying does nothing at this level, not even setting the death flag; BattleActor and DramaActor
// give it a meaning.
void BaseActor::SetDie(bool /*dead*/, BattleActor* /*attacker*/, std::shared_ptr<BattleSkill> /*skill*/,
                       bool /*isChangeDieActionStatus*/)
{}

void BaseActor::ExecuteScriptEvent(ScriptEventTriggerType type, BattleActor* attacker, BattleActor* hurtActor,
                                   std::shared_ptr<BattleSkill> skill,
                                   std::shared_ptr<BeforeCalculationData> beforeCalculationData,
                                   std::shared_ptr<HitResultData> hitResult, BaseActor* deadActor)
{
    // BaseActor's own DoInit makes no script agent, so for an actor without one an event is
    // silently dropped.
    if (const std::shared_ptr<ScriptEventAgent> scripts = AgentScriptEvent) {
        scripts->ExecuteScript(type, attacker, hurtActor, skill, beforeCalculationData, hitResult, deadActor);
    }
}

bool BaseActor::ACMove(const VInt3& target, std::int32_t changeStateId, std::int32_t skillId)
{
    // The agent is absent before DoInit and after DoDestroy; a move is then refused with a log
    // entry.
    if (!AgentPathMove) {
        Debug::LogError("ACMove ERROR , _pathMoveAgent is null, targetPosition={}", target.ToString());
        return false;
    }
    const std::shared_ptr<PathMoveAgent> pathMove = AgentPathMove;
    // A move can be ordered between two updates, when the clock still holds the times of the last
    // step.
    RefreshPathMoveClock(mPathMoveOwner.get());
    return pathMove->Move(target, changeStateId, skillId);
}

void BaseActor::StopMove()
{
    if (AgentPathMove && AgentPathMove->isMoving()) {
        AgentPathMove->Stop(e_type_sync_moveStop::NormalStop, true);
    }
}

// Turn hooks: the buffs first, then the skills, then the script event, each skipped without its agent.

void BaseActor::OnBattleTurnStart()
{
    if (const std::shared_ptr<BuffAgent> buffs = AgentBuff) {
        buffs->OnBattleTurnStart();
    }
    if (const auto skills = AgentSkill) {
        skills->OnBattleTurnStart();
    }
    ExecuteScriptEvent(ScriptEventTriggerType::OnBattleTurnStart, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}

void BaseActor::OnBattleTurnEnd()
{
    // Skills are told only of the starts of battle turns and self turns; turn ends and camp turns
    // reach just the buffs and the script event.
    if (const std::shared_ptr<BuffAgent> buffs = AgentBuff) {
        buffs->OnBattleTurnEnd();
    }
    ExecuteScriptEvent(ScriptEventTriggerType::OnBattleTurnEnd, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}

void BaseActor::OnCampTurnStart()
{
    if (const std::shared_ptr<BuffAgent> buffs = AgentBuff) {
        buffs->OnCampTurnStart();
    }
    ExecuteScriptEvent(ScriptEventTriggerType::OnCampTurnStart, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}

void BaseActor::OnCampTurnEnd()
{
    if (const std::shared_ptr<BuffAgent> buffs = AgentBuff) {
        buffs->OnCampTurnEnd();
    }
    ExecuteScriptEvent(ScriptEventTriggerType::OnCampTurnEnd, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}

void BaseActor::OnSelfTurnStart()
{
    if (const std::shared_ptr<BuffAgent> buffs = AgentBuff) {
        buffs->OnSelfTurnStart();
    }
    if (const auto skills = AgentSkill) {
        skills->OnSelfTurnStart();
    }
    ExecuteScriptEvent(ScriptEventTriggerType::OnSelfTurnStart, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}

void BaseActor::OnSelfTurnEnd()
{
    if (const std::shared_ptr<BuffAgent> buffs = AgentBuff) {
        buffs->OnSelfTurnEnd();
    }
    ExecuteScriptEvent(ScriptEventTriggerType::OnSelfTurnEnd, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}

// This and the following states are kept in one word, a bit for each. A bit holds no count: a
// single reset clears it, however often it was set.
bool BaseActor::IsBanAttack() const
{
    return GUtility::IsBit(mBattleBuffState, BanAttack);
}

void BaseActor::SetIsBanAttack(bool value)
{
    GUtility::SetBit(mBattleBuffState, BanAttack, value);
}

bool BaseActor::IsBanActiveSkill() const
{
    return GUtility::IsBit(mBattleBuffState, BanActiveSkill);
}

void BaseActor::SetIsBanActiveSkill(bool value)
{
    GUtility::SetBit(mBattleBuffState, BanActiveSkill, value);
}

bool BaseActor::IsBanPassiveSkill() const
{
    return GUtility::IsBit(mBattleBuffState, BanPassiveSkill);
}

void BaseActor::SetIsBanPassiveSkill(bool value)
{
    GUtility::SetBit(mBattleBuffState, BanPassiveSkill, value);
}

bool BaseActor::IsImmuneDamageState() const
{
    return GUtility::IsBit(mBattleBuffState, ImmuneDamage);
}

void BaseActor::SetIsImmuneDamageState(bool value)
{
    GUtility::SetBit(mBattleBuffState, ImmuneDamage, value);
}

bool BaseActor::IsBodyState() const
{
    return GUtility::IsBit(mBattleBuffState, Body);
}

void BaseActor::SetIsBodyState(bool value)
{
    GUtility::SetBit(mBattleBuffState, Body, value);
}

bool BaseActor::IsBanHeal() const
{
    return GUtility::IsBit(mBattleBuffState, BanHeal);
}

void BaseActor::SetIsBanHeal(bool value)
{
    GUtility::SetBit(mBattleBuffState, BanHeal, value);
}

// --- BattleActor ---

BattleActor::BattleActor() = default;

// The base part builds the common agents first. The script, buff and skill agents follow only
// after the data knows its owner.
void BattleActor::DoInit(std::shared_ptr<ActorDataBase> data)
{
    BaseActor::DoInit(data);
    if (Data) {
        Data->SetDataOwner(this);
    }
    AgentScriptEvent = std::make_shared<ScriptEventAgent>(this);
    AgentBuff = std::make_shared<BuffAgent>(this);
    AgentSkill = std::make_shared<PlayerSkillAgent>(this);
    // Called after AgentSkill is assigned, so code reached from it can already find the agent
    // through the actor.
    AgentSkill->DoInit();
}

void BattleActor::DoDestroy()
{
    // Tested here as well, because the base call sets the flag and the steps after it must run
    // just once.
    if (IsDestroy) {
        return;
    }
    BaseActor::DoDestroy();
    if (const std::shared_ptr<BuffAgent> buffs = AgentBuff) {
        buffs->Destroy();
    }
    AgentBuff.reset();
    if (mBloodBarUIHandler != nullptr && !mBloodBarUIHandler->IsClose()) {
        mBloodBarUIHandler->Close();
    }
    mBloodBarUIHandler.reset();
    // Emitters are cleared while this object still exists, as they are looked up by its address.
    FlyEmitterManager::Instance().ClearEmitterWhenUnitDie(this);
}

void BattleActor::SetDie(bool dead, BattleActor* attacker, std::shared_ptr<BattleSkill> skill,
                         bool isChangeDieActionStatus)
{
    // Repeated calls with the same value do nothing, so the death events are raised once per
    // death. A revival only clears the flag.
    if (dead == mIsDie) {
        return;
    }
    // Set before the events: a script that deals further damage to this actor ends at the test
    // above instead of starting a second death.
    mIsDie = dead;
    if (!dead) {
        return;
    }
    ExecuteScriptEvent(ScriptEventTriggerType::OnDie, attacker, this, skill, nullptr, nullptr, nullptr);
    if (const std::shared_ptr<StageManager> stage = Global::GlobalStageManager()) {
        stage->NotifyActorDie(attacker, this, skill, this);
    }
    // The caller decides whether the death action plays; the state agent is read after the script
    // and the stage have had their say.
    if (const std::shared_ptr<StateAgent> state = AgentState; isChangeDieActionStatus && state) {
        state->ChangeActionStatus(ActionCommon::eActorStatusType::Die, -1);
    }
    if (const std::shared_ptr<NFTriggerController> triggers = TriggerController) {
        triggers->CleanData();
    }
    if (const std::shared_ptr<BuffAgent> buffs = AgentBuff) {
        buffs->OnDie();
    }
}

void BaseActor::BuildTriggerController()
{
    // Without map data or with an empty list nothing is built, and a controller from an earlier
    // record stays in place.
    if (mMapData != nullptr && !mMapData->TriggerList.empty()) {
        TriggerController = std::make_shared<NFTriggerController>();
        TriggerController->Init(this, mMapData->TriggerList);
    }
}

void BattleActor::SetMapData(std::shared_ptr<MapRoomDataBase> mapData)
{
    mMapData = std::move(mapData);
    BuildTriggerController();
}

void BattleActor::HideActorValueBar()
{
    if (mBloodBarUIHandler != nullptr) {
        mBloodBarUIHandler->Hide();
    }
}

// Applies a signed change, so a negative value is damage. The order is attribute, script event,
// death test.
void BattleActor::ChangeHP(std::int32_t value, BattleActor* attacker, std::shared_ptr<BattleSkill> skill,
                           bool isTriggerScript)
{
    if (value == 0 || !Data) {
        return;
    }
    Data->ChangeAttribute(EAttributeType::HP, EAttributeType::HPMax, value);
    if (isTriggerScript && AgentScriptEvent) {
        ExecuteScriptEvent(ScriptEventTriggerType::OnHpChange, attacker, this, skill, nullptr, nullptr, nullptr);
    }
    // HP is read again after the script event, so a script that heals the actor can still prevent
    // the death.
    if (HP() < 1) {
        SetDie(true, attacker, std::move(skill), true);
    }
}

// Kills without an attacker or a skill. It bypasses ChangeHP, so the OnHpChange event is not
// raised here.
void BattleActor::Suicide(bool isChangeDieActionStatus)
{
    SetAttribute(EAttributeType::HP, 0);
    SetDie(true, nullptr, nullptr, isChangeDieActionStatus);
}

bool BattleActor::IsBanKey(std::int32_t /*key*/) const
{
    return true;
}

// --- BattleHero ---

void BattleHero::DoInit(std::shared_ptr<ActorDataBase> data)
{
    ActorType = EActorType::Hero;
    BattleActor::DoInit(std::move(data));
}

void BattleHero::DoUpdate(float deltaTime, std::int32_t millisDeltaTime, float fixDeltaTime,
                          std::int32_t fixMillisDeltaTime, bool isBattleEnd, bool /*isBattleTimePause*/)
{
    BattleActor::DoUpdate(deltaTime, millisDeltaTime, fixDeltaTime, fixMillisDeltaTime, isBattleEnd, false);
}

std::int32_t BattleHero::GetLayer() const
{
    return VeltDefine::Instance().Layer_Player;
}

// --- BattleMonster ---

BattleMonster::BattleMonster()
{
    ActorType = EActorType::Monster;
}

std::int32_t BattleMonster::GetLayer() const
{
    return VeltDefine::Instance().Layer_NPC;
}

void BattleMonster::ShowBloodBar()
{
    // A bar that exists and is not closed is shown again instead of creating another one.
    if (mBloodBarUIHandler != nullptr && !mBloodBarUIHandler->IsClose()) {
        mBloodBarUIHandler->Show();
        return;
    }
    const auto data = std::dynamic_pointer_cast<BattleMonsterData>(Data);
    // Without monster data or a table row the monster gets the ordinary enemy bar.
    const bool boss = data != nullptr && data->TableData != nullptr &&
                      data->TableData->Type() == static_cast<std::int32_t>(EMonsterType::Boss);
    // The screen may be ready only after the monster is gone, so the callback must not keep it
    // alive or rely on its address.
    const std::weak_ptr<BaseActor> weak = weak_from_this();
    UIManager::Instance().CreateAndShowUI(
        boss ? eUIType::UI_MultiLayerBloodBar : eUIType::UI_NewEnemyBloodBar, [weak](const UIHandler::Ptr& screen) {
            const auto self = std::dynamic_pointer_cast<BattleMonster>(weak.lock());
            if (self == nullptr) {
                // No monster is left to own the bar, so nothing else here would close it.
                screen->Close();
                return;
            }
            screen->SetUIData({Engine::Value::FromObject(std::static_pointer_cast<BaseActor>(self))});
            // Kept so that later calls can show, hide and close the bar; a screen of another type
            // leaves this null.
            self->mBloodBarUIHandler = std::dynamic_pointer_cast<UIBaseBloodBar>(screen);
        });
}

void BattleMonster::SetIsVisible(bool visible)
{
    BaseActor::SetIsVisible(visible);
    if (mBloodBarUIHandler == nullptr || mBloodBarUIHandler->IsClose()) {
        return;
    }
    // The bar is called only when its state differs, so setting the same visibility again does not
    // repeat Show or Hide.
    if (visible && !mBloodBarUIHandler->IsShow()) {
        mBloodBarUIHandler->Show();
    } else if (!visible && mBloodBarUIHandler->IsShow()) {
        mBloodBarUIHandler->Hide();
    }
}

// --- DramaActor ---

DramaActor::DramaActor()
{
    ActorType = EActorType::DramaActor;
}

void DramaActor::SetMapData(std::shared_ptr<MapRoomDataBase> mapData)
{
    // Frees the old record's cells while mMapData still points to it; after the change those cells
    // could no longer be found.
    SetCellsBlocked(false);
    mMapData = std::move(mapData);
    BuildTriggerController();
    // The record's cells are those the actor blocks while it is valid, and it is valid from its creation on.
    if (mIsValid) {
        SetCellsBlocked(true);
    }
}

std::int32_t DramaActor::GetLayer() const
{
    return VeltDefine::Instance().Layer_Player;
}

// Returns the map record as the actor kind, or null when there is none or it is of another kind.
// The cast result is cached.
MapRoomDataForActor* DramaActor::ActorMapData()
{
    if (!mMapData) {
        return nullptr;
    }
    // Comparing the addresses notices a record replaced by SetMapData, so the cache needs no
    // explicit reset.
    if (!mActorMapData || mActorMapData.get() != mMapData.get()) {
        mActorMapData = std::dynamic_pointer_cast<MapRoomDataForActor>(mMapData);
    }
    return mActorMapData.get();
}

void DramaActor::SetIsValid(bool valid)
{
    if (valid == mIsValid) {
        return;
    }
    mIsValid = valid;
    // The time is noted only when cells really became blocked. Path-move agents read it through
    // their clock as buildingAppearTime; freeing cells leaves it unchanged.
    if (SetCellsBlocked(valid) && valid) {
        BattleTimer::Instance().SetBuildingAppearTime(BattleTimer::Instance().PassTime());
    }
}

void DramaActor::SetDie(bool dead, BattleActor* attacker, std::shared_ptr<BattleSkill> skill,
                        bool isChangeDieActionStatus)
{
    BaseActor::SetDie(dead, attacker, std::move(skill), isChangeDieActionStatus);
    // A dead actor no longer stands in the way, whatever its validity says.
    SetCellsBlocked(false);
}

void DramaActor::SetBlockData()
{
    SetCellsBlocked(true);
}

// Blocks or frees the record's cells in the path finder and tells whether anything changed. False
// means they were already so, or that the finder, the record or its cells were not available.
bool DramaActor::SetCellsBlocked(bool blocked)
{
    // Keeps block and free calls paired, so cells are not blocked twice or freed without having
    // been blocked.
    if (blocked == mCellsBlocked) {
        return false;
    }
    PathFinder* finder = StagePathFinder();
    MapRoomDataForActor* record = ActorMapData();
    if (finder == nullptr || record == nullptr || record->BlockIndexList.empty() ||
        !finder->SetBlockData(record->BlockIndexList, blocked)) {
        return false;
    }
    // Updated only after the finder accepted the change, so a refused attempt, for instance before
    // a stage exists, can be repeated later through SetBlockData.
    mCellsBlocked = blocked;
    return true;
}
