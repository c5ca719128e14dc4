#include "core/xml/xml_parser.h"

#include <fmt/core.h>

void XMLParser::Parse(std::string_view xml)
{
    mDocument.reset();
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
