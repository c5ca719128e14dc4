/*
 * Turns parsed values into typed fields, with the first failure remembered. The free functions
 * convert a single value and give nothing on a wrong type. The reader's methods pass a conversion
 * to Member, which looks up the key, runs it and records the error.
 */
#include "assets/description_reader.h"

namespace Hearth::AssetManager {

std::optional<float> ReadFloat(const Engine::Value& value)
{
    const std::optional<double> number = value.Number();
    return number ? std::optional<float>(static_cast<float>(*number)) : std::nullopt;
}

std::optional<glm::vec4> ReadVector(const Engine::Value& value)
{
    const Engine::ValueList* list = value.List();
    // One to four numbers are accepted, and the components not given stay zero: [1, 2] becomes (1,
    // 2, 0, 0).
    if (list == nullptr || list->empty() || list->size() > 4) {
        return std::nullopt;
    }
    glm::vec4 vector(0.0f);
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::optional<float> number = ReadFloat((*list)[i]);
        if (!number) {
            return std::nullopt;
        }
        vector[static_cast<glm::length_t>(i)] = *number;
    }
    return vector;
}

std::optional<std::string> ReadText(const Engine::Value& value)
{
    return value.TryGet<std::string>();
}

// A missing key counts as success and leaves the caller's value as it was, so defaults are set
// beforehand. After one bad member, later calls return false without reading, so the error names
// the first bad key.
bool DescriptionReader::Member(std::string_view key, const std::function<bool(const Engine::Value&)>& read)
{
    if (!mError.empty()) {
        return false;
    }
    const Engine::Value* value = mMap.Find(key);
    if (value == nullptr) {
        return true;
    }
    if (!read(*value)) {
        mError = "bad \"" + std::string(key) + "\"";
        return false;
    }
    return true;
}

bool DescriptionReader::Text(std::string_view key, std::string& out)
{
    return Member(key, [&](const Engine::Value& value) {
        std::optional<std::string> text = ReadText(value);
        if (text) {
            out = std::move(*text);
        }
        return text.has_value();
    });
}

bool DescriptionReader::Integer(std::string_view key, int& out)
{
    return Member(key, [&](const Engine::Value& value) {
        const std::optional<double> number = value.Number();
        if (number) {
            // The cast drops the fraction toward zero: 2.9 gives 2 and -2.9 gives -2.
            out = static_cast<int>(*number);
        }
        return number.has_value();
    });
}

bool DescriptionReader::Texts(std::string_view key, std::vector<std::string>& out)
{
    return Member(key, [&](const Engine::Value& value) {
        const Engine::ValueList* list = value.List();
        if (list == nullptr) {
            return false;
        }
        // Collected aside first, so a wrong element midway leaves the caller's list untouched; on
        // success the new list replaces the old one.
        std::vector<std::string> texts;
        for (const Engine::Value& element : *list) {
            std::optional<std::string> text = ReadText(element);
            if (!text) {
                return false;
            }
            texts.push_back(std::move(*text));
        }
        out = std::move(texts);
        return true;
    });
}

} // namespace Hearth::AssetManager
