/*
 * Builds, adds, subtracts and prints attribute records that are checked against the
 * fight-attribute table. Parsing and arithmetic both end in `CreateFightAttrData`, which looks the
 * id up and gives `Empty` when it has no row, so a result never carries an id the table lacks
 * unless it is an operand handed back unchanged. The text methods look the row up again at each
 * call, as a record stores just its id and value.
 */
#include "battle/combat/fight_attr_data.h"

#include "core/debug.h"
#include "data/tables/csv_helper.h"
#include "data/tables/rows/combat_tables.h"
#include "engine/base/format.h"
#include "engine/base/number_text.h"

#include <cstdint>
#include <limits>
#include <string_view>

namespace {

std::shared_ptr<CSVFightAttr> Row(std::int32_t id)
{
    // A missing row is an ordinary answer here (it gives the empty record), so the look-up stays quiet.
    return CSVFightAttr::Get(CSVHelper::GetKey(id), true);
}

bool ParseInt(std::string_view text, std::int32_t& out)
{
    const auto parsed = Engine::ParseInteger<std::int32_t>(text);
    if (!parsed) {
        return false;
    }
    // `out` is written only when the whole parse succeeded.
    out = *parsed;
    return true;
}

std::int32_t Sum(std::int64_t value)
{
    // Sums arrive in 64 bits and stop at the 32-bit bounds: 2147483600 + 100 gives 2147483647
    // instead of wrapping to a negative value.
    if (value > std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value < std::numeric_limits<std::int32_t>::min()) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

} // namespace

const FightAttrData FightAttrData::Empty{};

FightAttrData FightAttrData::ParseFightAttrData(const std::string& text)
{
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos) {
        return Empty;
    }
    const std::string_view rest = std::string_view(text).substr(comma + 1);
    // Takes the second field up to the next comma or the end, so "3,150,9" reads as id 3 and value
    // 150 with the rest ignored. The views point into `text` and need no copies.
    const std::string_view second = rest.substr(0, rest.find(','));
    std::int32_t id = 0;
    std::int32_t value = 0;
    if (!ParseInt(std::string_view(text).substr(0, comma), id) || !ParseInt(second, value)) {
        return Empty;
    }
    return CreateFightAttrData(id, value);
}

FightAttrData FightAttrData::CreateFightAttrData(std::int32_t id, std::int32_t value)
{
    if (Row(id) == nullptr) {
        return Empty;
    }
    return FightAttrData{id, value};
}

FightAttrData FightAttrData::operator+(const FightAttrData& other) const
{
    if (id != other.id) {
        Debug::LogError("不同Id的PowerData不能相加");
        return *this;
    }
    return CreateFightAttrData(id, Sum(static_cast<std::int64_t>(value) + other.value));
}

FightAttrData FightAttrData::operator-(const FightAttrData& other) const
{
    if (id != other.id) {
        Debug::LogError("不同Id的PowerData不能相减");
        return *this;
    }
    return CreateFightAttrData(id, Sum(static_cast<std::int64_t>(value) - other.value));
}

FightAttrData FightAttrData::operator+(std::int32_t amount) const
{
    // The plain amount takes the id of this record, so there is no mismatch to log; an id without
    // a row still gives `Empty`.
    return CreateFightAttrData(id, Sum(static_cast<std::int64_t>(value) + amount));
}

FightAttrData FightAttrData::operator-(std::int32_t amount) const
{
    return CreateFightAttrData(id, Sum(static_cast<std::int64_t>(value) - amount));
}

std::string FightAttrData::Name() const
{
    const auto row = Row(id);
    return row != nullptr ? row->Name() : std::string();
}

std::string FightAttrData::StrValue() const
{
    return GetStrValue(true);
}

std::string FightAttrData::GetStrValue(bool isShowAdd) const
{
    const auto row = Row(id);
    if (row == nullptr) {
        return {};
    }
    // A percentage row stores hundredths: 1250 is shown as 12.5, while other rows show 1250.
    const float x = row->Type() ? static_cast<float>(value) * 0.01f : static_cast<float>(value);
    std::string format = row->StrValue();
    if (x > 0.0f && isShowAdd) {
        // The sign goes before the whole template, so any text ahead of the number comes after the
        // "+". Zero gets none, unlike in `PowerData::StrValue`.
        format.insert(0, "+");
    }
    // The template is table data, so a malformed one can turn up at run time; it costs this one
    // text and a log entry, not the screen that asked for it.
    try {
        return Engine::Format(format, x);
    } catch (const Engine::FormatError& error) {
        Debug::LogError("FightAttr {} StrValue \"{}\" cannot be formatted: {}", id, row->StrValue(), error.what());
        return {};
    }
}
