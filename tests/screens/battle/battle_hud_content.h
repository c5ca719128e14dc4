#pragma once

#include "data/tables/rows/setting_tables.h"
#include "engine/platform/window.h"
#include "support/game_folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace HudTesting {

/// The battle HUD's screens in the sample: screen type and template name.
inline const std::vector<std::pair<int, std::string>>& HudTemplates()
{
    static const std::vector<std::pair<int, std::string>> templates = {{20401, "BattleMain"},
                                                                       {20407, "BattleSkillShow"},
                                                                       {20408, "BattleCardStage"},
                                                                       {20409, "BattleCard"},
                                                                       {20410, "BattleSelectTarget"}};
    return templates;
}

inline std::string SampleTemplate(const std::string& name)
{
    std::ifstream file(std::string(SKYVAULT_SOURCE_DIR) + "/sample/resources/UI/" + name + ".prefab");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

/// The sample's text table as written, which the templates' translated labels read.
inline std::string SampleTexts()
{
    std::ifstream file(std::string(SKYVAULT_SOURCE_DIR) + "/sample/tables/Text.csv");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

inline void WriteSampleTexts(Testing::GameFolders& folders)
{
    folders.WriteTable(CSVText::kSpec, SampleTexts());
}

/// The pictures that the sample's battle HUD templates draw.
inline constexpr const char* kHudPictures[] = {"UI/Panel", "UI/PanelSolid", "UI/PanelFill", "UI/Button", "UI/Logo"};

/// A small white picture under the resources path, as the sample's art build makes them.
inline void WritePicture(Testing::GameFolders& folders, const std::string& path)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "hud_picture.png";
    ASSERT_TRUE(Engine::SavePng({4, 4, std::vector<std::uint8_t>(64, 255)}, file));
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    folders.WriteResource(path + ".png", bytes.str());
}

} // namespace HudTesting
