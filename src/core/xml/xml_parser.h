#pragma once

#include <pugixml.hpp>

#include <stdexcept>
#include <string_view>

/// An XML text that is not well formed.
class XmlParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Holds one parsed XML document. Elements taken from it (`pugi::xml_node`) stay valid while the parser lives and
/// parses nothing else.
class XMLParser {
public:
    /// Loads a whole document, replacing the previous one. Character references in attributes are resolved; no
    /// external entity is ever read. Throws `XmlParseError` on malformed XML.
    void Parse(std::string_view xml);

    /// The document's root element, or an empty node before a successful `Parse`.
    pugi::xml_node Root() const;

private:
    pugi::xml_document mDocument;
};
