/*
 * Turns the words of a column descriptor into the enum values of TableField, keeping each word
 * beside its value.
 */
#include "data/tables/table_field.h"

#include <stdexcept>

void TableField::SetDefine(std::string_view text)
{
    strDefine = std::string(text);
    if (text == KEY) {
        define = TableDefine::Key;
    } else if (text == BeTranslate) {
        define = TableDefine::BeTranslate;
    } else {
        define = TableDefine::Null;
    }
}

void TableField::SetFieldType(std::string_view text)
{
    struct Word {
        std::string_view text;
        TableBaseType type;
    };

    static constexpr Word words[] = {
        {BYTE, TableBaseType::BYTE},   {SHORT, TableBaseType::SHORT}, {INT, TableBaseType::INT},
        {FLOAT, TableBaseType::FLOAT}, {BOOL, TableBaseType::BOOL},   {STRING, TableBaseType::STRING},
        {ULONG, TableBaseType::ULONG},
    };
    // Stored before the lookup: after a throw this holds the unknown word while fieldType keeps
    // its earlier value.
    strFieldType = std::string(text);
    // The match is exact and case-sensitive, so "Int" is unknown.
    for (const Word& word : words) {
        if (word.text == text) {
            fieldType = word.type;
            return;
        }
    }
    throw std::invalid_argument("SetFieldType");
}
