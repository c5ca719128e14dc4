/*
 * Reads the settings of behaviour tree nodes from XML attributes into data records and copies them
 * from record to record. Each derived AutoLoad runs its parent's first and then reads its own
 * attributes, and Load adds the node id last. Copying takes two forms: the base, action and
 * condition records copy their fields level by level, while the records of concrete nodes assign
 * themselves whole. The target's class is tested before its fields are written, so a mismatch
 * skips the copy silently.
 */
#include "behaviour_tree/xml/xml_node_data.h"

#include "core/xml/xml_tool.h"

namespace {

ActionResult ResultAttribute(pugi::xml_node root, std::string_view name)
{
    // The XML holds the enumerator's number, so renumbering ActionResult changes the meaning of
    // existing files.
    return static_cast<ActionResult>(XMLTool::GetIntAttribute(root, name, 0));
}

// Copies `from`'s fields into `clone` when it is a record of the same class.
template <typename Record>
void CopyInto(const Record& from, RWXmlBase& clone)
{
    // The assignment takes the inherited fields too, node id included, so callers skip the
    // parent's AutoClone. A target of a parent class gets nothing: copying an ActionWaitData into
    // a plain BTActionNodeData leaves even endRes as it was.
    if (auto* to = dynamic_cast<Record*>(&clone)) {
        *to = from;
    }
}

} // namespace

void BaseNodeData::Load(pugi::xml_node root)
{
    AutoLoad(root);
    // Read here and not in AutoLoad, so calling AutoLoad alone leaves the id unchanged.
    nodeId = XMLTool::GetIntAttribute(root, "NodeId", 0);
}

void BaseNodeData::AutoLoad(pugi::xml_node root)
{
    isCanNotInterrupt = XMLTool::GetBoolAttribute(root, "isCanNotInterrupt", false);
    AnnotationStr = XMLTool::GetStringAttribute(root, "AnnotationStr", "");
    IsSpread = XMLTool::GetBoolAttribute(root, "IsSpread", false);
    des = XMLTool::GetStringAttribute(root, "des", "");
}

void BaseNodeData::AutoClone(RWXmlBase& clone) const
{
    if (auto* to = dynamic_cast<BaseNodeData*>(&clone)) {
        to->isCanNotInterrupt = isCanNotInterrupt;
        to->AnnotationStr = AnnotationStr;
        to->IsSpread = IsSpread;
        to->des = des;
        to->nodeId = nodeId;
    }
}

void BTActionNodeData::AutoLoad(pugi::xml_node root)
{
    BTNodeData::AutoLoad(root);
    endRes = ResultAttribute(root, "endRes");
}

void BTActionNodeData::AutoClone(RWXmlBase& clone) const
{
    // Runs outside the cast below, so a target that is not an action record can still receive the
    // fields both share.
    BTNodeData::AutoClone(clone);
    if (auto* to = dynamic_cast<BTActionNodeData*>(&clone)) {
        to->endRes = endRes;
    }
}

void BTConditionNodeData::AutoLoad(pugi::xml_node root)
{
    BTNodeData::AutoLoad(root);
    endRes = ResultAttribute(root, "endRes");
}

void BTConditionNodeData::AutoClone(RWXmlBase& clone) const
{
    BTNodeData::AutoClone(clone);
    if (auto* to = dynamic_cast<BTConditionNodeData*>(&clone)) {
        to->endRes = endRes;
    }
}

void ActionWaitData::AutoLoad(pugi::xml_node root)
{
    BTActionNodeData::AutoLoad(root);
    maxTime = XMLTool::GetIntAttribute(root, "maxTime", 0);
}

void ActionWaitData::AutoClone(RWXmlBase& clone) const
{
    CopyInto(*this, clone);
}

void ConditionIsPassData::AutoLoad(pugi::xml_node root)
{
    BTConditionNodeData::AutoLoad(root);
    StageId = XMLTool::GetIntAttribute(root, "StageId", 0);
    IsPass = XMLTool::GetBoolAttribute(root, "IsPass", false);
}

void ConditionIsPassData::AutoClone(RWXmlBase& clone) const
{
    CopyInto(*this, clone);
}

void ConditionRandomData::AutoLoad(pugi::xml_node root)
{
    BTConditionNodeData::AutoLoad(root);
    // An inclusive bound on a draw in 0..99: 29 holds 30 times in 100, and 0 still holds once.
    value = XMLTool::GetIntAttribute(root, "value", 0);
}

void ConditionRandomData::AutoClone(RWXmlBase& clone) const
{
    CopyInto(*this, clone);
}

void ConditionSpData::AutoLoad(pugi::xml_node root)
{
    BTConditionNodeData::AutoLoad(root);
    compareType = static_cast<ComparisonType>(XMLTool::GetIntAttribute(root, "compareType", 0));
    compareValue = XMLTool::GetIntAttribute(root, "compareValue", 0);
}

void ConditionSpData::AutoClone(RWXmlBase& clone) const
{
    CopyInto(*this, clone);
}

void DecConInterruptData::AutoLoad(pugi::xml_node root)
{
    BTDecoratorNodeData::AutoLoad(root);
    endResInterrupt = ResultAttribute(root, "endResInterrupt");
    maxTime = XMLTool::GetIntAttribute(root, "maxTime", 0);
    // DecConInterrupt makes its condition node from this name, so the record must be read first.
    conditionType = XMLTool::GetStringAttribute(root, "conditionType", "");
    selectCondiIndex = XMLTool::GetIntAttribute(root, "selectCondiIndex", 0);
}

void DecConInterruptData::AutoClone(RWXmlBase& clone) const
{
    CopyInto(*this, clone);
}

void DecoratorLimitTimesData::AutoLoad(pugi::xml_node root)
{
    BTDecoratorNodeData::AutoLoad(root);
    maxCount = XMLTool::GetIntAttribute(root, "maxCount", 0);
    endRes = ResultAttribute(root, "endRes");
}

void DecoratorLimitTimesData::AutoClone(RWXmlBase& clone) const
{
    CopyInto(*this, clone);
}

void DecoratorTimeoutData::AutoLoad(pugi::xml_node root)
{
    BTDecoratorNodeData::AutoLoad(root);
    maxTime = XMLTool::GetIntAttribute(root, "maxTime", 0);
    endRes = ResultAttribute(root, "endRes");
}

void DecoratorTimeoutData::AutoClone(RWXmlBase& clone) const
{
    // A field added to this record is copied without a change here, but needs its own line in
    // AutoLoad.
    CopyInto(*this, clone);
}
