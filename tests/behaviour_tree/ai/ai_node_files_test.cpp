/*
 * Sends one JSON sample per AI and script node through loading, writing, reading back and cloning,
 * and checks that no stored value is lost on the way. Each sample is wrapped in a root node, since
 * trees are loaded whole, and the text of the first write is the reference for the second write
 * and the clone. The fields given in the sample are then looked up in that text.
 */
#include "behaviour_tree/json/behaviour_tree.h"
#include "behaviour_tree/json/bt_json_convert.h"
#include "engine/base/json.h"
#include "support/types.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using QuillBehaviorTree::BTJsonConvert;
using QuillBehaviorTree::BTNodeFactory;

// Every AI and script node, with one stored field set away from its default where it has one.
const struct {
    // One node object without its root. NodeType picks the class and the other keys are names as
    // stored in tree files, so renaming a node or a stored field makes its row fail. Rows with
    // NodeType alone check only that the class loads, copies and is written under its name.
    const char* json;
} kNodes[] = {
    {R"({"NodeType":"AIActionControlActor","idType":2,"value":7,"StatusId":3,"SkillId":4})"},
    {R"({"NodeType":"AIActionRotation","rotateSpeed":90,"rotateType":1,"duration":3,"interval":1})"},
    {R"({"NodeType":"AIActionSetTurnEnd","endRes":1})"},
    {R"({"NodeType":"AIActionSkill","statusId":5,"skillId":6,"lockAttack":true})"},
    {R"({"NodeType":"AIActionSuicide","isChangeStatus":true})"},
    {R"({"NodeType":"AIActionUseActiveSkill"})"},
    {R"({"NodeType":"AIActionUseBaseAttack","StatusId":2001,"SkillId":1001})"},
    {R"({"NodeType":"AIAExcuteAttackList"})"},
    {R"({"NodeType":"AIConActorAttribute","selectTarget":1,"AttriOption":4,"comparisonType":3,"value":30})"},
    {R"({"NodeType":"AIConBuff","selectTarget":1,"comparisonType":2,"value":2,"buffID":9})"},
    {R"({"NodeType":"AIConCheckChargeSkill","skillId":3,"mChargeSkillStatus":2})"},
    {R"({"NodeType":"AIConCheckSkill","skillId":3,"CheckCD":true,"EnergyIsEnough":true,"IsBan":true})"},
    {R"({"NodeType":"AIConIsTargetTurn","TargetTurn":2})"},
    {R"({"NodeType":"AIConSelectActiveSkillTarget","selectAITargetType":1,"selectCampType":1,"excludeSelf":false})"},
    {R"({"NodeType":"AIConSelectTarget","selectAITargetType":2,"selectCampType":2,"isTaunt":false})"},
    {R"({"NodeType":"AIConSelectTargetById","idType":1,"value":12})"},
    {R"({"NodeType":"SEASelectTarget","SelectTarget":6,"SelectSingleTargetType":1,"IsRoleId":true,"RoleId":4})"},
    {R"({"NodeType":"SEAAddBuff","BuffID":7,"Buff2":true,"Num":2,"IsRandom":true,"RandomType":1,"Probability":30})"},
    {R"({"NodeType":"SEAAddAttackData","StatusId":3,"SkillId":4})"},
    {R"({"NodeType":"SEAAttackCrit"})"},
    {R"({"NodeType":"SEAAttackExtraDamageFactor","value":300})"},
    {R"({"NodeType":"SEAAttackExtraDamagePre","value":200})"},
    {R"({"NodeType":"SEAMaxHpExtraDamagePre","HpValue":10,"value":500})"},
    {R"({"NodeType":"SEABaseAttackNum","OperationType":1,"Num":2})"},
    {R"({"NodeType":"SEAChangeRebound","Num":5000})"},
    {R"({"NodeType":"SEAChangeSp","OperationType":1,"Num":-100})"},
    {R"({"NodeType":"SEADetonateBuff","BuffId":8})"},
    {R"({"NodeType":"SEARemoveBuff","GetBuffType":4,"BuffType":10,"BuffFromActorIsOwner":true})"},
    {R"({"NodeType":"SEAMultiRemoveBuff","GroupId":3,"DeBuff":true,"MaxNum":2})"},
    {R"({"NodeType":"SEARemoveBuffLayer","BuffId":8,"LayerNum":2})"},
    {R"({"NodeType":"SEASkillCrit"})"},
    {R"({"NodeType":"SEAUseSkill","StatusId":3,"SkillId":4})"},
    {R"({"NodeType":"SECActorAttribute","SelectTarget":2,"AttriOption":4,"ComparisonType":5,"CompareSelf":true})"},
    {R"({"NodeType":"SECAtkActorGroup","SelectEnemy":true})"},
    {R"({"NodeType":"SECAttackIsCrit"})"},
    {R"({"NodeType":"SECDieActorCamp","CampType":2})"},
    {R"({"NodeType":"SECHasBuff","SelectTarget":3,"GetBuffType":1,"GroupId":4,"IncludeOverLayer":false})"},
    {R"({"NodeType":"SECHitActor","SelectTeammate":true})"},
    {R"({"NodeType":"SECTriggerSkillAttackType","Heal":true})"},
    {R"({"NodeType":"SECTriggerSkillDamageType","ThisType":1})"},
    {R"({"NodeType":"SECTriggerSkillType","SkillType":4})"},
    {R"({"NodeType":"SECTriggerSkillTypeOr","IsPassiveSkill":true})"},
};

TEST(AINodeFiles, EveryNodeClassLoadsByNameAndWritesWhatItRead)
{
    // Node classes are found by name while loading, so they must be registered before the first
    // Deserialize.
    Testing::EnsureTypesRegistered();
    for (const auto& node : kNodes) {
        // Names the sample in a failure message. The ASSERT checks leave the whole test, so the
        // rows after a failed one are not run.
        SCOPED_TRACE(node.json);
        const std::string json =
            std::string(R"({"RootNode":{"NodeType":"RootNode","ChildNodes":[)") + node.json + "]}}";
        const auto tree = BTJsonConvert::Deserialize(json, "node.json");
        ASSERT_TRUE(tree);
        // The root was given exactly one child, so any other size means the node was lost or
        // doubled on loading.
        ASSERT_EQ(tree->RootNode->ChildNodes().size(), 1u);
        const std::string written = BTJsonConvert::Serialize(*tree);
        const auto reread = BTJsonConvert::Deserialize(written, "written.json");
        ASSERT_TRUE(reread);
        // The second write is compared with the first and not with the sample, because a sample
        // lists only some fields and the written text may hold more.
        EXPECT_EQ(BTJsonConvert::Serialize(*reread), written);
        const auto clone = BTJsonConvert::CloneBTObject(*tree);
        ASSERT_TRUE(clone);
        // A clone that left out a field or fell back to a default would write different text.
        EXPECT_EQ(BTJsonConvert::Serialize(*clone), written);
        // Each stored field set in the file survives the write with its value.
        const auto given = Engine::ParseJson(node.json, nullptr);
        // The comparisons above would still agree if a field were dropped on every write, so the
        // written text is parsed and held against the sample itself.
        const auto document = Engine::ParseJson(written, nullptr);
        ASSERT_TRUE(given && document);
        // Walks from the root to its only child. The reference points into document, which
        // therefore has to outlive the loop below.
        const Engine::ValueMap& out =
            *document->Map()->Find("RootNode")->Map()->Find("ChildNodes")->List()->front().Map();
        // Runs over the sample's keys, NodeType included, so extra keys in the written node are
        // ignored.
        for (const auto& [key, value] : *given->Map()) {
            const Engine::Value* stored = out.Find(key);
            // Stops before the pointer is used below when the key was not written.
            ASSERT_NE(stored, nullptr) << key;
            // Comparing as JSON text lets one check serve numbers, booleans and strings: for
            // AIActionRotation, a rotateSpeed of 90 must come back as 90.
            EXPECT_EQ(Engine::ToJson(*stored, false), Engine::ToJson(value, false)) << key;
        }
    }
}

} // namespace
