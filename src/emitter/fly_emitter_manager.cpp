/*
 * Loads emitter definitions from XML, starts emitters from them and drives the running ones.
 * Definitions sit in m_dataMap, one table for each key made from role and group, and a table has
 * to be loaded before GetEmitterTable can find anything in it. A new emitter goes through
 * AddEmitterToList into waitToAddEmitters and moves to emitterList at the end of DoUpdate, so its
 * first update comes in the following call. Emitters can change these lists from inside their own
 * update or end, which is why the loops hold a shared_ptr and recheck their index.
 */
#include "emitter/fly_emitter_manager.h"

#include "actor/base_actor.h"
#include "actor/event/attack_events.h"
#include "battle/combat/battle_skill.h"
#include "battle/stage_base.h"
#include "battle/stage_manager.h"
#include "core/debug.h"
#include "core/global/global.h"
#include "core/settings/setting_manager.h"
#include "core/xml/xml_parser.h"
#include "core/xml/xml_tool.h"
#include "emitter/data_emitter.h"
#include "emitter/emitter.h"
#include "engine/base/format.h"

#include <fmt/format.h>

#include <exception>
#include <span>
#include <string>

namespace {

constexpr std::string_view DefinitionFolder = "Data/RoleAction";

// Key 12 gives "Data/RoleAction/emitter_12.xml". Load also uses the path as the source name in its
// log messages.
std::string DefinitionPath(std::int32_t key)
{
    return fmt::format("{}/emitter_{}.xml", DefinitionFolder, key);
}

// A view without a copy: the text has to outlive the span.
std::span<const std::uint8_t> Bytes(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

} // namespace

// Resets the counters and the flag but leaves the emitter lists and the loaded definitions as they
// are.
bool FlyEmitterManager::Init()
{
    triggerBehaviourId = 0;
    updateCount = 0;
    emitterId = 0;
    isCreateRigidbody = true;
    return true;
}

// Ends the emitters but keeps m_dataMap, so loaded definitions outlast this call.
bool FlyEmitterManager::DoDestroy()
{
    ClearEmitterList();
    return true;
}

void FlyEmitterManager::ClearEmitterList()
{
    // An emitter's end can reach back into the lists, so each list is taken out before it is walked.
    const EmitterList live = std::move(emitterList);
    emitterList.clear();
    for (const std::shared_ptr<Emitter>& emitter : live) {
        if (emitter != nullptr) {
            emitter->DoDestroy();
        }
    }
    // Taken after the live emitters have ended, so an emitter queued by one of those ends is
    // destroyed here as well.
    const EmitterList waiting = std::move(waitToAddEmitters);
    waitToAddEmitters.clear();
    for (const std::shared_ptr<Emitter>& emitter : waiting) {
        if (emitter != nullptr) {
            emitter->DoDestroy();
        }
    }
}

void FlyEmitterManager::DoUpdate(float seconds, std::int32_t ms)
{
    ++updateCount;
    // By index, last to first: an update can start or end emitters, so the list may shrink while it is walked.
    for (std::size_t i = emitterList.size(); i-- > 0;) {
        if (i >= emitterList.size()) {
            continue;
        }
        // The copy keeps the emitter alive through its own update and removal, even if the list
        // drops it meanwhile.
        const std::shared_ptr<Emitter> emitter = emitterList[i];
        if (emitter == nullptr) {
            continue;
        }
        // An emitter destroyed since the last update, for example by ClearEmitterBreak, is not
        // updated again but is still removed below.
        if (!emitter->IsDestroy()) {
            emitter->DoUpdate(seconds, ms);
            // The update may itself have destroyed the emitter, so the state is read again;
            // otherwise it would be ended twice. The event is raised before DoDestroy, while the
            // emitter can still serve as the source of a follow-up.
            if (!emitter->IsDestroy() && emitter->IsOver()) {
                emitter->OnProductOtherEmitterEvent(DataEmitter::ProduceOtherType::Emitter_Over, nullptr);
                emitter->DoDestroy();
            }
        }
        if (emitter->IsDestroy()) {
            // The entry may have moved while the emitter updated.
            if (i < emitterList.size() && emitterList[i] == emitter) {
                emitterList.erase(emitterList.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                std::erase(emitterList, emitter);
            }
        }
    }
    if (waitToAddEmitters.empty()) {
        return;
    }
    // Joining after the walk keeps the indices above valid and preserves the order in which
    // emitters were queued.
    const EmitterList waiting = std::move(waitToAddEmitters);
    waitToAddEmitters.clear();
    for (const std::shared_ptr<Emitter>& emitter : waiting) {
        // An emitter can be destroyed while it waits, as ClearEmitterBreak also works on the
        // queue; it is dropped here without having run.
        if (emitter != nullptr && !emitter->IsDestroy()) {
            emitterList.push_back(emitter);
        }
    }
}

// Walks like DoUpdate but removes nothing, and emitters still waiting get no fixed update.
void FlyEmitterManager::DoFixUpdate(float fixSeconds, std::int32_t fixMs)
{
    for (std::size_t i = emitterList.size(); i-- > 0;) {
        if (i >= emitterList.size()) {
            continue;
        }
        if (const std::shared_ptr<Emitter> emitter = emitterList[i]) {
            emitter->DoFixUpdate(fixSeconds, fixMs);
        }
    }
}

void FlyEmitterManager::CreateRoleEmitterData(std::int32_t roleId, std::int32_t groupId)
{
    const std::int32_t key = GetRoleEmitterId(roleId, groupId);
    if (isLoadedRoleData(key)) {
        return;
    }
    const std::optional<std::string> bytes = SettingManager::Instance().GetDataByte(DefinitionPath(key));
    // A missing file creates no table for the key, so GetEmitterTable logs and returns null for
    // it.
    if (!bytes) {
        Debug::LogError("没有找到该角色的发射器文件，roleId=" + std::to_string(key));
        return;
    }
    Load(std::string_view(*bytes), key);
}

// Returns false when there are no bytes at all, and then adds no table. Unreadable XML and a file
// without emitter elements both return true and add no definitions.
bool FlyEmitterManager::Load(std::optional<std::string_view> bytes, std::int32_t key)
{
    if (!bytes) {
        return false;
    }
    // The key counts as loaded from here on, even when the file fails part-way.
    auto& table = m_dataMap[key];
    const std::string source = DefinitionPath(key);
    XMLParser parser;
    try {
        parser.Parse(XMLTool::ToString(Bytes(*bytes)));
    } catch (const std::exception& error) {
        Debug::LogErrorFormat("{0} is not readable XML: {1}", source, error.what());
        return true;
    }
    const std::optional<XMLNodeList> elements = XMLTool::GetChildNodeList(parser.Root(), "emitter");
    if (!elements) {
        return true;
    }
    for (const pugi::xml_node element : *elements) {
        auto definition = std::make_shared<DataEmitter>();
        try {
            definition->Load(element);
        } catch (const std::exception& error) {
            // One bad element costs that definition alone; the loop goes on with the rest of the
            // file.
            Debug::LogErrorFormat("{0}: emitter {1} is left out: {2}", source, definition->ID(), error.what());
            continue;
        }
        // A repeated id keeps the first definition.
        table.try_emplace(definition->ID(), std::move(definition));
    }
    return true;
}

// Looks up the table by role and group, then the definition by id. The two failures log different
// messages, so a table that was not loaded can be told from an id that is not in it.
std::shared_ptr<DataEmitter> FlyEmitterManager::GetEmitterTable(std::int32_t roleId, std::int32_t groupId,
                                                                std::int32_t definitionId) const
{
    const std::int32_t key = GetRoleEmitterId(roleId, groupId);
    const auto table = m_dataMap.find(key);
    if (table == m_dataMap.end()) {
        Debug::LogError("无法获得发射器信息，ID是：" + std::to_string(key));
        return nullptr;
    }
    const auto found = table->second.find(definitionId);
    if (found == table->second.end()) {
        Debug::LogErrorFormat("获得了发射器 : [{0}] 的信息，但是无法获取对应ID : [{1}] 的信息，请检查！", key,
                              definitionId);
        return nullptr;
    }
    // The returned object is the shared one from the table, not a copy, so these writes are seen
    // by every emitter using it. InsertEmitter reads both values back to find another definition
    // in the same table.
    found->second->SetRoleID(roleId);
    found->second->groupId = groupId;
    return found->second;
}

std::shared_ptr<Emitter> FlyEmitterManager::AddEmitter(std::shared_ptr<BattleSkill> skill, BattleActor* actor,
                                                       std::int32_t roleId, std::int32_t groupId,
                                                       std::int32_t emitterInstanceId,
                                                       std::shared_ptr<const AttackEvent> attackEvent,
                                                       std::int32_t statusLevel)
{
    if (actor == nullptr) {
        return nullptr;
    }
    // This overload starts the emitter from the actor's own scene object; the other lets the
    // caller choose one.
    return AddEmitter(std::move(skill), actor, actor->TransformAgent, roleId, groupId, emitterInstanceId,
                      std::move(attackEvent), statusLevel);
}

std::shared_ptr<Emitter> FlyEmitterManager::AddEmitter(std::shared_ptr<BattleSkill> skill, BattleActor* actor,
                                                       Engine::Handle<Engine::Node> sceneObject, std::int32_t roleId,
                                                       std::int32_t groupId, std::int32_t emitterInstanceId,
                                                       std::shared_ptr<const AttackEvent> attackEvent,
                                                       std::int32_t statusLevel)
{
    if (attackEvent == nullptr) {
        return nullptr;
    }
    // Read before the event is moved into the call: arguments are initialised in no fixed order,
    // so reading it there could meet an emptied pointer.
    const std::int32_t definitionId = attackEvent->emitterId;
    return StartEmitter(std::move(skill), actor, sceneObject, roleId, groupId, definitionId, emitterInstanceId,
                        std::move(attackEvent), statusLevel);
}

std::shared_ptr<Emitter> FlyEmitterManager::StartEmitter(std::shared_ptr<BattleSkill> skill, BattleActor* actor,
                                                         Engine::Handle<Engine::Node> sceneObject, std::int32_t roleId,
                                                         std::int32_t groupId, std::int32_t definitionId,
                                                         std::int32_t emitterInstanceId,
                                                         std::shared_ptr<const AttackEvent> attackEvent,
                                                         std::int32_t statusLevel)
{
    std::shared_ptr<DataEmitter> definition = GetEmitterTable(roleId, groupId, definitionId);
    if (definition == nullptr) {
        Debug::LogWarning("not find emitter id = " + std::to_string(definitionId));
        return nullptr;
    }
    BattleActor* target = nullptr;
    // A target is searched for when the definition faces an enemy, and then finding none means no
    // emitter. With other face types the emitter starts with a null target.
    if (definition->face_type == DataEmitter::FaceType::Enemy) {
        const std::shared_ptr<StageManager>& stageManager = Global::GlobalStageManager();
        StageBase* stage = stageManager != nullptr ? stageManager->CurrentStage() : nullptr;
        if (stage == nullptr) {
            return nullptr;
        }
        BaseActor* found = nullptr;
        // The skill's own target, when set, goes into the search along with the skill's selection
        // rules. A skill without one searches by those rules alone, and without a skill the
        // nearest enemy is asked for.
        if (skill != nullptr && skill->TargetActor != nullptr) {
            found = stage->GetConditionTarget(actor, skill->TargetActor, skill->selectTargetType(),
                                              skill->SkillTargetType());
        } else if (skill != nullptr) {
            found = stage->GetConditionTarget(actor, skill->selectTargetType(), skill->SkillTargetType());
        } else {
            found =
                stage->GetConditionTarget(actor, ESkillTargetSecondType::Min_Distance, ESkillTargetFirstType::Enemy);
        }
        // The cast gives null both when nothing was found and when the result is not a
        // BattleActor, so one test covers the two cases.
        target = dynamic_cast<BattleActor*>(found);
        if (target == nullptr) {
            return nullptr;
        }
    }
    auto emitter = std::make_shared<Emitter>(emitterInstanceId, std::move(definition));
    // Initialised before it is queued, so the lists receive no half-built emitter. The caller gets
    // it back while it is still waiting for its first update.
    emitter->Init(std::move(skill), -1, actor, sceneObject, target, {}, std::move(attackEvent), statusLevel, nullptr);
    AddEmitterToList(emitter);
    return emitter;
}

bool FlyEmitterManager::InsertEmitter(const std::shared_ptr<Emitter>& old, std::int32_t definitionId,
                                      const std::shared_ptr<Bullet>& inheritBullet)
{
    if (old == nullptr) {
        return false;
    }
    BattleActor* owner = old->GetOwnerActor();
    if (owner == nullptr || !owner->TransformAgent) {
        return false;
    }
    const std::shared_ptr<DataEmitter>& oldDefinition = old->EmitterTableData();
    // The new definition comes from the same role and group as the old emitter's; the id alone
    // would not identify it, since each table has its own ids.
    std::shared_ptr<DataEmitter> definition =
        GetEmitterTable(oldDefinition->RoleID(), oldDefinition->groupId, definitionId);
    if (definition == nullptr) {
        return false;
    }
    auto emitter = std::make_shared<Emitter>(EmitterId(), std::move(definition));
    // Skill, owner, scene object, target, attack event and status level carry over from the old
    // emitter. Unlike StartEmitter, this does not search for a target, whatever the face type.
    emitter->Init(old->GetSkill(), -1, owner, old->GetOwnerSceneNode(), old->GetTarget(), {}, old->AttackEventData(),
                  old->StatusLevel(), inheritBullet);
    AddEmitterToList(emitter);
    return true;
}

// Goes to the queue rather than the live list, so it may be called while DoUpdate is walking that
// list.
void FlyEmitterManager::AddEmitterToList(std::shared_ptr<Emitter> emitter)
{
    if (emitter != nullptr) {
        waitToAddEmitters.push_back(std::move(emitter));
    }
}

void FlyEmitterManager::ClearEmitterBreak(BaseActor* actor, bool followCheck)
{
    if (actor == nullptr) {
        return;
    }
    const auto clear = [&](EmitterList& list) {
        for (std::size_t i = list.size(); i-- > 0;) {
            if (i >= list.size()) {
                continue;
            }
            // Held: an emitter's end can take it out of the list.
            const std::shared_ptr<Emitter> emitter = list[i]; // NOLINT(performance-unnecessary-copy-initialization)
            if (emitter == nullptr || emitter->EmitterTableData() == nullptr) {
                continue;
            }
            const DataEmitter& definition = *emitter->EmitterTableData();
            // The follow rule is tested first and applies whoever owns the emitter and whether or
            // not it is breakable. The second rule needs both ownership and a breakable
            // definition.
            if (followCheck && definition.IsEmitterFollowTarget() && emitter->InheritWUnit() == actor) {
                emitter->DoDestroy();
            } else if (emitter->GetOwnerActor() == actor && definition.IsBreak()) {
                if (definition.IsBreakDelay()) {
                    // A delayed break just sets the flag: mouths stop launching, while bullets
                    // already in flight finish their course. Without the delay the emitter ends at
                    // once.
                    emitter->SetIsEmitterBreak(true);
                } else {
                    emitter->DoDestroy();
                }
            }
        }
    };
    // Destroyed emitters are not erased here; DoUpdate drops them from both lists. The queue is
    // included so that an emitter started just before the break does not escape it.
    clear(emitterList);
    clear(waitToAddEmitters);
}
