/*
 * Fills the type registry with the classes that JSON behaviour trees are built from, each with its
 * namespaced name, its base class if it has one, and its stored fields. RegisterBehaviourTreeTypes
 * works from the roots outwards: variables, node bases, composites, then common, battle and sound
 * nodes, and last the AI, script-event and map-event sets. Small templates cover families whose
 * classes share the same fields. A base is added before the classes that name it, an order to keep
 * when adding a type.
 */
#include "behaviour_tree/register_types.h"

#include "behaviour_tree/ai/register_types.h"
#include "behaviour_tree/json/base_node.h"
#include "behaviour_tree/json/battle_condition_nodes.h"
#include "behaviour_tree/json/common_nodes.h"
#include "behaviour_tree/json/sound_nodes.h"
#include "behaviour_tree/json/tree_variable.h"
#include "behaviour_tree/map_event/register_types.h"
#include "behaviour_tree/script_event/register_types.h"
#include "engine/base/type_registry.h"

using namespace QuillBehaviorTree;

namespace {

// Registers a variable class whose value can be stored in a tree file. decltype takes the value's
// type from the class itself, so one template serves numbers, flags and strings; V must expose a
// member called mValue.
template <typename V>
void AddVariable(Engine::TypeRegistry& types, const char* name)
{
    using ValueType = decltype(V::mValue);
    // For an inherited member, &V::mValue has the type of a pointer into the base that declares
    // it. The cast makes it a pointer to a member of V, the class being registered; the casts on
    // other fields below do the same.
    types.Add<V, TreeVariable>(std::string("QuillBehaviorTree.") + name)
        .Field("Value", static_cast<ValueType V::*>(&V::mValue));
}

// Describes endRes once for a whole branch of leaves, so the classes registered under ActionNode
// or ConditionNode here do not list it themselves.
template <typename Leaf>
void AddLeafBase(Engine::TypeRegistry& types, const char* name)
{
    types.Add<Leaf, BaseNode>(std::string("QuillBehaviorTree.") + name)
        .Field("endRes", static_cast<ActionResult Leaf::*>(&Leaf::endRes));
}

// Suits a count condition whose only stored fields are the comparison and its number. One with
// further fields is written out by hand, as ConditionMonsterCount is.
template <typename Condition>
void AddCountCondition(Engine::TypeRegistry& types, const char* name)
{
    types.Add<Condition, BattleCountCondition>(std::string("QuillBehaviorTree.") + name)
        .Field("compareType", static_cast<ComparisonType Condition::*>(&Condition::compareType))
        .Field("compareValue", static_cast<std::int32_t Condition::*>(&Condition::compareValue));
}

} // namespace

void RegisterBehaviourTreeTypes(Engine::TypeRegistry& types)
{
    // Name and IsShare are described here alone; the variable classes add at most their Value.
    types.Add<TreeVariable>("QuillBehaviorTree.TreeVariable")
        .Field("Name", &TreeVariable::Name)
        .Field("IsShare", &TreeVariable::IsShare);
    AddVariable<Int_Variable>(types, "Int_Variable");
    AddVariable<Float_Variable>(types, "Float_Variable");
    AddVariable<Bool_Variable>(types, "Bool_Variable");
    AddVariable<String_Variable>(types, "String_Variable");
    // The actor list gets no Value field. Its content is set while a tree runs, for example by
    // MEASelectTarget through SetValue.
    types.Add<ListActor_Variable, TreeVariable>("QuillBehaviorTree.ListActor_Variable");

    // Node classes are registered under their namespace: the guide's XML engine has classes of the same names.
    types.Add<BaseNode>("QuillBehaviorTree.BaseNode");
    AddLeafBase<ActionNode>(types, "ActionNode");
    AddLeafBase<ConditionNode>(types, "ConditionNode");
    // From here to ParallSelectorNode the classes are registered for their names and their place
    // in the hierarchy; no fields are described for them.
    types.Add<CompositeNode, BaseNode>("QuillBehaviorTree.CompositeNode");
    types.Add<DecoratorNode, BaseNode>("QuillBehaviorTree.DecoratorNode");
    types.Add<RootNode, BaseNode>("QuillBehaviorTree.RootNode");
    types.Add<SequenceNode, CompositeNode>("QuillBehaviorTree.SequenceNode");
    types.Add<SelectorNode, CompositeNode>("QuillBehaviorTree.SelectorNode");
    types.Add<ParallelNodeBase, CompositeNode>("QuillBehaviorTree.ParallelNodeBase");
    types.Add<ParallSequenceNode, ParallelNodeBase>("QuillBehaviorTree.ParallSequenceNode");
    types.Add<ParallSelectorNode, ParallelNodeBase>("QuillBehaviorTree.ParallSelectorNode");

    types.Add<IntComparison, ConditionNode>("QuillBehaviorTree.IntComparison")
        .Field("compareType", &IntComparison::compareType)
        .Field("Value_1", &IntComparison::Value_1)
        .Field("Value_2", &IntComparison::Value_2);
    types.Add<ConditionRandom, ConditionNode>("QuillBehaviorTree.ConditionRandom")
        .Field("value", &ConditionRandom::value);
    types.Add<GeneralConditionalNode, ConditionNode>("QuillBehaviorTree.GeneralConditionalNode");
    types.Add<SetIntAction, ActionNode>("QuillBehaviorTree.SetIntAction")
        .Field("OperationType", &SetIntAction::OperationType)
        .Field("targetValue", &SetIntAction::targetValue)
        .Field("mStoreVariable", &SetIntAction::mStoreVariable);
    types.Add<WaitAction, ActionNode>("QuillBehaviorTree.WaitAction").Field("waitTime", &WaitAction::waitTime);
    types.Add<LogAction, ActionNode>("QuillBehaviorTree.LogAction").Field("logMessage", &LogAction::logMessage);

    // The shared base describes no comparison fields. Each count condition adds its own, which
    // lets ConditionMonsterCount place its id fields first.
    types.Add<BattleCountCondition, ConditionNode>("QuillBehaviorTree.BattleCountCondition");
    AddCountCondition<ConditionTurnCount>(types, "ConditionTurnCount");
    AddCountCondition<ConditionCheckSp>(types, "ConditionCheckSp");
    AddCountCondition<ConditionUseActiveSkillCount>(types, "ConditionUseActiveSkillCount");
    AddCountCondition<ConditionMonsterBatchCount>(types, "ConditionMonsterBatchCount");
    // Files store the id fields before the comparison.
    types.Add<ConditionMonsterCount, BattleCountCondition>("QuillBehaviorTree.ConditionMonsterCount")
        .Field("idType", &ConditionMonsterCount::idType)
        .Field("value", &ConditionMonsterCount::value)
        .Field("compareType", static_cast<ComparisonType ConditionMonsterCount::*>(&ConditionMonsterCount::compareType))
        .Field("compareValue", static_cast<std::int32_t ConditionMonsterCount::*>(&ConditionMonsterCount::compareValue))
        .Field("includeValid", &ConditionMonsterCount::includeValid);
    // Written out for the same field order as the monster count, but without includeValid.
    types.Add<ConditionActorDieCount, BattleCountCondition>("QuillBehaviorTree.ConditionActorDieCount")
        .Field("idType", &ConditionActorDieCount::idType)
        .Field("value", &ConditionActorDieCount::value)
        .Field("compareType",
               static_cast<ComparisonType ConditionActorDieCount::*>(&ConditionActorDieCount::compareType))
        .Field("compareValue",
               static_cast<std::int32_t ConditionActorDieCount::*>(&ConditionActorDieCount::compareValue));
    types.Add<ConditionIsInTurnBasedBattle, ConditionNode>("QuillBehaviorTree.ConditionIsInTurnBasedBattle")
        .Field("CheckIsInBattle", &ConditionIsInTurnBasedBattle::CheckIsInBattle)
        .Field("CheckIsRuning", &ConditionIsInTurnBasedBattle::CheckIsRuning)
        .Field("IsWait", &ConditionIsInTurnBasedBattle::IsWait);

    types.Add<QBTAPlaySound, ActionNode>("QuillBehaviorTree.QBTAPlaySound")
        .Field("id", &QBTAPlaySound::id)
        .Field("soundType", &QBTAPlaySound::soundType)
        .Field("playType", &QBTAPlaySound::playType);
    types.Add<QBTAStopSound, ActionNode>("QuillBehaviorTree.QBTAStopSound")
        .Field("soundType", &QBTAStopSound::soundType);

    // These sets follow the bases because their nodes build on them: the map-event nodes, for one,
    // name ActionNode and ConditionNode.
    RegisterAINodeTypes(types);
    RegisterSkillEventNodeTypes(types);
    RegisterMapEventNodeTypes(types);
}
