/*
 * Implements `PowerData`, an id and value pair backed by the power table: parsing, saturating
 * arithmetic and display text. New records pass through `CreatePowerData`, which answers an id
 * without a row with the default record, so an unknown id yields no usable value. Sums are formed
 * in 64 bits and brought back by `CalculateBase::ClampToInt32`.
 */
#include "battle/combat/buff.h"
#include "battle/combat/calculate_base.h"
#include "core/debug.h"
#include "data/tables/csv_helper.h"
#include "data/tables/rows/combat_tables.h"
#include "engine/base/format.h"
#include "engine/base/number_text.h"

#include <string_view>

namespace {

std::shared_ptr<CSVPower> Row(std::int32_t id)
{
    // A missing row is an ordinary answer here (it gives the empty record), so the look-up stays quiet.
    return CSVPower::Get(CSVHelper::GetKey(id), true);
}

} // namespace

PowerData PowerData::ParsePowerData(const std::string& text)
{
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos) {
        return {};
    }
    const std::string_view rest = std::string_view(text).substr(comma + 1);
    const auto id = Engine::ParseInteger<std::int32_t>(std::string_view(text).substr(0, comma));
    // When no second comma follows, `find` gives npos and `substr` takes the whole remainder.
    // "5,20" and "5,20,1" both read as id 5, value 20.
    const auto value = Engine::ParseInteger<std::int32_t>(rest.substr(0, rest.find(',')));
    // Both fields must parse; one bad field drops the record instead of leaving half of it filled.
    if (!id || !value) {
        return {};
    }
    return CreatePowerData(*id, *value);
}

PowerData PowerData::CreatePowerData(std::int32_t id, std::int32_t value)
{
    if (Row(id) == nullptr) {
        return {};
    }
    return PowerData{id, value};
}

PowerData PowerData::operator+(const PowerData& other) const
{
    if (id != other.id) {
        Debug::LogError("不同Id的PowerData不能相加");
        // The left operand comes back as it was, without a table check, so a mismatch loses only
        // the right one.
        return *this;
    }
    return CreatePowerData(id, CalculateBase::ClampToInt32(static_cast<std::int64_t>(value) + other.value));
}

PowerData PowerData::operator-(const PowerData& other) const
{
    if (id != other.id) {
        Debug::LogError("不同Id的PowerData不能相减");
        return *this;
    }
    // Widened before subtracting: -2147483600 minus 100 would overflow in 32 bits and instead
    // stops at -2147483648.
    return CreatePowerData(id, CalculateBase::ClampToInt32(static_cast<std::int64_t>(value) - other.value));
}

PowerData PowerData::operator+(std::int32_t amount) const
{
    return CreatePowerData(id, CalculateBase::ClampToInt32(static_cast<std::int64_t>(value) + amount));
}

PowerData PowerData::operator-(std::int32_t amount) const
{
    return CreatePowerData(id, CalculateBase::ClampToInt32(static_cast<std::int64_t>(value) - amount));
}

std::string PowerData::StrDescription() const
{
    const auto row = Row(id);
    return row != nullptr ? row->Description() : std::string();
}

std::string PowerData::StrValue() const
{
    const auto row = Row(id);
    if (row == nullptr) {
        return {};
    }
    // Percentage rows hold hundredths, so a value of 250 prints as 2.5.
    const float x = row->Type() ? static_cast<float>(value) * 0.01f : static_cast<float>(value);
    std::string format = row->StrValue();
    // Zero also gets the "+" here; a negative number brings its own sign from the formatter.
    if (x >= 0.0f) {
        format.insert(0, "+");
    }
    try {
        return Engine::Format(format, x);
    } catch (const Engine::FormatError& error) {
        // Logs the row's own template, without the "+" that was put in front of the local copy.
        Debug::LogError("Power {} StrValue \"{}\" cannot be formatted: {}", id, row->StrValue(), error.what());
        return {};
    }
}
