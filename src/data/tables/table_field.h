#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// Marker byte of a column descriptor.
enum class TableDefine : std::uint8_t { Null = 0, Key = 1, BeTranslate = 2 };

/// Base-type byte of a column descriptor. Bytes above `ULONG` occupy no room in a row, like `NULL`.
enum class TableBaseType : std::uint8_t {
    NULL_TYPE = 0,
    BYTE = 1,
    SHORT = 2,
    INT = 3,
    FLOAT = 4,
    BOOL = 5,
    STRING = 6,
    ULONG = 7
};

/// Kind byte in front of a variable-width integer.
enum class AttrType : std::uint8_t {
    Type_Null = 0,
    Type_Zero = 1,
    Type_SByte = 2,
    Type_Short = 3,
    Type_Int = 4,
    Type_Long = 5,
    Type_ULong = 6,
    Type_Byte = 7,
    Type_UShort = 8,
    Type_UInt = 9,
};

/// The descriptor of one column, as the three bytes at the head of a table file give it.
struct TableField {
    static constexpr std::string_view BYTE = "byte";
    static constexpr std::string_view SHORT = "short";
    static constexpr std::string_view INT = "int";
    static constexpr std::string_view FLOAT = "float";
    static constexpr std::string_view BOOL = "bool";
    static constexpr std::string_view STRING = "string";
    static constexpr std::string_view ULONG = "ulong";
    static constexpr std::string_view BeTranslate = "translate";
    static constexpr std::string_view KEY = "key";
    static constexpr std::string_view DEL = "del";

    std::string strDefine;
    TableDefine define = TableDefine::Null;
    std::string strFieldType;
    TableBaseType fieldType = TableBaseType::NULL_TYPE;
    bool isList = false;

    /// "key" gives `Key`, "translate" `BeTranslate`, anything else `Null`.
    void SetDefine(std::string_view text);

    /// Sets the base type from its word; an unknown word throws `std::invalid_argument("SetFieldType")`.
    void SetFieldType(std::string_view text);
};
