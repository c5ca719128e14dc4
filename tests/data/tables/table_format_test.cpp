/*
 * Checks the binary table format against bytes written by hand, with TableWriter used only to
 * store the texts of one test. Tests on TableFormat put a whole file in memory and load it through
 * CSVManager, which logs a parse error and keeps the rows read before it. Tests on TableValues
 * mostly build a single row and read it directly. A row can be read in sequence from its cursor or
 * by column index, and the index needs a walk over the columns to find their offsets.
 */
#include "data/tables/csv_bytes_data.h"
#include "data/tables/csv_manager.h"
#include "data/tables/rows/setting_tables.h"
#include "data/tables/table_read_error.h"
#include "support/log_watch.h"
#include "table_fixture.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Two rows of four columns: an int key, an int, a translated text and an int list whose descriptor says 2.
const Bytes kFixture = {
    0x02, 0x00, 0x00, 0x00,                         // two rows
    0x04, 0x00, 0x00, 0x00,                         // four columns
    0x00, 0x01, 0x03,                               // key int
    0x00, 0x00, 0x03,                               // int
    0x00, 0x02, 0x06,                               // translated string
    0x02, 0x00, 0x03,                               // list of int (any non-zero byte is a list)
    0x07, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // key 7
    0x15, 0x00, 0x00, 0x00,                         // 21 bytes of data
    0x02, 0x07,                                     // 7 as a signed byte
    0x08, 0xFF, 0xFF,                               // kind 8: 65535
    0x04, 0x00, 0x00, 0x00, 'a',  '\\', 'n',  'b',  // "a\nb" as stored
    0x02, 0x00, 0x00, 0x00, 0x03, 0xFF, 0xFF, 0x01, // [-1 (kind 3), 0 (kind 1)]
    0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // key 8
    0x0D, 0x00, 0x00, 0x00,                         // 13 bytes of data
    0x02, 0x08,                                     // 8
    0x03, 0xFF, 0xFF,                               // kind 3: -1
    0x00, 0x00, 0x00, 0x00,                         // empty text
    0x00, 0x00, 0x00, 0x00,                         // empty list
};
// The header takes 8 bytes, the four descriptors 3 each, and the first row 8 for its key, 4 for
// its length and 21 of data: 8 + 12 + 33 = 53. The second row adds 8 + 4 + 13 and ends the file at
// 78.
constexpr std::size_t kFirstRowEnd = 53;

CSVBytesData Row(Bytes data, std::vector<TableField> fields)
{
    // An empty field list is enough for reads from the cursor; reads by column index need a field
    // for each column.
    CSVBytesData row;
    row.Init(std::move(data), std::make_shared<const TableFieldList>(std::move(fields)), "Fixture");
    return row;
}

TableField Field(TableBaseType type, bool isList = false)
{
    TableField field;
    field.fieldType = type;
    field.isList = isList;
    return field;
}

class TableFormat : public Testing::TableFixture {};

TEST_F(TableFormat, HandWrittenFileReadsByColumnIndex)
{
    Put("Fixture", kFixture);
    // Putting the table name in front shows that the translator received it, and tells a
    // translated text from a stored one.
    TableTranslation::SetTranslator(
        [](std::string_view text, std::string_view table) { return std::string(table) + ":" + std::string(text); });
    const auto table = CSVManager::Instance().GetCSVTable("Fixture");
    ASSERT_TRUE(table);
    ASSERT_EQ(table->FieldList()->size(), 4u);
    EXPECT_EQ((*table->FieldList())[0].define, TableDefine::Key);
    EXPECT_TRUE((*table->FieldList())[3].isList);

    const auto first = table->GetCSVBytesData(7);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->ReadInt(0), 7);
    // The same bytes FF FF give 65535 under kind 8 here and -1 under kind 3 in the second row.
    EXPECT_EQ(first->ReadInt(1), 65535);
    EXPECT_EQ(first->ReadString(2), "Fixture:a\nb");
    EXPECT_EQ(first->ReadListInt(3), (std::vector<std::int32_t>{-1, 0}));

    const auto second = table->GetCSVBytesData(8);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->ReadInt(1), -1);
    // The translator would turn an empty text into "Fixture:", so the plain "" shows that empty
    // texts bypass it.
    EXPECT_EQ(second->ReadString(2), "");
    EXPECT_TRUE(second->ReadListInt(3).empty());
    // Index 4 is one past the last of the four columns. That is an out_of_range, unlike bad bytes,
    // which raise TableReadError.
    EXPECT_THROW(second->ReadInt(4), std::out_of_range);

    std::vector<std::uint64_t> order;
    for (const auto& [key, row] : table->GetAllCSVBytesData()) {
        order.push_back(key);
    }
    EXPECT_EQ(order, (std::vector<std::uint64_t>{7, 8}));
}

TEST_F(TableFormat, HandWrittenRowDecodesIntoItsRowClass)
{
    // One Text row: key 5 and the stored text "x\qy", whose backslash is not followed by n.
    Put("Text",
        {0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x01, 0x03, 0x00, 0x02, 0x06, 0x05, 0x00, 0x00, 0x00,
         0x00, 0x00, 0x00, 0x00, 0x0A, 0x00, 0x00, 0x00, 0x02, 0x05, 0x04, 0x00, 0x00, 0x00, 'x',  '\\', 'q',  'y'});
    // The row's length 0x0A covers 2 bytes for the int and 4 + 4 for the text. No translator is
    // connected in this test, so the text comes back without a prefix.
    const auto text = CSVText::GetText(5);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->ID(), 5);
    EXPECT_EQ(text->Text(), "x\\qy");
    EXPECT_EQ(text->ReadString(static_cast<int>(ECSVText::Text)), "x\\qy");
}

// A value starts with a kind byte that sets its width and sign, followed by a little-endian
// payload: 08 34 12 is 0x1234. Kind 1 is a bare zero without payload. The consumed count includes
// the kind byte.
TEST(TableValues, IntAndULongKinds)
{
    const struct {
        Bytes bytes;
        std::int32_t value;
        std::int32_t consumed;
    } ints[] = {
        {{0x01}, 0, 1},
        {{0x02, 0xFF}, -1, 2},
        {{0x07, 0xFF}, 255, 2},
        {{0x03, 0xFF, 0xFF}, -1, 3},
        {{0x08, 0xFF, 0xFF}, 65535, 3},
        {{0x04, 0x00, 0x00, 0x00, 0x80}, -2147483647 - 1, 5},
    };

    for (const auto& c : ints) {
        CSVBytesData row = Row(c.bytes, {});
        EXPECT_EQ(row.ReadIntValue(), c.value);
        EXPECT_EQ(row.Cursor(), c.consumed);
    }

    const struct {
        Bytes bytes;
        std::uint64_t value;
    } ulongs[] = {
        {{0x01}, 0},
        {{0x07, 0x80}, 128},
        {{0x08, 0x34, 0x12}, 0x1234},
        {{0x09, 0xFF, 0xFF, 0xFF, 0xFF}, 4294967295u},
        {{0x06, 1, 0, 0, 0, 0, 0, 0, 0x80}, 0x8000000000000001u},
    };

    for (const auto& c : ulongs) {
        CSVBytesData row = Row(c.bytes, {});
        EXPECT_EQ(row.ReadULongValue(), c.value);
    }
    // A kind outside the int set is refused even if its number would fit: the kind 9 entry holds a
    // 1. The ulong reader below likewise refuses the signed kinds 2, 3 and 4, each holding a 1.
    for (const Bytes& refused : {Bytes{0x00}, Bytes{0x05}, Bytes{0x06}, Bytes{0x09, 1, 0, 0, 0}, Bytes{0x0A}}) {
        CSVBytesData row = Row(refused, {});
        // The conversion prints the kind as a number; a uint8_t would be streamed as a character.
        EXPECT_THROW(row.ReadIntValue(), TableReadError) << int(refused[0]);
    }
    for (const Bytes& refused : {Bytes{0x00}, Bytes{0x02, 1}, Bytes{0x03, 1, 0}, Bytes{0x04, 1, 0, 0, 0}}) {
        CSVBytesData row = Row(refused, {});
        EXPECT_THROW(row.ReadULongValue(), TableReadError) << int(refused[0]);
    }
    // Kind 4 needs four payload bytes and only two follow.
    CSVBytesData cut = Row({0x04, 0x01, 0x02}, {});
    EXPECT_THROW(cut.ReadIntValue(), TableReadError);
}

// Only a backslash directly before an n is replaced, and a backslash cannot escape another one:
// with two of them before an n, the first stays and the second becomes part of the line break.
TEST(TableValues, TextTurnsBackslashNIntoLineBreaks)
{
    const struct {
        std::string stored;
        std::string text;
    } cases[] = {
        {"", ""},           {"plain", "plain"},    {"a\\nb", "a\nb"},    {"\\n\\nx\\n", "\n\nx\n"},
        {"a\\qb", "a\\qb"}, {"a\\\\nb", "a\\\nb"}, {"tail\\", "tail\\"}, {"名\\n字", "名\n字"},
    };

    for (const auto& c : cases) {
        Bytes bytes;
        TableWriter::WriteString(bytes, c.stored);
        CSVBytesData row = Row(bytes, {});
        EXPECT_EQ(row.ReadString(), c.text) << c.stored;
        // The cursor moves by the stored bytes, not by the shorter result: the four stored bytes
        // of the third case take 4 + 4 and yield three characters.
        EXPECT_EQ(row.Cursor(), static_cast<std::int32_t>(4 + c.stored.size()));
    }
}

TEST(TableValues, ColumnOffsetsStepOverEveryKind)
{
    // A NULL column takes no bytes; a NULL list only its count; an empty list exactly its count.
    CSVBytesData row = Row({0x05, 0x00, 0x00, 0x00, // NULL list of 5
                            0x00, 0x00, 0x00, 0x00, // empty int list
                            0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 'z', // ["", "z"]
                            0x01, 0x01,  // ulong 0 (kind 1), then a bool
                            0x02, 0x09}, // int 9
                           {Field(TableBaseType::NULL_TYPE, true), Field(TableBaseType::INT, true),
                            Field(TableBaseType::STRING, true), Field(TableBaseType::ULONG), Field(TableBaseType::BOOL),
                            Field(TableBaseType::NULL_TYPE), Field(TableBaseType::INT)});
    // The columns start at bytes 0, 4, 8, 21, 22, 23 and 23. The string list fills 13 of them: 4
    // for its count, 4 for the empty text and 5 for "z".
    EXPECT_TRUE(row.ReadListInt(1).empty());
    EXPECT_EQ(row.ReadListStr(2), (std::vector<std::string>{"", "z"}));
    EXPECT_EQ(row.ReadULong(3), 0u);
    EXPECT_TRUE(row.ReadBool(4));
    // Column 5 is NULL and has no width, so it shares offset 23 with the int after it and reads
    // that 9.
    EXPECT_EQ(row.ReadInt(5), 9);
    EXPECT_EQ(row.ReadInt(6), 9);
}

TEST(TableValues, FailedOffsetWalkKeepsNoIndex)
{
    // The second int has kind 9, so the walk fails; a second read must fail the same way, not use half an index.
    CSVBytesData row =
        Row({0x02, 0x05, 0x09, 0x01, 0x00, 0x00, 0x00}, {Field(TableBaseType::INT), Field(TableBaseType::INT)});
    // Column 0 holds a valid 5, yet reading it fails, because the walk over all columns comes
    // before any value is returned.
    EXPECT_THROW(row.ReadInt(0), TableReadError);
    EXPECT_THROW(row.ReadInt(0), TableReadError);
}

TEST(TableValues, CountsAndLengthsBeyondTheRowAreRefused)
{
    // The count is 2147483647 with one byte behind it. It has to be checked against the bytes left
    // before anything is sized from it, since a failed allocation would not be a TableReadError.
    const Bytes hugeCount = {0xFF, 0xFF, 0xFF, 0x7F, 0x01};
    CSVBytesData list = Row(hugeCount, {Field(TableBaseType::INT, true)});
    EXPECT_THROW(list.ReadListInt(0), TableReadError);
    CSVBytesData text = Row(hugeCount, {Field(TableBaseType::STRING)});
    EXPECT_THROW(text.ReadString(0), TableReadError);
    // Four FF bytes are -1 as a signed length.
    CSVBytesData negative = Row({0xFF, 0xFF, 0xFF, 0xFF}, {Field(TableBaseType::STRING)});
    EXPECT_THROW(negative.ReadString(0), TableReadError);
}

TEST(TableValues, DescriptorWords)
{
    // One field is reused throughout, so "del" has to overwrite the earlier BeTranslate with Null.
    // An unknown type word throws instead of leaving a default.
    TableField field;
    field.SetDefine("key");
    EXPECT_EQ(field.define, TableDefine::Key);
    field.SetDefine("translate");
    EXPECT_EQ(field.define, TableDefine::BeTranslate);
    field.SetDefine("del");
    EXPECT_EQ(field.define, TableDefine::Null);
    field.SetFieldType("ulong");
    EXPECT_EQ(field.fieldType, TableBaseType::ULONG);
    EXPECT_EQ(field.strFieldType, "ulong");
    EXPECT_THROW(field.SetFieldType("double"), std::invalid_argument);
}

TEST_F(TableFormat, FileCutAtEveryLengthKeepsTheRowsBeforeTheCut)
{
    for (std::size_t length = 0; length < kFixture.size(); ++length) {
        // The registry is emptied first so that each length is parsed from its own bytes.
        CSVManager::Instance().UnLoadALl();
        Put("Fixture", Bytes(kFixture.begin(), kFixture.begin() + static_cast<std::ptrdiff_t>(length)));
        Testing::LogWatch::Current().Expect("Fixture表 二进制数据解析出错");
        const auto table = CSVManager::Instance().GetCSVTable("Fixture");
        ASSERT_TRUE(table) << length;
        // Lengths 53 to 77 hold the whole first row. Even at 53 the header still promises a second
        // row, so that cut logs an error like the others.
        const std::size_t rows = length >= kFirstRowEnd ? 1 : 0;
        EXPECT_EQ(table->GetAllCSVBytesData().size(), rows) << length;
        if (rows == 1) {
            EXPECT_EQ(table->GetCSVBytesData(7)->ReadInt(1), 65535);
        }
    }
    // One message for each of the 78 lengths, 0 included.
    EXPECT_EQ(Testing::LogWatch::Current().Count("Fixture表 二进制数据解析出错"), static_cast<int>(kFixture.size()));
}

TEST_F(TableFormat, RepeatedKeyStopsTheRead)
{
    // Rows 7, 7 and 9 of one empty column each: the first 7 stays, the read stops at the second.
    Put("Fixture", {0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,                      //
                    0x07, 0,    0,    0,    0,    0,    0,    0,    0x01, 0, 0, 0, 0xAA, //
                    0x07, 0,    0,    0,    0,    0,    0,    0,    0x01, 0, 0, 0, 0xBB, //
                    0x09, 0,    0,    0,    0,    0,    0,    0,    0x00, 0, 0, 0});
    Testing::LogWatch::Current().Expect("Fixture表 二进制数据解析出错");
    const auto table = CSVManager::Instance().GetCSVTable("Fixture");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->GetAllCSVBytesData().size(), 1u);
    // The rows have no columns, so the data byte is read from the cursor. AA belongs to the first
    // row with key 7 and BB to the second. Row 9 is well formed but lies behind the stop, so it is
    // not found.
    EXPECT_EQ(table->GetCSVBytesData(7)->ReadToByte(), 0xAA);
    EXPECT_FALSE(table->GetCSVBytesData(9));
}

TEST_F(TableFormat, HeaderCountsBeyondTheFileAreRefused)
{
    // Two billion rows and then two billion columns promised by files of a few bytes.
    for (const Bytes& file :
         {Bytes{0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0, 1, 2, 3}, Bytes{0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 1}}) {
        // Behind the 8 header bytes the first file has 3 left and the second 1, so neither
        // promised count can be met.
        CSVManager::Instance().UnLoadALl();
        Put("Fixture", file);
        Testing::LogWatch::Current().Expect("Fixture表 二进制数据解析出错");
        const auto table = CSVManager::Instance().GetCSVTable("Fixture");
        ASSERT_TRUE(table);
        EXPECT_TRUE(table->GetAllCSVBytesData().empty());
    }
    CSVManager::Instance().UnLoadALl();
    // Zero rows and zero columns make a complete file, which loads as an empty table.
    Put("Fixture", {0, 0, 0, 0, 0, 0, 0, 0});
    const auto empty = CSVManager::Instance().GetCSVTable("Fixture");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->FieldList()->empty());
    EXPECT_TRUE(empty->GetAllCSVBytesData().empty());
}

} // namespace
