#include "core/xml/xml_parser.h"

#include <fmt/core.h>

void XMLParser::Parse(std::string_view xml)
{
    mDocument.reset();
    if (xml.size() > kMaxBytes) {
        throw XmlParseError(fmt::format("XML is too long: {} bytes, more than {}", xml.size(), kMaxBytes));
    }
    // The parser takes a NUL byte for the end of the text and would ignore whatever follows it.
    if (const std::size_t nul = xml.find('\0'); nul != std::string_view::npos) {
        throw XmlParseError(fmt::format("XML is not well formed: a NUL byte at byte {}", nul));
    }
    const pugi::xml_parse_result result =
        mDocument.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
        mDocument.reset();
        throw XmlParseError(fmt::format("XML is not well formed: {} at byte {}", result.description(), result.offset));
    }
}

pugi::xml_node XMLParser::Root() const
{
    return mDocument.document_element();
}
