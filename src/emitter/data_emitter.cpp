/*
 * Turns the XML of an emitter definition into a `DataEmitter` record with its `DataBullet`.
 * `DataEmitter::Load` reads the common attributes, then those belonging to the emitter's type, and
 * finally the bullet child, whose defaults depend on that type. All values pass through a small
 * attribute reader that supplies defaults, while list attributes are split by helper functions.
 * Errors take two paths: those in the emitter reach the caller, while those in the bullet stop its
 * reading without a report. The custom id lists are not built while loading; `parseTimingString`
 * derives them later from the stored texts.
 */
#include "emitter/data_emitter.h"

#include "actor/event/effect_events.h"
#include "core/utility/g_utility.h"
#include "core/xml/xml_tool.h"
#include "engine/base/format.h"
#include "engine/base/utf8.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

namespace {

// The attribute forms of definition files. An absent or empty attribute gives the default in every form.
class AttributeReader {
public:
    // Holds a pugixml handle, not the data, so the document must stay alive while the reader is in
    // use.
    explicit AttributeReader(pugi::xml_node node) : mNode(node) {}

    std::int32_t Int(std::string_view name, std::int32_t defaultValue) const
    {
        return XMLTool::GetIntAttribute(mNode, name, defaultValue);
    }

    // Integer flags are true only for exactly 1, so "true" takes the default.
    bool Flag(std::string_view name, bool defaultValue) const { return Int(name, defaultValue ? 1 : 0) == 1; }

    // Unlike `Flag`, this uses the boolean form of `XMLTool` and always defaults to false. The two
    // are not interchangeable for existing files.
    bool Bool(std::string_view name) const { return XMLTool::GetBoolAttribute(mNode, name, false); }

    std::uint8_t Byte(std::string_view name) const { return XMLTool::ParseByte(Text(name), 0); }

    std::string Text(std::string_view name) const { return XMLTool::Attribute(mNode, name, ""); }

    // Hundredths in the file, thousandths in the record.
    VInt3 Vec10(std::string_view name) const { return GUtility::ParseVInt3(Text(name)); }

    glm::vec3 VecF(std::string_view name) const { return GUtility::ParseVector3(Text(name)); }

    // No range check is made. The enums used here have a fixed 32-bit base, so a number without an
    // enumerator, such as 99, is stored as it is, and later switches need a default branch.
    template <typename E>
    E Enum(std::string_view name, std::int32_t defaultValue) const
    {
        return static_cast<E>(Int(name, defaultValue));
    }

private:
    pugi::xml_node mNode;
};

// Keeps order and repeats, so "5,5,2" gives three numbers. Empty text returns early, which makes
// an absent attribute an empty list.
std::vector<std::int32_t> ReadIntList(std::string_view text)
{
    std::vector<std::int32_t> values;
    if (text.empty()) {
        return values;
    }
    for (const std::string_view part : Engine::Utf8::Split(text, ",")) {
        values.push_back(XMLTool::ParseInt(part, 0));
    }
    return values;
}

// Entries are separated by semicolons and their numbers by commas. "100,0,50,30" gives the
// position (1000, 0, 500) and the radius 30.
std::vector<EmitterRandomInfo> ReadRandomAreas(std::string_view text)
{
    std::vector<EmitterRandomInfo> areas;
    if (text.empty()) {
        return areas;
    }
    for (const std::string_view entry : Engine::Utf8::Split(text, ";")) {
        const std::vector<std::int32_t> numbers = ReadIntList(entry);
        // Fewer than four numbers throws, and the error leaves through `DataEmitter::Load`.
        // Numbers after the fourth are ignored.
        if (numbers.size() < 4) {
            throw Engine::FormatError(fmt::format("random_list entry \"{}\" needs x,y,z,r", entry));
        }
        // The radius stays in hundredths, as written.
        areas.push_back({VInt3(numbers[0] * 10, numbers[1] * 10, numbers[2] * 10), numbers[3]});
    }
    return areas;
}

// Semicolons separate the positions, since commas are already used inside each one. The order of
// the text is kept.
std::vector<VInt3> ReadPositions(std::string_view text)
{
    std::vector<VInt3> positions;
    if (text.empty()) {
        return positions;
    }
    for (const std::string_view entry : Engine::Utf8::Split(text, ";")) {
        positions.push_back(GUtility::ParseVInt3(entry));
    }
    return positions;
}

// Adds to whatever the list already holds and keeps first-seen order: "7,3,,7" on an empty list
// gives 7, 3. Empty pieces are skipped, so a doubled comma does not add a 0.
void AppendUnique(std::vector<std::int32_t>& list, std::string_view text)
{
    for (const std::string_view part : Engine::Utf8::Split(text, ",")) {
        if (part.empty()) {
            continue;
        }
        const std::int32_t value = GUtility::StrToInt(part, 0);
        if (std::find(list.begin(), list.end(), value) == list.end()) {
            list.push_back(value);
        }
    }
}

// The sum of the explode-timing bits 1, 2, 8 and 32: life end, ground, enemy actor and enemy
// building.
constexpr std::int32_t ParabolaExplodeTiming = 43;
// Bits 1, 8 and 32, the same set without the ground bit.
constexpr std::int32_t DefaultExplodeTiming = 41;

} // namespace

// --- DataBullet ---

void DataBullet::Load(pugi::xml_node node, bool isParabolaEmitter)
{
    try {
        LoadFields(node, isParabolaEmitter);
    } catch (const std::exception&) {
        // Silent: fields read so far keep their values, the rest their initial ones, as stored content expects.
        return;
    }
}

// Reads in a fixed order that matters when a value is malformed, because everything after it is
// skipped. If `speed` fails, `scale` is already loaded but `max_hit_count` keeps its initial 0 and
// never gets the file default of -1. Moving a line changes which fields survive such a definition.
void DataBullet::LoadFields(pugi::xml_node node, bool isParabolaEmitter)
{
    const AttributeReader read(node);
    // Read before `explodeTiming`, whose default depends on it. An absent attribute gives 0, which
    // matches no enumerator.
    type = read.Enum<BulletType>("type", 0);
    downGravity = read.Int("downGravity", 0);
    upGravity = read.Int("upGravity", 0);
    aiTargetFirst = read.Flag("aiTargetFirst", false);
    play_life = read.Int("play_life", 0);
    life_time = read.Int("lift_time", 0); // Definition files spell it this way.
    is_stop_on_collider_time_end = read.Flag("is_stop_on_collider_time_end", false);
    // The attribute is called "life" here. The emitter element has its own "life", which goes to
    // `mouth_life`.
    collider_life = read.Int("life", 0);
    start_collider_time = read.Int("start_collider_time", 0);
    mAssetID = read.Int("asset_id", 0);
    isOnTheFloor = read.Flag("isOnTheFloor", false);
    scale = read.Vec10("scale");
    sectorAngle = read.Int("sectorAngle", 0);
    asset_soundVolume = read.Int("asset_soundVolume", 100);
    asset_soundId = read.Int("asset_soundId", 0);
    animator_speed = read.Int("animator_speed", 100);
    endSnimator_speed = read.Int("endSnimator_speed", 0);
    verify = read.Bool("verify");
    warning_asset_id = read.Int("warning_asset_id", 0);
    // Without a warning asset the other warning attributes are not looked at, so the scale stays
    // (1000, 1000, 1000) and a malformed value in them does no harm.
    if (warning_asset_id >= 1) {
        warning_scale = read.Vec10("warning_scale");
        warning_speed = read.Int("warning_speed", 0);
        warning_angle = read.Int("warning_angle", 0);
    }
    parabola_velocity_y = read.Int("parabola_velocity_y", 0);
    offset_radius = read.Int("offset_radius", 0);
    ratio_radius = read.Int("ratio_radius", 0);
    speed = read.Int("speed", 0);
    accelerated = read.Int("accelerated", 0);
    climpSpeed = read.Int("climpSpeed", 30);
    pauseFrameTime = read.Int("pauseFrameTime", 0);
    pauseFrameCD = read.Int("pauseFrameCD", 0);
    pauseSpeedRate = read.Int("pauseSpeedRate", 0);
    pauseEmitterEffect = read.Flag("pauseEmitterEffect", true);
    collider_range_type = read.Enum<RangeType>("collider_range_type", 0);
    collider_offset = read.Vec10("collider_offset");
    effect_rotation = read.VecF("effect_rotation");
    collider_range_param1 = read.Int("collider_range_param1", 0);
    collider_range_param2 = read.Int("collider_range_param2", 0);
    collider_range_param3 = read.Int("collider_range_param3", 0);
    damage_asset_id = read.Int("damage_asset_id", 0);
    damage_calculate_time = read.Int("damage_calculate_time", 0);
    damage_play_time = read.Int("damage_play_time", 0);
    damage_play_speed = read.Int("damage_play_speed", 100);
    damage_range_type = read.Enum<RangeType>("damage_range_type", 1);
    damage_offset = read.Vec10("damage_offset");
    damage_effect_rotation = read.VecF("damage_effect_rotation");
    damage_range_param1 = read.Int("damage_range_param1", 0);
    damage_range_param2 = read.Int("damage_range_param2", 0);
    damage_range_param3 = read.Int("damage_range_param3", 0);
    start_damage_calculate_time = read.Int("start_damage_calculate_time", 0);
    damage_scale = read.Int("damage_scale", 100);
    damage_soundVolume = read.Int("damage_soundVolume", 100);
    damage_soundId = read.Int("damage_soundId", 0);
    follow_target_first_type = read.Enum<ESkillTargetFirstType>("follow_target_first_type", 4);
    follow_target_second_type = read.Enum<ESkillTargetSecondType>("follow_target_second_type", 1);
    follow_count = read.Int("follow_count", 0);
    target_radius = read.Int("target_radius", 2000);
    follow_max_angle = read.Int("follow_max_angle", 180);
    hurt_asset_id = read.Int("hurt_asset_id", -1);
    is_hurt_asset_follow = read.Flag("is_hurt_asset_follow", false);
    hurt_show_time = read.Int("hurt_show_time", 2000);
    const std::string scaleText = read.Text("hurt_asset_scale");
    // Only the first number counts: "120,100,100" gives 120. Empty text is handled separately and
    // gives 100.
    hurt_asset_scale = scaleText.empty() ? 100 : XMLTool::ParseInt(Engine::Utf8::Split(scaleText, ",").front(), 0);
    hurt_asset_speed = read.Int("hurt_asset_speed", 0);
    hurt_asset_offset = read.Vec10("hurt_asset_offset");
    hurt_asset_offsetMax = read.Vec10("hurt_asset_offsetMax");
    isHurtOn3D = read.Bool("isHurtOn3D");
    hurt_asset_rotation = read.VecF("hurt_asset_rotation");
    hurt_asset_rotationMax = read.VecF("hurt_asset_rotationMax");
    hurt_asset_soundVolume = read.Int("hurt_asset_soundVolume", 100);
    hurt_asset_soundId = read.Int("hurt_asset_soundId", 0);
    isHurt_asset_rotation_random = read.Flag("isHurt_asset_rotation_random", false);
    isHurt_asset_offset_random = read.Flag("isHurt_asset_offset_random", false);
    isHurt_asset_rotation_attacker = read.Flag("isHurt_asset_rotation_attacker", false);
    // An absent attribute gives -1, which differs from the member's initial 0.
    max_hit_count = read.Int("max_hit_count", -1);
    isCalBulletDamage = read.Flag("isCalBulletDamage", true);
    isHitPerformance = read.Flag("isHitPerformance", true);
    hurtRate = read.Int("hurtRate", 100);
    breakRate = read.Int("breakRate", 100);
    m_breakDownValue = read.Int("BreakDownValue", 0);
    penetrateActor = read.Bool("penetrate");
    penetrateSuperBlock = read.Bool("penetrateSuperBlock");
    attack_cd = read.Int("attack_cd", 0);
    penetration_times = read.Int("penetration_times", 1);
    disappear = read.Bool("disappear");
    level = read.Byte("level");
    bullet_state = read.Int("bullet_state", 0);
    // Either the emitter or the bullet itself can select the parabola default. `Parabola_Aim` does
    // not, so under an emitter of another type it gets 41.
    const bool parabola = isParabolaEmitter || type == BulletType::Parabola;
    explodeTiming = read.Int("explodeTiming", parabola ? ParabolaExplodeTiming : DefaultExplodeTiming);
    // Must follow the reading of `explodeTiming`, since the custom texts are read only when their
    // bits are set. A value of 256 reads the actor text alone; -1 reads both.
    if (IsButtle_Custom_Actor_explodeTiming()) {
        Custom_Actor = read.Text("explodeTiming_Custom_Actor");
    }
    if (IsButtle_Custom_Building_explodeTiming()) {
        Custom_Building = read.Text("explodeTiming_Custom_Building");
    }
    follow_space_time = read.Int("follow_space_time", 0);
    start_follow_time = read.Int("start_follow_time", 0);
    hitEnemyActorResult = read.Enum<HitResultType>("hitEnemyActorResult", 2);
    hitEnemyBuildingResult = read.Enum<HitResultType>("hitEnemyBuildingResult", 2);
    hitEnemyBulletResult = read.Enum<HitResultType>("hitEnemyBulletResult", 0);
    hitFriendActorResult = read.Enum<HitResultType>("hitFriendActorResult", 0);
    hitFriendBuildingResult = read.Enum<HitResultType>("hitFriendBuildingResult", 0);
    hitFriendBulletResult = read.Enum<HitResultType>("hitFriendBulletResult", 0);
    hitSuperBlockResult = read.Enum<HitResultType>("hitSuperBlockResult", 2);
    hitGroundResult = read.Enum<HitResultType>("hitGroundResult", 2);
    isBeEatExplore = read.Flag("isBeEatExplore", false);
    // Attribute and field names differ here; files use "isLifeEndExplore".
    isColliderOverExplore = read.Flag("isLifeEndExplore", false);

    if (node) {
        // The presence of the child element switches the shake on, with no separate attribute. The
        // event object is created together with the flag, so code that finds the flag true after
        // loading also finds a pointer.
        if (const pugi::xml_node fire = XMLTool::SelectSingleNode(node, "shake_on_fire")) {
            enableShakeOnFire = true;
            ShakeOnFire = std::make_shared<CameraShakeEvent>();
            ShakeOnFire->Load(fire);
        }
        if (const pugi::xml_node life = XMLTool::SelectSingleNode(node, "shake_on_life")) {
            enableShakeOnLife = true;
            ShakeOnLife = std::make_shared<CameraShakeEvent>();
            ShakeOnLife->Load(life);
        }
    }
}

// The copy constructor duplicates plain fields, strings and lists, but would only share the two
// shake events. These are therefore replaced by copies of their own, so changing a shake in the
// clone leaves the original alone. An absent shake stays null.
std::shared_ptr<DataBullet> DataBullet::Clone() const
{
    auto copy = std::make_shared<DataBullet>(*this);
    const auto cloneShake = [](const std::shared_ptr<CameraShakeEvent>& shake) {
        return shake ? std::make_shared<CameraShakeEvent>(*shake) : nullptr;
    };
    copy->ShakeOnFire = cloneShake(ShakeOnFire);
    copy->ShakeOnLife = cloneShake(ShakeOnLife);
    return copy;
}

// Rebuilds the lists from the current texts. Clearing first makes repeated calls give the same
// result, because `AppendUnique` only adds. `Load` stores the texts but does not call this, so the
// lists stay empty until someone does.
void DataBullet::parseTimingString()
{
    CleanTimingCustomList();
    AppendUnique(CustomActorList, Custom_Actor);
    AppendUnique(CustomBuildingList, Custom_Building);
    AppendUnique(CustomButtleList, Custom_Buttle);
}

// Empties the parsed ids only; the source texts remain and can be parsed again.
void DataBullet::CleanTimingCustomList()
{
    CustomActorList.clear();
    CustomBuildingList.clear();
    CustomButtleList.clear();
}

// --- DataEmitter ---

DataEmitter::DataEmitter() : data_bullet(std::make_shared<DataBullet>()) {}

// Expects a fresh record: trigger times are appended, and fields belonging to other emitter types
// are not reset. When an error is thrown, the values read up to that point remain in the record.
void DataEmitter::Load(pugi::xml_node node)
{
    const AttributeReader read(node);
    mID = read.Int("id", 0);
    // Needed early, because both the type-specific attributes and the bullet's default explode
    // timing depend on it.
    type = read.Enum<EmitterType>("type", 0);
    emitter_state = read.Int("emitter_state", 0);
    emitterForwardV0 = read.Int("emitterForwardV0", 0);
    emitterForwardA = read.Int("emitterForwardA", 0);
    emitterRotOffset = read.Int("emitterRotOffset", 0);
    emitterSelfRotateSpeed = read.Int("emitterSelfRotateSpeed", 0);
    emitterOffsetRadius = read.Int("emitterOffsetRadius", 0);
    mouth_life = read.Int("life", 0);
    emitterPosOffset = read.Vec10("offset_pos");
    asset_id = read.Int("asset_id", 0);
    asset_scale = read.Int("asset_scale", 100);
    asset_effect_speed = read.Int("asset_effect_speed", 100);
    asset_effect_offset = read.Vec10("asset_effect_offset");
    asset_effect_rotation = read.Vec10("asset_effect_rotation");
    UIEffectId = read.Int("UIEffectId", 0);
    UIEffectScale = read.Int("UIEffectScale", 100);
    UIEffectSpeed = read.Int("UIEffectSpeed", 100);
    UIEffectOffset = read.VecF("UIEffectOffset");
    UIEffectRotation = read.VecF("UIEffectRotation");
    face_type = read.Enum<FaceType>("face_type", 0);
    MapPointId = read.Int("MapPointId", 0);
    mouth_frequency = read.Int("frequency", 0);
    public_attack_cd = read.Bool("public_attack_cd");
    mouth_launch_asset_id = read.Int("launch_asset_id", 0);
    mouth_launch_time = read.Int("launch_time", 0);
    mouth_launch_effect_speed = read.Int("launch_effect_speed", 0);
    mouth_launch_soundId = read.Int("launch_soundId", 0);
    mouth_launch_soundVolume = read.Int("launch_soundVolume", 100);
    mouth_launch_effect_rotation = read.Vec10("launch_effect_rotation");

    // Relies on `type` being set above. A malformed list in here throws before the bullet is read.
    LoadTypeAttributes(node);

    mouth_aim_angle = read.Int("aim_angle", 0);
    mouthSelfRotateSpeed = read.Int("rotate_speed", 0);
    produce_type = read.Enum<ProduceOtherType>("produce_type", 0);
    // The default of -1 makes `CanProduceEmitter` false, so a follow-up emitter has to be named by
    // a positive number.
    emitter_produce = read.Int("emitter_produce", -1);
    produce_emitter_cd = read.Int("produce_emitter_cd", 0);

    // A new object replaces the one from the constructor, so anyone still holding the old bullet
    // sees no change.
    data_bullet = std::make_shared<DataBullet>();
    data_bullet->Load(XMLTool::SelectSingleNode(node, "bullet"), type == EmitterType::Parabola);
    // Runs after the bullet is loaded and overrides bit 8 of the `emitter_state` from the file. A
    // state of 9 with `verify` false ends as 1.
    SetIsEditorVerify(data_bullet->verify);
}

// Each emitter type reads only its own attributes, and the remaining type fields keep their
// initial values.
void DataEmitter::LoadTypeAttributes(pugi::xml_node node)
{
    const AttributeReader read(node);
    switch (type) {
    case EmitterType::Circle:
        circleTypeFaceDir = read.Int("face_dir", 0);
        // Stored in one byte. An absent attribute gives 0, while the member's initial value is 1.
        circleTypeMouthNum = read.Byte("emitter_num");
        circleTypeRadius = read.Int("emitter_radius", 0);
        circleTypeRange = read.Int("cover_range", 0);
        break;
    case EmitterType::Random:
        warning_time = read.Int("warning_time", 0);
        mouth_randomAngle = read.Int("mouth_randomAngle", 360);
        // Random and Custom emitters share the attribute "trigger_time" and the list
        // `randomTypeTimeList`, despite the list's name.
        ParseTriggerTime(node);
        randomTypeRangeList = ReadRandomAreas(read.Text("random_list"));
        break;
    case EmitterType::Custom:
        warning_time = read.Int("warning_time", 0);
        ParseTriggerTime(node);
        // Positions and angles come from two independent attributes, so their counts can differ.
        customTypePosList = ReadPositions(read.Text("trigger_pos"));
        customTypeAngleList = ReadIntList(read.Text("trigger_angle"));
        break;
    case EmitterType::Parabola:
        warning_time = read.Int("warning_time", 0);
        break;
    // Types without a case, including unknown numbers from a file, read nothing more and raise no
    // error.
    default:
        break;
    }
}

void DataEmitter::ParseTriggerTime(pugi::xml_node node)
{
    const std::vector<std::int32_t> times = ReadIntList(XMLTool::Attribute(node, "trigger_time", ""));
    // Appends instead of replacing: a list holding 100 that meets "200,300" becomes 100, 200, 300.
    randomTypeTimeList.insert(randomTypeTimeList.end(), times.begin(), times.end());
}
