/*
 * Checks the packer that turns drawn text grids into one byte per cell, first on single texts and
 * then on a folder. Good drawings are compared byte for byte, and bad ones must yield no bytes and
 * an error that names the place.
 */
#include "assets/packing/grid_packer.h"
#include "engine/base/files.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using Hearth::AssetManager::GridBytesFromText;

TEST(GridPacker, DrawnCellsBecomeOneByteEachRowAfterRow)
{
    const struct {
        const char* text;
        // Built with an explicit length, since free cells are zero bytes. ".#" over "*." becomes 0
        // 1 2 0.
        std::string bytes;
    } cases[] = {
        {".#\n*.\n", std::string("\0\1\2\0", 4)},
        {"; a comment\n..\r\n##\r\n\n\n", std::string("\0\0\1\1", 4)},
        {"#", std::string("\1", 1)},
    };

    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(GridBytesFromText(c.text, &error), c.bytes) << c.text << error;
    }
}

TEST(GridPacker, AMisdrawnGridIsRefusedWithItsPlace)
{
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"..\n...\n", "line 2: a row of 3 cells where the first row has 2"},
        {"..\n\n..\n", "line 2: a row of 0 cells where the first row has 2"},
        {"; top\n.x\n", "line 2, column 2: \"x\" is not a cell (. # *)"},
        {"; only a comment\n", "no cells"},
    };

    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(GridBytesFromText(c.text, &error), std::nullopt) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

TEST(GridPacker, AFolderOfGridsIsPackedAndABadOneNamed)
{
    Testing::TempFolder source;
    Testing::TempFolder output;
    Engine::Files::WriteAtomic(source.Path() / "map_7_p.txt", "..\n.#\n");
    Engine::Files::WriteAtomic(source.Path() / "notes.md", "not a grid");
    std::ostringstream errors;
    ASSERT_TRUE(Hearth::AssetManager::PackGrids(source.Path(), output.Path(), errors)) << errors.str();
    EXPECT_EQ(Engine::Files::Read(output.Path() / "map_7_p.bytes"), std::string("\0\0\0\1", 4));
    // Just the .txt grids are packed; other files in the folder are passed over without an error.
    EXPECT_FALSE(std::filesystem::exists(output.Path() / "notes.bytes"));

    Engine::Files::WriteAtomic(source.Path() / "map_8_p.txt", "..\n.\n");
    EXPECT_FALSE(Hearth::AssetManager::PackGrids(source.Path(), output.Path(), errors));
    EXPECT_NE(errors.str().find("map_8_p.txt: line 2"), std::string::npos) << errors.str();
}

} // namespace
