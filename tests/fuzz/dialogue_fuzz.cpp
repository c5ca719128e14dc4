// Feeds arbitrary bytes to the dialogue readers: a group file, the configuration file and the mouth animation file.
// A group that reads is stamped as the group manager stamps it. Any crash, sanitizer report or exception that
// escapes a reader is a fault.
#include "dialogue/dialog_group.h"
#include "dialogue/dialog_json_parser.h"
#include "fuzz/support/fuzz_entry.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Testing::Fuzz::QuietLog();

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto group = GDialog::DialogJsonParser::ReadGroup(text)) {
        group->Init();
    }
    GDialog::DialogJsonParser::ReadConfig(text);
    GDialog::DialogJsonParser::ReadMouthGroups(text);
    return 0;
}
