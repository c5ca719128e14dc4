/*
 * Turns JSON text into the dialogue, configuration and mouth-group records. ReadRoot parses the
 * text and starts a fill function, which pulls each field by key through Fields and descends into
 * nested records and lists. Where the class of an object depends on its data, a converter's Create
 * picks it by a number in the JSON and its Populate fills it. A missing key keeps the field's
 * default, while a value of the wrong kind throws, and ReadRoot turns that into a logged null for
 * the whole file. The converters share one serializer, which ReadRoot replaces before each file.
 */
#include "dialogue/dialog_json_parser.h"

#include "core/debug.h"
#include "engine/base/json.h"
#include "engine/base/value.h"

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

namespace GDialog {

namespace {

// Folds only the letters A to Z, whatever the locale, so "RoleID" equals "roleid"; all other bytes
// must match exactly. The loop indexes both texts by the size of the first, which the length check
// makes valid.
bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

/// The members of one JSON object, read by key into typed fields that keep their value when the key is missing.
class Fields {
public:
    // Keeps a pointer, not a copy, so the object must outlive this reader. The other constructor
    // throws for a value that is no object, so mObject is not null in the methods below.
    explicit Fields(const Engine::ValueMap& object) : mObject(&object) {}

    explicit Fields(const Engine::Value& json) : mObject(json.Map())
    {
        if (mObject == nullptr) {
            throw std::invalid_argument(std::string("expected a JSON object, found ") +
                                        Engine::Value::KindName(json.GetKind()));
        }
    }

    /// The member of the key, matched exactly first, then without regard to case; null when there is none.
    const Engine::Value* Find(std::string_view key) const
    {
        if (const Engine::Value* exact = mObject->Find(key)) {
            return exact;
        }
        // Reached only when no exact match exists, so an exact key wins over one that differs in
        // case. If several differ only in case, the first in the map's own order is taken.
        for (const auto& [name, value] : *mObject) {
            if (EqualsIgnoringCase(name, key)) {
                return &value;
            }
        }
        return nullptr;
    }

    void Read(std::string_view key, std::int32_t& field) const
    {
        // A JSON null has no branch of its own here, unlike in the readers for texts, vectors,
        // objects and lists: it goes to ToInt like any other value.
        if (const Engine::Value* value = Find(key)) {
            field = ToInt(*value, key);
        }
    }

    void Read(std::string_view key, float& field) const
    {
        if (const Engine::Value* value = Find(key)) {
            const std::optional<double> number = value->Number();
            if (!number) {
                throw std::invalid_argument(std::string(key) + " is not a number");
            }
            field = static_cast<float>(*number);
        }
    }

    void Read(std::string_view key, bool& field) const
    {
        if (const Engine::Value* value = Find(key)) {
            const std::optional<bool> flag = value->TryGet<bool>();
            if (!flag) {
                throw std::invalid_argument(std::string(key) + " is not a boolean");
            }
            field = *flag;
        }
    }

    void Read(std::string_view key, std::string& field) const
    {
        if (const Engine::Value* value = Find(key)) {
            // A null empties the text, even one with a default, whereas a missing key keeps it.
            if (value->IsNone()) {
                field.clear();
                return;
            }
            const std::optional<std::string> text = value->TryGet<std::string>();
            if (!text) {
                throw std::invalid_argument(std::string(key) + " is not a text");
            }
            field = *text;
        }
    }

    template <typename E>
        requires std::is_enum_v<E>
    void Read(std::string_view key, E& field) const
    {
        // Starts from the field's current number, so a missing key writes the same value back. The
        // number is not compared with the named enumerators; code that switches on the field has
        // to allow for others.
        std::int32_t raw = static_cast<std::int32_t>(field);
        Read(key, raw);
        field = static_cast<E>(raw);
    }

    void Read(std::string_view key, glm::vec2& field) const
    {
        // Each component is read on its own: an object with only x set to 2 turns a default of (1,
        // 1) into (2, 1). A value that is neither null nor an object throws in the Fields
        // constructor.
        if (const Engine::Value* value = Find(key); value != nullptr && !value->IsNone()) {
            const Fields vector(*value);
            vector.Read("x", field.x);
            vector.Read("y", field.y);
        }
    }

    void Read(std::string_view key, glm::vec3& field) const
    {
        if (const Engine::Value* value = Find(key); value != nullptr && !value->IsNone()) {
            const Fields vector(*value);
            vector.Read("x", field.x);
            vector.Read("y", field.y);
            vector.Read("z", field.z);
        }
    }

    /// A nested record filled in place; a JSON null keeps the defaults.
    template <typename T>
    void ReadObject(std::string_view key, T& record, void (*fill)(const Fields&, T&)) const
    {
        if (const Engine::Value* value = Find(key); value != nullptr && !value->IsNone()) {
            // The record already holds its defaults, so an object with some of the keys changes
            // just those fields.
            fill(Fields(*value), record);
        }
    }

    /// A list whose items each come from `readItem`; a JSON null or a missing key keeps the list as it is.
    template <typename T>
    void ReadList(std::string_view key, std::vector<T>& list,
                  const std::function<T(const Engine::Value&)>& readItem) const
    {
        const Engine::Value* value = Find(key);
        if (value == nullptr || value->IsNone()) {
            return;
        }
        const Engine::ValueList* items = value->List();
        if (items == nullptr) {
            throw std::invalid_argument(std::string(key) + " is not a list");
        }
        // The file's list replaces the defaults and is not added to them, so an empty list in the
        // file gives an empty list here. Clearing comes after the kind check. An item that reads
        // as null still takes its place, so positions match the file and users of the list must
        // check for null.
        list.clear();
        list.reserve(items->size());
        for (const Engine::Value& item : *items) {
            list.push_back(readItem(item));
        }
    }

    /// The integer of a discriminator key, or none when the key is missing.
    std::optional<std::int32_t> Discriminator(std::string_view key) const
    {
        const Engine::Value* value = Find(key);
        // A null counts as missing, so both give none; a value that is present but no whole number
        // still throws.
        if (value == nullptr || value->IsNone()) {
            return std::nullopt;
        }
        return ToInt(*value, key);
    }

private:
    static std::int32_t ToInt(const Engine::Value& value, std::string_view key)
    {
        if (const auto small = value.TryGet<std::int32_t>()) {
            return *small;
        }
        // The range is checked before the cast, which is undefined for a number that does not fit:
        // 2147483647.0 passes and 2147483648 throws. Not-a-number fails the trunc comparison, as
        // it is unequal to itself, and an infinity fails the range check.
        const std::optional<double> number = value.Number();
        // A whole number written as 3.0 reads; 3.5 or one beyond the range does not.
        if (!number || std::trunc(*number) != *number || *number < std::numeric_limits<std::int32_t>::min() ||
            *number > std::numeric_limits<std::int32_t>::max()) {
            throw std::invalid_argument(std::string(key) + " is not a 32-bit integer");
        }
        return static_cast<std::int32_t>(*number);
    }

    const Engine::ValueMap* mObject;
};

/// What one file's polymorphic objects share: the objects read so far by their "$id". Reading runs on the main
/// thread, one file at a time.
JsonSerializer& FileSerializer()
{
    // Built on the first call and returned by reference, so that ReadRoot can reset it by
    // assignment and the converters then see the new one.
    static JsonSerializer serializer;
    return serializer;
}

template <typename T>
std::shared_ptr<T> ReadPlain(const Engine::Value& json, void (*fill)(const Fields&, T&))
{
    // For records whose class is fixed by T, without a type number in the JSON. A JSON null
    // becomes a null pointer; anything else starts from the defaults of T, and the Fields
    // constructor throws if it is no object.
    if (json.IsNone()) {
        return nullptr;
    }
    auto record = std::make_shared<T>();
    fill(Fields(json), *record);
    return record;
}

void FillRoleAnim(const Fields& f, OneDialogRoleAnim& anim)
{
    f.Read("keyPercent", anim.keyPercent);
    f.Read("anim_name", anim.anim_name);
    f.Read("isLoop", anim.isLoop);
    f.Read("speed", anim.speed);
    f.Read("isLockPose", anim.isLockPose);
}

void FillAnimList(const Fields& f, DialogRoleAnim& anims)
{
    // The default animation is filled in place, so a null leaves it at its defaults, while a null
    // inside animList becomes a null entry.
    f.ReadObject("default_Anim", anims.default_Anim, &FillRoleAnim);
    // The item type is written out because a lambda cannot be deduced into the std::function
    // parameter.
    f.ReadList<std::shared_ptr<OneDialogRoleAnim>>(
        "animList", anims.animList, [](const Engine::Value& item) { return ReadPlain(item, &FillRoleAnim); });
    f.Read("isPlayDefaultAnim", anims.isPlayDefaultAnim);
}

void FillFaceKey(const Fields& f, RoleFaceAnim& key)
{
    f.Read("time", key.time);
    f.Read("keyPercent", key.keyPercent);
    f.Read("blendSharpName", key.blendSharpName);
    f.Read("min", key.min);
    f.Read("max", key.max);
    f.Read("isGroup", key.isGroup);
    f.Read("GroupId", key.GroupId);
    f.Read("isGroupLoop", key.isGroupLoop);
}

// Shared by the face lists of a role and the mouth groups, so a change to the key format affects
// both files.
std::shared_ptr<RoleFaceAnim> ReadFaceKey(const Engine::Value& item)
{
    return ReadPlain(item, &FillFaceKey);
}

// Serves both the eye and the mouth list of a role.
void FillFaceDetail(const Fields& f, RoleFaceDetailAnim& face)
{
    f.Read("isRandom", face.isRandom);
    f.Read("randomMin", face.randomMin);
    f.Read("randomMax", face.randomMax);
    f.Read("valueMin", face.valueMin);
    f.Read("valueMax", face.valueMax);
    f.Read("faceType", face.faceType);
    f.ReadList<std::shared_ptr<RoleFaceAnim>>("animList", face.animList, &ReadFaceKey);
}

void FillRole(const Fields& f, OneDialogRole& role)
{
    f.Read("isFold", role.isFold);
    f.Read("RoleID", role.RoleID);
    f.Read("modelPosType", role.modelPosType);
    f.Read("IsTeleportPosition", role.IsTeleportPosition);
    f.Read("IsResetPositionToAnchorPos", role.IsResetPositionToAnchorPos);
    f.Read("positionOffsetX", role.positionOffsetX);
    f.Read("positionOffsetY", role.positionOffsetY);
    f.Read("model_Id", role.model_Id);
    f.Read("scaleInit", role.scaleInit);
    f.Read("scale", role.scale);
    f.Read("IsScaleGradually", role.IsScaleGradually);
    f.Read("_eulerX", role._eulerX);
    f.Read("_eulerY", role._eulerY);
    f.Read("_eulerZ", role._eulerZ);
    f.Read("IsEulerGradually", role.IsEulerGradually);
    f.Read("isShowWeapon", role.isShowWeapon);
    f.ReadObject("bodyAnim", role.bodyAnim, &FillAnimList);
    f.ReadObject("faceAnim", role.faceAnim, &FillAnimList);
    f.ReadObject("eyeAnimList", role.eyeAnimList, &FillFaceDetail);
    f.ReadObject("mouthAnimList", role.mouthAnimList, &FillFaceDetail);
    // Effects come in several classes, so they go through the converter and not through
    // ReadObject. The pairs hold the addresses of the role's fields, which lets one loop assign
    // all three. A missing key leaves its field untouched; a null is passed on to the converter.
    for (const auto& [key, field] :
         {std::pair{"specialEffect", &role.specialEffect}, std::pair{"enterEffect", &role.enterEffect},
          std::pair{"exitEffect", &role.exitEffect}}) {
        if (const Engine::Value* value = f.Find(key)) {
            *field = DialogJsonParser::ReadRoleEffect(*value);
        }
    }
}

void FillPhoto(const Fields& f, OneDialogPhoto& photo)
{
    f.Read("AssetID", photo.AssetID);
    f.Read("PhotoPos", photo.PhotoPos);
    f.Read("PosOffset", photo.PosOffset);
    f.Read("PhotoScale", photo.PhotoScale);
    f.Read("PhotoSize", photo.PhotoSize);
    f.Read("AlphaValue", photo.AlphaValue);
}

void FillBackground(const Fields& f, DialogBackGround& background)
{
    f.Read("bgType", background.bgType);
    f.Read("bgImageId", background.bgImageId);
}

// Used for dialogue entries, menu choices and the end of a group, so an event is read in the same
// way in each of these places.
void ReadEventList(const Fields& f, std::string_view key, std::vector<std::shared_ptr<BaseDialogTriggerEvent>>& list)
{
    f.ReadList<std::shared_ptr<BaseDialogTriggerEvent>>(key, list, &DialogJsonParser::ReadTriggerEvent);
}

// The part common to the three kinds of entry. The fill function of each kind has to call it, or
// the entry would lose its trigger events.
void FillEntry(const Fields& f, BaseDialog& entry)
{
    ReadEventList(f, "DialogTriggerEventList", entry.DialogTriggerEventList);
}

void FillLine(const Fields& f, OneDialog& line)
{
    FillEntry(f, line);
    f.Read("totalTime", line.totalTime);
    f.Read("RoleID", line.RoleID);
    f.Read("RoleNameID", line.RoleNameID);
    f.Read("IsShowFocusMask", line.IsShowFocusMask);
    f.Read("RewardItemID", line.RewardItemID);
    f.Read("IsForceLook", line.IsForceLook);
    f.Read("DialogID", line.DialogID);
    f.Read("IsShowDialog", line.IsShowDialog);
    f.Read("CharsPerSecond", line.CharsPerSecond);
    f.Read("dialogStyleType", line.dialogStyleType);
    f.Read("HeadIconAssetID", line.HeadIconAssetID);
    f.Read("JumpStageID", line.JumpStageID);
    f.Read("RewardID", line.RewardID);
    f.Read("dialogPosX", line.dialogPosX);
    f.Read("dialogPosY", line.dialogPosY);
    // Filled in place, so a line without a background keeps the default one.
    f.ReadObject("dialogBg", line.dialogBg, &FillBackground);
    f.ReadList<std::shared_ptr<OneDialogRole>>("showRoleList", line.showRoleList,
                                               [](const Engine::Value& item) { return ReadPlain(item, &FillRole); });
    f.ReadList<std::shared_ptr<OneDialogPhoto>>("PhotoDataList", line.PhotoDataList,
                                                [](const Engine::Value& item) { return ReadPlain(item, &FillPhoto); });
}

void FillChoice(const Fields& f, DialogOptionsData& choice)
{
    // A choice is no BaseDialog entry: FillEntry is not called for it, and its events stand under
    // a key of their own.
    f.Read("DialogID", choice.DialogID);
    ReadEventList(f, "OptionEventList", choice.OptionEventList);
}

void FillMenu(const Fields& f, OptionDialog& menu)
{
    FillEntry(f, menu);
    f.Read("isFold", menu.isFold);
    f.ReadList<std::shared_ptr<DialogOptionsData>>(
        "option_list", menu.option_list, [](const Engine::Value& item) { return ReadPlain(item, &FillChoice); });
}

void FillExhibition(const Fields& f, ExhibitionDialog& shown)
{
    FillEntry(f, shown);
    f.Read("CustomTagName", shown.CustomTagName);
    f.Read("AssetID", shown.AssetID);
    f.Read("IsShow", shown.IsShow);
    f.Read("Position", shown.Position);
    f.Read("ShortName", shown.ShortName);
}

void FillTriggerEvent(const Fields& f, BaseDialogTriggerEvent& event)
{
    f.Read("TargetTriggerPercentage", event.TargetTriggerPercentage);
    f.Read("IsDrawPercent", event.IsDrawPercent);
    // The class was chosen earlier by Create, so the casts only find out which fields exist. The
    // first match wins, and a class without a branch gets just the two common fields. A new event
    // class with fields therefore needs a branch here as well as a place in the factory.
    if (auto* white = dynamic_cast<DialogWhiteEffectEvent*>(&event)) {
        f.Read("Color_r", white->Color_r);
        f.Read("Color_g", white->Color_g);
        f.Read("Color_b", white->Color_b);
        f.Read("duration", white->duration);
        f.Read("loopTimes", white->loopTimes);
        f.Read("easeType", white->easeType);
    } else if (auto* custom = dynamic_cast<DialogTriggerChangeCustomIDValue*>(&event)) {
        f.Read("MapEventID", custom->MapEventID);
        f.Read("MapEventValue", custom->MapEventValue);
    } else if (auto* team = dynamic_cast<DialogTriggerForChangeTeamID*>(&event)) {
        f.Read("OperationType", team->OperationType);
        f.Read("TeamID", team->TeamID);
        f.Read("TargetID", team->TargetID);
    } else if (auto* jump = dynamic_cast<DialogTriggerJumpDialogGroup*>(&event)) {
        f.Read("GroupID", jump->GroupID);
    } else if (auto* attribute = dynamic_cast<DialogTriggerEventForAttributeChange*>(&event)) {
        f.Read("TargetAttribute", attribute->TargetAttribute);
        f.Read("TargetOperation", attribute->TargetOperation);
        f.Read("TargetValueType", attribute->TargetValueType);
        f.Read("TargetValueNum", attribute->TargetValueNum);
        f.Read("IsNeedMoreThanHave", attribute->IsNeedMoreThanHave);
    }
}

void FillRoleEffect(const Fields& f, BaseDialogRoleEffect& effect)
{
    // The base class has no fields read here, so an effect that matches neither cast keeps its
    // defaults.
    if (auto* move = dynamic_cast<DialogRolePosTranslate*>(&effect)) {
        f.Read("posX", move->posX);
        f.Read("posY", move->posY);
        f.Read("posZ", move->posZ);
        f.Read("modelPosType", move->modelPosType);
        // A file must spell the key this way: Find forgives a difference in case but not in
        // letters, and an unmatched key leaves the default without a message.
        f.Read("duraion", move->duraion);
    } else if (auto* fade = dynamic_cast<DialogRoleFadeEffect*>(&effect)) {
        f.Read("isShow", fade->isShow);
        f.Read("enterTime", fade->enterTime);
    }
}

void FillGroup(const Fields& f, DialogGroup& group)
{
    f.Read("id", group.ID);
    f.Read("des", group.Description);
    // Entries keep the order of the file. ReadDialog is passed as the item reader because each
    // entry chooses its own class.
    f.ReadList<std::shared_ptr<BaseDialog>>("dialogList", group.DialogList, &DialogJsonParser::ReadDialog);
    f.Read("IsAutoTurnOffAI", group.IsAutoTurnOffAI);
    f.Read("IsAutoTurnOffMapEvent", group.IsAutoTurnOffMapEvent);
    ReadEventList(f, "EventListAfterEnd", group.EventListAfterEnd);
}

void FillConfig(const Fields& f, DialogConfig& config)
{
    f.Read("AutoNextDialogTime", config.AutoNextDialogTime);
}

void FillMouthGroup(const Fields& f, RoleMouthAnimGroup& group)
{
    f.Read("Id", group.Id);
    f.Read("name", group.name);
    f.ReadList<std::shared_ptr<RoleFaceAnim>>("animList", group.animList, &ReadFaceKey);
}

void FillMouthGroups(const Fields& f, AllMouthAnimGroup& all)
{
    // Repeated ids are kept in this list; it is the manager's index that settles them.
    f.ReadList<std::shared_ptr<RoleMouthAnimGroup>>(
        "mouthGroup", all.mouthGroup, [](const Engine::Value& item) { return ReadPlain(item, &FillMouthGroup); });
}

/// The root record of a file's text; null, logged, for text that does not read.
template <typename T>
std::shared_ptr<T> ReadRoot(std::string_view text, void (*fill)(const Fields&, T&))
{
    std::string error;
    const std::optional<Engine::Value> json = Engine::ParseJson(text, &error);
    // Text that is no JSON stops here with the parser's message, before the shared serializer is
    // touched.
    if (!json) {
        Debug::LogError("JSON read failed: {}", error);
        return nullptr;
    }
    // Each file names its objects afresh.
    FileSerializer() = JsonSerializer();
    // Catches what Fields throws at any depth. The half-filled record is destroyed on the way out,
    // so the caller gets a whole record or null: one text in a number field costs the whole file.
    // A root that is JSON null also gives null, but without a log line.
    try {
        return ReadPlain(*json, fill);
    } catch (const std::exception& failure) {
        Debug::LogError("JSON read failed: {}", failure.what());
        return nullptr;
    }
}

} // namespace

// The group is returned as read; DialogGroupManager::LoadJson calls Init on it afterwards.
std::shared_ptr<DialogGroup> DialogJsonParser::ReadGroup(std::string_view text)
{
    return ReadRoot(text, &FillGroup);
}

// Null tells the manager to use a default configuration.
std::shared_ptr<DialogConfig> DialogJsonParser::ReadConfig(std::string_view text)
{
    return ReadRoot(text, &FillConfig);
}

std::shared_ptr<AllMouthAnimGroup> DialogJsonParser::ReadMouthGroups(std::string_view text)
{
    return ReadRoot(text, &FillMouthGroups);
}

// Passes the shared serializer, so entries, events and effects of one file work on the same state.
// There is no try block here; during a file read the one in ReadRoot surrounds this call. The
// readers below follow the same pattern.
std::shared_ptr<BaseDialog> DialogJsonParser::ReadDialog(const Engine::Value& json)
{
    return DialogJsonConverter().ReadJson(json, nullptr, FileSerializer());
}

std::shared_ptr<BaseDialogTriggerEvent> DialogJsonParser::ReadTriggerEvent(const Engine::Value& json)
{
    return DialogTriggerEventJsonParser().ReadJson(json, nullptr, FileSerializer());
}

std::shared_ptr<BaseDialogRoleEffect> DialogJsonParser::ReadRoleEffect(const Engine::Value& json)
{
    return RoleSpecialEffectJsonConvert().ReadJson(json, nullptr, FileSerializer());
}

std::shared_ptr<BaseOptionsEventCondition> DialogJsonParser::ReadCondition(const Engine::Value& json)
{
    return DialogConditionJsonConvert().ReadJson(json, nullptr, FileSerializer());
}

// Chooses the class from the JSON alone; the type argument is ignored. A missing type gives null
// silently, while an unknown number is logged first.
std::shared_ptr<BaseDialog> DialogJsonParser::DialogJsonConverter::Create(const Engine::TypeInfo*,
                                                                          const Engine::ValueMap& json) const
{
    const std::optional<std::int32_t> type = Fields(json).Discriminator("dialogType");
    if (!type) {
        return nullptr;
    }
    // The switch has no default, so a number without a case falls through to the error below. A
    // new dialogue type needs a case here and a branch in Populate.
    switch (static_cast<BaseDialog::DialogType>(*type)) {
    case BaseDialog::DialogType::Normal:
        return std::make_shared<OneDialog>();
    case BaseDialog::DialogType::Options:
        return std::make_shared<OptionDialog>();
    case BaseDialog::DialogType::Exhibition:
        return std::make_shared<ExhibitionDialog>();
    }
    Debug::LogError("错误的类型:[{}]，请检查代码以及文件！", *type);
    return nullptr;
}

void DialogJsonParser::DialogJsonConverter::Populate(const Engine::ValueMap& json, BaseDialog& created,
                                                     JsonSerializer&) const
{
    const Fields f(json);
    // Tests the class of the object itself and does not read dialogType again, so the fields
    // always match what Create made. Each fill function also reads the common trigger events.
    if (auto* line = dynamic_cast<OneDialog*>(&created)) {
        FillLine(f, *line);
    } else if (auto* menu = dynamic_cast<OptionDialog*>(&created)) {
        FillMenu(f, *menu);
    } else if (auto* shown = dynamic_cast<ExhibitionDialog*>(&created)) {
        FillExhibition(f, *shown);
    }
}

std::shared_ptr<BaseOptionsEventCondition>
DialogJsonParser::DialogConditionJsonConvert::Create(const Engine::TypeInfo*, const Engine::ValueMap& json) const
{
    // Compares an optional with a number: an empty optional is unequal to any number, so a missing
    // conditionType gives null just as a different one does. Always is the only condition that can
    // be created.
    if (Fields(json).Discriminator("conditionType") != static_cast<std::int32_t>(DECCondition::Always)) {
        return nullptr;
    }
    return std::make_shared<DECCondition_ALWAYS>();
}

void DialogJsonParser::DialogConditionJsonConvert::Populate(const Engine::ValueMap& json,
                                                            BaseOptionsEventCondition& created, JsonSerializer&) const
{
    if (auto* always = dynamic_cast<DECCondition_ALWAYS*>(&created)) {
        Fields(json).Read("common", always->common);
    }
}

std::shared_ptr<BaseDialogRoleEffect>
DialogJsonParser::RoleSpecialEffectJsonConvert::Create(const Engine::TypeInfo*, const Engine::ValueMap& json) const
{
    const std::optional<std::int32_t> type = Fields(json).Discriminator("roleEffectType");
    // The factory maps the number to a class, so a new effect is added there, and its fields in
    // FillRoleEffect. Without a number the factory is not asked.
    return type ? RoleEffectFactory::GetRoleEffect(*type) : nullptr;
}

void DialogJsonParser::RoleSpecialEffectJsonConvert::Populate(const Engine::ValueMap& json,
                                                              BaseDialogRoleEffect& created, JsonSerializer&) const
{
    FillRoleEffect(Fields(json), created);
}

std::shared_ptr<BaseDialogTriggerEvent>
DialogJsonParser::DialogTriggerEventJsonParser::Create(const Engine::TypeInfo*, const Engine::ValueMap& json) const
{
    const std::optional<std::int32_t> type = Fields(json).Discriminator("EventType");
    // Works like the role effects, with EventType as the deciding key and the fields read in
    // FillTriggerEvent.
    return type ? TriggerDialogEventFactory::GetDialogTriggerInstance(*type) : nullptr;
}

void DialogJsonParser::DialogTriggerEventJsonParser::Populate(const Engine::ValueMap& json,
                                                              BaseDialogTriggerEvent& created, JsonSerializer&) const
{
    FillTriggerEvent(Fields(json), created);
}

} // namespace GDialog
