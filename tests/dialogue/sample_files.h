#pragma once

#include "engine/base/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace Testing {

/// A file of the sample game, read from the source tree.
inline std::string SampleFile(const std::string& path)
{
    const std::optional<std::string> text =
        Engine::Files::Read(std::filesystem::path(SKYVAULT_SOURCE_DIR) / "sample" / path);
    EXPECT_TRUE(text.has_value()) << path;
    return text.value_or("");
}

/// A sample template without its panel sprite, which is packed with the sample's bundles.
inline std::string WithoutSprites(std::string prefab)
{
    const std::string sprite = R"("sprite": "UI/Panel",)";
    for (std::size_t at = prefab.find(sprite); at != std::string::npos; at = prefab.find(sprite)) {
        prefab.erase(at, sprite.size());
    }
    return prefab;
}

/// The sample's template of a screen, as a test serves it.
inline std::string SampleScreen(const std::string& name)
{
    return WithoutSprites(SampleFile("resources/UI/" + name + ".prefab"));
}

} // namespace Testing
