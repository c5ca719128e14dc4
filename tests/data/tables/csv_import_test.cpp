/*
 * Checks what the CSV importer refuses, how it words the refusal, and how accepted cells read
 * back. The first two tests need no loaded tables: they call the importer and look at the result,
 * whose first error gives file, line and field. The loading test puts the imported bytes into the
 * table fixture and reads the rows through the table classes.
 */
#include "data/tables/packing/csv_import.h"
#include "data/tables/rows/presentation_tables.h"
#include "data/tables/rows/system_tables.h"
#include "table_fixture.h"

#include <gtest/gtest.h>

namespace {

// Role: RoleID, Name. Sound: WeaponId, Substance (two keys), SoundId1-4, Volume.
TEST(CsvImport, RefusalsNameFileLineAndColumn)
{
    const struct {
        const TableSpec& spec;
        const char* csv;
        const char* error;
    } cases[] = {
        {CSVRole::kSpec, "RoleID,Nmae\n1,a\n", "Role.csv:1:2: column Nmae where Name belongs"},
        {CSVRole::kSpec, "RoleID\n1\n", "Role.csv:1:2: missing column Name"},
        {CSVRole::kSpec, "RoleID,Name,Extra\n", "Role.csv:1:3: unknown column Extra"},
        {CSVRole::kSpec, "RoleID,Name\n1,a\nx2,b\n", "Role.csv:3:1: RoleID: \"x2\" is not a 32-bit integer"},
        {CSVRole::kSpec, "RoleID,Name\n1,a\n2,b\n1,c\n", "Role.csv:4:1: key 1 repeated"},
        {CSVRole::kSpec, "RoleID,Name\n-1,a\n0,b\n", "Role.csv:3:1: key 0 repeated"},
        {CSVRole::kSpec, "RoleID,Name\n1,\"two\nlines\"\n2\n",
         "Role.csv:4:2: the row has 1 fields, the table 2 columns"},
        {CSVRole::kSpec, "RoleID,Name\n1,\"open\n", "Role.csv:2:2: quoted field is never closed"},
        {CSVRole::kSpec, "RoleID,Name\n1,\xC3\x28\n", "Role.csv:1:1: the file is not UTF-8"},
        {CSVRole::kSpec, "RoleID,Name\n99999999999,a\n",
         "Role.csv:2:1: RoleID: \"99999999999\" is not a 32-bit integer"},
        {CSVSound::kSpec,
         "WeaponId,Substance,SoundId1,SoundId2,SoundId3,SoundId4,Volume\n1,2,3,4,5,6,7\n1,2,0,0,0,0,0\n",
         "Sound.csv:3:1: key 8589934593 repeated"},
    };

    for (const auto& c : cases) {
        const TableImport imported = ImportCsvTable(c.spec, c.csv, std::string(c.spec.name) + ".csv");
        // The loop stops here if a table is accepted by mistake, since there would be no first
        // error to read.
        ASSERT_FALSE(imported.Ok()) << c.csv;
        EXPECT_EQ(imported.errors.front().ToString(), c.error);
        // A refused table yields no bytes, not even those of the good rows before the error.
        EXPECT_TRUE(imported.bytes.empty());
    }
}

TEST(CsvImport, TypedCellsAndTheirEmptyForms)
{
    // QualitySetting: Id, Project, Resolution, Frame, Reflections, Physics, MappingPrecision, Hdr, AntiAlias,
    // DistortingEffect. FootSteps: AssetID, RemarkName, then five int lists.
    const TableImport quality = ImportCsvTable(CSVQualitySetting::kSpec,
                                               "\xEF\xBB\xBFId,Project,Resolution,Frame,Reflections,Physics,"
                                               "MappingPrecision,Hdr,AntiAlias,DistortingEffect\n"
                                               "3,\"High, \"\"best\"\"\",+3,,TRUE,0,2,true,1,x\n",
                                               "QualitySetting.csv");
    ASSERT_FALSE(quality.Ok());
    // The first three bytes are the UTF-8 byte order mark, which must not become part of the name
    // Id. The quoted text, the signed +3 and the empty Frame all pass, so the first error is the
    // tenth field.
    EXPECT_EQ(quality.errors.front().ToString(), "QualitySetting.csv:2:10: DistortingEffect: \"x\" is not a bool");

    const TableImport steps = ImportCsvTable(CSVFootSteps::kSpec,
                                             "AssetID,RemarkName,Default,Wood,Cement,Grass,Carpet\n"
                                             "7,walk,1|2|3,,-1, 4 ,0|x\n",
                                             "FootSteps.csv");
    ASSERT_FALSE(steps.Ok());
    // One bad element refuses the whole cell, and the message quotes the cell in full. The earlier
    // fields with an empty list and with spaces around 4 are accepted.
    EXPECT_EQ(steps.errors.front().ToString(), "FootSteps.csv:2:7: Carpet: \"0|x\" is not a list of 32-bit integers");
}

class CsvImportLoad : public Testing::TableFixture {};

TEST_F(CsvImportLoad, QuotedAndEmptyCellsReadBack)
{
    // Lines end in a carriage return and line feed, and the blank last line adds no row; otherwise
    // it would be refused for its number of fields.
    const TableImport quality = ImportCsvTable(CSVQualitySetting::kSpec,
                                               "Id,Project,Resolution,Frame,Reflections,Physics,"
                                               "MappingPrecision,Hdr,AntiAlias,DistortingEffect\r\n"
                                               "3,\"High, \"\"best\"\"\",+3,,TRUE,0,2,true,1,false\r\n\r\n",
                                               "QualitySetting.csv");
    ASSERT_TRUE(quality.Ok()) << quality.errors.front().ToString();
    Put("QualitySetting", quality.bytes);
    const auto row = CSVQualitySetting::GetQualitySetting(3);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Project(), "High, \"best\"");
    EXPECT_EQ(row->Resolution(), 3);
    // An empty int cell reads as 0.
    EXPECT_EQ(row->Frame(), 0);
    // Bools are accepted as TRUE, true and 1, and as false and 0, all within this one row.
    EXPECT_TRUE(row->Reflections());
    EXPECT_FALSE(row->Physics());
    EXPECT_TRUE(row->Hdr());
    EXPECT_TRUE(row->AntiAlias());
    EXPECT_FALSE(row->DistortingEffect());

    const TableImport steps = ImportCsvTable(CSVFootSteps::kSpec,
                                             "AssetID,RemarkName,Default,Wood,Cement,Grass,Carpet\n"
                                             "7,walk,1|2|3,,-1, 4 ,0\n",
                                             "FootSteps.csv");
    ASSERT_TRUE(steps.Ok()) << steps.errors.front().ToString();
    Put("FootSteps", steps.bytes);
    const auto footSteps = CSVFootSteps::GetFootSteps(7);
    ASSERT_TRUE(footSteps);
    EXPECT_EQ(footSteps->Default, (std::vector<std::int32_t>{1, 2, 3}));
    // An empty cell is a list without elements, while the 0 in Carpet is a list with one.
    EXPECT_TRUE(footSteps->Wood.empty());
    EXPECT_EQ(footSteps->Cement, (std::vector<std::int32_t>{-1}));
    // The spaces around 4 in the cell are dropped before the number is read.
    EXPECT_EQ(footSteps->Grass, (std::vector<std::int32_t>{4}));
    EXPECT_EQ(footSteps->Carpet, (std::vector<std::int32_t>{0}));
}

} // namespace
