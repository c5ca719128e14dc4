/*
 * Reads numbers, vectors and integer lists from separated text and writes some of them back. Two
 * styles of failure live side by side. The StrTo functions go through CutFromLeft or a single
 * parse and fall back to a default, while ParseVector3 throws Engine::FormatError once a component
 * cannot be read. The list readers return nullopt when there is nothing to read, but differ in how
 * they treat a bad element. ParseVInt3 tries whole integers first and hands all other text to
 * ParseVector3, so it can throw too.
 */
#include "core/utility/g_utility.h"
#include "engine/base/format.h"
#include "engine/base/number_text.h"
#include "engine/base/utf8.h"

namespace {

// Cuts `Count` parts from the left: each but the last ends at the next ",", the last runs to the end of the text.
template <std::size_t Count>
std::optional<std::array<float, Count>> CutFromLeft(std::string_view text)
{
    std::array<float, Count> values{};
    std::size_t start = 0;
    for (std::size_t i = 0; i < Count; ++i) {
        std::string_view part;
        if (i + 1 < Count) {
            const std::size_t comma = text.find(',', start);
            // A missing comma is the one thing that fails the whole cut, so "1,2" cut for three
            // parts gives nullopt.
            if (comma == std::string_view::npos) {
                return std::nullopt;
            }
            part = text.substr(start, comma - start);
            start = comma + 1;
        } else {
            // Further commas stay in the last part: "1,2,3" cut for two gives "1" and "2,3".
            part = text.substr(start);
        }
        // A part that does not parse becomes 0 and the other parts keep their values.
        values[i] = GUtility::StrToFloat(part, 0.0f);
    }
    return values;
}

// The whole `text` is passed along just for the error message, so that it shows the full input and
// not the failing part alone.
float ParseVectorPart(std::string_view part, std::string_view text)
{
    if (const std::optional<float> value = Engine::ParseFloat(part)) {
        return *value;
    }
    throw Engine::FormatError("Not a vector: \"" + std::string(text) + "\"");
}

std::string JoinInts(std::span<const std::int32_t> values)
{
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            text += ',';
        }
        text += std::to_string(values[i]);
    }
    return text;
}

} // namespace

float GUtility::StrToFloat(std::string_view text, float defaultValue)
{
    return Engine::ParseFloat(text).value_or(defaultValue);
}

std::int32_t GUtility::StrToInt(std::string_view text, std::int32_t defaultValue)
{
    return Engine::ParseInteger<std::int32_t>(text).value_or(defaultValue);
}

glm::vec2 GUtility::StrToVector2(std::string_view text)
{
    const auto values = CutFromLeft<2>(text);
    return values ? glm::vec2((*values)[0], (*values)[1]) : glm::vec2(0.0f);
}

glm::vec3 GUtility::StrToVector3(std::string_view text)
{
    const auto values = CutFromLeft<3>(text);
    return values ? glm::vec3((*values)[0], (*values)[1], (*values)[2]) : glm::vec3(0.0f);
}

glm::quat GUtility::StrToQuaternion(std::string_view text)
{
    const auto values = CutFromLeft<4>(text);
    if (!values) {
        // Too few parts give the identity rotation, since an all-zero quaternion would not be a
        // rotation.
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    // glm takes w first.
    return glm::quat((*values)[3], (*values)[0], (*values)[1], (*values)[2]);
}

glm::vec3 GUtility::ParseVector3(std::string_view text)
{
    if (text.empty()) {
        return glm::vec3(0.0f);
    }
    const std::vector<std::string_view> parts = Engine::Utf8::Split(text, ",");
    if (parts.size() < 2) {
        throw Engine::FormatError("Not a vector: \"" + std::string(text) + "\"");
    }
    const float x = ParseVectorPart(parts[0], text);
    const float y = ParseVectorPart(parts[1], text);
    // Two parts leave z at 0 and parts after the third are ignored: "1,2" gives (1, 2, 0) and
    // "1,2,3,4" gives (1, 2, 3).
    const float z = parts.size() == 2 ? 0.0f : ParseVectorPart(parts[2], text);
    return {x, y, z};
}

std::string GUtility::ToStringVector3(const glm::vec3& value)
{
    // The zero vector is written as empty text, which ParseVector3 reads back as zero.
    if (value == glm::vec3(0.0f)) {
        return {};
    }
    return Engine::ToText(value.x) + "," + Engine::ToText(value.y) + "," + Engine::ToText(value.z);
}

std::optional<std::vector<std::int32_t>> GUtility::ParseStringToListInt(std::string_view text)
{
    if (text.empty()) {
        return std::nullopt;
    }
    std::vector<std::int32_t> values;
    for (const std::string_view part : Engine::Utf8::Split(text, ",")) {
        // Unreadable parts are dropped, so later values move up: "1,x,3" gives {1, 3}. An index in
        // the result need not match the index in the text.
        if (const std::optional<std::int32_t> value = Engine::ParseInteger<std::int32_t>(part)) {
            values.push_back(*value);
        }
    }
    return values;
}

std::string GUtility::ParseListIntToStr(std::span<const std::int32_t> values)
{
    return JoinInts(values);
}

std::string GUtility::GetIntListStr(std::span<const std::int32_t> values)
{
    return "(" + JoinInts(values) + ")";
}

std::optional<std::vector<std::int32_t>> GUtility::SplitStringAndToInt(std::string_view source,
                                                                       std::string_view separators)
{
    if (source.empty()) {
        Debug::LogError("传入的需要split的字符串为空，请检查！");
        return std::nullopt;
    }
    if (separators.empty()) {
        Debug::LogError("传入的slit param为空，请检查代码！");
        return std::nullopt;
    }
    std::vector<std::int32_t> values;
    bool anyPart = false;
    for (const std::string_view part : Engine::Utf8::Split(source, separators)) {
        if (part.empty()) {
            continue;
        }
        anyPart = true;
        if (const std::optional<std::int32_t> value = Engine::ParseInteger<std::int32_t>(part)) {
            values.push_back(*value);
        }
    }
    // Separators alone give nullopt, whereas parts that are present but not integers give an empty
    // list. Callers can tell the two apart.
    if (!anyPart) {
        return std::nullopt;
    }
    return values;
}

std::optional<std::vector<std::int32_t>> GUtility::GetArrayString(std::string_view text, char mark)
{
    if (text.empty()) {
        return std::nullopt;
    }
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t comma = text.find(mark); comma != std::string_view::npos; comma = text.find(mark, start)) {
        parts.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    parts.push_back(text.substr(start));

    // The result has one slot for each part, filled with 0 beforehand. Reading stops at the first
    // bad part, so "1,x,3" with ',' gives {1, 0, 0}.
    std::vector<std::int32_t> values(parts.size(), 0);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::optional<std::int32_t> value = Engine::ParseInteger<std::int32_t>(parts[i]);
        if (!value) {
            Debug::LogError("_str:{}   _mark{}", text, mark);
            Debug::LogError("Not an integer: \"{}\"", parts[i]);
            break;
        }
        values[i] = *value;
    }
    return values;
}

std::vector<std::string> GUtility::GetArrayString(std::string_view text, std::string_view marks)
{
    std::vector<std::string> parts;
    for (const std::string_view part : Engine::Utf8::Split(text, marks)) {
        parts.emplace_back(part);
    }
    return parts;
}

VInt3 GUtility::ParseVInt3(std::string_view text)
{
    if (text.empty()) {
        return VInt3::zero;
    }
    const std::vector<std::string_view> parts = Engine::Utf8::Split(text, ",");
    if (parts.size() >= 2) {
        std::array<std::int32_t, 3> values{};
        // With two parts the third value keeps its initial 0, and parts after the third are not
        // looked at.
        const std::size_t count = parts.size() == 2 ? 2 : 3;
        bool integers = true;
        for (std::size_t i = 0; i < count && integers; ++i) {
            const auto value = Engine::ParseInteger<std::int32_t>(parts[i]);
            integers = value.has_value();
            values[i] = value.value_or(0);
        }
        if (integers) {
            // Hundredths of a unit onto the thousandths grid; a product beyond 32 bits wraps as the data expects.
            const auto tenfold = [](std::int32_t v) {
                // The product is taken unsigned because signed overflow is undefined behaviour. In
                // range it is plain scaling: "1,-2,3" gives (10, -20, 30).
                return static_cast<std::int32_t>(static_cast<std::uint32_t>(v) * 10u);
            };
            return {tenfold(values[0]), tenfold(values[1]), tenfold(values[2])};
        }
    }
    // Text with a component that is no 32-bit integer, such as "1.5,2,3", lands here, and so does
    // text with a single part, for which ParseVector3 throws.
    Debug::LogWarning("Auto Fix float Data");
    return VInt3(ParseVector3(text));
}

std::string GUtility::ToStringVInt3(const VInt3& value)
{
    if (value == VInt3::zero) {
        return {};
    }
    // Undoes the tenfold step of ParseVInt3. Integer division cuts toward zero, so a last digit is
    // lost: 125 is written as "12" and -5 as "0".
    return std::to_string(value.x / 10) + "," + std::to_string(value.y / 10) + "," + std::to_string(value.z / 10);
}
