#pragma once

#include <pugixml.hpp>

#include <cstddef>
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
    /// The longest text that `Parse` accepts, in bytes.
    static constexpr std::size_t kMaxBytes = std::size_t{64} << 20;

    /// Loads a whole document, replacing the previous one. Character references in attributes are resolved; no
    /// external entity is ever read. Every byte is read: a NUL byte is malformed. Neither the parse nor the document
    /// recurses, so any depth loads; a reader that walks the elements recursively bounds its own depth. Throws
    /// `XmlParseError` on malformed XML and on a text longer than `kMaxBytes`.
    void Parse(std::string_view xml);

    /// The document's root element, or an empty node before a successful `Parse`.
    pugi::xml_node Root() const;

private:
    pugi::xml_document mDocument;
};
