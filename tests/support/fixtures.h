#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace Testing {

/// The folder of shared test fixtures (models, grids) that SKYVAULT_FIXTURES names; none when the variable is unset
/// or empty, and the tests that read fixtures then skip.
inline std::optional<std::filesystem::path> FixtureFolder()
{
    const char* root = std::getenv("SKYVAULT_FIXTURES");
    if (root == nullptr || *root == '\0') {
        return std::nullopt;
    }
    return std::filesystem::path(root);
}

/// A path in the fixture folder, or an empty path when there is none.
inline std::filesystem::path FixtureFile(const std::filesystem::path& relative)
{
    const std::optional<std::filesystem::path> root = FixtureFolder();
    return root ? *root / relative : std::filesystem::path();
}

} // namespace Testing

/// Skips the test when no fixture folder is set; `lacking` says what the test then goes without.
#define SKIP_WITHOUT_FIXTURES(lacking)                                                                                 \
    if (!Testing::FixtureFolder()) {                                                                                   \
        GTEST_SKIP() << "SKYVAULT_FIXTURES is not set: " << (lacking);                                                 \
    }
