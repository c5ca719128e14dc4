#pragma once

#include "dialogue/dialog_group.h"

#include <memory>
#include <string_view>

namespace Engine {
class Value;
}

namespace GDialog {

/// Reads dialogue group files and the two configuration files. Keys match exactly, else without regard to case;
/// keys a record lacks are ignored and missing ones keep the record's defaults. A polymorphic object (entry,
/// trigger event, role effect, condition) whose type is missing or unknown, or that fails to read, becomes null
/// and reading goes on.
class DialogJsonParser {
public:
    /// The group of a file's text, or null for text that is no JSON object or fails to read (logged).
    static std::shared_ptr<DialogGroup> ReadGroup(std::string_view text);
    static std::shared_ptr<DialogConfig> ReadConfig(std::string_view text);
    static std::shared_ptr<AllMouthAnimGroup> ReadMouthGroups(std::string_view text);

    /// The polymorphic readers, for one JSON value each; null for a JSON null.
    static std::shared_ptr<BaseDialog> ReadDialog(const Engine::Value& json);
    static std::shared_ptr<BaseDialogTriggerEvent> ReadTriggerEvent(const Engine::Value& json);
    static std::shared_ptr<BaseDialogRoleEffect> ReadRoleEffect(const Engine::Value& json);
    static std::shared_ptr<BaseOptionsEventCondition> ReadCondition(const Engine::Value& json);
};

} // namespace GDialog
