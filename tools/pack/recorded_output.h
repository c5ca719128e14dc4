#pragma once

#include "engine/base/output_record.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

/// Runs one command's `pack` into `output` under the folder's record, so that what an earlier run of it wrote and
/// this one no longer produces is removed. Reports on the standard error; returns whether all went well.
template <typename Pack>
bool PackRecorded(const std::filesystem::path& output, Pack pack)
{
    std::string error;
    const bool packed = Engine::Files::WriteRecorded(output, pack, &error);
    if (!error.empty()) {
        std::cerr << error << '\n';
    }
    return packed;
}
