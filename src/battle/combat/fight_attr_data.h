#pragma once

#include <cstdint>
#include <string>

/// A fight attribute id with a value, as screens show attributes: parsing, arithmetic and display text. A record
/// whose id has no fight-attribute row is (0, 0).
struct FightAttrData {
    std::int32_t id = 0;
    std::int32_t value = 0;

    static const FightAttrData Empty;

    /// "id,value" with both fields integers; otherwise `Empty`.
    static FightAttrData ParseFightAttrData(const std::string& text);
    /// (id, value) when the fight-attribute table has the id, otherwise (0, 0).
    static FightAttrData CreateFightAttrData(std::int32_t id, std::int32_t value);

    /// Records of different ids are not added: logged, the left operand is kept.
    FightAttrData operator+(const FightAttrData& other) const;
    FightAttrData operator-(const FightAttrData& other) const;
    FightAttrData operator+(std::int32_t amount) const;
    FightAttrData operator-(std::int32_t amount) const;

    bool operator==(const FightAttrData&) const = default;

    std::string Name() const;
    /// The row's value text filled with the value (hundredths for a percentage row), "+" in front above 0.
    std::string StrValue() const;
    /// As `StrValue`, with the "+" only when asked for.
    std::string GetStrValue(bool isShowAdd) const;
};
