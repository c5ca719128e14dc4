/*
 * Fills map records from the XML elements of a map file. Each derived Load first calls
 * MapRoomDataBase::Load, which reads identity, placement and triggers, and then adds its own
 * attributes, with bounds and vectors read through MapDataTool. Missing attributes fall back to
 * defaults, so a sparse element still loads. Actor records also resolve their table id to a hero
 * or monster row, on request and not while loading. Positions stay in file units until Position or
 * GetEffectVeltPos converts them.
 */
#include "map/map_room_data.h"

#include "core/debug.h"
#include "core/xml/xml_tool.h"
#include "data/tables/rows/hero_tables.h"
#include "data/tables/rows/monster_tables.h"
#include "map/nf_trigger.h"

#include <string>

namespace {

// Map files write their flags as 1, not as "true".
bool ReadFlag(pugi::xml_node element, std::string_view name)
{
    // Only 1 switches a flag on; an absent attribute or another number such as 2 reads as off.
    return XMLTool::GetIntAttribute(element, name, 0) == 1;
}

} // namespace

// False means there was no element, and the list readers then leave the bound out.
bool DataBound::Load(pugi::xml_node element)
{
    if (!element) {
        Debug::LogError("尝试加载数据，但是XML数据为空");
        return false;
    }
    mIndex = XMLTool::GetIntAttribute(element, "Index", 0);
    mOffset = MapDataTool::ReadVInt3(element, "Offset");
    mShapeType = static_cast<ShapeType>(XMLTool::GetIntAttribute(element, "ShapeType", 0));
    // Only the size that matches the shape is read; the other keeps its earlier value. Shapes
    // other than a cube are all read as radius and height.
    if (mShapeType == ShapeType::Cube) {
        mCubeSize = VInt3(XMLTool::GetIntAttribute(element, "X", 0), XMLTool::GetIntAttribute(element, "Y", 0),
                          XMLTool::GetIntAttribute(element, "Z", 0));
    } else {
        mCapsulaeSize =
            VInt2(XMLTool::GetIntAttribute(element, "Radius", 0), XMLTool::GetIntAttribute(element, "Height", 0));
    }
    return true;
}

// The name is a prefix: "EffectOffset" reads EffectOffsetX, EffectOffsetY and EffectOffsetZ, each
// 0 when absent.
glm::vec3 MapDataTool::ReadV3(pugi::xml_node element, std::string_view name)
{
    const std::string prefix(name);
    return {XMLTool::GetFloatAttribute(element, prefix + "X", 0.0f),
            XMLTool::GetFloatAttribute(element, prefix + "Y", 0.0f),
            XMLTool::GetFloatAttribute(element, prefix + "Z", 0.0f)};
}

// Uses the same prefix rule as ReadV3 but keeps whole numbers in the file's own unit, without
// scaling.
VInt3 MapDataTool::ReadVInt3(pugi::xml_node element, std::string_view name)
{
    const std::string prefix(name);
    return {XMLTool::GetIntAttribute(element, prefix + "X", 0), XMLTool::GetIntAttribute(element, prefix + "Y", 0),
            XMLTool::GetIntAttribute(element, prefix + "Z", 0)};
}

std::vector<DataBound> MapDataTool::ReadDataBoundList(pugi::xml_node element, std::string_view tag)
{
    std::vector<DataBound> bounds;
    // An absent result from the child lookup is treated as no children, so the caller gets an
    // empty list.
    for (pugi::xml_node child : XMLTool::GetChildNodeList(element, tag).value_or(XMLNodeList{})) {
        DataBound bound;
        if (bound.Load(child)) {
            bounds.push_back(bound);
        }
    }
    return bounds;
}

std::optional<DataBound> MapDataTool::ReadDataBound(pugi::xml_node element, std::string_view tag)
{
    // With several matching children the last one loaded wins; with none the result is empty.
    std::optional<DataBound> last;
    for (pugi::xml_node child : XMLTool::GetChildNodeList(element, tag).value_or(XMLNodeList{})) {
        DataBound bound;
        if (bound.Load(child)) {
            last = bound;
        }
    }
    return last;
}

// The value is computed on the first call and kept, so Load has to come before it. The height is
// always 0 in this computation, whatever PosY says. A PosX of 125 and a PosZ of -40 give (1250, 0,
// -400).
VInt3 MapRoomDataBase::Position()
{
    if (!m_positionSet) {
        // 32-bit products, as every other fixed-point scaling of file values.
        _position = VInt3(m_posX, 0, mPosZ) * 10;
        m_positionSet = true;
    }
    return _position;
}

void MapRoomDataBase::Load(pugi::xml_node element)
{
    mXMLID = XMLTool::GetIntAttribute(element, "ID", 0);
    TeamID = XMLTool::GetIntAttribute(element, "TeamId", 0);
    SetGroupID(XMLTool::GetIntAttribute(element, "GroupID", 0));
    m_posX = XMLTool::GetIntAttribute(element, "PosX", 0);
    m_posY = XMLTool::GetIntAttribute(element, "PosY", 0);
    mPosZ = XMLTool::GetIntAttribute(element, "PosZ", 0);
    FaceAngle = XMLTool::GetIntAttribute(element, "FaceAngle", 0);
    visible = ReadFlag(element, "visible");
    valid = ReadFlag(element, "valid");
    LoadTriggers(element);
}

void MapRoomDataBase::AddTrigger(pugi::xml_node element)
{
    // Every trigger starts as enter-or-stay; the loaded type decides.
    auto trigger = std::make_shared<NFTrigger>(TriggerTypeEnum::TriggerByEnterOrStay);
    // The trigger is loaded before it joins the list, so the list holds only triggers that have
    // read their element.
    trigger->Load(element);
    TriggerList.push_back(std::move(trigger));
}

void MapRoomDataBase::LoadTriggers(pugi::xml_node element)
{
    mTriggerElementCount = 0;
    // Emptied first, so loading a record again replaces its triggers and does not add to them.
    TriggerList.clear();
    // There are two layouts. An "InteractType" attribute on the record means the record's element
    // is itself the single trigger, and an "InteractRoot" child is then not looked at.
    if (XMLTool::HasAttribute(element, "InteractType")) {
        m_interactEndActionType =
            static_cast<InteractEndActionTypeEnum>(XMLTool::GetIntAttribute(element, "InteractEndActionType", 0));
        AddTrigger(element);
        mTriggerElementCount = 1;
        return;
    }
    const pugi::xml_node root = element.child("InteractRoot");
    // Without either layout the record has no triggers, and its end action keeps the value it had.
    if (!root) {
        return;
    }
    // The end action belongs to the record as a whole, so it is read once from the root and not
    // from each trigger.
    m_interactEndActionType =
        static_cast<InteractEndActionTypeEnum>(XMLTool::GetIntAttribute(root, "InteractEndActionType", 0));
    // Walks only the direct children with this tag, in file order, which becomes the order of
    // TriggerList.
    for (pugi::xml_node trigger = root.child("InteractTrigger"); trigger;
         trigger = trigger.next_sibling("InteractTrigger")) {
        AddTrigger(trigger);
        ++mTriggerElementCount;
    }
}

void MapRoomDataForActor::Load(pugi::xml_node element)
{
    MapRoomDataBase::Load(element);
    mType = static_cast<NpcType>(XMLTool::GetIntAttribute(element, "NpcType", 0));
    InitStateID = XMLTool::GetIntAttribute(element, "StateId", 0);
    MonsterAI = XMLTool::GetIntAttribute(element, "MonsterAI", 0);
    BlockBoundList = MapDataTool::ReadDataBoundList(element, "BlockBound");
    BlockIndexList = XMLTool::GetListIntAttribute(element, "BlockGridIndexList");
    TableId = XMLTool::GetIntAttribute(element, "TableId", 0);
    // Read as a boolean attribute, unlike "visible" and "valid", which go through ReadFlag.
    IsMainControlActor = XMLTool::GetBoolAttribute(element, "IsMainControlActor", false);
}

std::shared_ptr<CSVHero> MapRoomDataForActor::Table_Hero() const
{
    // `TableId` means a hero or a monster row depending on the type, so the type is checked before
    // the lookup. An id of 0 or less gives no row.
    return mType == NpcType::Hero && TableId > 0 ? CSVHero::GetHero(TableId) : nullptr;
}

std::shared_ptr<CSVMonster> MapRoomDataForActor::Table_Monster() const
{
    return mType == NpcType::Monster && TableId > 0 ? CSVMonster::GetMonster(TableId) : nullptr;
}

// Types other than Monster take the hero path, where Table_Hero refuses everything but Hero. Such
// a record, or one whose row is missing, ends up with 0.
std::int32_t MapRoomDataForActor::ModelAssetId() const
{
    if (mType == NpcType::Monster) {
        const auto row = Table_Monster();
        return row ? row->AssetId() : 0;
    }
    const auto row = Table_Hero();
    return row ? row->AssetId() : 0;
}

// Chooses the row in the same way as ModelAssetId, with 0 again when there is none.
std::int32_t MapRoomDataForActor::ActionModelId() const
{
    if (mType == NpcType::Monster) {
        const auto row = Table_Monster();
        return row ? row->ActionModelId() : 0;
    }
    const auto row = Table_Hero();
    return row ? row->ActionModelId() : 0;
}

void MapRoomDataForBuilding::Load(pugi::xml_node element)
{
    MapRoomDataBase::Load(element);
    mStartYFromGroud = XMLTool::GetIntAttribute(element, "StartYFromGroud", 0);
    mCanBroken = ReadFlag(element, "CanBroken");
    mMonsterId = XMLTool::GetIntAttribute(element, "MonsterID", 0);
    mMonsterLv = XMLTool::GetIntAttribute(element, "MonsterLv", 0);
    mModeId = XMLTool::GetIntAttribute(element, "ModelID", 0);
    mScale = MapDataTool::ReadVInt3(element, "Scale");
    mHitSoundType = XMLTool::GetIntAttribute(element, "HitSoundType", 0);
    mEffectId = XMLTool::GetIntAttribute(element, "EffectId", 0);
    mEffectOffset = MapDataTool::ReadV3(element, "EffectOffset");
    mEffectRotation = MapDataTool::ReadV3(element, "EffectRotation");
    mEffectScale = MapDataTool::ReadV3(element, "EffectScale");
    mEffectTime = XMLTool::GetIntAttribute(element, "EffectTime", 0);
    // The default is 1, so a file without this attribute has it on, whereas the flags read by
    // ReadFlag are off when absent.
    mChangeEffectLoop = XMLTool::GetIntAttribute(element, "ChangeEffectLoop", 1) == 1;
    mEffectLoop = ReadFlag(element, "EffectLoop");
    strikeEffectId = XMLTool::GetIntAttribute(element, "strikeEffectId", 0);
    strikeEffectTime = XMLTool::GetIntAttribute(element, "strikeEffectTime", 0);
    BlockIndexList = XMLTool::GetListIntAttribute(element, "GridIndex");
    // Older files spell the bound tag "BolockBound" and say so with an attribute of that name.
    BlockBoundList = MapDataTool::ReadDataBoundList(
        element, XMLTool::HasAttribute(element, "BolockBound") ? "BolockBound" : "BlockBound");
    BeAttackBoundList = MapDataTool::ReadDataBoundList(element, "AttackBound");
}

glm::vec3 MapRoomDataForBuilding::GetEffectVeltPos() const
{
    // Hundredths become whole units here. PosX 250 and PosZ -100 with an offset of (0, 1.5, 0)
    // give (2.5, 1.5, -1). The record's own height is not used, so the offset alone sets y.
    return glm::vec3(static_cast<float>(PosX()) * 0.01f, 0.0f, static_cast<float>(PosZ()) * 0.01f) + mEffectOffset;
}

void MapRoomDataForStandPoint::Load(pugi::xml_node element)
{
    MapRoomDataBase::Load(element);
    // The default of -1 keeps a stand point without a turn index apart from one whose index is 0.
    m_turnIndex = XMLTool::GetIntAttribute(element, "TurnIndex", -1);
    m_standPointType = static_cast<StandPointTypeEnum>(XMLTool::GetIntAttribute(element, "BelongToType", 0));
}
