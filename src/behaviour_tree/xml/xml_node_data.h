#pragma once

#include "core/xml/rw_xml_base.h"

#include <cstdint>
#include <string>

/// The result of running a node of the XML tree engine. `None` is 3 here: guide files store these numbers.
enum class ActionResult : std::int32_t {
    Success = 0,
    Failure = 1,
    Running = 2,
    None = 3,
};

/// How the XML engine's comparing conditions test a value against another.
enum class ComparisonType : std::int32_t {
    GT = 0,
    LT = 1,
    EQ = 2,
    GTOEQ = 3,
    LTOEQ = 4,
    Multiple = 5,
};

/// The configuration every node record reads; records are loaded from a node element's attributes.
class BaseNodeData : public RWXmlBase {
public:
    /// Reads the record's attributes, then "NodeId".
    void Load(pugi::xml_node root) override;
    void AutoLoad(pugi::xml_node root) override;
    void AutoClone(RWXmlBase& clone) const override;

    bool isCanNotInterrupt = false;
    std::string AnnotationStr;
    // A record that was never loaded shows expanded in the editor.
    bool IsSpread = true;
    std::string des;
    std::int32_t nodeId = 0;
};

/// The record of nodes without configuration of their own.
class BTNodeData : public BaseNodeData {};

/// An action's configured end result.
class BTActionNodeData : public BTNodeData {
public:
    void AutoLoad(pugi::xml_node root) override;
    void AutoClone(RWXmlBase& clone) const override;

    ActionResult endRes = ActionResult::Success;
};

/// A condition's configured end result.
class BTConditionNodeData : public BTNodeData {
public:
    void AutoLoad(pugi::xml_node root) override;
    void AutoClone(RWXmlBase& clone) const override;

    ActionResult endRes = ActionResult::Success;
};

class BTCompositeNodeData : public BTNodeData {};

class BTDecoratorNodeData : public BTNodeData {};

class DecoratorInverterData : public BTDecoratorNodeData {};

class DecoratorReturnSuccessData : public BTDecoratorNodeData {};

/// How long `ActionWait` waits, in ms.
class ActionWaitData : public BTActionNodeData {
public:
    void AutoLoad(pugi::xml_node root) override;
    void AutoClone(RWXmlBase& clone) const override;

    std::int32_t maxTime = 0;
};

/// The stage and wanted fought state `ConditionIsPass` tests.
class ConditionIsPassData : public BTConditionNodeData {
public:
    void AutoLoad(pugi::xml_node root) override;
    void AutoClone(RWXmlBase& clone) const override;

    std::int32_t StageId = -1;
    bool IsPass = true;
};

/// The highest draw in 0..99 for which `ConditionRandom` holds.
class ConditionRandomData : public BTConditionNodeData {
public:
    void AutoLoad(pugi::xml_node root) override;
    void AutoClone(RWXmlBase& clone) const override;

    std::int32_t value = 0;
};

/// How `ConditionSp` compares the controlled side's SP.
class ConditionSpData : public BTConditionNodeData {
public:
    void AutoLoad(pugi::xml_node root) override;
    void AutoClone(RWXmlBase& clone) const override;

    // A loaded record without the attribute compares with GT; only a record never loaded has LT.
    ComparisonType compareType = ComparisonType::LT;
    std::int32_t compareValue = 0;
};

/// The condition interrupt's result, time limit and condition class.
class DecConInterruptData : public BTDecoratorNodeData {
public:
    void AutoLoad(pugi::xml_node root) override;
    void AutoClone(RWXmlBase& clone) const override;

    ActionResult endResInterrupt = ActionResult::Success;
    std::int32_t maxTime = 0;
    std::string conditionType;
    std::int32_t selectCondiIndex = 0;
};

/// How many ticks `DecoratorLimitTimes` lets its child run, and its result when they are used up.
class DecoratorLimitTimesData : public BTDecoratorNodeData {
public:
    void AutoLoad(pugi::xml_node root) override;
    void AutoClone(RWXmlBase& clone) const override;

    std::int32_t maxCount = 0;
    ActionResult endRes = ActionResult::Success;
};

/// How long `DecoratorTimeout` lets its child run, in ms, and its result when the time is up.
class DecoratorTimeoutData : public BTDecoratorNodeData {
public:
    void AutoLoad(pugi::xml_node root) override;
    void AutoClone(RWXmlBase& clone) const override;

    std::int32_t maxTime = 0;
    ActionResult endRes = ActionResult::Success;
};

// Records that files may name although no node of this engine uses them; they read their base's attributes.
class AIActionSetTurnEndData : public BTActionNodeData {};

class AIActionSuicideData : public BTActionNodeData {};

class MEABattleTypeData : public BTActionNodeData {};

class MEASendReviveRequestData : public BTActionNodeData {};

class AIConBeHitData : public BTConditionNodeData {};

class AIConIsBeHitData : public BTConditionNodeData {};

class AIConditionPlayerSelectTargetData : public BTConditionNodeData {};

class MECIsSendReviveRequestData : public BTConditionNodeData {};

class AIDecConInterruptData : public DecConInterruptData {};

class MEDecConInterruptData : public DecConInterruptData {};

class MEDecFrameConInterruptData : public DecConInterruptData {};
