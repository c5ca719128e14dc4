/*
 * Turns pugixml attributes and child elements into typed values. Most typed getters take the text
 * from `PresentText`, which folds an empty node, a missing or empty attribute and a null name into
 * one "no text" case, then pass it to a `Parse...` method or a vector splitter. The integer and
 * integer-list getters run `CheckNodeAndName` first and log what is missing, while the float,
 * string, bool and vector getters fall back silently. No state is kept between calls, so they can
 * come in any order.
 */
#include "core/xml/xml_tool.h"

#include "core/debug.h"
#include "engine/base/number_text.h"
#include "engine/base/utf8.h"

#include <array>

namespace {

constexpr std::string_view NodeIsNone = "尝试获得XML 里面的 数据，但是 node 为空";
constexpr std::string_view NameIsNone = "尝试获取 XML 里面的数据， 但是节点名字为空！";

bool IsNone(std::string_view name)
{
    // The null pointer decides, not the length: `std::string_view{}` is none, while `""` is an
    // empty name that still goes on to the lookup.
    return name.data() == nullptr;
}

pugi::xml_attribute FindAttribute(pugi::xml_node node, std::string_view name)
{
    if (IsNone(name)) {
        return {};
    }
    // Comparing views lets `name` be a slice of a longer text without a terminating NUL. With
    // duplicate attributes the first one wins, and an empty node has nothing to loop over.
    for (const pugi::xml_attribute attribute : node.attributes()) {
        if (name == attribute.name()) {
            return attribute;
        }
    }
    return {};
}

// The attribute's text when present and not empty.
std::optional<std::string_view> PresentText(pugi::xml_node node, std::string_view name)
{
    const pugi::xml_attribute attribute = FindAttribute(node, name);
    // pugixml gives an empty string, not null, as the value of an empty attribute handle, so the
    // first character can be read without a null test.
    if (!attribute || *attribute.value() == '\0') {
        return std::nullopt;
    }
    // The view points into the document's own memory, so it must not outlive the document; the
    // public getters return copies or parsed values instead.
    return std::string_view(attribute.value());
}

// The reads that log an empty node or a missing name report which one it was.
bool CheckNodeAndName(pugi::xml_node node, std::string_view name)
{
    // The node is tested first, so when both are missing only the node is reported.
    if (!node) {
        Debug::LogError(NodeIsNone);
        return false;
    }
    if (IsNone(name)) {
        Debug::LogError(NameIsNone);
        return false;
    }
    return true;
}

// Splits at every "," and parses each part; only an exact count of parts gives a vector.
template <std::size_t Count>
std::optional<std::array<float, Count>> SplitFloats(std::string_view text)
{
    // With a `Count` of 3, "1,2" has two parts and gives no vector, whereas "1,x,3" has the right
    // count and gives (1, 0, 3).
    const std::vector<std::string_view> parts = Engine::Utf8::Split(text, ",");
    if (parts.size() != Count) {
        return std::nullopt;
    }
    std::array<float, Count> values{};
    for (std::size_t i = 0; i < Count; ++i) {
        values[i] = Engine::ParseFloat(parts[i]).value_or(0.0f);
    }
    return values;
}

// Integer vectors: an exact count of parts, each a 32-bit integer or 0.
template <std::size_t Count>
std::optional<std::array<std::int32_t, Count>> SplitInts(std::string_view text)
{
    const std::vector<std::string_view> parts = Engine::Utf8::Split(text, ",");
    if (parts.size() != Count) {
        return std::nullopt;
    }
    std::array<std::int32_t, Count> values{};
    for (std::size_t i = 0; i < Count; ++i) {
        // The hundredths rule of `ParseInt` does not apply to vector parts: "1.5" becomes 0 here,
        // not 150.
        values[i] = Engine::ParseInteger<std::int32_t>(parts[i]).value_or(0);
    }
    return values;
}

} // namespace

std::string XMLTool::ToString(std::span<const std::uint8_t> bytes)
{
    return Engine::Utf8::FromBytes(bytes);
}

pugi::xml_node XMLTool::SelectSingleNode(pugi::xml_node root, std::string_view tag)
{
    for (const pugi::xml_node child : root.children()) {
        // Text and other non-element children are passed over, and the tag comparison is
        // case-sensitive.
        if (child.type() == pugi::node_element && tag == child.name()) {
            return child;
        }
    }
    return {};
}

std::optional<std::string> XMLTool::Attribute(pugi::xml_node node, std::string_view name)
{
    const pugi::xml_attribute attribute = FindAttribute(node, name);
    if (!attribute) {
        return std::nullopt;
    }
    return std::string(attribute.value());
}

std::string XMLTool::Attribute(pugi::xml_node node, std::string_view name, std::string_view defaultText)
{
    // Only a missing attribute brings in `defaultText`. One written as `a=""` gives an empty
    // string here, where `GetStringAttribute` would give its default.
    return Attribute(node, name).value_or(std::string(defaultText));
}

bool XMLTool::HasAttribute(pugi::xml_node node, std::string_view name)
{
    return PresentText(node, name).has_value();
}

std::int32_t XMLTool::GetIntAttribute(pugi::xml_node node, std::string_view name, std::int32_t defaultValue)
{
    if (!CheckNodeAndName(node, name)) {
        return defaultValue;
    }
    const std::optional<std::string_view> text = PresentText(node, name);
    // A text that `ParseInt` cannot read gives the default without a log, unlike in
    // `GetUIntAttribute`.
    return text ? ParseInt(*text, defaultValue) : defaultValue;
}

std::uint32_t XMLTool::GetUIntAttribute(pugi::xml_node node, std::string_view name, std::uint32_t defaultValue)
{
    if (!CheckNodeAndName(node, name)) {
        return defaultValue;
    }
    const std::optional<std::string_view> text = PresentText(node, name);
    if (!text) {
        return defaultValue;
    }
    // There is no hundredths fallback for unsigned values: "1.5", which `GetIntAttribute` reads as
    // 150, is logged here and gives the default.
    if (const std::optional<std::uint32_t> value = Engine::ParseInteger<std::uint32_t>(*text)) {
        return *value;
    }
    Debug::LogError("解析UINT失败！");
    return defaultValue;
}

float XMLTool::GetFloatAttribute(pugi::xml_node node, std::string_view name, float defaultValue)
{
    const std::optional<std::string_view> text = PresentText(node, name);
    return text ? ParseFloat(*text, defaultValue) : defaultValue;
}

std::string XMLTool::GetStringAttribute(pugi::xml_node node, std::string_view name, std::string_view defaultValue)
{
    return std::string(PresentText(node, name).value_or(defaultValue));
}

bool XMLTool::GetBoolAttribute(pugi::xml_node node, std::string_view name, bool defaultValue)
{
    const std::optional<std::string_view> text = PresentText(node, name);
    return text ? ParseBool(*text, defaultValue) : defaultValue;
}

std::vector<std::int32_t> XMLTool::GetListIntAttribute(pugi::xml_node node, std::string_view name)
{
    if (!CheckNodeAndName(node, name)) {
        return {};
    }
    // `CheckNodeAndName` lets an empty but non-null name through, so this read rejects it
    // separately with the same message.
    if (name.empty()) {
        Debug::LogError(NameIsNone);
        return {};
    }
    const std::optional<std::string_view> text = PresentText(node, name);
    if (!text) {
        return {};
    }
    std::vector<std::int32_t> values;
    const std::vector<std::string_view> parts = Engine::Utf8::Split(*text, ",");
    for (std::size_t index = 0; index < parts.size(); ++index) {
        if (const std::optional<std::int32_t> value = Engine::ParseInteger<std::int32_t>(parts[index])) {
            values.push_back(*value);
        } else {
            // The logged index counts parts of the text, not values kept. "1,x,3" logs index 1 and
            // returns {1, 3}, so positions in the result can shift against the text.
            Debug::LogError("尝试解析List Int出错了，请检查数据！数据名为：{}, index 是：{}", name, index);
        }
    }
    return values;
}

glm::vec3 XMLTool::GetVector2Attribute(pugi::xml_node node, std::string_view name, glm::vec2 defaultValue)
{
    const std::optional<std::string_view> text = PresentText(node, name);
    if (text) {
        if (const auto values = SplitFloats<2>(*text)) {
            return {(*values)[0], (*values)[1], 0.0f};
        }
    }
    return {defaultValue.x, defaultValue.y, 0.0f};
}

glm::vec3 XMLTool::GetVector3Attribute(pugi::xml_node node, std::string_view name, glm::vec3 defaultValue)
{
    const std::optional<std::string_view> text = PresentText(node, name);
    if (text) {
        // A wrong count replaces the whole vector: "1,2" gives all three default components, not a
        // mix of read and default ones.
        if (const auto values = SplitFloats<3>(*text)) {
            return {(*values)[0], (*values)[1], (*values)[2]};
        }
    }
    return defaultValue;
}

VInt2 XMLTool::GetVInt2Attribute(pugi::xml_node node, std::string_view name, VInt2 defaultValue)
{
    if (const std::optional<std::string_view> text = PresentText(node, name)) {
        if (const auto values = SplitInts<2>(*text)) {
            return {(*values)[0], (*values)[1]};
        }
    }
    return defaultValue;
}

VInt3 XMLTool::GetVInt3Attribute(pugi::xml_node node, std::string_view name, VInt3 defaultValue)
{
    if (const std::optional<std::string_view> text = PresentText(node, name)) {
        if (const auto values = SplitInts<3>(*text)) {
            return {(*values)[0], (*values)[1], (*values)[2]};
        }
    }
    return defaultValue;
}

pugi::xml_node XMLTool::GetChildNode(pugi::xml_node node, std::string_view name)
{
    if (!node) {
        Debug::LogError("尝试获取一个节点的子节点，但是该节点为空！");
        return {};
    }
    // An empty name covers the null view too, so one test is enough. A tag that is merely not
    // found gives an empty node without a log.
    if (name.empty()) {
        Debug::LogError("尝试获取一个节点的子节点，但是目标名字为空！");
        return {};
    }
    return SelectSingleNode(node, name);
}

std::optional<XMLNodeList> XMLTool::GetChildNodeList(pugi::xml_node node, std::string_view name)
{
    // Any kind of child counts here, so an element holding only text gives an empty list, while
    // one with no content gives none.
    if (!node || !node.first_child()) {
        return std::nullopt;
    }
    XMLNodeList list;
    for (const pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_element && !IsNone(name) && name == child.name()) {
            list.push_back(child);
        }
    }
    return list;
}

bool XMLTool::ContainsKey(pugi::xml_node node, std::string_view key)
{
    // `FindAttribute` rejects a null key itself, but `SelectSingleNode` compares plain text, where
    // a null view equals an empty one, so the child search needs its own check.
    return FindAttribute(node, key) || (!IsNone(key) && SelectSingleNode(node, key));
}

std::int32_t XMLTool::ParseInt(std::string_view text, std::int32_t defaultValue)
{
    // The integer reading must come first: "2" stays 2, while "2.0" fails here and becomes 200
    // below. Trying the float first would scale whole numbers as well.
    if (const std::optional<std::int32_t> value = Engine::ParseInteger<std::int32_t>(text)) {
        return *value;
    }
    if (const std::optional<float> value = Engine::ParseFloat(text)) {
        // Data files spell hundredths as decimals; the product is single precision, so 0.53 gives 52.
        const float hundredths = *value * 100.0f;
        // A whole number too large for 32 bits also ends up here: "3000000000" is read as a float,
        // multiplied by 100 and held at 2147483647.
        return Engine::SaturatingCast<std::int32_t>(hundredths);
    }
    return defaultValue;
}

float XMLTool::ParseFloat(std::string_view text, float defaultValue)
{
    return Engine::ParseFloat(text).value_or(defaultValue);
}

bool XMLTool::ParseBool(std::string_view text, bool defaultValue)
{
    const std::string_view word = Engine::Utf8::Trim(text);
    // Only `word` is folded to lower case, and only its ASCII letters, so `expected` must be
    // passed in lower case. The size test keeps the index within both texts.
    const auto equalsIgnoringCase = [word](std::string_view expected) {
        if (word.size() != expected.size()) {
            return false;
        }
        for (std::size_t i = 0; i < word.size(); ++i) {
            const char c = (word[i] >= 'A' && word[i] <= 'Z') ? static_cast<char>(word[i] - 'A' + 'a') : word[i];
            if (c != expected[i]) {
                return false;
            }
        }
        return true;
    };
    if (equalsIgnoringCase("true")) {
        return true;
    }
    if (equalsIgnoringCase("false")) {
        return false;
    }
    // Numbers are not taken as flags: "1" and "0" both end here and give the default.
    return defaultValue;
}

std::uint8_t XMLTool::ParseByte(std::string_view text, std::uint8_t defaultValue)
{
    // Strict, unlike `ParseInt`: a decimal such as "1.5" gives the default and is not scaled.
    return Engine::ParseInteger<std::uint8_t>(text).value_or(defaultValue);
}

std::int64_t XMLTool::ParseLong(std::string_view text, std::int64_t defaultValue)
{
    return Engine::ParseInteger<std::int64_t>(text).value_or(defaultValue);
}

std::int32_t XMLTool::ParseObjInt(const Engine::Value& obj, std::int32_t defaultValue)
{
    if (obj.IsNone()) {
        return defaultValue;
    }
    // Going through the text form brings in the hundredths rule, so a value whose text is "1.5"
    // gives 150.
    return ParseInt(obj.ToString(), defaultValue);
}
