#include "behaviour_tree/script_event/script_event_agent.h"

#include "actor/base_actor.h"
#include "battle/combat/battle_skill.h"
#include "battle/combat/buff.h"
#include "behaviour_tree/json/behaviour_tree.h"
#include "core/debug.h"

#include <algorithm>
#include <exception>

using QuillBehaviorTree::BehaviourTree;

namespace {

// Script runs nest when a node makes its owner raise another trigger; counted for the whole process, since a raise
// on one actor may run scripts of another.
int sRunDepth = 0;

template <typename T>
std::shared_ptr<T> Shared(T* object)
{
    return object != nullptr ? object->weak_from_this().lock() : nullptr;
}

} // namespace

void ScriptEventAgent::Run(const std::shared_ptr<EventScriptStruct>& entry, ScriptEventTriggerType /*executeType*/,
                           BattleActor* atkUnit, BattleActor* hurtUnit, const std::shared_ptr<BattleSkill>& skill,
                           const std::shared_ptr<BeforeCalculationData>& beforeCalData,
                           const std::shared_ptr<HitResultData>& resultData, BaseActor* dieActor)
{
    // Held for the whole run: a trigger raised inside it refills the shared context, which may have been all that
    // kept a buff that removed itself.
    const std::shared_ptr<BattleSkill> belongSkill = Shared(entry->Skill);
    const std::shared_ptr<BaseBuff> belongBuff = Shared(entry->Buff);
    mBattleEventData.SetData(mOwnerUnit, atkUnit, hurtUnit, beforeCalData, resultData, belongSkill, belongBuff, skill,
                             dieActor);
    ExecuteScript(entry->EventScriptID, mBattleEventData);
}

void ScriptEventAgent::ExecuteScript(ScriptEventTriggerType executeType, BattleActor* atkUnit, BattleActor* hurtUnit,
                                     const std::shared_ptr<BattleSkill>& skill,
                                     const std::shared_ptr<BeforeCalculationData>& beforeCalData,
                                     const std::shared_ptr<HitResultData>& resultData, BaseActor* dieActor)
{
    if (skill != nullptr && skill->ActorBelong == mOwnerUnit) {
        // Held while it runs: a script may end the skill's last owner.
        const std::shared_ptr<BattleSkill> held = skill; // NOLINT(performance-unnecessary-copy-initialization)
        const EntryList& own = held->GetEventScriptList();
        for (std::size_t i = 0; i < own.size(); ++i) {
            const std::shared_ptr<EventScriptStruct> entry = own[i];
            if (entry == nullptr || entry->ScriptType != executeType) {
                continue;
            }
            mBattleEventData.SetData(mOwnerUnit, atkUnit, hurtUnit, beforeCalData, resultData, held, nullptr, held,
                                     dieActor);
            ExecuteScript(entry->EventScriptID, mBattleEventData);
        }
    }
    const auto found = mEventScriptDic.find(static_cast<std::int32_t>(executeType));
    if (found == mEventScriptDic.end() || found->second.empty()) {
        return;
    }
    // Scripts may add and remove entries of this very list while it is walked, and may raise the same trigger
    // again. The walk goes by position, last to first, over the entries present when it began: each removal below
    // its position moves that position down with it (see `DeleteScript`), and additions go to the end, past it. So
    // no entry runs twice in one raise and entries added during the walk wait for the next raise.
    EntryList& list = found->second;
    Walk walk{static_cast<std::int32_t>(executeType), list.size(), mWalks};
    mWalks = &walk;

    struct WalkGuard {
        ScriptEventAgent& agent;
        Walk& walk;

        ~WalkGuard() { agent.mWalks = walk.outer; }
    } guard{*this, walk};

    while (walk.remaining > 0) {
        walk.remaining = std::min(walk.remaining, list.size());
        if (walk.remaining == 0) {
            break;
        }
        --walk.remaining;
        const std::shared_ptr<EventScriptStruct> entry = list[walk.remaining];
        if (entry == nullptr) {
            continue;
        }
        const bool bannedPassive = entry->Skill != nullptr && entry->Skill->SkillType() == ESkillType::PassiveSkill &&
                                   mOwnerUnit != nullptr && mOwnerUnit->IsBanPassiveSkill();
        if (bannedPassive) {
            continue;
        }
        Run(entry, executeType, atkUnit, hurtUnit, skill, beforeCalData, resultData, dieActor);
    }
}

void ScriptEventAgent::ExecuteScript(std::int32_t scriptId, ScriptEventData& data)
{
    const std::shared_ptr<BehaviourTree> tree = ScriptEventMgr::Instance().GetBTTree(scriptId);
    if (tree == nullptr) {
        return;
    }
    if (sRunDepth >= kMaxRunDepth) {
        Debug::LogError("Script event {} nests more than {} runs deep; the run is dropped", scriptId, kMaxRunDepth);
        return;
    }

    struct DepthGuard {
        DepthGuard() { ++sRunDepth; }

        ~DepthGuard() { --sRunDepth; }

        DepthGuard(const DepthGuard&) = delete;
        DepthGuard& operator=(const DepthGuard&) = delete;
    } guard;

    mTargetList.clear();
    try {
        tree->RunNode(0.0f, QuillBehaviorTree::TreeContext(&data));
    } catch (const std::exception& error) {
        // A node with a value outside its enumeration ends the run; the shared tree starts afresh next time.
        Debug::LogError("Script event {} stopped: {}", scriptId, error.what());
        if (tree->RootNode) {
            tree->RootNode->CleanData();
        }
    }
}

void ScriptEventAgent::DoUpdate(float /*deltaTime*/, std::int32_t /*millisDeltaTime*/)
{
    ExecuteScript(ScriptEventTriggerType::OnFrame, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}

void ScriptEventAgent::AddPassiveSkillScript(BattleSkill* skill)
{
    if (skill != nullptr && skill->SkillType() == ESkillType::PassiveSkill) {
        AddScript(skill->GetEventScriptList());
    }
}

void ScriptEventAgent::AddBuffScript(BaseBuff* buff)
{
    if (buff != nullptr) {
        AddScript(buff->GetEventScriptList());
    }
}

void ScriptEventAgent::DeleteBuffScript(BaseBuff* buff)
{
    if (buff != nullptr) {
        DeleteScript(buff->GetEventScriptList());
    }
}

void ScriptEventAgent::AddScript(const EntryList& list)
{
    for (const auto& entry : list) {
        if (entry != nullptr) {
            GetScriptsList(entry->ScriptType).push_back(entry);
        }
    }
}

void ScriptEventAgent::DeleteScript(const EntryList& list)
{
    for (const auto& entry : list) {
        if (entry == nullptr) {
            continue;
        }
        const auto found = mEventScriptDic.find(static_cast<std::int32_t>(entry->ScriptType));
        if (found == mEventScriptDic.end()) {
            continue;
        }
        EntryList& entries = found->second;
        if (const auto at = std::find(entries.begin(), entries.end(), entry); at != entries.end()) {
            const auto position = static_cast<std::size_t>(at - entries.begin());
            entries.erase(at);
            for (Walk* walk = mWalks; walk != nullptr; walk = walk->outer) {
                if (walk->type == found->first && position < walk->remaining) {
                    --walk->remaining;
                }
            }
        }
    }
}

ScriptEventAgent::EntryList& ScriptEventAgent::GetScriptsList(ScriptEventTriggerType type)
{
    return mEventScriptDic[static_cast<std::int32_t>(type)];
}

// --- ScriptEventMgr ---

std::shared_ptr<BehaviourTree> ScriptEventMgr::GetBTTree(std::int32_t id)
{
    if (const auto found = AllTreeList.find(id); found != AllTreeList.end()) {
        return found->second;
    }
    std::shared_ptr<BehaviourTree> tree = Load(id);
    if (tree != nullptr) {
        AllTreeList.emplace(id, tree);
    }
    return tree;
}

std::shared_ptr<BehaviourTree> ScriptEventMgr::Load(std::int32_t id)
{
    const std::string path = ResourcePath + "/script_event_" + std::to_string(id) + ".json";
    std::vector<std::string> errors;
    try {
        const QuillBehaviorTree::TreeFileSource& source = mSource ? mSource : QuillBehaviorTree::DataFileSource();
        std::optional<std::string> bytes = source(path);
        if (!bytes) {
            return nullptr;
        }
        // The headline comes before the reader's own lines, so they are held back until the outcome is known.
        std::shared_ptr<BehaviourTree> tree = QuillBehaviorTree::BTJsonConvert::Deserialize(*bytes, path, errors);
        if (tree == nullptr) {
            Debug::LogError("LoadScriptEvent 出错 {}", id);
        }
        for (const std::string& line : errors) {
            Debug::LogError(std::string_view(line));
        }
        if (tree == nullptr) {
            return nullptr;
        }
        tree->Id = id;
        return tree;
    } catch (const std::exception& error) {
        Debug::LogError("LoadScriptEvent 出错 {}", id);
        for (const std::string& line : errors) {
            Debug::LogError(std::string_view(line));
        }
        Debug::LogException(error);
        return nullptr;
    }
}
