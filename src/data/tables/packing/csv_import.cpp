/*
 * Converts CSV text into the bytes of a packed table, or into a list of errors with their
 * positions. The text passes a UTF-8 check, is split into records, has its header compared with
 * the spec, and then has its cells parsed by column type and handed to a TableWriter. A failure in
 * one of the first three stages ends the import there, since later stages rely on it. Errors in
 * data rows are collected instead, so one run can report many, and bytes are produced only when
 * none was recorded.
 */
#include "data/tables/packing/csv_import.h"

#include "data/tables/packing/table_writer.h"

#include <charconv>
#include <limits>
#include <optional>

namespace {

constexpr char kListSeparator = '|';

// One cell after unquoting, with the line it starts on; a quoted cell can span several lines, so
// cells of one record may differ in theirs.
struct Field {
    std::string text;
    int line;
};

// The line is where the record starts. It cannot be worked out from the record's index, because
// blank lines are dropped and quoted cells may contain line breaks.
struct Record {
    int line;
    std::vector<Field> fields;
};

/// Splits CSV text into records; a quote left open is reported and ends the text.
std::vector<Record> SplitRecords(std::string_view text, std::string_view fileName,
                                 std::vector<TableImportError>& errors)
{
    // A byte order mark left in place would become part of the first column's name and fail the
    // header comparison.
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    std::vector<Record> records;
    Record record{1, {}};
    Field field{{}, 1};
    int line = 1;
    bool quoted = false;
    bool fieldStarted = false;
    const auto endField = [&] {
        record.fields.push_back(std::move(field));
        field = Field{{}, line};
        fieldStarted = false;
    };
    const auto endRecord = [&] {
        endField();
        // A blank line arrives as a single empty field. In a one-column table a row whose only
        // cell is empty looks the same, even when written as two quotes, and is dropped as well.
        const bool blank = record.fields.size() == 1 && record.fields[0].text.empty();
        if (!blank) {
            records.push_back(std::move(record));
        }
        record = Record{line, {}};
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // Tested before the closing quote, since a doubled quote inside a quoted field stands
            // for one quote character: "a""b" reads as a"b.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field.text.push_back('"');
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                // Only the line feed is counted, so a CR LF pair inside quotes adds one line; both
                // characters stay in the text.
                if (c == '\n') {
                    ++line;
                }
                field.text.push_back(c);
            }
            continue;
        }
        // A quote opens a quoted field only as its first character, so 5"x keeps its quote. Text
        // after a closing quote is appended to the same field: "ab"c reads as abc.
        if (c == '"' && !fieldStarted) {
            quoted = true;
            fieldStarted = true;
        } else if (c == ',') {
            endField();
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            // Counted before endRecord, which stamps the current line on the next record and on
            // its first field.
            ++line;
            endRecord();
        } else {
            field.text.push_back(c);
            fieldStarted = true;
        }
    }
    if (quoted) {
        // The open quote has swallowed the rest of the text, so the unfinished record is left out.
        // The column is the finished fields plus the open one, and the line is the record's first.
        errors.push_back({std::string(fileName), record.line, static_cast<int>(record.fields.size()) + 1,
                          "quoted field is never closed"});
        return records;
    }
    // Keeps a last record that has no line break after it. Following a final line break both tests
    // are false, so no extra record appears.
    if (fieldStarted || !record.fields.empty()) {
        endRecord();
    }
    return records;
}

bool IsUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        if (lead < 0x80) {
            length = 1;
        } else if ((lead & 0xE0) == 0xC0 && lead >= 0xC2) {
            length = 2;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
        } else if ((lead & 0xF8) == 0xF0 && lead <= 0xF4) {
            length = 4;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is refused before its continuation bytes are
        // read.
        if (i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// Gives zero for an empty or blank cell and nullopt for text that is not wholly a number in T's
// range. As a byte, "300", "-1" and "12a" are all refused.
template <typename T>
std::optional<T> ParseNumber(std::string_view text)
{
    text = Trim(text);
    if (text.empty()) {
        return T{};
    }
    // std::from_chars does not accept a leading plus sign, so it is removed first.
    if (text.front() == '+') {
        text.remove_prefix(1);
    }
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end position is compared too, because from_chars succeeds on a valid prefix: "1.5" read
    // as an integer would otherwise pass as 1.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<bool> ParseBool(std::string_view text)
{
    text = Trim(text);
    // An empty cell is false, matching the zero of an empty number. The spellings are compared
    // exactly, so "tRUE" is refused.
    if (text.empty() || text == "0" || text == "false" || text == "False" || text == "FALSE") {
        return false;
    }
    if (text == "1" || text == "true" || text == "True" || text == "TRUE") {
        return true;
    }
    return std::nullopt;
}

// Empty text gives no parts, but empty parts between or after separators are kept: "1||3" gives
// three, and a number list reads the middle one as 0. The parts are views into the cell's text and
// must not outlive it.
std::vector<std::string_view> SplitList(std::string_view text)
{
    std::vector<std::string_view> parts;
    if (text.empty()) {
        return parts;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(kListSeparator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

/// The cell's value for its column, or the reason it is refused.
std::optional<CellValue> ParseCell(ColumnType type, std::string_view text, std::string& reason)
{
    // Records the reason and returns the empty result in one step, so each case can return it
    // directly. The cell is quoted untrimmed, which shows stray spaces.
    const auto wrong = [&](const char* expected) -> std::optional<CellValue> {
        reason = "\"" + std::string(text) + "\" is not " + expected;
        return std::nullopt;
    };
    switch (type) {
    case ColumnType::Int: {
        const auto value = ParseNumber<std::int32_t>(text);
        // The stored type is named explicitly, so the cell holds the column's own type and no
        // conversion can select a different one.
        return value ? std::optional<CellValue>(CellValue(std::in_place_type<std::int32_t>, *value))
                     : wrong("a 32-bit integer");
    }
    case ColumnType::Byte: {
        const auto value = ParseNumber<std::uint8_t>(text);
        return value ? std::optional<CellValue>(CellValue(std::in_place_type<std::uint8_t>, *value))
                     : wrong("a byte (0 to 255)");
    }
    case ColumnType::Bool: {
        const auto value = ParseBool(text);
        return value ? std::optional<CellValue>(CellValue(std::in_place_type<bool>, *value)) : wrong("a bool");
    }
    case ColumnType::Float: {
        const auto value = ParseNumber<float>(text);
        return value ? std::optional<CellValue>(CellValue(std::in_place_type<float>, *value)) : wrong("a number");
    }
    case ColumnType::String:
    case ColumnType::Translated:
        // Text is stored untrimmed, unlike numbers and bools, so spaces around it reach the table.
        return CellValue(std::in_place_type<std::string>, text);
    case ColumnType::IntList: {
        std::vector<std::int32_t> list;
        for (std::string_view part : SplitList(text)) {
            const auto value = ParseNumber<std::int32_t>(part);
            if (!value) {
                return wrong("a list of 32-bit integers");
            }
            list.push_back(*value);
        }
        return CellValue(std::move(list));
    }
    case ColumnType::FloatList: {
        std::vector<float> list;
        for (std::string_view part : SplitList(text)) {
            const auto value = ParseNumber<float>(part);
            if (!value) {
                return wrong("a list of numbers");
            }
            list.push_back(*value);
        }
        return CellValue(std::move(list));
    }
    case ColumnType::StringList: {
        std::vector<std::string> list;
        // An empty cell becomes an empty list, not a list of one empty string.
        for (std::string_view part : SplitList(text)) {
            list.emplace_back(part);
        }
        return CellValue(std::move(list));
    }
    }
    return wrong("of a known type");
}

} // namespace

std::string TableImportError::ToString() const
{
    return file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message;
}

TableImport ImportCsvTable(const TableSpec& spec, std::string_view csvText, std::string_view fileName)
{
    TableImport result;
    // Columns in errors count fields from 1, not characters within the line.
    const auto refuse = [&](int line, int column, std::string message) {
        result.errors.push_back({std::string(fileName), line, column, std::move(message)});
    };
    if (!IsUtf8(csvText)) {
        refuse(1, 1, "the file is not UTF-8");
        return result;
    }
    const std::vector<Record> records = SplitRecords(csvText, fileName, result.errors);
    if (!result.errors.empty()) {
        return result;
    }
    if (records.empty()) {
        refuse(1, 1, "no header row");
        return result;
    }
    const Record& header = records.front();
    const std::size_t columnCount = spec.columns.size();
    // Runs to the longer of the two lists so that missing and surplus columns are both reported:
    // with 3 columns in the spec and 5 in the header, columns 4 and 5 are unknown. The two bounds
    // tests must come before the name comparison, which indexes both lists.
    for (std::size_t i = 0; i < std::max(columnCount, header.fields.size()); ++i) {
        const int column = static_cast<int>(i) + 1;
        if (i >= header.fields.size()) {
            refuse(header.line, column, "missing column " + std::string(spec.columns[i].name));
        } else if (i >= columnCount) {
            refuse(header.line, column, "unknown column " + header.fields[i].text);
        } else if (Trim(header.fields[i].text) != spec.columns[i].name) {
            refuse(header.line, column,
                   "column " + header.fields[i].text + " where " + std::string(spec.columns[i].name) + " belongs");
        }
    }
    if (!result.errors.empty()) {
        return result;
    }
    TableWriter writer(spec);
    for (std::size_t r = 1; r < records.size(); ++r) {
        const Record& record = records[r];
        if (record.fields.size() != columnCount) {
            // Points at the first missing or first surplus field: for 5 columns, a row of 3 fields
            // reports column 4 and a row of 7 reports column 6.
            refuse(record.line, static_cast<int>(std::min(record.fields.size(), columnCount)) + 1,
                   "the row has " + std::to_string(record.fields.size()) + " fields, the table " +
                       std::to_string(columnCount) + " columns");
            continue;
        }
        std::vector<CellValue> cells;
        cells.reserve(columnCount);
        bool rowOk = true;
        for (std::size_t i = 0; i < columnCount; ++i) {
            std::string reason;
            std::optional<CellValue> cell = ParseCell(spec.columns[i].type, record.fields[i].text, reason);
            if (!cell) {
                refuse(record.fields[i].line, static_cast<int>(i) + 1,
                       std::string(spec.columns[i].name) + ": " + reason);
                // The remaining cells are still parsed so that their errors are reported too. The
                // cell list is now short and out of step with the columns, so the row must not
                // reach the writer.
                rowOk = false;
                continue;
            }
            cells.push_back(std::move(*cell));
        }
        if (!rowOk) {
            continue;
        }
        // The writer gives a reason but no cell position, so its refusal is reported at column 1
        // of the row.
        if (std::optional<std::string> refused = writer.AddRow(cells)) {
            refuse(record.line, 1, *refused);
        }
    }
    // One error anywhere withholds the whole table; rows the writer had already accepted are
    // discarded with it.
    if (result.errors.empty()) {
        result.bytes = writer.Finish();
    }
    return result;
}
