/*
 * Places an emitter in the battle scene, opens its mouths and warnings as a millisecond clock
 * passes their trigger times, and turns the hits of its bullets into damage and effects. Init
 * fixes the start pose, builds the scene node and lays out mouths as cached entries; OpenDueMouths
 * later turns due entries into live mouths, which DoUpdate and DoFixUpdate drive. AddHitTarget
 * filters hits into lists that LogicDamage drains at the end of DoUpdate. Logic runs on
 * fixed-point positions in thousandths of a scene unit, with the node as a float copy. Callbacks
 * can change the mouth lists, so loops over them run backwards by index and check the index again.
 */
#include "emitter/emitter.h"

#include "actor/action/action_data.h"
#include "actor/action/state_agent.h"
#include "actor/base_actor.h"
#include "actor/event/attack_events.h"
#include "actor/event/effect_events.h"
#include "assets/asset_manager.h"
#include "battle/battle_random.h"
#include "battle/combat/server_battle_room_manager.h"
#include "battle/stage_base.h"
#include "battle/stage_manager.h"
#include "core/debug.h"
#include "core/global/global.h"
#include "core/math/int_math.h"
#include "core/math/wrapping.h"
#include "core/utility/scene_utility.h"
#include "emitter/bullet.h"
#include "emitter/emitter_hit_manager.h"
#include "emitter/emitter_mouth.h"
#include "emitter/fly_emitter_manager.h"
#include "emitter/hit_result_data.h"
#include "engine/scene/node.h"
#include "map/game_map_room.h"
#include "map/map_room_data.h"
#include "map/map_room_logic_data.h"
#include "presentation/audio/sound_manager.h"
#include "presentation/audio/sound_param_data.h"
#include "presentation/camera/camera_manager.h"
#include "screens/battle/ui_emissvie_panel.h"
#include "screens/battle/ui_main_battle_handler.h"

#include <algorithm>
#include <string>

namespace {

using FaceType = DataEmitter::FaceType;
using EmitterType = DataEmitter::EmitterType;
using ProduceOtherType = DataEmitter::ProduceOtherType;

// Marks a forward speed that has not been taken from the definition yet.
const VFactor SpeedNotStarted{-10000, 1};
// Twice the fixed-point pi, in ten-thousandths of a radian.
constexpr std::int32_t TwoPiTenThousandths = 62832;
// Angles are passed to sin and cos in ten-thousandths of a radian, and the numerators that come
// back are treated as ten-thousandths too, so a product with one of them must be divided by this
// once.
constexpr std::int32_t TrigScale = 10000;
// Length given to normalised direction vectors, so a component of 1000 is a whole unit.
constexpr std::int32_t Unit = 1000;

VInt3 Normalised(VInt3 value)
{
    value.NormalizeTo(Unit);
    return value;
}

// The local offset (x right, y up, z forward) put into the frame facing `facing`, added to `origin`.
VInt3 PlaceInFrame(const VInt3& offset, const VInt3& facing, const VInt3& origin)
{
    return IntMath::Transform(offset, facing, origin);
}

// The signed angle from `unit` to `direction` about the vertical axis.
VFactor SignedAngle(const VInt3& unit, const VInt3& direction)
{
    // AngleInt carries no direction, so the sign comes from the vertical part of the cross
    // product. Parallel vectors give 0 there and take the negative branch: that changes nothing
    // for equal directions and yields minus half a turn for opposite ones.
    const VFactor angle = VInt3::AngleInt(unit, direction);
    return VInt3::Cross(unit, direction).y < 1 ? -angle : angle;
}

} // namespace

// Stores the definition, which must not be null, and draws the random tilt that SetForward later
// adds to the heading. The tilt is drawn once here, so it stays the same for the emitter's whole
// life.
Emitter::Emitter(std::int32_t emitterId, std::shared_ptr<DataEmitter> definition)
    : emitter_id(emitterId), mDefinition(std::move(definition)), emitterForwardMovePreVt(SpeedNotStarted)
{
    offset_radius = WrappingMul(mDefinition->emitterOffsetRadius, 10);
    // Without a radius no random numbers are drawn at all, and offset_normal keeps its initial
    // value.
    if (offset_radius < 1) {
        return;
    }
    // Three draws in a fixed order: radius, then the two angles.
    const std::int32_t r = BattleRandom::Random(0, offset_radius);
    const std::int32_t a = BattleRandom::Random(0, TwoPiTenThousandths);
    const std::int32_t b = BattleRandom::Random(0, TwoPiTenThousandths);
    // The products below are held in 64 bits because a radius times 10000 can pass the 32-bit
    // range.
    const std::int64_t cosA = IntMath::cos(a, TrigScale).nom;
    const std::int64_t sinA = IntMath::sin(a, TrigScale).nom;
    const std::int64_t cosB = IntMath::cos(b, TrigScale).nom;
    const std::int64_t sinB = IntMath::sin(b, TrigScale).nom;
    // The horizontal radius truncates; only the components are rounded.
    const std::int64_t h = r * cosB / TrigScale;
    // With r = 300 and all four factors at 7071, h is 2121300 / 10000 = 212, the x and z parts are
    // 149.9 rounded to 150, and y is 212.
    offset_normal = VInt3(static_cast<std::int32_t>(IntMath::Divide(h * cosA, std::int64_t{TrigScale})),
                          static_cast<std::int32_t>(IntMath::Divide(r * sinB, std::int64_t{TrigScale})),
                          static_cast<std::int32_t>(IntMath::Divide(h * sinA, std::int64_t{TrigScale})));
}

Emitter::~Emitter() = default;

// Gives null once the actor is gone. The raw pointer does not keep the actor alive, so fetch it
// again after a call that may end actors, as LogicDamage does for its hits.
BattleActor* Emitter::GetOwnerActor() const
{
    return static_cast<BattleActor*>(mOwner.lock().get());
}

BattleActor* Emitter::GetTarget() const
{
    return static_cast<BattleActor*>(mTarget.lock().get());
}

BattleActor* Emitter::InheritWUnit() const
{
    return static_cast<BattleActor*>(mInheritWUnit.lock().get());
}

// --- start ---

void Emitter::Init(std::shared_ptr<BattleSkill> skill, std::int32_t comboIndex, BattleActor* owner,
                   Engine::Handle<Engine::Node> ownerObject, BattleActor* target,
                   Engine::Handle<Engine::Node> targetObject, std::shared_ptr<const AttackEvent> attackEvent,
                   std::int32_t statusLevel, std::shared_ptr<Bullet> inheritBullet)
{
    // Leaving here skips placement, node and layout. Both mouth lists stay empty, so IsOver
    // already reports true.
    if (owner == nullptr || !owner->TransformAgent) {
        return;
    }
    if (!ownerObject) {
        ownerObject = owner->TransformAgent;
    }
    mSkill = std::move(skill);
    combo_index = comboIndex;
    attack_event_data = std::move(attackEvent);
    // The clock is reset before DoStart because the layout adds its delays to this value.
    emitterOverMillisTime = 0;
    // A positive level in the attack event wins over the argument: event level 3 with statusLevel
    // 1 gives 3, event level 0 gives 1.
    mStatusLevel =
        attack_event_data != nullptr && attack_event_data->level > 0 ? attack_event_data->level : statusLevel;
    mOwner = owner->weak_from_this();
    OwnerGO = ownerObject;
    owner_start_position = owner->Position();
    if (target != nullptr) {
        mTarget = target->weak_from_this();
        if (!targetObject && target->TransformAgent) {
            targetObject = target->TransformAgent;
        }
    }
    TargetActorGO = targetObject;
    m_inheritBullet = std::move(inheritBullet);

    // The order matters. Place computes the start pose, CreateSceneObjects copies it into position
    // and forward, and DoStart may open mouths at once from those two values.
    Place();
    CreateSceneObjects();
    DoStart();
}

// Picks the origin and facing for the start pose. A kind whose source is absent falls back to Self
// first; an early return further down leaves the start pose as it was, and Init still goes on to
// build the node and lay out mouths.
void Emitter::Place()
{
    BaseActor* owner = GetOwnerActor();
    FaceType face = mDefinition->face_type;
    if (face == FaceType::InheritBullet && (m_inheritBullet == nullptr || !m_inheritBullet->BulletGO())) {
        face = FaceType::Self;
    }
    if (face == FaceType::Enemy && !TargetActorGO) {
        face = FaceType::Self;
    }
    const std::shared_ptr<StageManager>& stageManager = Global::GlobalStageManager();
    if (face == FaceType::MapPoint && stageManager == nullptr) {
        face = FaceType::Self;
    }

    VInt3 origin;
    VInt3 facing;
    BaseActor* followUnit = nullptr;
    switch (face) {
    case FaceType::Self:
        if (!OwnerGO || !owner->TransformAgent) {
            return;
        }
        origin = owner->Position();
        facing = owner->Forward();
        followUnit = owner;
        break;
    case FaceType::InheritBullet:
        // The bullet lends its pose for the start alone. followUnit stays null, so the emitter
        // does not follow the bullet afterwards.
        origin = m_inheritBullet->Position();
        facing = m_inheritBullet->Forward();
        break;
    case FaceType::Enemy: {
        BattleActor* target = GetTarget();
        // The fallback above tested the target's scene node, not the actor. Init accepts a node
        // without an actor, so the actor can still be null here.
        if (target == nullptr) {
            return;
        }
        origin = target->CenterPosition();
        facing = target->Forward();
        followUnit = target;
        break;
    }
    case FaceType::MapPoint: {
        StageBase* stage = stageManager->CurrentStage();
        MapRoomLogicData* logic =
            stage != nullptr && stage->mGameMapRoomData != nullptr ? stage->mGameMapRoomData->LogicData() : nullptr;
        if (logic == nullptr) {
            return;
        }
        MapRoomDataForStandPoint* point = logic->GetStandPoint(mDefinition->MapPointId);
        if (point == nullptr) {
            Debug::LogError("创建发射器找不到站位点，MapPointId=" + std::to_string(mDefinition->MapPointId));
            return;
        }
        // A stand point supplies a position but no facing, so the emitter looks along the world's
        // forward axis and has no unit to follow.
        origin = point->Position();
        facing = VInt3::forward;
        break;
    }
    default:
        // No placement is defined for Master or undefined kinds: the emitter stays at the origin.
        return;
    }
    InheritObjStartPos = origin;
    // The offset is turned with the facing, so a forward offset lies in front of the unit
    // whichever way it looks. The whole-number overload of RotateY takes degrees; the VFactor one
    // takes radians.
    emitterStartPosition = PlaceInFrame(mDefinition->emitterPosOffset, facing, origin);
    emitterStartRotation = facing.RotateY(mDefinition->emitterRotOffset);
    mInheritWUnit = followUnit != nullptr ? followUnit->weak_from_this() : WeakActor();

    // The ground is sampled at the spot already shifted by the offset. The height then becomes
    // ground plus configured offset, and the height of the origin no longer counts.
    if (mDefinition->data_bullet->isOnTheFloor) {
        const float ground = GroundHeight(emitterStartPosition);
        emitterStartPosition.y =
            WrappingAdd(mDefinition->emitterPosOffset.y, static_cast<std::int32_t>(ground * VInt3::FloatPrecision));
    }
    // Comes after the ground correction so that the stored local offset contains the corrected
    // height.
    if (mDefinition->IsEmitterFollowTarget() && followUnit != nullptr && followUnit->TransformAgent) {
        PlaceFollowFrame(followUnit);
    }
}

// Stores the start pose relative to the unit, so that FollowUnit can rebuild it from wherever the
// unit stands and looks later.
void Emitter::PlaceFollowFrame(BaseActor* unit)
{
    const VInt3 facing = unit->Forward();
    // This frame is the unit's heading reversed: for a unit turned 90 degrees from forward it is
    // turned 90 degrees the other way. Putting the world offset into it cancels the unit's turn
    // and leaves a local offset.
    const VInt3 frame = VInt3::forward.RotateY(SignedAngle(facing, VInt3::forward));
    localPositon = PlaceInFrame(emitterStartPosition - unit->Position(), frame, VInt3::zero);
    localForward = VInt3::forward.RotateY(SignedAngle(facing, emitterStartRotation));
}

void Emitter::CreateSceneObjects()
{
    emitterGO = Engine::Node::Create("emitter_" + std::to_string(emitter_id));
    BaseActor* unit = InheritWUnit();
    // Uses the same three conditions as FollowUnit, so the node is parented exactly when the
    // logical position can follow the unit.
    if (mDefinition->IsEmitterFollowTarget() && unit != nullptr && unit->TransformAgent) {
        emitterGO->SetParent(unit->TransformAgent);
    }
    SetPosition(emitterStartPosition);
    SetForward(emitterStartRotation);
    CreateBodyEffect();
}

void Emitter::DoStart()
{
    std::vector<CacheMouth> mouths = LayoutMouths();
    mouth_cache_list.insert(mouth_cache_list.end(), mouths.begin(), mouths.end());
    // Warnings are derived from mouth_cache_list, so they are laid out after it has been filled
    // and before OpenDueMouths starts to remove entries.
    LayoutWarnings();
    if (!IsEmitterBreak()) {
        ShowDueWarnings();
        OpenDueMouths();
    }
}

// --- layout ---

std::vector<CacheMouth> Emitter::LayoutMouths()
{
    std::vector<CacheMouth> mouths;
    // Positions and headings are local to the emitter and become world values when a mouth opens.
    // A mouth with a delay therefore starts from where the emitter is by then.
    switch (mDefinition->type) {
    case EmitterType::Circle:
    case EmitterType::Parabola:
        LayoutRing(mouths);
        break;
    case EmitterType::Random:
        LayoutRandom(mouths);
        break;
    case EmitterType::Custom:
        LayoutCustom(mouths);
        break;
    default:
        Debug::LogError("");
        break;
    }
    return mouths;
}

void Emitter::LayoutRing(std::vector<CacheMouth>& mouths) const
{
    const std::int32_t count = mDefinition->circleTypeMouthNum;
    if (count == 0) {
        return;
    }
    // The range is split into count steps centred on forward. A range of 90 with 3 mouths gives
    // steps of 30 and headings of -30, 0 and 30; a range of 360 with 4 gives -135, -45, 45 and
    // 135, with no doubled mouth where the circle closes. Dividing as a VFactor keeps the fraction
    // for ranges that do not split evenly.
    const VFactor step = VFactor(mDefinition->circleTypeRange, count) * VFactor::pi / 180;
    const VInt3 start = VInt3::forward.RotateY(-step * (count - 1) / 2);
    const VInt3 radial(0, 0, WrappingMul(mDefinition->circleTypeRadius, 10));
    for (std::int32_t k = 0; k < count; ++k) {
        const VInt3 direction = start.RotateY(step * k);
        CacheMouth mouth;
        // Seat and aim are turned separately from the same direction. With circleTypeFaceDir at 0,
        // a mouth_aim_angle of 180 makes the mouths point back through the centre.
        mouth.position = PlaceInFrame(radial, direction.RotateY(mDefinition->circleTypeFaceDir), VInt3::zero);
        mouth.forward = direction.RotateY(mDefinition->mouth_aim_angle);
        // Ring mouths have no delay, so the whole ring is due at the moment of layout.
        mouth.trigger_time = emitterOverMillisTime;
        mouths.push_back(mouth);
    }
}

void Emitter::LayoutRandom(std::vector<CacheMouth>& mouths)
{
    for (const std::int32_t time : mDefinition->randomTypeTimeList) {
        // Areas are drawn without putting them back, and the list is refilled when it runs dry.
        // Five times over three areas use all three once, then two different ones from the fresh
        // list.
        if (random_remain_list.empty()) {
            random_remain_list = mDefinition->randomTypeRangeList;
        }
        if (random_remain_list.empty()) {
            return; // Without areas only what the lists allow is laid out: nothing.
        }
        // The index, heading, distance and optional angle are drawn in this order. Moving a draw,
        // or adding one, changes which numbers the later draws receive.
        const std::int32_t index = BattleRandom::Random(0, static_cast<std::int32_t>(random_remain_list.size()));
        const EmitterRandomInfo area = random_remain_list[static_cast<std::size_t>(index)];
        random_remain_list.erase(random_remain_list.begin() + index);
        const std::int32_t heading = BattleRandom::Random(0, 360);
        const std::int32_t distance = BattleRandom::Random(0, area.radius);
        std::int32_t angle = mDefinition->mouth_aim_angle;
        if (mDefinition->IsMouthRandomAngle()) {
            const std::int32_t width = mDefinition->mouth_randomAngle;
            // The spread is centred on the aim angle: a width of 60 adds something between -30 and
            // 30 degrees.
            angle = WrappingAdd(angle, BattleRandom::Random(IntMath::Divide(-width, 2), IntMath::Divide(width, 2)));
        }
        CacheMouth mouth;
        // The drawn distance is multiplied by 10 to match the units of area.position, which is
        // used as it stands. The heading chooses the spot alone and has no influence on where the
        // mouth points.
        mouth.position =
            PlaceInFrame(VInt3(0, 0, WrappingMul(distance, 10)), VInt3::forward.RotateY(heading), area.position);
        mouth.forward = VInt3::forward.RotateY(angle);
        mouth.trigger_time = WrappingAdd(emitterOverMillisTime, time);
        mouths.push_back(mouth);
    }
}

void Emitter::LayoutCustom(std::vector<CacheMouth>& mouths) const
{
    const std::vector<std::int32_t>& times = mDefinition->randomTypeTimeList;
    // The three lists are read in parallel, so the shortest sets the count: 4 times with 3
    // positions and 3 angles give 3 mouths. This also keeps the indexing within bounds.
    const std::size_t count =
        std::min({times.size(), mDefinition->customTypePosList.size(), mDefinition->customTypeAngleList.size()});
    for (std::size_t i = 0; i < count; ++i) {
        CacheMouth mouth;
        mouth.position = mDefinition->customTypePosList[i];
        mouth.forward = VInt3::forward.RotateY(mDefinition->customTypeAngleList[i]);
        mouth.trigger_time = WrappingAdd(emitterOverMillisTime, times[i]);
        mouths.push_back(mouth);
    }
}

void Emitter::LayoutWarnings()
{
    const DataBullet& bullet = *mDefinition->data_bullet;
    const EmitterType type = mDefinition->type;
    // Circle emitters get no warnings, nor do definitions without a warning asset or lead time.
    if (bullet.warning_asset_id <= 0 || mDefinition->warning_time <= 0 || type == EmitterType::Circle) {
        return;
    }
    // A warning lies on the ground below the mouth, which marks the point of impact for a bullet
    // that stays there but not for one that travels.
    if ((type == EmitterType::Random || type == EmitterType::Custom) && bullet.speed >= 1) {
        return;
    }
    const float lead = static_cast<float>(mDefinition->warning_time);
    const bool falling = type == EmitterType::Parabola || bullet.type == DataBullet::BulletType::Parabola ||
                         bullet.type == DataBullet::BulletType::Parabola_Aim;
    // Falling bullets get a single warning at the feet of the owner or target, however many mouths
    // there are.
    if (falling) {
        glm::vec3 where{0.0f};
        if (mDefinition->face_type == FaceType::Self && OwnerGO) {
            where = OwnerGO->Position();
        } else if (mDefinition->face_type == FaceType::Enemy) {
            if (!TargetActorGO) {
                return;
            }
            where = TargetActorGO->Position();
        }
        float ground = 0.0f;
        GUtility::RaycastGround(where, ground);
        where.y = ground;
        // The lead is positive, so this time is already past and the next ShowDueWarnings call
        // picks the entry up.
        warning_cache_list.push_back({where, static_cast<float>(emitterOverMillisTime) - lead});
        return;
    }
    if (!emitterGO) {
        return;
    }
    for (const CacheMouth& mouth : mouth_cache_list) {
        // Computed from the node's float transform, unlike the mouths themselves, which
        // MouthWorldPlacement places in fixed point.
        glm::vec3 where = emitterGO->Position() + emitterGO->Rotation() * mouth.position.vec3();
        float ground = 0.0f;
        GUtility::RaycastGround(where, ground);
        where.y = ground;
        // A mouth due at 1500 with a lead of 400 is announced at 1100. One due at 200 gets -200
        // and is announced at the first check.
        warning_cache_list.push_back({where, static_cast<float>(mouth.trigger_time) - lead});
    }
}

void Emitter::ShowDueWarnings()
{
    const float now = static_cast<float>(emitterOverMillisTime);
    for (std::size_t i = warning_cache_list.size(); i-- > 0;) {
        if (i >= warning_cache_list.size() || warning_cache_list[i].trigger_time > now) {
            continue;
        }
        // Copied out because the erase below would leave a reference dangling.
        const EmitterWarning warning = warning_cache_list[i];
        warning_cache_list.erase(warning_cache_list.begin() + static_cast<std::ptrdiff_t>(i));
        const FaceType face = mDefinition->face_type;
        if (face == FaceType::Self && OwnerGO) {
            ShowWarning(warning, OwnerGO->Rotation());
        } else if (face == FaceType::Enemy && TargetActorGO) {
            ShowWarning(warning, TargetActorGO->Rotation());
        }
    }
}

void Emitter::MouthWorldPlacement(const CacheMouth& mouth, VInt3& worldPosition, VInt3& worldForward) const
{
    worldPosition = PlaceInFrame(mouth.position, forward, position);
    // Adds the two headings by turning the emitter's forward by the mouth's local one: an emitter
    // at 90 degrees and a mouth at 30 give 120. Since forward is the vector being turned, its
    // vertical tilt carries over to the mouth.
    worldForward = PlaceInFrame(forward, mouth.forward, VInt3::zero);
}

void Emitter::OpenDueMouths()
{
    // Walking backwards means an erase does not shift entries still to be visited. Mouths due
    // together therefore open, and take their ids, from last to first.
    for (std::size_t i = mouth_cache_list.size(); i-- > 0;) {
        if (i >= mouth_cache_list.size() || mouth_cache_list[i].trigger_time > emitterOverMillisTime) {
            continue;
        }
        const CacheMouth mouth = mouth_cache_list[i];
        const std::int32_t mouthId = ClientMouthId();
        VInt3 worldPosition;
        VInt3 worldForward;
        MouthWorldPlacement(mouth, worldPosition, worldForward);
        if (mDefinition->data_bullet->isOnTheFloor) {
            const float ground = GroundHeight(worldPosition);
            // The height is rebuilt from the ground: a ground of 1.5, a mouth height of 50 and an
            // emitter offset of 200 give 1500 + 50 + 200 = 1750.
            worldPosition.y = WrappingAdd(WrappingAdd(mouth.position.y, static_cast<std::int32_t>(ground * 1000.0f)),
                                          mDefinition->emitterPosOffset.y);
        }
        // The entry leaves the cache before Init runs, so it cannot open a second time if Init
        // leads back into this emitter.
        mouth_cache_list.erase(mouth_cache_list.begin() + static_cast<std::ptrdiff_t>(i));
        auto opened = std::make_shared<EmitterMouth>(mouthId);
        // shared_from_this throws unless a shared_ptr already owns the emitter. Emitter::Init can
        // reach this line, so it must not run on an emitter without such an owner.
        opened->Init(worldPosition, worldForward, shared_from_this(), nullptr);
        mouth_create_list.push_back(std::move(opened));
    }
}

float Emitter::GroundHeight(const VInt3& at) const
{
    // Zero is the result whenever the raycast writes no height.
    float height = 0.0f;
    GUtility::RaycastGround(at.vec3(), height);
    return height;
}

// --- placement properties ---

void Emitter::SetPosition(const VInt3& value)
{
    // The fixed-point value is the one the movement logic reads; the node receives a float copy
    // and is not read back into it.
    position = value;
    if (emitterGO) {
        emitterGO->SetPosition(value.vec3());
    }
}

void Emitter::SetForward(const VInt3& value)
{
    // A zero vector has no direction to normalise, so the previous heading stays.
    if (value == VInt3::zero) {
        return;
    }
    // The input is first brought to length 1000 so that the tilt weighs the same whatever length
    // was passed in. A sideways offset of 300 then turns the heading by about 17 degrees, and the
    // sum is normalised again.
    forward = Normalised(Normalised(value) + offset_normal);
    if (emitterGO) {
        emitterGO->SetForward(forward.vec3());
    }
}

VInt3 Emitter::GetOffset(std::int32_t distance) const
{
    if (offset_radius <= 0) {
        return offset_normal;
    }
    // Scales the tilt up with distance: a distance of 2000 and a ratio of 50 give 100000 + 100000,
    // which doubles the offset, while distance 0 leaves it unchanged. The product is formed in 64
    // bits.
    const std::int64_t grow = static_cast<std::int64_t>(distance) * ratio_radius + 100000;
    return IntMath::Divide(offset_normal, grow, 100000);
}

std::shared_ptr<EmitterMouth> Emitter::GetMouth(std::int32_t mouthId) const
{
    const auto found =
        std::find_if(mouth_create_list.begin(), mouth_create_list.end(),
                     [mouthId](const std::shared_ptr<EmitterMouth>& mouth) { return mouth->MouthID() == mouthId; });
    // Mouths still waiting in the cache have no id yet, so the result is null for them as well as
    // for removed ones.
    return found != mouth_create_list.end() ? *found : nullptr;
}

// --- update ---

void Emitter::DoUpdate(float seconds, std::int32_t ms)
{
    // A follow-up or a script can drop the last outside reference during this update.
    const std::shared_ptr<Emitter> keepAlive = weak_from_this().lock();
    emitterOverMillisTime = WrappingAdd(emitterOverMillisTime, ms);
    // The clock has moved on first, so whatever falls due in this step is handled now. Pose comes
    // before mouths, so new ones open from the current place, and LogicDamage comes last to
    // resolve hits gathered during the same update.
    FollowUnit();
    MoveAndTurn(ms);
    UpdateMouths(seconds, ms);
    // A broken emitter opens nothing more, but its live mouths keep running and their hits are
    // still resolved.
    if (!IsEmitterBreak()) {
        ShowDueWarnings();
        OpenDueMouths();
    }
    LogicDamage();
}

void Emitter::FollowUnit()
{
    BaseActor* unit = InheritWUnit();
    if (!mDefinition->IsEmitterFollowTarget() || unit == nullptr || !unit->TransformAgent) {
        return;
    }
    // Rebuilt from the unit at each call, so drift added by MoveAndTurn does not add up while the
    // emitter follows.
    SetPosition(PlaceInFrame(localPositon, unit->Forward(), unit->Position()));
    // An emitter with its own spin keeps its heading; taking the unit's here would undo the turn
    // made by MoveAndTurn.
    if (mDefinition->emitterSelfRotateSpeed == 0) {
        SetForward(PlaceInFrame(unit->Forward(), localForward, VInt3::zero));
    }
}

void Emitter::MoveAndTurn(std::int32_t ms)
{
    if (!emitterGO) {
        return;
    }
    const std::int32_t turnRate = mDefinition->emitterSelfRotateSpeed;
    if (turnRate >= 1) {
        // The rate is in degrees per second and the step is rounded to whole degrees: 90 over 33
        // ms is 297000 / 100000 = 2.97, so 3.
        SetForward(forward.RotateY(IntMath::Divide(WrappingMul(WrappingMul(turnRate, 100), ms), 100000)));
    }
    // This test must precede the one for negative speeds, because the marker is itself negative
    // and would be taken for a stopped drift.
    if (emitterForwardMovePreVt == SpeedNotStarted) {
        emitterForwardMovePreVt = VFactor(mDefinition->emitterForwardV0, 100);
    }
    if (emitterForwardMovePreVt < 0) {
        return; // A speed that turned negative stops the drift for good.
    }
    const std::int32_t acceleration = mDefinition->emitterForwardA;
    // Speed and acceleration are in hundredths of a unit, and d2 is half the acceleration times
    // the time squared. Speed 250 and acceleration 200 over 100 ms give d1 = 25, d2 = 1 and a new
    // speed of 270; the distance is 26 * 10 = 260 thousandths.
    const std::int32_t speed = (emitterForwardMovePreVt * 100).roundInt();
    const std::int32_t d1 = IntMath::Divide(WrappingMul(speed, ms), 1000);
    const std::int32_t d2 = IntMath::Divide(WrappingMul(WrappingMul(WrappingMul(ms, ms), acceleration), 5), 10000000);
    emitterForwardMovePreVt = VFactor(WrappingAdd(speed, IntMath::Divide(WrappingMul(acceleration, ms), 1000)), 100);
    const std::int32_t distance = WrappingMul(WrappingAdd(d1, d2), 10);
    SetPosition(PlaceInFrame(VInt3(0, 0, distance), forward, position));
}

void Emitter::UpdateMouths(float seconds, std::int32_t ms)
{
    // Looks at the most recently opened mouth, and does so before the loop below updates or
    // removes any.
    if (!isHaveNoticeLastMouthLifeEnd && mouth_cache_list.empty()) {
        if (mouth_create_list.empty() || mouth_create_list.back()->IsLiftOver()) {
            // Set before the event goes out, so the notice is sent once even if handling it leads
            // back here.
            isHaveNoticeLastMouthLifeEnd = true;
            OnProductOtherEmitterEvent(ProduceOtherType::Last_Mouth_Life_End, nullptr);
        }
    }
    // By index, last to first: a mouth's bullets can start or end emitters, this one included.
    for (std::size_t i = mouth_create_list.size(); i-- > 0;) {
        if (i >= mouth_create_list.size()) {
            continue;
        }
        // The copied pointer keeps the mouth alive even if a callback takes it off the list during
        // its update.
        const std::shared_ptr<EmitterMouth> mouth = mouth_create_list[i];
        mouth->DoUpdate(seconds, ms);
        if (!mouth->IsOver()) {
            continue;
        }
        mouth->DoDestroy();
        // DoDestroy may have changed the list, so slot i is used only if it still holds this
        // mouth; otherwise the mouth is searched for by identity.
        if (i < mouth_create_list.size() && mouth_create_list[i] == mouth) {
            mouth_create_list.erase(mouth_create_list.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            std::erase(mouth_create_list, mouth);
        }
    }
}

void Emitter::DoFixUpdate(float fixSeconds, std::int32_t fixMs)
{
    // Finished mouths are not removed here; UpdateMouths does that.
    for (std::size_t i = mouth_create_list.size(); i-- > 0;) {
        if (i < mouth_create_list.size()) {
            const std::shared_ptr<EmitterMouth> mouth = mouth_create_list[i];
            mouth->DoFixUpdate(fixSeconds, fixMs);
        }
    }
}

bool Emitter::IsOver() const
{
    // Cached mouths of a broken emitter will never open, so waiting for them would keep it from
    // ever being over.
    if (IsEmitterBreak()) {
        return mouth_create_list.empty();
    }
    return mouth_create_list.empty() && mouth_cache_list.empty();
}

void Emitter::DoDestroy()
{
    if (IsDestroy()) {
        return;
    }
    // Set before the mouths are destroyed, so a nested call to DoDestroy returns at once.
    SetState(State_Destroy, true);
    // The mouths are moved to a local list so that callbacks cannot disturb the loop. The clear
    // gives the moved-from member a definite empty state.
    const std::vector<std::shared_ptr<EmitterMouth>> mouths = std::move(mouth_create_list);
    mouth_create_list.clear();
    for (const std::shared_ptr<EmitterMouth>& mouth : mouths) {
        mouth->DoDestroy();
    }
    auto& assets = Hearth::AssetManager::AssetManager::Instance();
    if (emitter_effectObject) {
        assets.RecycleSceneNode(emitter_effectObject);
    }
    if (EmitterUIEffectObject) {
        assets.RecycleSceneNode(EmitterUIEffectObject);
    }
    if (emitterGO) {
        EmitterPoolManager::Instance().ReturnSceneNodeToPool(emitterGO);
    }
}

// --- events ---

void Emitter::OnProductOtherEmitterEvent(ProduceOtherType type, const std::shared_ptr<Bullet>& inheritBullet)
{
    // Callers may report any kind of event; the one named in the definition is the one that
    // produces.
    if (type != mDefinition->produce_type) {
        return;
    }
    if (inheritBullet != nullptr) {
        // The cooldown is counted per bullet and includes its last millisecond: with a cooldown of
        // 500 and a production at 1000, 1500 is still refused and 1501 passes. The 64-bit sum
        // cannot overflow.
        if (inheritBullet->HasProduced() &&
            static_cast<std::int64_t>(inheritBullet->ProduceTime()) + mDefinition->produce_emitter_cd >=
                emitterOverMillisTime) {
            return;
        }
        inheritBullet->SetProduceTime(emitterOverMillisTime);
    }
    const std::shared_ptr<Emitter> self = weak_from_this().lock();
    if (self == nullptr) {
        return;
    }
    FlyEmitterManager::Instance().InsertEmitter(self, mDefinition->emitter_produce, inheritBullet);
}

void Emitter::OnTriggerShake(Bullet* /*bullet*/, const CameraShakeEvent* shake)
{
    // Several bullets striking at the same clock value cause one shake, not one each.
    if (shake == nullptr || trigger_shake_time == emitterOverMillisTime) {
        return;
    }
    trigger_shake_time = emitterOverMillisTime;
    if (shake->cameraShakeExtent > 0) {
        CameraManager::Instance().AddCameraShakeEffectData(
            static_cast<float>(shake->time), static_cast<float>(shake->cameraShakeRate),
            static_cast<float>(shake->cameraShakeExtent), shake->shakeType, shake->isMix);
    }
}

// --- hits ---

bool Emitter::AddHitTarget(const HitInfo& hit, BattleActor* /*attacker*/)
{
    BattleActor* actor = hit.hitActor;
    // The corpse flag of the bullet does not matter here: dead actors are never hit.
    if (actor == nullptr || actor->IsDie()) {
        return false;
    }
    const DataBullet& bullet = *mDefinition->data_bullet;
    if (actor->AgentState && actor->AgentState->CurAction() && actor->AgentState->CurAction()->IsIgnoreHurt() &&
        !bullet.IsCanAttackIgnoreHurt()) {
        return false;
    }
    const std::int64_t key = actor->UniqueId;
    // The limit counts different actors, not hits. With a max_hit_count of 3 and three actors
    // listed, a fourth is refused while another hit on a listed one goes on to the checks below.
    if (bullet.IsCommonAttackCD() &&
        std::ranges::find(cur_frame_hit_target_list, key) == cur_frame_hit_target_list.end() &&
        static_cast<std::int64_t>(cur_frame_hit_target_list.size()) >= bullet.max_hit_count) {
        return false;
    }
    // This cooldown belongs to the emitter and is keyed by actor, so its bullets share it. With an
    // attack_cd of 500, an actor hit at 1000 can be hit again from 1500.
    if (mDefinition->public_attack_cd) {
        const auto found = public_cd_all_hit_list.find(key);
        if (found == public_cd_all_hit_list.end()) {
            public_cd_all_hit_list.emplace(key, hit);
        } else {
            HitInfo& first = found->second;
            const std::int64_t ready = static_cast<std::int64_t>(first.hitTime()) + bullet.attack_cd;
            if (emitterOverMillisTime >= ready) {
                // A repeat contact by the recorded bullet at the same clock value passes, which
                // lets a part hit replace a plain one in the step below.
                first.SetHitTime(emitterOverMillisTime);
            } else if (first.bullet == hit.bullet && first.hitTime() == emitterOverMillisTime) {
                first.SetHitTime(emitterOverMillisTime);
            } else {
                return false;
            }
        }
    }
    // True means the hit passed the checks; it may still be dropped here as a duplicate.
    CheckAndAddToCurFrameHitListByOnlyHitSinglePart(hit);
    return true;
}

// Keeps one entry per pair of actor and bullet. A part hit replaces a plain hit, and otherwise the
// first one stays, so touching several parts of one actor does not multiply the damage.
void Emitter::CheckAndAddToCurFrameHitListByOnlyHitSinglePart(const HitInfo& hit)
{
    const auto same = std::find_if(cur_frame_hit_list.begin(), cur_frame_hit_list.end(), [&](const HitInfo& old) {
        return old.hitActor == hit.hitActor && old.bullet == hit.bullet;
    });
    if (same != cur_frame_hit_list.end()) {
        if (same->IsPartHit() || !hit.IsPartHit()) {
            return;
        }
        cur_frame_hit_list.erase(same);
    }
    cur_frame_hit_list.push_back(hit);
    if (hit.hitActor != nullptr) {
        if (std::ranges::find(cur_frame_hit_target_list, hit.hitActor->UniqueId) == cur_frame_hit_target_list.end()) {
            cur_frame_hit_target_list.push_back(hit.hitActor->UniqueId);
        }
    }
}

void Emitter::LogicDamage()
{
    if (cur_frame_hit_list.empty()) {
        return;
    }
    const std::shared_ptr<Emitter> keepAlive = weak_from_this().lock();
    // Must run before the swap, since it reads cur_frame_hit_list.
    ShowBehitEffects();
    // Damage runs script events that can start or end emitters and bullets: work on this update's own list.
    // The next update's hits go into the spare buffer; this one becomes the spare once resolved.
    std::vector<HitInfo> hits;
    hits.swap(cur_frame_hit_list);
    cur_frame_hit_list.swap(mSpareHitList);
    cur_frame_hit_list.clear();
    cur_frame_hit_target_list.clear();
    for (const HitInfo& hit : hits) {
        if (hit.bullet != nullptr) {
            hit.bullet->PauseFrame();
        }
    }
    const std::shared_ptr<DataBullet> bullet = mDefinition->data_bullet;
    for (const HitInfo& hit : hits) {
        if (hit.hitActor == nullptr) {
            continue;
        }
        // Looked up for each hit because the damage of an earlier one may have ended the owner.
        BattleActor* owner = GetOwnerActor();
        std::shared_ptr<HitResultData> result;
        // An owner whose stage has ended deals no damage.
        if (bullet->isCalBulletDamage && owner != nullptr) {
            result = ServerBattleRoomManager::Instance().DoBulletHit(owner, hit.hitActor, mSkill, bullet->hurtRate);
        }
        if (!bullet->isHitPerformance) {
            continue;
        }
        // Damage and hit reaction are switched separately. With no damage calculated, an empty
        // result is made to carry the first-hit flag.
        if (result == nullptr) {
            result = HitResultData::CreateHitResultData();
        }
        if (hit.bullet != nullptr) {
            // The flag is read before it is set, so of three actors struck by one bullet just the
            // first resolved counts as its first hit.
            result->SetIsBulletFirstHit(!hit.bullet->IsHitTarget());
            hit.bullet->SetIsHitTarget(true);
        }
        EmitterHitManager::Instance().DoEmitterHit(owner, hit.hitActor, attack_event_data, mStatusLevel, result);
    }
    // Emptied before it becomes the spare, so its storage is reused and no resolved hit can come
    // back as a new one.
    hits.clear();
    mSpareHitList.swap(hits);
}

void Emitter::ShowBehitEffects()
{
    const DataBullet& bullet = *mDefinition->data_bullet;
    if (bullet.hurt_asset_id < 1) {
        return;
    }
    for (const HitInfo& hit : cur_frame_hit_list) {
        if (hit.hitActor == nullptr) {
            continue;
        }
        if (const std::shared_ptr<StateAgent> state = hit.hitActor->AgentState;
            state && state->CurAction() && state->CurAction()->HidHitEffect()) {
            continue;
        }
        // Heroes are represented by cards in the battle interface, so their effect goes there;
        // other actors get it in the scene.
        if (hit.hitActor->ActorType == EActorType::Hero) {
            ShowUIBehitEffect(hit.hitActor, bullet.hurt_asset_id);
        } else {
            ShowBehitEffect(hit.hitActor, bullet.hurt_asset_id);
        }
    }
}

void Emitter::ShowUIBehitEffect(BattleActor* actor, std::int32_t assetId)
{
    const std::shared_ptr<StageManager>& stage = Global::GlobalStageManager();
    const std::shared_ptr<UIMainBattleHandler> hud = stage ? stage->BattleUI() : nullptr;
    const Engine::Handle<UIEmissviePanel> panel = hud ? hud->EmissviePanel() : Engine::Handle<UIEmissviePanel>();
    const Engine::Handle<Engine::Node> card = hud ? hud->GetUICard(actor) : Engine::Handle<Engine::Node>();
    // If any link from stage to card is absent, both the effect and its sound are skipped.
    if (!panel || !card) {
        return;
    }
    const DataBullet& bullet = *mDefinition->data_bullet;
    const glm::vec3 offset = bullet.hurt_asset_offset.vec3();
    glm::vec3 position;
    glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
    // In the 3D mode the offset follows the card's own right and up axes, with depth along world
    // z, and the effect takes the card's rotation.
    if (bullet.isHurtOn3D) {
        rotation = card->Rotation();
        position = card->Position() + offset.x * card->Right() + offset.y * card->Up() +
                   offset.z * glm::vec3(0.0f, 0.0f, 1.0f);
    } else {
        // Here the depth comes from the panel, not the card: a panel at z 2 and an offset of 1
        // give 3, whatever the card's z. The effect stays unrotated.
        const glm::vec3 at = card->Position();
        position = glm::vec3(at.x + offset.x, at.y + offset.y, panel->GetNode().Position().z + offset.z);
    }
    panel->CreateUIEffect(assetId, position, rotation, bullet.hurt_show_time);
    if (bullet.hurt_asset_soundId >= 1) {
        SoundParamData sound = SoundManager::SingleSoundParamData();
        sound.SetAssetID(bullet.hurt_asset_soundId);
        // The volume is configured in percent, so 80 becomes 0.8.
        sound.CurrentVolume = static_cast<float>(bullet.hurt_asset_soundVolume) * 0.01f;
        SoundManager::Instance().PlaySE(sound);
    }
}

// --- pool ---

void EmitterPoolManager::ReturnSceneNodeToPool(Engine::Handle<Engine::Node> node)
{
    // The node is destroyed at once and not kept for reuse, so callers must treat their handle as
    // dead after this call.
    if (node) {
        Engine::Destroy(node);
    }
}
