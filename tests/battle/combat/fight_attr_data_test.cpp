/*
 * Checks how an attribute id and value are parsed from text, added and subtracted, and turned into
 * display text. The fixture supplies two attribute rows, one shown as a percentage and one as a
 * plain number, and lookups of other ids fail softly with zeros or empty text.
 */
#include "battle/combat/fight_attr_data.h"
#include "data/tables/rows/combat_tables.h"
#include "data/tables/table_fixture.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

namespace {

class FightAttrDataTest : public Testing::TableFixture {
protected:
    void SetUp() override
    {
        TableFixture::SetUp();
        std::vector<std::vector<CellValue>> rows;
        // The third entry marks 2020 as a percentage, so its values are stored in hundredths of a
        // percent; 2000 is shown as stored.
        for (const auto& [id, text, percent] : {std::tuple{2020, "{0}%", true}, std::tuple{2000, "{0}", false}}) {
            auto row = Testing::EmptyRow(CSVFightAttr::kSpec);
            row[int(ECSVFightAttr::AttrId)] = id;
            row[int(ECSVFightAttr::Name)] = std::string("attr") + std::to_string(id);
            row[int(ECSVFightAttr::StrValue)] = std::string(text);
            row[int(ECSVFightAttr::Type)] = percent;
            rows.push_back(std::move(row));
        }
        PutRows(CSVFightAttr::kSpec, rows);
    }
};

TEST_F(FightAttrDataTest, ParsingAndArithmetic)
{
    // Spaces around the numbers are ignored, and so is a third field. An id without a row, a
    // missing value or a value that is no number gives {0, 0}, not a half-filled pair.
    const struct {
        const char* text;
        FightAttrData answer;
    } cases[] = {
        {"2020,1250", {2020, 1250}},
        {" 2000 , -5 ", {2000, -5}},
        {"2000,5,9", {2000, 5}},
        {"9999,5", {0, 0}},
        {"2000", {0, 0}},
        {"2000,x", {0, 0}},
    };

    for (const auto& c : cases) {
        EXPECT_EQ(FightAttrData::ParseFightAttrData(c.text), c.answer) << c.text;
    }
    const FightAttrData crit{2020, 100};
    EXPECT_EQ(crit + FightAttrData(2020, 50), FightAttrData(2020, 150));
    EXPECT_EQ(crit - FightAttrData(2020, 150), FightAttrData(2020, -50));
    EXPECT_EQ(crit + 7, FightAttrData(2020, 107));
    EXPECT_EQ(crit - 7, FightAttrData(2020, 93));
    // Values of different attributes cannot be combined: the mismatch is logged and the left
    // operand comes back unchanged.
    Testing::LogWatch::Current().Expect("不同Id的PowerData不能相加");
    EXPECT_EQ(crit + FightAttrData(2000, 50), crit);
    Testing::LogWatch::Current().Expect("不同Id的PowerData不能相减");
    EXPECT_EQ(crit - FightAttrData(2000, 50), crit);
}

TEST_F(FightAttrDataTest, DisplayTexts)
{
    // 1250 / 100 = 12.5. StrValue puts a plus before positive values, and GetStrValue(false)
    // leaves it out. Zero gets no sign, and a negative value brings its own minus.
    EXPECT_EQ((FightAttrData{2020, 1250}).StrValue(), "+12.5%");
    EXPECT_EQ((FightAttrData{2020, 1250}).GetStrValue(false), "12.5%");
    EXPECT_EQ((FightAttrData{2000, 0}).StrValue(), "0");
    EXPECT_EQ((FightAttrData{2000, -30}).StrValue(), "-30");
    EXPECT_EQ((FightAttrData{2000, 1}).Name(), "attr2000");
    EXPECT_EQ((FightAttrData{9999, 1}).StrValue(), "");
    EXPECT_EQ((FightAttrData{9999, 1}).Name(), "");
}

} // namespace
