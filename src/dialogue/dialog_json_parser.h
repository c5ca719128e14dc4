#pragma once

#include "core/files/json_creation_converter.h"
#include "dialogue/dialog_group.h"

#include <memory>
#include <string_view>

namespace Engine {
class Value;
}

namespace GDialog {

/// Reads dialogue group files and the two configuration files. Keys match exactly, else without regard to case;
/// keys a record lacks are ignored and missing ones keep the record's defaults. A polymorphic object (entry,
/// trigger event, role effect, condition) whose type is missing or unknown becomes null; one that fails part-way
/// keeps what was read before the failure (logged); reading goes on. A "$ref" names an object of the same file.
class DialogJsonParser {
public:
    /// The group of a file's text, or null for text that is no JSON object or fails to read (logged).
    static std::shared_ptr<DialogGroup> ReadGroup(std::string_view text);
    static std::shared_ptr<DialogConfig> ReadConfig(std::string_view text);
    static std::shared_ptr<AllMouthAnimGroup> ReadMouthGroups(std::string_view text);

    /// The polymorphic readers, for one JSON value each, through the converters below; null for a JSON null.
    static std::shared_ptr<BaseDialog> ReadDialog(const Engine::Value& json);
    static std::shared_ptr<BaseDialogTriggerEvent> ReadTriggerEvent(const Engine::Value& json);
    static std::shared_ptr<BaseDialogRoleEffect> ReadRoleEffect(const Engine::Value& json);
    static std::shared_ptr<BaseOptionsEventCondition> ReadCondition(const Engine::Value& json);

    /// Entries, by "dialogType".
    class DialogJsonConverter final : public JsonCreationConverter<BaseDialog> {
    protected:
        std::shared_ptr<BaseDialog> Create(const Engine::TypeInfo* objectType,
                                           const Engine::ValueMap& json) const override;
        void Populate(const Engine::ValueMap& json, BaseDialog& created, JsonSerializer& serializer) const override;
    };

    /// Choice conditions, by "conditionType".
    class DialogConditionJsonConvert final : public JsonCreationConverter<BaseOptionsEventCondition> {
    protected:
        std::shared_ptr<BaseOptionsEventCondition> Create(const Engine::TypeInfo* objectType,
                                                          const Engine::ValueMap& json) const override;
        void Populate(const Engine::ValueMap& json, BaseOptionsEventCondition& created,
                      JsonSerializer& serializer) const override;
    };

    /// Role effects, by "roleEffectType".
    class RoleSpecialEffectJsonConvert final : public JsonCreationConverter<BaseDialogRoleEffect> {
    protected:
        std::shared_ptr<BaseDialogRoleEffect> Create(const Engine::TypeInfo* objectType,
                                                     const Engine::ValueMap& json) const override;
        void Populate(const Engine::ValueMap& json, BaseDialogRoleEffect& created,
                      JsonSerializer& serializer) const override;
    };

    /// Trigger events, by "EventType".
    class DialogTriggerEventJsonParser final : public JsonCreationConverter<BaseDialogTriggerEvent> {
    protected:
        std::shared_ptr<BaseDialogTriggerEvent> Create(const Engine::TypeInfo* objectType,
                                                       const Engine::ValueMap& json) const override;
        void Populate(const Engine::ValueMap& json, BaseDialogTriggerEvent& created,
                      JsonSerializer& serializer) const override;
    };
};

} // namespace GDialog
