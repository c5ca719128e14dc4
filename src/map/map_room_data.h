#pragma once

#include "core/math/vint2.h"
#include "core/math/vint3.h"

#include <glm/vec3.hpp>
#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class CSVHero;
class CSVMonster;
class NFTrigger;

enum class MapRoomDataType : std::int32_t { Invalid = 0, Actor = 1, Building = 2, RoadSign = 3, StandPoint = 4 };

enum class StandPointTypeEnum : std::int32_t { EnemyStandPoint = 0, PlayerStandPoint = 1, OtherStandPoint = 2 };

enum class InteractEndActionTypeEnum : std::int32_t { Nothing = 0, HideAndDestroy = 1 };

/// One collision bound placed on a map object: a capsule or a box at an offset from the object.
class DataBound {
public:
    enum class ShapeType : std::int32_t { Capsule = 0, Cube = 1 };

    virtual ~DataBound() = default;

    /// Reads the bound; an empty element logs and answers false.
    virtual bool Load(pugi::xml_node element);

    std::int32_t mIndex = 0;
    VInt3 mOffset;
    ShapeType mShapeType = ShapeType::Cube;
    VInt3 mCubeSize;
    VInt2 mCapsulaeSize;
};

/// Static readers shared by the map object records.
class MapDataTool {
public:
    /// name + "X", "Y", "Z" as floats; absent components 0.
    static glm::vec3 ReadV3(pugi::xml_node element, std::string_view name);
    /// The same three attributes as lenient integers.
    static VInt3 ReadVInt3(pugi::xml_node element, std::string_view name);
    /// Every child tagged `tag` whose bound loads, in document order.
    static std::vector<DataBound> ReadDataBoundList(pugi::xml_node element, std::string_view tag);
    /// The last child tagged `tag` whose bound loads; none when there is none.
    static std::optional<DataBound> ReadDataBound(pugi::xml_node element, std::string_view tag);
};

/// What every object placed on a map carries: its id, team, group, position in hundredths and its trigger form.
class MapRoomDataBase {
public:
    MapRoomDataBase() = default;
    virtual ~MapRoomDataBase() = default;

    std::int32_t XMLID() const { return mXMLID; }

    void SetXMLID(std::int32_t id) { mXMLID = id; }

    InteractEndActionTypeEnum InteractEndActionType() const { return m_interactEndActionType; }

    void SetInteractEndActionType(InteractEndActionTypeEnum type) { m_interactEndActionType = type; }

    MapRoomDataType RoomDataType() const { return m_roomDataType; }

    std::int32_t TargetTeamID() const { return TeamID; }

    virtual std::int32_t GroupID() const { return m_groupID; }

    virtual void SetGroupID(std::int32_t id) { m_groupID = id; }

    std::int32_t PosX() const { return m_posX; }

    std::int32_t PosY() const { return m_posY; }

    std::int32_t PosZ() const { return mPosZ; }

    /// (PosX × 10, 0, PosZ × 10) in thousandths, computed on the first read and cached from then on.
    VInt3 Position();

    /// Reads the common attributes and the triggers of the element; a trigger event kind without a creator throws
    /// `TriggerFactoryError`.
    virtual void Load(pugi::xml_node element);

    /// How many trigger elements the object carries (its own element, or the children of its first "InteractRoot").
    std::size_t TriggerElementCount() const { return mTriggerElementCount; }

    /// The object's interaction triggers, loaded from its trigger elements in document order.
    std::vector<std::shared_ptr<NFTrigger>> TriggerList;

    std::int32_t TeamID = 0;
    std::int32_t FaceAngle = 0;
    glm::vec3 eulerAngle{0.0f};
    bool visible = true;
    bool valid = true;

protected:
    explicit MapRoomDataBase(MapRoomDataType type) : m_roomDataType(type) {}

private:
    void LoadTriggers(pugi::xml_node element);
    void AddTrigger(pugi::xml_node element);

    std::int32_t mXMLID = 0;
    InteractEndActionTypeEnum m_interactEndActionType = InteractEndActionTypeEnum::Nothing;
    MapRoomDataType m_roomDataType = MapRoomDataType::Invalid;
    std::int32_t m_groupID = 0;
    std::int32_t m_posX = 0;
    std::int32_t m_posY = 0;
    std::int32_t mPosZ = 0;
    std::size_t mTriggerElementCount = 0;
    bool m_positionSet = false;
    VInt3 _position;
};

/// An actor placed on the map: a hero or a monster with its table row, AI and the cells it blocks.
class MapRoomDataForActor : public MapRoomDataBase {
public:
    enum class NpcType : std::int32_t { Hero = 0, Monster = 1 };

    MapRoomDataForActor() : MapRoomDataBase(MapRoomDataType::Actor) {}

    void Load(pugi::xml_node element) override;

    /// The Hero row of `TableId` for a hero with a positive id; none otherwise.
    std::shared_ptr<CSVHero> Table_Hero() const;
    /// The Monster row of `TableId` for a monster with a positive id; none otherwise.
    std::shared_ptr<CSVMonster> Table_Monster() const;
    /// The model of the actor's row (the monster row for a monster, the hero row for a hero); 0 without a row.
    std::int32_t ModelAssetId() const;
    /// The action model of the actor's row; 0 without a row.
    std::int32_t ActionModelId() const;

    NpcType mType = NpcType::Hero;
    std::int32_t InitStateID = 0;
    std::vector<std::int32_t> BlockIndexList;
    std::vector<DataBound> BlockBoundList;
    std::int32_t MonsterAI = 0;
    bool BornEnable = true;
    std::int32_t TableId = 0;
    bool IsMainControlActor = false;
};

/// A breakable building with its model, effect and the cells it blocks. Map files carry none today; the record
/// reads what a building element would hold.
class MapRoomDataForBuilding : public MapRoomDataBase {
public:
    MapRoomDataForBuilding() : MapRoomDataBase(MapRoomDataType::Building) {}

    void Load(pugi::xml_node element) override;

    /// The effect's place in world units: the object's position (hundredths) plus the effect offset.
    glm::vec3 GetEffectVeltPos() const;

    std::int32_t mStartYFromGroud = 0;
    std::int32_t mModeId = 0;
    VInt3 mScale = VInt3::one;
    bool mCanBroken = false;
    std::int32_t mMonsterId = 0;
    std::int32_t mMonsterLv = 0;
    std::int32_t mHitSoundType = 0;
    std::int32_t mEffectId = 0;
    glm::vec3 mEffectOffset{0.0f};
    glm::vec3 mEffectRotation{0.0f};
    glm::vec3 mEffectScale{1.0f};
    std::int32_t mEffectTime = 0;
    bool mChangeEffectLoop = true;
    bool mEffectLoop = false;
    std::int32_t strikeEffectId = 0;
    std::int32_t strikeEffectTime = 0;
    std::vector<std::int32_t> BlockIndexList;
    std::vector<DataBound> BlockBoundList;
    std::vector<DataBound> BeAttackBoundList;
};

/// A road sign: the common attributes only.
class MapRoomDataForRoadSign : public MapRoomDataBase {
public:
    MapRoomDataForRoadSign() : MapRoomDataBase(MapRoomDataType::RoadSign) {}
};

/// A battle stand point of the player's or the enemy's side.
class MapRoomDataForStandPoint : public MapRoomDataBase {
public:
    MapRoomDataForStandPoint() : MapRoomDataBase(MapRoomDataType::StandPoint) {}

    void Load(pugi::xml_node element) override;

    std::int32_t TurnIndex() const { return m_turnIndex; }

    StandPointTypeEnum StandPointType() const { return m_standPointType; }

private:
    std::int32_t m_turnIndex = -1;
    StandPointTypeEnum m_standPointType = StandPointTypeEnum::EnemyStandPoint;
};
