#pragma once

#include "core/math/vint2.h"
#include "core/math/vint3.h"
#include "engine/base/value.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <pugixml.hpp>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

using XMLNodeList = std::vector<pugi::xml_node>;

/// Typed reads of XML elements with explicit defaults. Reads never raise: a missing or malformed value gives the
/// default. An attribute counts as absent when it does not exist or its text is empty. A name of no text at all
/// (a default-constructed `std::string_view`) counts as none, which some reads log.
class XMLTool {
public:
    /// Text of file bytes: a leading byte-order mark is skipped when the array is longer than the mark; invalid
    /// UTF-8 becomes U+FFFD.
    static std::string ToString(std::span<const std::uint8_t> bytes);

    /// The first direct child element tagged `tag`, or an empty node.
    static pugi::xml_node SelectSingleNode(pugi::xml_node root, std::string_view tag);

    /// The attribute's raw text (possibly empty), or none when there is no such attribute.
    static std::optional<std::string> Attribute(pugi::xml_node node, std::string_view name);
    /// The attribute's raw text (possibly empty), or `defaultText` when there is no such attribute.
    static std::string Attribute(pugi::xml_node node, std::string_view name, std::string_view defaultText);

    /// True when the attribute exists and is not empty.
    static bool HasAttribute(pugi::xml_node node, std::string_view name);

    /// The lenient int of the attribute (see `ParseInt`). An empty node or a name of none logs.
    static std::int32_t GetIntAttribute(pugi::xml_node node, std::string_view name, std::int32_t defaultValue);
    /// An unsigned 32-bit attribute; a text that does not parse logs. An empty node or a name of none logs.
    static std::uint32_t GetUIntAttribute(pugi::xml_node node, std::string_view name, std::uint32_t defaultValue);
    static float GetFloatAttribute(pugi::xml_node node, std::string_view name, float defaultValue);
    static std::string GetStringAttribute(pugi::xml_node node, std::string_view name, std::string_view defaultValue);
    /// "true" or "false" in any letter case; anything else gives the default.
    static bool GetBoolAttribute(pugi::xml_node node, std::string_view name, bool defaultValue);

    /// The strict 32-bit integers of a "1,2,3" attribute; each part that does not parse is logged and skipped.
    static std::vector<std::int32_t> GetListIntAttribute(pugi::xml_node node, std::string_view name);

    /// "x,y" as (x, y, 0); with any other count of parts, (default x, default y, 0). A part that does not parse is 0.
    static glm::vec3 GetVector2Attribute(pugi::xml_node node, std::string_view name, glm::vec2 defaultValue);
    /// "x,y,z"; with any other count of parts, the default. A part that does not parse is 0.
    static glm::vec3 GetVector3Attribute(pugi::xml_node node, std::string_view name, glm::vec3 defaultValue);

    /// "x,y" of 32-bit integers taken as they stand (unscaled); another count of parts gives the default, and a part
    /// that does not parse is 0.
    static VInt2 GetVInt2Attribute(pugi::xml_node node, std::string_view name, VInt2 defaultValue);
    /// "x,y,z" like `GetVInt2Attribute`, so "1.5,2,3" gives (0, 2, 3).
    static VInt3 GetVInt3Attribute(pugi::xml_node node, std::string_view name, VInt3 defaultValue);

    /// The first child element tagged `name`, or an empty node; logs for an empty node or an empty name.
    static pugi::xml_node GetChildNode(pugi::xml_node node, std::string_view name);

    /// Every child element tagged `name`, in document order (possibly none of them); no list at all for an empty
    /// node or one without children.
    static std::optional<XMLNodeList> GetChildNodeList(pugi::xml_node node, std::string_view name);

    /// True when the node has an attribute `key` (even an empty one) or a direct child element tagged `key`.
    static bool ContainsKey(pugi::xml_node node, std::string_view key);

    /// The lenient int of data files: a 32-bit integer as it stands; otherwise a float text multiplied by 100 in single
    /// precision and truncated (saturating), so "1.5" gives 150 and "0.53" gives 52; otherwise `defaultValue`.
    static std::int32_t ParseInt(std::string_view text, std::int32_t defaultValue);
    static float ParseFloat(std::string_view text, float defaultValue);
    static bool ParseBool(std::string_view text, bool defaultValue);
    static std::uint8_t ParseByte(std::string_view text, std::uint8_t defaultValue);
    static std::int64_t ParseLong(std::string_view text, std::int64_t defaultValue);
    /// The default for no value, else the lenient int (`ParseInt`) of the value's text form.
    static std::int32_t ParseObjInt(const Engine::Value& obj, std::int32_t defaultValue);
};
