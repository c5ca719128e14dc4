#pragma once

#include "behaviour_tree/xml/xml_bt_node.h"

#include <cstdint>
#include <string>

/// What `GANOperationUI` does with its screen.
enum class EGuideOperationUIType : std::int32_t { Create = 0, On = 1, Off = 2, Show = 3, Hide = 4 };

enum class EGuideOnOff : std::int32_t { On = 0, Off = 1 };

/// Which of the stage's pauses `GANSetPause` sets or clears.
enum class EGuidePauseType : std::int32_t {
    None = 0,
    PauseStageTurnBased = 1,
    PauseStageTurnBasedTurn = 2,
    PauseSelectTargetTime = 3,
    GamePause = 4,
};

enum class EGuideCheckUIState : std::int32_t { On = 0, Off = 1, Exist = 2, Inexistence = 3 };

enum class EGuideCheckUISceneNodeState : std::int32_t { Show = 0, Hide = 1 };

enum class EGuideUICardHeroAtrType : std::int32_t { Level = 0, Star = 1 };

// Records of the guide's nodes. A missing attribute reads 0, false or empty; the starting values below are what the
// tree editor shows for a new node.

class GANStartGuideData : public BTActionNodeData {};

class GANEndCurrentRunningGuideData : public BTActionNodeData {};

class GANRecordGuideFinishData : public BTActionNodeData {};

class GANOperationUIData : public BTActionNodeData {
public:
    void AutoLoad(pugi::xml_node root) override;
    void AutoClone(RWXmlBase& clone) const override;

    std::int32_t TargetUIType = 0;
    std::int32_t mType = 0;
};

class GANSetMaskActiveData : public BTActionNodeData {
public:
    void AutoLoad(pugi::xml_node root) override;
    void AutoClone(RWXmlBase& clone) const override;

    std::int32_t mType = 0;
    float alpha = 0.5f;
    bool isTween = false;
    float duration = 0.35f;
};

class GANSetPauseData : public BTActionNodeData {
public:
    void AutoLoad(pugi::xml_node root) override;
    void AutoClone(RWXmlBase& clone) const override;

    std::int32_t mType = 0;
    bool isPause = false;
};

class GCNCheckUIStateData : public BTConditionNodeData {
public:
    void AutoLoad(pugi::xml_node root) override;
    void AutoClone(RWXmlBase& clone) const override;

    std::int32_t TargetUIType = 0;
    std::int32_t mType = 0;
};

class GCNCheckUISceneNodeStateData : public BTConditionNodeData {
public:
    void AutoLoad(pugi::xml_node root) override;
    void AutoClone(RWXmlBase& clone) const override;

    std::int32_t TargetUIType = 0;
    std::string SceneNodeTag;
    std::int32_t mType = 0;
};

/// A comparison of some count with `value`.
class GuideCompareData : public BTConditionNodeData {
public:
    void AutoLoad(pugi::xml_node root) override;
    void AutoClone(RWXmlBase& clone) const override;

    std::int32_t comparisonType = 0;
    std::int32_t value = 0;
};

class GCNCheckUICardHeroAtrData : public GuideCompareData {
public:
    void AutoLoad(pugi::xml_node root) override;
    void AutoClone(RWXmlBase& clone) const override;

    std::int32_t AtrType = 0;
};

class GCNCheckItemData : public GuideCompareData {
public:
    void AutoLoad(pugi::xml_node root) override;
    void AutoClone(RWXmlBase& clone) const override;

    std::int32_t ItemId = 0;
};

class GCNCheckEquipDupDebrisData : public GuideCompareData {};

class GCNCheckStageIdData : public BTConditionNodeData {
public:
    void AutoLoad(pugi::xml_node root) override;
    void AutoClone(RWXmlBase& clone) const override;

    std::int32_t Id = 0;
};

class GCNCheckIsInTurnBasedBattleData : public BTConditionNodeData {};

class GCNCheckIsMainSceneData : public BTConditionNodeData {};

class GCNIsTargetGuideFinishData : public BTConditionNodeData {
public:
    void AutoLoad(pugi::xml_node root) override;
    void AutoClone(RWXmlBase& clone) const override;

    std::int32_t TargetGuideID = -1;
    bool IsCheckFinish = true;
};

class GCNMainSceneFistEffectIsFinishData : public BTConditionNodeData {};

/// A guide action: does its work each tick and gives its record's `endRes`.
template <typename Record>
class GuideAction : public BTActionNode {
public:
    void SetData() override
    {
        BTActionNode::SetData();
        nodeData = dynamic_cast<Record*>(m_baseNodeData.get());
    }

    ActionResult Execute(float, std::int32_t, void*) override
    {
        if (nodeData != nullptr) {
            Act(*nodeData);
            return nodeData->endRes;
        }
        return ActionResult::Failure;
    }

protected:
    virtual void Act(const Record& data) = 0;

    Record* nodeData = nullptr;
};

/// A guide condition: `endRes` when its test holds, the reverse otherwise.
template <typename Record>
class GuideCondition : public BTConditionNode {
public:
    void SetData() override
    {
        BTConditionNode::SetData();
        nodeData = dynamic_cast<Record*>(m_baseNodeData.get());
    }

    ActionResult Execute(float, std::int32_t, void*) override
    {
        return nodeData != nullptr ? Verdict(Holds(*nodeData)) : ActionResult::Failure;
    }

protected:
    virtual bool Holds(const Record& data) const = 0;

    Record* nodeData = nullptr;
};

#define SKYVAULT_GUIDE_ACTION(Name)                                                                                    \
    class Name : public GuideAction<Name##Data> {                                                                      \
    public:                                                                                                            \
        const char* ClassName() const override                                                                         \
        {                                                                                                              \
            return #Name;                                                                                              \
        }                                                                                                              \
                                                                                                                       \
    protected:                                                                                                         \
        void Act(const Name##Data& data) override;                                                                     \
    };

#define SKYVAULT_GUIDE_CONDITION(Name)                                                                                 \
    class Name : public GuideCondition<Name##Data> {                                                                   \
    public:                                                                                                            \
        const char* ClassName() const override                                                                         \
        {                                                                                                              \
            return #Name;                                                                                              \
        }                                                                                                              \
                                                                                                                       \
    protected:                                                                                                         \
        bool Holds(const Name##Data& data) const override;                                                             \
    };

/// Makes the tree its guide's running one (`GuideManager.StartGuid`, test mode off), whatever that answers.
SKYVAULT_GUIDE_ACTION(GANStartGuide)
/// Records and ends the running guide.
SKYVAULT_GUIDE_ACTION(GANEndCurrentRunningGuide)
/// Records the running guide without ending it.
SKYVAULT_GUIDE_ACTION(GANRecordGuideFinish)
/// Creates, opens, closes, shows or hides a screen by type.
SKYVAULT_GUIDE_ACTION(GANOperationUI)
/// Shows or hides the guide's dimming mask.
SKYVAULT_GUIDE_ACTION(GANSetMaskActive)
/// Sets or clears one of the running stage's pauses; nothing without a stage.
SKYVAULT_GUIDE_ACTION(GANSetPause)

/// The open screen of a type is on, off, there or missing.
SKYVAULT_GUIDE_CONDITION(GCNCheckUIState)
/// An object bound in an open screen is shown (in the hierarchy) or switched off (itself).
SKYVAULT_GUIDE_CONDITION(GCNCheckUISceneNodeState)
/// The hero of the open hero card compares with `value` by level or star.
SKYVAULT_GUIDE_CONDITION(GCNCheckUICardHeroAtr)
/// The player's count of an item compares with `value`.
SKYVAULT_GUIDE_CONDITION(GCNCheckItem)
/// The player's equipment-dungeon debris compares with `value`.
SKYVAULT_GUIDE_CONDITION(GCNCheckEquipDupDebris)
/// A stage runs and its stage id is `Id`.
SKYVAULT_GUIDE_CONDITION(GCNCheckStageId)
/// A stage runs whose turn-based battle has started.
SKYVAULT_GUIDE_CONDITION(GCNCheckIsInTurnBasedBattle)
/// The game is in the town.
SKYVAULT_GUIDE_CONDITION(GCNCheckIsMainScene)
/// Whether another guide is finished equals `IsCheckFinish`.
SKYVAULT_GUIDE_CONDITION(GCNIsTargetGuideFinish)
/// The town's first-entry effect has played.
SKYVAULT_GUIDE_CONDITION(GCNMainSceneFistEffectIsFinish)

#undef SKYVAULT_GUIDE_ACTION
#undef SKYVAULT_GUIDE_CONDITION

/// Adds the guide's nodes and records to the XML tree factory; known names are left alone.
void RegisterGuideNodes();
