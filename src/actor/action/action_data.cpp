/*
 * Turns the XML of an action file into a tree of role, groups, statuses, interrupts, events and
 * boxes, and answers lookups on it. Loading runs from the top down: a role loads each group, a
 * group loads its basic section and then its statuses, and a status loads its children, asking the
 * caller's factory for event objects. An object is filled completely before it is stored under its
 * id, because the maps hold pointers to const data. The hit-reaction lists filled from the basic
 * section are picked from at random through the helpers here.
 */
#include "actor/action/action_data.h"

#include "actor/action/action_random.h"
#include "actor/event/base_event.h"
#include "core/debug.h"
#include "core/xml/xml_tool.h"
#include "engine/base/number_text.h"

#include <string_view>

namespace {

std::int32_t Int(pugi::xml_node element, const char* name, std::int32_t defaultValue = 0)
{
    return XMLTool::GetIntAttribute(element, name, defaultValue);
}

template <typename E>
E Enum(pugi::xml_node element, const char* name, std::int32_t defaultValue = 0)
{
    // The number is cast without a range check, so a value outside the named ones survives
    // loading. Code that uses such a field as an index must check it first, as HitReaction does.
    return static_cast<E>(Int(element, name, defaultValue));
}

std::string String(pugi::xml_node element, const char* name)
{
    return XMLTool::GetStringAttribute(element, name, "");
}

// Flags that only the value 1 sets.
bool FlagSetByOne(pugi::xml_node element, const char* name, bool defaultValue)
{
    // The default counts only when the attribute is absent. With a default of true, a missing
    // attribute gives true, but a present "0" or "2" gives false.
    if (!XMLTool::HasAttribute(element, name)) {
        return defaultValue;
    }
    return Int(element, name) == 1;
}

// Every piece between commas, empty ones included: "300," is the two pieces "300" and "".
template <typename F>
void ForEachPiece(std::string_view text, F&& piece)
{
    for (;;) {
        const std::size_t comma = text.find(',');
        // When no comma is left, the count is npos and substr yields the whole rest, so the last
        // piece is handed over before the return. The callback therefore runs at least once, even
        // for empty text.
        piece(text.substr(0, comma));
        if (comma == std::string_view::npos) {
            return;
        }
        text.remove_prefix(comma + 1);
    }
}

// Ranges are read as plain whole numbers: a piece that is not one gives 0, with no decimal reading.
void ReadRange(pugi::xml_node element, const char* name, std::int32_t& minimum, std::int32_t& maximum)
{
    const std::optional<std::string> text = XMLTool::Attribute(element, name);
    // A missing or empty attribute leaves both outputs as they were, so the values the fields
    // already hold act as the defaults.
    if (!text || text->empty()) {
        return;
    }
    std::vector<std::int32_t> values;
    ForEachPiece(*text, [&](std::string_view piece) {
        values.push_back(Engine::ParseInteger<std::int32_t>(piece).value_or(0));
    });
    minimum = values[0];
    // "100,300" gives 100 and 300, "300" gives 300 for both, and "300," gives 300 and 0 because
    // the empty piece counts as 0. Pieces after the second are ignored. The two are not put in
    // order here.
    maximum = values.size() >= 2 ? values[1] : values[0];
}

// The hit-reaction lists that one height section fills, in the order of its attack types.
struct HeightLists {
    // The callers fill this struct by position and all members have the same type, so the compiler
    // would not notice a swap. Keep the order here and in the three Load...Attribute methods the
    // same.
    std::vector<std::int32_t>* knockBack;
    std::vector<std::int32_t>* knockOut;
    std::vector<std::int32_t>* diagUp;
    std::vector<std::int32_t>* airHit;
    std::vector<std::int32_t>* knockDown;
    std::vector<std::int32_t>* downHit;
};

// Fills the lists and site ids of one height. The result says only whether the section exists: a
// section without its attack or broken part still returns true, and LoadBasic goes on to the next
// height.
bool LoadHeightAttribute(pugi::xml_node section, const HeightLists& lists, std::array<std::int32_t, 4>& part)
{
    if (!section) {
        Debug::Log("节点有误");
        return false;
    }
    // Without this element the lists keep their contents. With it, all six are replaced, and an
    // attribute that is absent makes its list empty.
    if (const pugi::xml_node attack = XMLTool::SelectSingleNode(section, "attackType")) {
        *lists.knockBack = DataActionGroup::parserString(attack, "HitBack");
        *lists.knockOut = DataActionGroup::parserString(attack, "HitFly");
        *lists.diagUp = DataActionGroup::parserString(attack, "Flight");
        *lists.airHit = DataActionGroup::parserString(attack, "FlightAttack");
        *lists.knockDown = DataActionGroup::parserString(attack, "HitDown");
        *lists.downHit = DataActionGroup::parserString(attack, "HitDownAttack");
    }
    // Each site id read of a missing element logs, as every integer read of a missing element does.
    const pugi::xml_node broken = XMLTool::SelectSingleNode(section, "brokenType");
    part = {Int(broken, "destructionSite00ID"), Int(broken, "destructionSite01ID"), Int(broken, "destructionSite02ID"),
            Int(broken, "destructionSite03ID")};
    return true;
}

} // namespace

void RoleFrame::Load(pugi::xml_node element)
{
    x = Int(element, "x");
    y = Int(element, "y");
    z = Int(element, "z");
    center = Int(element, "center");
    radius = Int(element, "radius");
    length = Int(element, "length");
    width = Int(element, "width");
    height = Int(element, "height");
    type = Enum<ActionCommon::eRoleFrameType>(element, "type");
}

// Fills the box in full and returns whether it is in use, leaving it to the caller to drop it. A
// box without the isUse attribute counts as used; any value other than 1 turns it off.
bool HurtBox::LoadServerHurtBox(pugi::xml_node element, std::int32_t boxIndex)
{
    index = boxIndex;
    siteId = Int(element, "Id");
    shape = Enum<ActionCommon::eRoleFrameType>(element, "type");
    frame.Load(element);
    return Int(element, "isUse", 1) == 1;
}

void ItemCondition::Load(pugi::xml_node element)
{
    ItemTableID = Int(element, "ItemTableID");
}

void KeyCondition::Load(pugi::xml_node element)
{
    type = Enum<ActionCommon::eInputType>(element, "type");
    code = Enum<ActionCommon::eInputOperation>(element, "code");
}

void EnvCondition::Load(pugi::xml_node element)
{
    type = Enum<ActionCommon::eTargetType>(element, "type");
    baseAttribute = Enum<ActionCommon::eBaseAttribute>(element, "attribute");
    attributeId = Int(element, "attributeId");
    moreOrLess = Enum<ActionCommon::eCompareType>(element, "moreOrLess");
    attributeValue = Int(element, "attributeValue");
    condition = Enum<ActionCommon::eLogicOperate>(element, "condition");
    whether = Enum<ActionCommon::eLogicWhether>(element, "whether");
}

void BuffCondition::Load(pugi::xml_node element)
{
    type = Enum<ActionCommon::eTargetType>(element, "type");
    tarBuffType = Enum<ActionCommon::eTargetBuffType>(element, "tarBuffType");
    buffKind = Int(element, "buffKind");
    buffId = Int(element, "buffId");
    isExist = Enum<ActionCommon::eIsExist>(element, "isExist");
    // Read as a plain integer, unlike the field of the same name in the environment and skill
    // conditions, which is read as a logic operator.
    condition = Int(element, "condition");
}

void SkillCondition::Load(pugi::xml_node element)
{
    type = Enum<ActionCommon::eTargetType>(element, "type");
    // The skill id is stored under the attribute named "attribute", not under "skillId" as in an
    // interrupt.
    skillId = Int(element, "attribute");
    abstractSkillId = Int(element, "abstractSkillId");
    moreOrLess = Enum<ActionCommon::eCompareType>(element, "moreOrLess");
    attributeValue = Int(element, "attributeValue");
    condition = Enum<ActionCommon::eLogicOperate>(element, "condition");
}

void DataActionInterrupt::Load(pugi::xml_node element)
{
    name = String(element, "name");
    targetStatus = Int(element, "targetStatus");
    skillId = Int(element, "skillId");
    abstractSkillId = Int(element, "abstractSkillId");
    delay = Int(element, "delay");
    // Action files set this flag with 0 and clear it with any other value.
    isCanReplace = Int(element, "isCanReplace") == 0;
    timeQuantumStart = Int(element, "timeQuantumStart");
    timeQuantumEnd = Int(element, "timeQuantumEnd");
    isCheckCD = FlagSetByOne(element, "isCheckCD", false);
    isUseEnergy = FlagSetByOne(element, "isUseEnergy", true);
    isTriggerScript = FlagSetByOne(element, "isTriggerScript", true);
    // Conditions are sorted by tag into four lists, each keeping file order, and other tags are
    // ignored. The entries are appended, so loading twice into the same object would double them.
    for (const pugi::xml_node child : element.children()) {
        const std::string_view tag = child.name();
        if (tag == "keyCondition") {
            keyConditions.emplace_back().Load(child);
        } else if (tag == "envCondition") {
            envConditions.emplace_back().Load(child);
        } else if (tag == "buffCondition") {
            buffConditions.emplace_back().Load(child);
        } else if (tag == "skillCondition") {
            skillConditions.emplace_back().Load(child);
        }
    }
    passiveConditionStatus = Int(element, "passiveConditionStatus");
    // Only the exact text "0" switches to any-group.
    isNeedSatisfyAll = XMLTool::Attribute(element, "isNeedSatisfyAll").value_or("") != "0";
    probability = Int(element, "probability");
}

void DataActionStatus::Load(pugi::xml_node element, const ActionEventFactory& eventFactory)
{
    id = Int(element, "id");
    name = String(element, "name");
    defaultLinkStatus = Int(element, "defaultLinkStatus");
    moveSpeed = Int(element, "moveSpeed");
    turnSpeed = Int(element, "turnSpeed");
    defaultSkillId = Int(element, "defaultSkillId");
    animationClip = String(element, "animationClip");
    startAniTime = Int(element, "StartAnimationPlayTime");
    endAniTime = Int(element, "EndAnimationPlayTime");
    aniTime = Int(element, "animationTime");
    poseTime = Int(element, "poseTime");
    blendTime = Int(element, "tweenTime");
    animationOriginalTime = Int(element, "originalTime");
    isPlaybackModel = Int(element, "isPlaybackModel") == 1;
    statusAtrribute = Int(element, "statusAtrribute");
    level = Int(element, "level");
    hitToTurnType = Enum<ActionCommon::eHitToTurnType>(element, "hitToTurnType");
    animatorStatus = Enum<ActionCommon::eAnimatorStatusType>(element, "animatorStatus");
    heightStatus = Enum<ActionCommon::eHeightStatusFlag>(element, "heightStatus");

    // Box elements are only gathered during the loop and turned into boxes after it, so that each
    // list is replaced once, with all its elements at hand.
    std::vector<pugi::xml_node> hurtBoxes;
    std::vector<pugi::xml_node> blockBoxes;
    for (const pugi::xml_node child : element.children()) {
        const std::string_view tag = child.name();
        if (tag == "hurt_boxs") {
            hurtBoxes.push_back(child);
            continue;
        }
        if (tag == "block_box") {
            blockBoxes.push_back(child);
            continue;
        }
        // Any non-zero isEffect drops an event or a break. The box tags were handled above, so
        // this attribute has no influence on them.
        const bool skipped = Int(child, "isEffect") != 0;
        if (tag == "event") {
            if (skipped || !eventFactory) {
                continue;
            }
            // The factory chooses the event class from the type number. When it returns null the
            // element is left out, so eventList can be shorter than the number of event elements.
            if (std::shared_ptr<BaseEvent> event = eventFactory(Int(child, "type"))) {
                event->Load(child);
                eventList.push_back(std::move(event));
            }
        } else if (tag == "break") {
            if (!skipped) {
                auto interrupt = std::make_shared<DataActionInterrupt>();
                interrupt->Load(child);
                interruptList.push_back(std::move(interrupt));
            }
        }
    }
    // The element type of the target list selects the overload: hurt boxes get an index and can be
    // switched off, while block boxes are plain frames and all are kept.
    LoadServerHurtBox(hurtBoxes, serverHurtBoxList);
    LoadServerHurtBox(blockBoxes, obstructBox);
}

void DataActionStatus::LoadServerHurtBox(const std::vector<pugi::xml_node>& elements, std::vector<HurtBox>& list)
{
    // With no elements the list stays as it was; it is cleared only when there is something to
    // replace it with.
    if (elements.empty()) {
        return;
    }
    list.clear();
    std::int32_t index = 0;
    for (const pugi::xml_node element : elements) {
        HurtBox box;
        // The index advances for unused boxes too, so it is the position in the file and not in
        // the list. If the second of three boxes is off, the list holds indices 0 and 2.
        if (box.LoadServerHurtBox(element, index++)) {
            list.push_back(std::move(box));
        }
    }
}

void DataActionStatus::LoadServerHurtBox(const std::vector<pugi::xml_node>& elements, std::vector<RoleFrame>& list)
{
    if (elements.empty()) {
        return;
    }
    list.clear();
    for (const pugi::xml_node element : elements) {
        list.emplace_back().Load(element);
    }
}

// Searches by the index stored in the event, not by position in the list. The first match wins,
// and an unknown index gives null.
std::shared_ptr<BaseEvent> DataActionStatus::GetEventByIndex(std::int32_t eventIndex) const
{
    for (const std::shared_ptr<BaseEvent>& event : eventList) {
        if (event && event->index == eventIndex) {
            return event;
        }
    }
    return nullptr;
}

void DataActionStatus::SetTimeQuantumEnd(std::int32_t oldValue, std::int32_t newValue)
{
    // Without a pose phase the percent jumps from at most 100 straight to 200; the widened window stays open then.
    if (poseTime != 0) {
        return;
    }
    // Every window ending at or after oldValue is set to newValue. With 100 and 200, an end of 90
    // stays, while 100 and 150 both become 200.
    for (std::shared_ptr<const DataActionInterrupt>& interrupt : interruptList) {
        if (interrupt->timeQuantumEnd >= oldValue) {
            // Interrupts are shared as const, so the change is made on a copy that then takes the
            // place of the old pointer. Anyone still holding the old interrupt sees no change.
            auto widened = std::make_shared<DataActionInterrupt>(*interrupt);
            widened->timeQuantumEnd = newValue;
            interrupt = std::move(widened);
        }
    }
}

std::int32_t DataActionGroup::HitReaction(ActionCommon::eHeightStatusFlag height,
                                          ActionCommon::eAttackType attackType) const
{
    using Read = std::int32_t (DataActionGroup::*)() const;
    // Rows by height (stand, ground, air), columns by attack type (StandHit to DownHit).
    static constexpr Read reads[3][7] = {
        {&DataActionGroup::s_normalHit, &DataActionGroup::s_knockBack, &DataActionGroup::s_knockOut,
         &DataActionGroup::s_diagUp, &DataActionGroup::s_airHit, &DataActionGroup::s_knockDown,
         &DataActionGroup::s_downHit},
        {&DataActionGroup::g_normalHit, &DataActionGroup::g_knockBack, &DataActionGroup::g_knockOut,
         &DataActionGroup::g_diagUp, &DataActionGroup::g_airHit, &DataActionGroup::g_knockDown,
         &DataActionGroup::g_downHit},
        {&DataActionGroup::a_normalHit, &DataActionGroup::a_knockBack, &DataActionGroup::a_knockOut,
         &DataActionGroup::a_diagUp, &DataActionGroup::a_airHit, &DataActionGroup::a_knockDown,
         &DataActionGroup::a_downHit},
    };
    const auto row = static_cast<std::int32_t>(height);
    const auto column = static_cast<std::int32_t>(attackType);
    // Both enumerations can hold any number read from a file, so the table is indexed only after
    // this check; an unknown height or attack type gives 0.
    if (row < 0 || row >= 3 || column < 0 || column >= 7) {
        return 0;
    }
    // Calls the chosen reader on this group: Ground with KnockOut is row 1, column 2, hence
    // g_knockOut. The table order must follow the numeric values of both enumerations.
    return (this->*reads[row][column])();
}

std::int32_t DataActionGroup::RandomIntValue(std::int32_t value1, std::int32_t value2)
{
    // Accepts the bounds in either order and hands Random the smaller one first. Equal bounds
    // return directly, without drawing a random number.
    if (value1 < value2) {
        return ActionRandom::Random(value1, value2);
    }
    if (value1 > value2) {
        return ActionRandom::Random(value2, value1);
    }
    return value1;
}

std::int32_t DataActionGroup::GetRandomElementInArray(const std::vector<std::int32_t>& list)
{
    if (list.empty()) {
        return 0;
    }
    // A single element is returned without a draw, so such a list does not advance the random
    // sequence.
    if (list.size() == 1) {
        return list.front();
    }
    // The size is passed as the upper bound, so this relies on Random leaving that bound out: for
    // three elements the index must be 0, 1 or 2.
    const std::int32_t at = ActionRandom::Random(0, static_cast<std::int32_t>(list.size()));
    return list[static_cast<std::size_t>(at)];
}

std::vector<std::int32_t> DataActionGroup::parserString(pugi::xml_node element, const char* name)
{
    std::vector<std::int32_t> values;
    const std::optional<std::string> text = XMLTool::Attribute(element, name);
    if (!text) {
        return values;
    }
    ForEachPiece(*text, [&](std::string_view piece) {
        // Empty pieces are skipped here, whereas ReadRange counts them as 0: "10,,20," gives the
        // two values 10 and 20. A missing attribute gives an empty list.
        if (!piece.empty()) {
            values.push_back(XMLTool::ParseInt(piece, 0));
        }
    });
    return values;
}

void DataActionGroup::Load(pugi::xml_node element, std::int32_t roleId, const ActionEventFactory& eventFactory)
{
    // This name lasts only if there is no basic section: LoadMainDefin replaces it with actorName,
    // or clears it when that attribute is absent.
    name = String(element, "name");
    if (const pugi::xml_node basic = XMLTool::SelectSingleNode(element, "basicDefinition")) {
        LoadBasic(basic);
    }
    for (const pugi::xml_node child : element.children("status")) {
        auto status = std::make_shared<DataActionStatus>();
        status->Load(child, eventFactory);
        // Must come after Load, since it tests the pose time and edits the interrupts read there,
        // and before the status is stored, since the map holds it as const.
        status->SetTimeQuantumEnd(100, 200);
        AddActionStatusToHash(std::move(status), roleId);
    }
}

void DataActionGroup::AddActionStatusToHash(std::shared_ptr<const DataActionStatus> status, std::int32_t /*roleId*/)
{
    if (status) {
        // The first status with a given id is kept; a later one with the same id is dropped
        // without a message.
        actionHash.try_emplace(status->id, std::move(status));
    }
}

void DataActionGroup::LoadBasic(pugi::xml_node basic)
{
    // Called even when the element is missing, in which case the fields read with a default are
    // still assigned. LoadMainFrame, by contrast, returns early and changes nothing.
    LoadMainDefin(XMLTool::SelectSingleNode(basic, "mainDefin"));
    LoadMainFrame(XMLTool::SelectSingleNode(basic, "mainFrame"));
    LoadInjuredSite(basic);
    // A missing height section stops the reading of the later ones; the file format relies on the order.
    if (LoadStandAttribute(basic) && LoadGroundAttribute(basic)) {
        LoadAirAttribute(basic);
    }
}

bool DataActionGroup::LoadStandAttribute(pugi::xml_node basic)
{
    return LoadHeightAttribute(
        XMLTool::SelectSingleNode(basic, "standAttribute"),
        {&s_knockBackList, &s_knockOutList, &s_diagUpList, &s_airHitList, &s_knockDownList, &s_downHitList}, s_part);
}

bool DataActionGroup::LoadGroundAttribute(pugi::xml_node basic)
{
    return LoadHeightAttribute(
        XMLTool::SelectSingleNode(basic, "groundAttribute"),
        {&g_knockBackList, &g_knockOutList, &g_diagUpList, &g_airHitList, &g_knockDownList, &g_downHitList}, g_part);
}

bool DataActionGroup::LoadAirAttribute(pugi::xml_node basic)
{
    // The air lists come from the section named "skyAttribute". LoadBasic gets here only when the
    // stand and ground sections were both found.
    return LoadHeightAttribute(
        XMLTool::SelectSingleNode(basic, "skyAttribute"),
        {&a_knockBackList, &a_knockOutList, &a_diagUpList, &a_airHitList, &a_knockDownList, &a_downHitList}, a_part);
}

void DataActionGroup::LoadMainDefin(pugi::xml_node element)
{
    // This id becomes the group's key in the role, so it has to be read before the group is added
    // there.
    id = Int(element, "actorID");
    if (const std::optional<std::string> actorName = XMLTool::Attribute(element, "actorName")) {
        name = *actorName;
    } else {
        name.clear();
    }
    _AIId = Int(element, "_AIID");
    ReadRange(element, "gA", minGravity, maxGravity);
    yAttenuation = Int(element, "yAttenuation");
    defaultStatusId = Int(element, "defaultStaID");
    // Attribute names are looked up exactly as spelled here, so correcting the spelling would stop
    // the value from being found.
    dieStatusIdList = parserString(element, "deadthStaID");
    groupActionLevel = Int(element, "ActionLevel");
    hitToTurnType = Enum<ActionCommon::eHitToTurnType>(element, "hitToTurnType");
    ScaleX = Int(element, "scale_x", 100);
    ScaleY = Int(element, "scale_y", 100);
    ScaleZ = Int(element, "scale_z", 100);
    ModelOffsetX = Int(element, "ModelOffsetX");
    ModelOffsetY = Int(element, "ModelOffsetY");
    ModelOffsetZ = Int(element, "ModelOffsetZ");
    impactResistance_x = Int(element, "impactResistance_x");
    impactResistance_y = Int(element, "impactResistance_y");
    impactResistance_z = Int(element, "impactResistance_z");
    ReadRange(element, "attenuation", minXZAttenuation, maxXZAttenuation);
    _HUDHight = Int(element, "_HUDHight");
    hitEffectId = Int(element, "hitEffectId");
    straightModify = Int(element, "straightModify", 100);
    victoryStatusId = Int(element, "victoryStatusId");
    failStatusId = Int(element, "failStatusId");
    // These status ids fall back to fixed non-zero numbers when the attribute is absent, while the
    // victory and fail ids above fall back to 0.
    runStatusId = Int(element, "RunStatusId", 1010);
    SleepingStatusId = Int(element, "SleepingStatusId", 1020);
    rebirthStatusId = Int(element, "RebirthStatusId", 2000);
    dizzyStatusId = Int(element, "dizzyStatusId", 1500);
    weaponType = Int(element, "weaponType");
    effect_offset_1 = Int(element, "effect_offset_1");
    effect_offset_2 = Int(element, "effect_offset_2", 100);
    effect_offset_3 = Int(element, "effect_offset_3", 200);
    effect_scale = Int(element, "effect_scale", 100);
    materialId = Int(element, "materialId");
}

void DataActionGroup::LoadMainFrame(pugi::xml_node element)
{
    if (!element) {
        return;
    }
    // Creating the box anew discards any earlier one, so no old values remain in it.
    ObstructBoxMain& box = obstructBoxMain.emplace();
    box.radius = Int(element, "radius");
    box.height = Int(element, "height");
    box.x = Int(element, "x");
    box.y = Int(element, "y");
    box.z = Int(element, "z");
}

void DataActionGroup::LoadInjuredSite(pugi::xml_node basic)
{
    hurtBoxList.clear();
    for (const pugi::xml_node site : basic.children("injuredSite")) {
        HurtBox& box = hurtBoxList.emplace_back();
        box.transformPath = String(site, "bornID");
        // Site id and index both come from the file here, whereas the boxes of a status get their
        // index from counting elements. The box shape is stored on the box itself, and the frame's
        // own type and center are not read.
        box.siteId = Int(site, "siteID");
        box.index = Int(site, "index");
        box.shape = Enum<ActionCommon::eRoleFrameType>(site, "shape");
        box.frame.radius = Int(site, "radius");
        box.frame.length = Int(site, "length");
        box.frame.width = Int(site, "width");
        box.frame.height = Int(site, "height");
        box.frame.x = Int(site, "x");
        box.frame.y = Int(site, "y");
        box.frame.z = Int(site, "z");
    }
}

void DataActionRole::Load(pugi::xml_node root, const ActionEventFactory& eventFactory)
{
    name = String(root, "name");
    // Read before the groups because each group's Load receives it.
    id = Int(root, "id");
    modelId = Int(root, "modelId");
    for (const pugi::xml_node child : root.children("animatorGroup")) {
        auto group = std::make_shared<DataActionGroup>();
        group->Load(child, id, eventFactory);
        // The group is added only after loading, because its key is the id that loading fills in.
        AddActionGroupToHash(std::move(group));
    }
}

void DataActionRole::AddActionGroupToHash(std::shared_ptr<const DataActionGroup> group)
{
    if (group) {
        // As with statuses, the first group with an id wins and later duplicates are ignored.
        groupHash.try_emplace(group->id, std::move(group));
    }
}

// Returns null for an unknown id. The caller shares ownership, so the group stays alive as long as
// the returned pointer does, even if the role is gone.
std::shared_ptr<const DataActionGroup> DataActionRole::GetActionGroupData(std::int32_t groupId) const
{
    const auto found = groupHash.find(groupId);
    return found != groupHash.end() ? found->second : nullptr;
}

// Looks up a status by the id from its own element; an id that was never loaded gives null, which
// the caller has to check.
std::shared_ptr<const DataActionStatus> DataActionGroup::GetActionData(std::int32_t statusId) const
{
    const auto found = actionHash.find(statusId);
    return found != actionHash.end() ? found->second : nullptr;
}
