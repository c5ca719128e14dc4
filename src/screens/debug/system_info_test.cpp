/*
 * Builds a numbered listing of the device's properties and puts it into a text component on start,
 * if one is assigned.
 */
#include "screens/debug/system_info_test.h"

#include "engine/canvas/text.h"
#include "engine/debug_ui/system_info.h"

#include <fmt/format.h>

std::string SystemInfoTest::Report()
{
    const auto properties = Engine::SystemInfo::Read().Properties();
    std::string report = fmt::format("total: {} items\n", properties.size());
    int index = 1;
    for (const auto& [name, value] : properties) {
        // Padding never cuts: item 100 or a longer name just widens the line.
        report += fmt::format("{:02}. {:<50} = {}\n", index++, name, value);
    }
    return report;
}

void SystemInfoTest::Start()
{
    if (text) {
        text->SetContent(Report());
    }
}
