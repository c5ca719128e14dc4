// Feeds arbitrary bytes to the readers of a role's XML files: the first byte chooses the action file or the
// emitter file, the rest is the file. Both are read as their managers read them, then looked up. Any crash,
// sanitizer report or exception that escapes a reader is a fault.
#include "actor/action/action_data.h"
#include "actor/event/base_event.h"
#include "core/xml/xml_parser.h"
#include "core/xml/xml_tool.h"
#include "emitter/fly_emitter_manager.h"
#include "fuzz/support/fuzz_entry.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

namespace {

void FuzzActions(std::span<const std::uint8_t> bytes)
{
    XMLParser parser;
    try {
        parser.Parse(XMLTool::ToString(bytes));
    } catch (const XmlParseError&) {
        return;
    }
    DataActionRole role;
    role.Load(parser.Root(), &BaseEvent::GetEventFromType);
    for (const auto& [id, group] : role.groupHash) {
        (void)group->GetActionData(group->defaultStatusId);
        (void)group->dieStatusId();
        (void)group->defaultGravity();
    }
}

void FuzzEmitters(std::string_view text)
{
    constexpr std::int32_t key = 7;
    auto& emitters = FlyEmitterManager::Instance();
    emitters.Load(text, key);
    emitters.CleanRoleEmitterData(key);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Testing::Fuzz::QuietLog();
    if (size == 0) {
        return 0;
    }
    const std::span<const std::uint8_t> file(data + 1, size - 1);
    if (data[0] % 2 == 0) {
        FuzzActions(file);
    } else {
        FuzzEmitters(std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));
    }
    return 0;
}
