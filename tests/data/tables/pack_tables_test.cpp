/*
 * Runs the packer over CSV files in a temporary directory and reads its output back through the
 * table classes, so that packing and reading are checked against each other. The fixture creates
 * only src; out appears through PackTables. One bad source makes the call return false while the
 * good tables beside it are still written, so both tests expect false and then open a packed file.
 */
#include "data/tables/csv_table.h"
#include "data/tables/packing/pack_tables.h"
#include "data/tables/rows/system_tables.h"
#include "table_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

class PackTablesTest : public Testing::TableFixture {
protected:
    void SetUp() override
    {
        Testing::TableFixture::SetUp();
        root = std::filesystem::temp_directory_path() /
               ("skyvault_pack_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Without test shuffling the seed is 0 on each run, so the path repeats and leftovers of
        // an aborted run must go first.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "src");
    }

    void TearDown() override
    {
        std::filesystem::remove_all(root);
        Testing::TableFixture::TearDown();
    }

    void Write(const std::string& name, const std::string& text)
    {
        // Binary mode keeps each line end a single byte on Windows too. The temporary stream
        // closes the file at the end of the statement, before the packer opens it.
        std::ofstream(root / "src" / name, std::ios::binary) << text;
    }

    std::filesystem::path root;
};

TEST_F(PackTablesTest, GoodSourcesArePackedAndBadOnesWriteNothing)
{
    Write("Role.csv", "RoleID,Name\n1,Alice\n2,Bob\n");
    Write("Text.csv", "ID,Text\n1,a\n1,b\n");
    Write("Unknown.csv", "a\n");
    Write("notes.txt", "not a table");

    std::ostringstream errors;
    EXPECT_FALSE(PackTables(root / "src", root / "out", errors));
    const std::string source = (root / "src").string();
    EXPECT_EQ(errors.str(),
              source + "/Text.csv:3:1: key 1 repeated\n" + source + "/Unknown.csv:1:1: no table is named Unknown\n");

    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::directory_iterator(root / "out")) {
        written.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(written, std::vector<std::string>{"Role.bytes"});

    std::ifstream file(root / "out" / "Role.bytes", std::ios::binary);
    Put("Role", std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
    ASSERT_TRUE(CSVRole::GetRole(2));
    EXPECT_EQ(CSVRole::GetRole(2)->Name(), "Bob");
}

} // namespace

namespace {

TEST_F(PackTablesTest, LanguageTablesPackInTheirOwnForm)
{
    Write("client_translation_English.csv",
          "ID,Table,Source,Translation\n1,Text,确定,OK\n2,Message,\"取消, 返回\",Cancel\n");
    // Nothing follows the last underscore, so the name is refused although the header is the same
    // as in the English file.
    Write("client_translation_.csv", "ID,Table,Source,Translation\n");
    std::ostringstream errors;
    EXPECT_FALSE(PackTables(root / "src", root / "out", errors));
    EXPECT_NE(errors.str().find("no table is named client_translation_"), std::string::npos) << errors.str();

    std::ifstream file(root / "out" / "client_translation_English.bytes", std::ios::binary);
    const auto bytes = std::make_shared<const std::vector<std::uint8_t>>(std::istreambuf_iterator<char>(file),
                                                                         std::istreambuf_iterator<char>());
    const auto table = CSVTable::Parse("client_translation_English", bytes);
    ASSERT_EQ(table->GetAllCSVBytesData().size(), 2u);
    // The row is found by its key, 2. Its quoted source holds a comma, which must not split the
    // cell.
    const auto& row = table->GetAllCSVBytesData().at(2);
    EXPECT_EQ(row->ReadString(1), "Message");
    EXPECT_EQ(row->ReadString(2), "取消, 返回");
    EXPECT_EQ(row->ReadString(3), "Cancel");
}

} // namespace
