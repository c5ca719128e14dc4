/*
 * Reads the effect, sound, camera and fog events of an action status from XML and carries them out
 * for an actor. Each Load keeps the values as members, and each Execute checks its preconditions
 * and passes them on to the actor's EffectAgent, VFXManager, SoundManager or CameraManager. Since
 * an event is shared by several actors, Execute leaves nothing of the actor in it. PlayEffectEvent
 * tags what it creates with a group and an end type, by which DestroyEffectEvent and the agent
 * find it later. PlayRandomSoundEvent also parses its list on first use and can be edited and
 * written back.
 */
#include "actor/event/effect_events.h"

#include "actor/action/action_data.h"
#include "actor/action/state_agent.h"
#include "actor/base_actor.h"
#include "actor/event/effect_agent.h"
#include "battle/stage_manager.h"
#include "behaviour_tree/ai/ai_agent.h"
#include "core/debug.h"
#include "core/global/global.h"
#include "core/xml/xml_tool.h"
#include "engine/base/number_text.h"
#include "engine/base/random.h"
#include "engine/scene/node.h"
#include "presentation/audio/sound_manager.h"
#include "presentation/camera/camera_manager.h"
#include "presentation/camera/simple_camera.h"
#include "presentation/effects/effect_define.h"
#include "presentation/effects/vfx_manager.h"

#include <array>

namespace {

constexpr float kHundredths = 0.01f;

Engine::Handle<Engine::Node> FollowNode(BaseActor* owner)
{
    return owner != nullptr ? owner->TransformAgent : Engine::Handle<Engine::Node>();
}

// Returns a view into the caller's text, so it is valid only as long as that text. For " 3001#80 "
// the first kept character is at 1 and the last at 7, which gives 7 characters.
std::string_view Trimmed(std::string_view text)
{
    constexpr std::string_view blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    // Text of blanks only has to stop here, because substr throws when it is given npos as the
    // start.
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

} // namespace

namespace ActionEvents {

void PlayEventSound(std::int32_t soundId, std::int32_t volumePercent, Engine::Handle<Engine::Node> follow)
{
    SoundParamData param;
    param.SetAssetID(soundId);
    // A volume of 80 becomes 0.8. The cast comes before the division, which in integers would cut
    // every value below 100 to 0.
    param.CurrentVolume = static_cast<float>(volumePercent) / 100.0f;
    SoundManager::Instance().PlaySE(param, follow, SoundTypeEnum::NormalSoundEffect);
}

void LogBadEventTime(std::string_view prefix, std::int32_t time, BaseActor* owner)
{
    // The message quotes the ids of the running action, so without an owner, a state agent or a
    // current action nothing is logged.
    if (owner == nullptr || !owner->AgentState) {
        return;
    }
    const StateAgent& state = *owner->AgentState;
    if (!state.CurAction()) {
        return;
    }
    Debug::LogError("{}{},actionRoleId={},actionGroupId={},actionStateId={}", prefix, time, state.ActionRoleId(),
                    state.ActionGroupId(), state.CurAction()->id);
}

} // namespace ActionEvents

// --- PlayEffectEvent ---

void PlayEffectEvent::Load(pugi::xml_node element)
{
    BaseEvent::Load(element);
    effectId = EventAttributes::Int(element, "effectId");
    groupId = EventAttributes::Int(element, "groupId");
    // Offsets are written in hundredths: "0,150,0" becomes (0, 1.5, 0). The rotation is taken as
    // written.
    offset = EventAttributes::Vector(element, "offset") * kHundredths;
    rotation = EventAttributes::Vector(element, "rotation");
    effectFollowPointPath = XMLTool::GetStringAttribute(element, "effectFollowPointPath", "");
    effectScale = EventAttributes::Vector(element, "effectScale") * kHundredths;
    // A scale of one number is not a valid vector and reads as zero, so it is read again as a
    // plain factor: "150,150,150" gives 1.5 on each axis through the hundredths, and "1.5" gives
    // the same here. A missing attribute ends up as 1. An explicit zero vector also takes this
    // path.
    if (effectScale == glm::vec3(0.0f)) {
        effectScale = glm::vec3(EventAttributes::Float(element, "effectScale", 1.0f));
    }
    effectPlaySpeed = EventAttributes::Int(element, "effectPlaySpeed", 100);
    liftTime = EventAttributes::Int(element, "liftTime");
    effectType = EventAttributes::Int(element, "effectType");
    isFollow = EventAttributes::Flag1(element, "isFollow");
    isFollowIgnoreY = EventAttributes::Flag1(element, "isFollowIgnoreY");
    // On unless the attribute says otherwise, as is isUseVFXDataTime below; the other flags here
    // are off when left out.
    isFollowPointPathRotate = EventAttributes::Flag1(element, "isFollowPointPathRotate", true);
    isEndNotKeepFollow = EventAttributes::Flag1(element, "isEndNotKeepFollow");
    effectEndPlaySpeed = EventAttributes::Int(element, "effectEndPlaySpeed");
    isUseVFXDataTime = EventAttributes::Flag1(element, "isUseVFXDataTime", true);
    isOnTheFloor = EventAttributes::Flag1(element, "isOnTheFloor");
}

bool PlayEffectEvent::Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& /*skill*/)
{
    if (owner == nullptr) {
        return false;
    }
    // An event without an effect counts as done, not as failed.
    if (effectId <= 0) {
        return true;
    }
    // The effect may be created after this call returns, so both callbacks hold the actor weakly
    // and look it up again when they run.
    const std::weak_ptr<BaseActor> weakOwner = owner->weak_from_this();
    const bool followStatus =
        static_cast<ActionCommon::eEffectDestoryType>(effectType) == ActionCommon::eEffectDestoryType::FollowStatus;
    // The count at the time of the request. If it is 7 here and the owner then changes status, the
    // count no longer matches and an effect that follows the status is dropped. Effects of other
    // end types ignore it.
    const std::int32_t counter = owner->AgentState ? owner->AgentState->ChangeStatusCounter() : 0;
    auto isOld = [weakOwner, followStatus, counter]() {
        const std::shared_ptr<BaseActor> actor = weakOwner.lock();
        if (!actor || actor->IsDestroy || !actor->TransformAgent) {
            return true;
        }
        // An effect that ends with its status is too late once the owner has changed status.
        return followStatus && actor->AgentState && actor->AgentState->ChangeStatusCounter() != counter;
    };
    // The event is shared by every actor of the role, so the callback keeps its own copy of the settings.
    EventEffectSettings settings;
    // Everything except the owner's model and root is fixed now; those two are filled in once the
    // instance exists.
    settings.liftTime = liftTime;
    settings.effectPlaySpeed = effectPlaySpeed;
    settings.effectEndPlaySpeed = effectEndPlaySpeed;
    settings.isUseVFXDataTime = isUseVFXDataTime;
    settings.effectFollowPointPath = effectFollowPointPath;
    settings.isFollowIgnoreY = isFollowIgnoreY;
    settings.effectScale = effectScale;
    settings.offset = offset;
    settings.rotation = rotation;
    settings.isFollowPointPathRotate = isFollowPointPathRotate;
    settings.isFollow = isFollow;
    settings.isOnTheFloor = isOnTheFloor;
    const std::int32_t group = groupId;
    const auto destroyType = static_cast<ActionCommon::eEffectDestoryType>(effectType);
    // The callback is mutable because it completes its own copy of the settings.
    VFXManager::Instance().CreateEffectObj(
        effectId,
        [weakOwner, settings, group, destroyType](Engine::Handle<Engine::Node> instance, bool isOld) mutable {
            const std::shared_ptr<BaseActor> actor = weakOwner.lock();
            if (isOld || !instance || !actor) {
                return;
            }
            // Read from the actor at this moment, so an instance that arrives after a model change
            // is attached using the new model.
            settings.ownerModel = actor->ModelObject;
            settings.ownerRoot = actor->TransformAgent;
            const Engine::Handle<EffectDefine> effect =
                VFXManager::Instance().InitEventEffectObjData(weakOwner, settings, instance);
            // An instance that could not be set up is not recorded, so the agent has nothing to
            // end for it.
            if (!effect) {
                return;
            }
            // Both tags are set before the effect is recorded, because the agent selects by them:
            // the group for DestroyEffectListByGroupId, the type for ClearJUnitEffect.
            effect->groupId = group;
            effect->effectType = destroyType;
            if (const std::shared_ptr<EffectAgent> agent = actor->AgentEffect) {
                agent->RecordEffect(effect);
            }
        },
        isOld);
    // True says that the effect was requested; whether it appears is settled in the callback.
    return true;
}

// --- DestroyEffectEvent, DeadEffectEvent, DispersePixedEffectEvent ---

void DestroyEffectEvent::Load(pugi::xml_node element)
{
    BaseEvent::Load(element);
    // Matched against the groupId of PlayEffectEvent. Both read as 0 when left out, so a destroy
    // event without a group ends the actor's recorded effects that were started without one.
    groupId = EventAttributes::Int(element, "groupId");
}

bool DestroyEffectEvent::Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& /*skill*/)
{
    const std::shared_ptr<EffectAgent> agent = owner != nullptr ? owner->AgentEffect : nullptr;
    if (!agent) {
        return false;
    }
    agent->DestroyEffectListByGroupId(groupId);
    return true;
}

void DeadEffectEvent::Load(pugi::xml_node element)
{
    BaseEvent::Load(element);
    // Kept as written, in hundredths for the two values and milliseconds for the length;
    // PlayDieEffect converts them.
    iStartValue = EventAttributes::Int(element, "iStartValue");
    iEndValue = EventAttributes::Int(element, "iEndValue");
    iLength = EventAttributes::Int(element, "iLength");
}

bool DeadEffectEvent::Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& /*skill*/)
{
    const std::shared_ptr<EffectAgent> agent = owner != nullptr ? owner->AgentEffect : nullptr;
    if (!agent) {
        return false;
    }
    // The agent reads the settings from this event during the call and stores no pointer to it.
    agent->PlayDieEffect(this);
    return true;
}

void DispersePixedEffectEvent::Load(pugi::xml_node element)
{
    BaseEvent::Load(element);
    // The two flags are written differently: isShow is on for 1, while isOnlyParticle needs the
    // word "true" and reads "1" as off.
    isShow = EventAttributes::Flag1(element, "isShow");
    isOnlyParticle = EventAttributes::Flag(element, "isOnlyParticle");
    // Handed on to the disperse component without conversion, unlike the millisecond times of
    // other events.
    fadingDelay = EventAttributes::Float(element, "fadingDelay");
}

bool DispersePixedEffectEvent::Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& /*skill*/)
{
    const std::shared_ptr<EffectAgent> agent = owner != nullptr ? owner->AgentEffect : nullptr;
    if (!agent) {
        return false;
    }
    if (isOnlyParticle) {
        agent->PlayDisperseEffectOnly(isShow, fadingDelay);
    } else {
        agent->DisperseEffect(isShow, fadingDelay);
    }
    return true;
}

// --- sounds ---

void PlaySoundEvent::Load(pugi::xml_node element)
{
    BaseEvent::Load(element);
    soundId = EventAttributes::Int(element, "soundId");
    // Left out, it reads as 0 and the sound is played at volume 0.
    soundVolume = EventAttributes::Int(element, "soundVolume");
}

bool PlaySoundEvent::Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& /*skill*/)
{
    // An id of 0 or less is a failure here, whereas PlayEffectEvent reports success for such an
    // effect id.
    if (owner == nullptr || soundId <= 0) {
        return false;
    }
    ActionEvents::PlayEventSound(soundId, soundVolume, FollowNode(owner));
    return true;
}

void PlayRandomSoundEvent::Load(pugi::xml_node element)
{
    BaseEvent::Load(element);
    // Only the text is stored; SoundDic parses it when the sounds are first needed.
    soundList = XMLTool::GetStringAttribute(element, "soundList", "");
}

void PlayRandomSoundEvent::BuildSoundDic()
{
    // Cuts the list at ";" and each entry at "#": "3001#80; 3002#60;" gives 3001 at 80 and 3002 at
    // 60. Blanks around an entry are trimmed, and the empty piece left by a doubled ";" is skipped
    // without a log.
    std::string_view rest = soundList;
    while (!rest.empty()) {
        const std::size_t end = rest.find(';');
        const std::string_view entry = Trimmed(rest.substr(0, end));
        // Without a further ";" the remainder becomes empty, which ends the loop after this entry.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (entry.empty()) {
            continue;
        }
        // The parts between "#" marks, empty ones skipped: "3001##80" is the id 3001 at 80.
        std::array<std::string_view, 2> parts;
        std::size_t count = 0;
        for (std::string_view pieces = entry; !pieces.empty();) {
            const std::size_t mark = pieces.find('#');
            const std::string_view part = pieces.substr(0, mark);
            pieces = mark == std::string_view::npos ? std::string_view() : pieces.substr(mark + 1);
            if (part.empty()) {
                continue;
            }
            // Only two parts are stored, but counting goes on, so "3001#80#5" reaches 3 and is
            // rejected below instead of being read as 3001 at 80.
            if (count < parts.size()) {
                parts[count] = part;
            }
            ++count;
        }
        // The parts are parsed only when there are exactly two; for "3001" alone both values stay
        // empty and the entry is logged as bad.
        const std::optional<std::int32_t> id =
            count == parts.size() ? Engine::ParseInteger<std::int32_t>(parts[0]) : std::nullopt;
        const std::optional<std::int32_t> volume =
            count == parts.size() ? Engine::ParseInteger<std::int32_t>(parts[1]) : std::nullopt;
        // A bad entry is left out so that the rest of the list still plays.
        if (!id || !volume) {
            Debug::LogErrorFormat("PlayRandomSoundEvent: soundList entry \"{0}\" is not id#volume", entry);
            continue;
        }
        // The first entry for a sound wins: "3001#80;3001#50" keeps 80. AddSound does the opposite
        // and replaces the volume.
        if (_soundDic.contains(*id)) {
            Debug::LogErrorFormat("PlayRandomSoundEvent: soundList names sound {0} twice", *id);
            continue;
        }
        // The map and _idList must hold the same ids, each once. GetRandomSound and
        // SerializedSoundList look up every listed id with at, which throws for one that is not in
        // the map.
        _soundDic.emplace(*id, *volume);
        _idList.push_back(*id);
    }
}

const std::map<std::int32_t, std::int32_t>& PlayRandomSoundEvent::SoundDic()
{
    // Rebuilt only for a list not read yet, so a list without a good entry logs once.
    if (_soundDic.empty() && soundList != _parsedList) {
        // The map is known to be empty here, so only the ids need clearing to bring the two back
        // in step.
        _idList.clear();
        BuildSoundDic();
        // Remembered even when no entry was good; this is what stops the same text from being
        // parsed and logged at each call.
        _parsedList = soundList;
    }
    return _soundDic;
}

std::pair<std::int32_t, std::int32_t> PlayRandomSoundEvent::GetRandomSound()
{
    const std::map<std::int32_t, std::int32_t>& sounds = SoundDic();
    if (sounds.empty()) {
        // An id of -1 stands for no sound, and Execute treats it as a failure.
        return {-1, -1};
    }
    // A position in _idList is drawn, since the map can be searched by id but not indexed by
    // position.
    const std::int32_t pick = Engine::Random::Main().Range(0, static_cast<std::int32_t>(_idList.size()));
    const std::int32_t id = _idList[static_cast<std::size_t>(pick)];
    return {id, sounds.at(id)};
}

bool PlayRandomSoundEvent::AddSound(std::int32_t id, std::int32_t volume)
{
    // The stored text must be parsed before the map is changed. Adding to an unread map would make
    // it non-empty, and SoundDic would then skip the list for good.
    SoundDic();
    // A known id gets the new volume, keeps its place in _idList and returns false; only a new id
    // returns true.
    const auto [where, added] = _soundDic.insert_or_assign(id, volume);
    if (added) {
        _idList.push_back(id);
    }
    return added;
}

void PlayRandomSoundEvent::RemoveSound(std::int32_t id)
{
    // Parses the text first, so that a sound still waiting in it can be found and removed.
    SoundDic();
    if (_soundDic.erase(id) > 0) {
        std::erase(_idList, id);
    }
}

void PlayRandomSoundEvent::SerializedSoundList()
{
    // The map keeps its entries in the order they were added, which `_idList` records.
    const std::map<std::int32_t, std::int32_t>& sounds = SoundDic();
    std::string text;
    for (const std::int32_t id : _idList) {
        // Writes the form that BuildSoundDic reads, such as "3001#80;3002#60;"; the ";" at the end
        // adds no entry when it is read back.
        text += std::to_string(id) + "#" + std::to_string(sounds.at(id)) + ";";
    }
    // The new text is not parsed again while the map has entries. If all sounds were removed the
    // text is empty, and reading it gives no sounds either.
    soundList = std::move(text);
}

bool PlayRandomSoundEvent::Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& /*skill*/)
{
    if (owner == nullptr) {
        return false;
    }
    const auto [id, volume] = GetRandomSound();
    // Covers both an empty list and a listed id that is not positive.
    if (id <= 0) {
        return false;
    }
    ActionEvents::PlayEventSound(id, volume, FollowNode(owner));
    return true;
}

// --- camera ---

void CameraShakeEvent::Load(pugi::xml_node element)
{
    BaseEvent::Load(element);
    time = EventAttributes::Int(element, "time");
    cameraShakeExtent = EventAttributes::Int(element, "cameraShakeExtent");
    cameraShakeRate = EventAttributes::Int(element, "cameraShakeRate");
    shakeType = EventAttributes::Int(element, "shakeType");
    isMix = EventAttributes::Flag1(element, "isMix");
}

bool CameraShakeEvent::Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& /*skill*/)
{
    // With effects switched off the event counts as done. This comes before the time check, so a
    // bad time is then neither logged nor reported as a failure.
    if (!VFXManager::Instance().IsNeedVFX()) {
        return true;
    }
    if (time >= 1) {
        // The rate goes before the extent here, the reverse of the order in Load. Both are floats
        // by now, so a swap would still compile.
        CameraManager::Instance().ShakeEffect().AddCameraShakeEffectData(
            static_cast<float>(time), static_cast<float>(cameraShakeRate), static_cast<float>(cameraShakeExtent),
            shakeType, isMix);
        return true;
    }
    ActionEvents::LogBadEventTime("---> [Event-镜头震动事件 错误]：震动时间＝", time, owner);
    return false;
}

void CameraMotionBlurtEvent::Load(pugi::xml_node element)
{
    BaseEvent::Load(element);
    time = EventAttributes::Int(element, "time");
    sutterAngle = EventAttributes::Float(element, "sutterAngle");
    sampleCount = EventAttributes::Int(element, "sampleCount");
    frameBlending = EventAttributes::Float(element, "frameBlending");
    isBroadcast = EventAttributes::Flag1(element, "isBroadcast");
}

bool CameraMotionBlurtEvent::Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& /*skill*/)
{
    if (!VFXManager::Instance().IsNeedVFX()) {
        return true;
    }
    if (time < 1) {
        ActionEvents::LogBadEventTime("---> [Event-镜头运动模糊事件 错误]：时间＝", time, owner);
        return false;
    }
    // A stage with a controlled actor is required even for a broadcast event; only after that does
    // isBroadcast let other owners pass.
    const std::shared_ptr<StageManager>& stage = Global::GlobalStageManager();
    if (!stage || stage->ControlActor() == nullptr) {
        return false;
    }
    // No blur is shown: the request is only checked.
    return isBroadcast || stage->ControlActor() == owner;
}

void ChangeCameraParamsEvent::Load(pugi::xml_node element)
{
    BaseEvent::Load(element);
    lookTargetType = EventAttributes::Int(element, "lookTargetType");
    // The offset is used as written, without the scaling to hundredths that PlayEffectEvent
    // applies to its own.
    PositionOffset = EventAttributes::Vector(element, "PositionOffset");
    RotationOffset = EventAttributes::Vector(element, "RotationOffset");
    stealthTime = EventAttributes::Float(element, "stealthTime");
    isFllow = EventAttributes::Flag(element, "isFllow");
}

namespace {

/// The actor of the owner's AI look target; none without an AI agent.
BaseActor* AIAimedActor(const BaseActor& owner)
{
    // Also null when the agent has no target at the moment, so callers must check the result.
    const std::shared_ptr<AIAgent> ai = owner.AgentAI;
    return ai ? ai->aiTarget.TargetJunit() : nullptr;
}

} // namespace

bool ChangeCameraParamsEvent::Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& /*skill*/)
{
    const Engine::Handle<SimpleCamera> camera = CameraManager::Instance().SimpleCameraCom;
    if (owner == nullptr || !camera) {
        return false;
    }
    // Stays empty for None, for Target2, for unknown types and for AITarget without an aimed
    // actor.
    Engine::Handle<Engine::Node> lookTarget;
    glm::vec3 offset = PositionOffset;
    switch (static_cast<eLookTargetType>(lookTargetType)) {
    case eLookTargetType::Self:
        lookTarget = owner->TransformAgent;
        break;
    case eLookTargetType::AITarget:
        if (BaseActor* const aimed = AIAimedActor(*owner)) {
            lookTarget = aimed->TransformAgent;
        }
        break;
    // Fixes a place instead of following a node: x and y come from the aimed actor, z from the
    // camera. With the aimed actor at (4, 2, 9), the camera at z -10 and a PositionOffset of (0,
    // 1, 0), the offset is (4, 3, -10). Without an aimed actor x and y start from 0, giving (0, 1,
    // -10).
    case eLookTargetType::Target2: {
        glm::vec3 place(0.0f);
        if (BaseActor* const aimed = AIAimedActor(*owner); aimed != nullptr && aimed->TransformAgent) {
            const glm::vec3 aimedPlace = aimed->TransformAgent->Position();
            place.x = aimedPlace.x;
            place.y = aimedPlace.y;
        }
        place.z = camera->Owner()->Position().z;
        offset = place + PositionOffset;
        break;
    }
    case eLookTargetType::None:
    default:
        break;
    }
    // Set even when empty, so that the target of an earlier event does not stay in force.
    camera->SetLookTarget(lookTarget);
    camera->SetPositionOffset(offset);
    camera->SetRotationOffset(RotationOffset);
    camera->smoothing = stealthTime;
    // A static setting, so it is not tied to this one camera object.
    SimpleCamera::SetIsFollow(isFllow);
    return true;
}

void CameraResetDefaultParamsEvent::Load(pugi::xml_node element)
{
    BaseEvent::Load(element);
    stealthTime = EventAttributes::Float(element, "stealthTime");
}

bool CameraResetDefaultParamsEvent::Execute(BaseActor* /*owner*/, const std::shared_ptr<BattleSkill>& /*skill*/)
{
    const Engine::Handle<SimpleCamera> camera = CameraManager::Instance().SimpleCameraCom;
    if (!camera) {
        return false;
    }
    camera->SetLookTarget({});
    // A stealthTime that is left out reads as 0 and so selects the default, as does a negative
    // one.
    camera->smoothing = stealthTime > 0.0f ? stealthTime : DefaultSmoothing;
    camera->ResetDefault();
    return true;
}

void BulletFogEvent::Load(pugi::xml_node element)
{
    BaseEvent::Load(element);
    mType = EventAttributes::Int(element, "mType");
    r = EventAttributes::Float(element, "r");
    g = EventAttributes::Float(element, "g");
    b = EventAttributes::Float(element, "b");
    a = EventAttributes::Float(element, "a");
    time = EventAttributes::Int(element, "time");
    stepTime = EventAttributes::Int(element, "stepTime");
    recoverTime = EventAttributes::Int(element, "recoverTime");
    fogSmoothWidth = EventAttributes::Float(element, "fogSmoothWidth");
    fogStartDis = EventAttributes::Float(element, "fogStartDis");
    isBroadcast = EventAttributes::Flag1(element, "isBroadcast");
}

bool BulletFogEvent::Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& /*skill*/)
{
    if (!VFXManager::Instance().IsNeedVFX()) {
        return true;
    }
    // Checked only while effects are shown, and before the stage is looked up, so a bad time is
    // logged even without a stage.
    if (time < 1) {
        ActionEvents::LogBadEventTime("---> [Event-场景变色事件 错误]：时间＝", time, owner);
        return false;
    }
    const std::shared_ptr<StageManager>& stage = Global::GlobalStageManager();
    if (!stage || stage->GetStageDrama() == nullptr) {
        return false;
    }
    // An unknown type counts as done and adds no fog. The check relies on FromPointGathering
    // having the highest value of the enum; a type added after it would be turned away here.
    if (mType < 0 || mType > static_cast<std::int32_t>(EBulletFogType::FromPointGathering)) {
        return true;
    }
    CameraManager& cameras = CameraManager::Instance();
    const glm::vec4 colour(r, g, b, a);
    // Changes only the number type; the values stay in the unit they were written in.
    const auto ms = [](std::int32_t value) { return static_cast<float>(value); };
    switch (static_cast<EBulletFogType>(mType)) {
    case EBulletFogType::Common:
        cameras.AddBulletFogEffect(colour, ms(time), ms(stepTime), ms(recoverTime));
        break;
    case EBulletFogType::FromOutSide:
        // The start distance precedes the smooth width and the recover time comes last. All are
        // floats, so the compiler would not notice a mix-up.
        cameras.AddBulletFogEffect_FromOutSide(colour, ms(time), ms(stepTime), fogStartDis, fogSmoothWidth,
                                               ms(recoverTime));
        break;
    case EBulletFogType::FromPointExpand:
    case EBulletFogType::FromPointGathering: {
        // The owner's position is read once, when the event runs. Without an owner or its node the
        // fog centres on the origin, so these two types still work.
        const glm::vec3 point =
            owner != nullptr && owner->TransformAgent ? owner->TransformAgent->Position() : glm::vec3(0.0f);
        // Both point types share this call; the last argument is true for expanding and false for
        // gathering.
        cameras.AddBulletFogEffect_FromPointSide(colour, ms(time), ms(stepTime), fogStartDis, point, fogSmoothWidth,
                                                 ms(recoverTime),
                                                 mType == static_cast<std::int32_t>(EBulletFogType::FromPointExpand));
        break;
    }
    }
    return true;
}
