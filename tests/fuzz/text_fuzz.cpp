// Feeds arbitrary bytes to the text helpers that read outside input: composite formats, number texts, UTF-8 cuts,
// path joins, rich-text tags and XML reads. Any crash, sanitizer report or broken invariant is a fault.
#include "core/xml/xml_parser.h"
#include "core/xml/xml_tool.h"
#include "engine/base/format.h"
#include "engine/base/number_text.h"
#include "engine/base/safe_join.h"
#include "engine/base/utf8.h"
#include "engine/text/rich_text.h"
#include "fuzz/support/fuzz_entry.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using Testing::Fuzz::Require;

namespace {

void FuzzFormat(std::string_view format, std::string_view text)
{
    const double number = Engine::ParseDouble(text).value_or(-1234.5678);
    const std::array<Engine::FormatArg, 6> args{
        static_cast<std::int32_t>(text.size()) - 7, number, static_cast<float>(number), text, true,
        std::uint64_t(18446744073709551615u)};
    try {
        const std::string out = Engine::FormatComposite(format, args);
        // Each placeholder adds at most its width (below a million) or a number of a few hundred digits.
        Require(out.size() < format.size() * 1'001'000 + 4096);
    } catch (const Engine::FormatError&) {
    }
}

void FuzzNumbers(std::string_view text)
{
    if (const auto value = Engine::ParseFloat(text)) {
        Require(Engine::ParseFloat(Engine::ToText(*value)) == value || *value != *value);
    }
    if (const auto value = Engine::ParseInteger<std::int32_t>(text)) {
        Require(Engine::ParseInteger<std::int32_t>(std::to_string(*value)) == value);
    }
    Engine::ParseInteger<std::uint64_t>(text);
    Engine::ParseDouble(text);
}

void FuzzUtf8(std::string_view text)
{
    const std::string_view trimmed = Engine::Utf8::Trim(text);
    Require(trimmed.data() >= text.data() && trimmed.data() + trimmed.size() <= text.data() + text.size());
    const bool valid = Engine::Utf8::IsValid(text);
    Require(Engine::Utf8::IsValid(Engine::Utf8::ReplaceInvalid(text)));
    // Some five hundred cuts of short inputs and sixteen of long ones, each validated whole, so that an input of a
    // quarter megabyte still runs in a fraction of a second.
    const std::size_t step = std::max<std::size_t>(3, text.size() / (text.size() > 16384 ? 16 : 512));
    for (std::size_t maxBytes = 0; maxBytes <= text.size(); maxBytes += step) {
        const std::string_view cut = Engine::Utf8::CutToBytes(text, maxBytes);
        Require(cut.size() <= maxBytes);
        Require(!valid || Engine::Utf8::IsValid(cut));
    }
    const std::string_view middle = Engine::Utf8::Substring(text, 1, 3);
    Require(!valid || Engine::Utf8::IsValid(middle));
    Engine::Utf8::Split(text, ",\xE3\x80\x80");
}

void FuzzSafeJoin(std::string_view name)
{
    const std::filesystem::path base = "/base";
    if (const auto joined = Engine::SafeJoin(base, name)) {
        const std::filesystem::path relative = joined->lexically_relative(base);
        Require(!relative.empty() && *relative.begin() != "..");
        for (const auto& part : relative) {
            Require(part != "..");
        }
    }
}

void FuzzRichText(std::string_view text)
{
    const Engine::StyledText styled = Engine::ParseRichText(text, true);
    Require(styled.characters.size() == styled.styles.size());
    Require(styled.characters.size() <= text.size());
}

void FuzzXml(std::string_view xml)
{
    XMLParser parser;
    try {
        parser.Parse(xml);
    } catch (const XmlParseError&) {
        return;
    }
    const pugi::xml_node root = parser.Root();
    for (const pugi::xml_attribute attribute : root.attributes()) {
        XMLTool::GetFloatAttribute(root, attribute.name(), 0.0f);
        XMLTool::GetVector3Attribute(root, attribute.name(), glm::vec3(0.0f));
        XMLTool::GetBoolAttribute(root, attribute.name(), false);
    }
    XMLTool::GetChildNodeList(root, "a");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\n');
    const std::string_view first = input.substr(0, split);
    const std::string_view second = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
    FuzzFormat(first, second);
    FuzzNumbers(first);
    FuzzUtf8(input);
    FuzzSafeJoin(first);
    FuzzRichText(input);
    FuzzXml(input);
    return 0;
}
