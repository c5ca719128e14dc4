/*
 * These tests pin down how text from XML attributes and elements becomes numbers, vectors, lists
 * and strings, and what comes back when the text is missing or wrong. Most reads return the
 * caller's default instead of failing, and some also log, which the tests check by announcing the
 * message to the log watch and then counting it. The parser is stricter: malformed input raises an
 * exception and leaves no root. The last test checks that loading and cloning reach the overrides
 * of a derived class.
 */
#include "core/xml/rw_xml_base.h"
#include "core/xml/xml_parser.h"
#include "core/xml/xml_tool.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

// No case has -99 as its real value, so a result of -99 can only mean that the default was
// returned.
constexpr std::int32_t Default = -99;

// One element whose attribute "v" holds the text under test.
class OneAttribute {
public:
    explicit OneAttribute(const std::string& value)
    {
        pugi::xml_node node = mDocument.append_child("n");
        node.append_attribute("v").set_value(value.c_str());
    }

    // The node is a handle into the document owned here, so this object must outlive each node
    // taken from it.
    pugi::xml_node Node() const { return mDocument.first_child(); }

private:
    pugi::xml_document mDocument;
};

} // namespace

TEST(XMLTool, IntAttributesAreLenient)
{
    // Plain integers are read directly, with outer spaces and a plus sign allowed. Other numbers
    // are multiplied by 100 in single precision and cut toward zero: "1.5" gives 150, while "1.05"
    // gives 104 because the product falls just short of 105. A comma is dropped and also leads to
    // this scaling, so "1,000" becomes 1000 * 100. Results outside the 32-bit range stop at its
    // ends, and trailing letters give the default.
    const struct {
        const char* text;
        std::int32_t value;
    } cases[] = {
        {"7", 7},
        {" -12 ", -12},
        {"+5", 5},
        {"0.07", 7},
        {"0.29", 29},
        {"0.53", 52}, // the single-precision product is 52.999996
        {"1.05", 104},
        {"2.1", 209},
        {"1.5", 150},
        {"-2.5", -250},
        {"2147483647", 2147483647},
        {"2147483648", 2147483647},
        {"99999999999", 2147483647},
        {"-99999999999", std::numeric_limits<std::int32_t>::min()},
        {"1,000", 100000},
        {"abc", Default},
        {"7a", Default},
        {"", Default},
    };

    for (const auto& c : cases) {
        const OneAttribute xml(c.text);
        EXPECT_EQ(XMLTool::GetIntAttribute(xml.Node(), "v", Default), c.value) << '"' << c.text << '"';
    }
}

TEST(XMLTool, ReadsOfAbsentValuesGiveTheirDefaults)
{
    XMLParser parser;
    parser.Parse(R"(<root a="" f="2.5e1" s="text" t="TRUE" one="1" u="4294967295" big="4294967296">
                       <child/><other/><child id="2"/></root>)");
    const pugi::xml_node root = parser.Root();
    EXPECT_EQ(XMLTool::GetIntAttribute(root, "a", 3), 3);
    EXPECT_EQ(XMLTool::GetIntAttribute(root, "missing", 3), 3);
    EXPECT_EQ(XMLTool::GetFloatAttribute(root, "f", 0.0f), 25.0f);
    EXPECT_EQ(XMLTool::GetFloatAttribute(root, "s", 1.5f), 1.5f);
    EXPECT_EQ(XMLTool::GetFloatAttribute(pugi::xml_node(), "f", 1.5f), 1.5f);
    EXPECT_EQ(XMLTool::GetStringAttribute(root, "s", "d"), "text");
    // An empty attribute counts as absent here and in HasAttribute, but Attribute returns its
    // empty text and ContainsKey reports it as present.
    EXPECT_EQ(XMLTool::GetStringAttribute(root, "a", "d"), "d");
    EXPECT_TRUE(XMLTool::GetBoolAttribute(root, "t", false));
    // Only the word counts as true; "1" does not.
    EXPECT_FALSE(XMLTool::GetBoolAttribute(root, "one", false));
    EXPECT_EQ(XMLTool::GetUIntAttribute(root, "u", 0), 4294967295u);
    EXPECT_EQ(XMLTool::Attribute(root, "a"), std::optional<std::string>(""));
    EXPECT_EQ(XMLTool::Attribute(root, "missing"), std::nullopt);
    EXPECT_EQ(XMLTool::Attribute(root, "missing", "d"), "d");
    EXPECT_FALSE(XMLTool::HasAttribute(root, "a"));
    EXPECT_TRUE(XMLTool::HasAttribute(root, "s"));
    EXPECT_TRUE(XMLTool::ContainsKey(root, "a"));
    // Child element names count as keys too, not just attributes.
    EXPECT_TRUE(XMLTool::ContainsKey(root, "other"));
    EXPECT_FALSE(XMLTool::ContainsKey(root, "missing"));
    EXPECT_EQ(XMLTool::GetChildNode(root, "child"), root.first_child());
    EXPECT_EQ(XMLTool::SelectSingleNode(root, "missing"), pugi::xml_node());

    const std::optional<XMLNodeList> children = XMLTool::GetChildNodeList(root, "child");
    ASSERT_TRUE(children.has_value());
    ASSERT_EQ(children->size(), 2u);
    EXPECT_STREQ((*children)[1].attribute("id").value(), "2");
    // Three outcomes must be kept apart: a parent with children but no match gives an empty list,
    // while a node without children and an empty node both give no list at all.
    EXPECT_EQ(XMLTool::GetChildNodeList(root, "missing"), XMLNodeList{});
    EXPECT_EQ(XMLTool::GetChildNodeList(root.first_child(), "child"), std::nullopt);
    EXPECT_EQ(XMLTool::GetChildNodeList(pugi::xml_node(), "child"), std::nullopt);

    auto& watch = Testing::LogWatch::Current();
    watch.Expect("解析UINT失败！");
    // 4294967296 is one more than the unsigned 32-bit maximum. It gives the default and a log
    // entry instead of wrapping to 0.
    EXPECT_EQ(XMLTool::GetUIntAttribute(root, "big", 7), 7u);
    EXPECT_EQ(watch.Count("解析UINT失败！"), 1);
}

TEST(XMLTool, EmptyNodesAndNamesLogWhereTheReadSaysSo)
{
    auto& watch = Testing::LogWatch::Current();
    watch.Expect("node 为空");
    watch.Expect("节点名字为空");
    watch.Expect("该节点为空");
    watch.Expect("目标名字为空");
    const OneAttribute xml("5");
    EXPECT_EQ(XMLTool::GetIntAttribute(pugi::xml_node(), "v", 1), 1);
    EXPECT_EQ(XMLTool::GetUIntAttribute(pugi::xml_node(), "v", 1), 1u);
    EXPECT_TRUE(XMLTool::GetListIntAttribute(pugi::xml_node(), "v").empty());
    EXPECT_EQ(watch.Count("node 为空"), 3);
    // A default string_view has no data pointer, and this read logs it as a missing name. The list
    // read further down logs for "" as well, which brings the count to 2.
    EXPECT_EQ(XMLTool::GetIntAttribute(xml.Node(), std::string_view(), 1), 1);
    EXPECT_EQ(XMLTool::GetIntAttribute(xml.Node(), "", 1), 1); // an empty name is only absent
    EXPECT_TRUE(XMLTool::GetListIntAttribute(xml.Node(), "").empty());
    EXPECT_EQ(watch.Count("节点名字为空"), 2);
    // The child lookup has its own two messages, one for an empty node and one for an empty name,
    // and each is logged once.
    EXPECT_EQ(XMLTool::GetChildNode(pugi::xml_node(), "x"), pugi::xml_node());
    EXPECT_EQ(XMLTool::GetChildNode(xml.Node(), ""), pugi::xml_node());
    EXPECT_EQ(watch.Count("该节点为空"), 1);
    EXPECT_EQ(watch.Count("目标名字为空"), 1);
}

TEST(XMLTool, IntListsSkipAndLogPartsThatAreNotIntegers)
{
    // Each bad part is dropped and logged while the rest are kept. "1,,2," has four parts, of
    // which the second and the last are empty, so two entries are logged. "1.5" is rejected here,
    // not scaled by 100 as in a single integer attribute.
    const struct {
        const char* text;
        std::vector<std::int32_t> values;
        int logged;
    } cases[] = {
        {"1,2,3", {1, 2, 3}, 0},
        {"1,x,3", {1, 3}, 1},
        {"1,,2,", {1, 2}, 2},
        {"1.5,4", {4}, 1},
    };

    auto& watch = Testing::LogWatch::Current();
    watch.Expect("尝试解析List Int出错了");
    // The watch counts over the whole test, so the expected number has to be a running total.
    int loggedSoFar = 0;
    for (const auto& c : cases) {
        const OneAttribute xml(c.text);
        EXPECT_EQ(XMLTool::GetListIntAttribute(xml.Node(), "v"), c.values) << c.text;
        loggedSoFar += c.logged;
        EXPECT_EQ(watch.Count("尝试解析List Int出错了"), loggedSoFar) << c.text;
    }
    // The message carries the attribute name and the zero-based position. Position 1 fails in
    // "1,x,3" and in "1,,2,", hence 2.
    EXPECT_EQ(watch.Count("数据名为：v, index 是：1"), 2);
}

TEST(XMLTool, VectorsNeedTheirExactCountOfParts)
{
    const glm::vec3 fallback(7.0f, 8.0f, 9.0f);

    // The number of parts decides first: "1,2,3," has four because of its last comma, so both
    // reads fall back. When the count fits, a part that is empty or not a number becomes 0 and the
    // others are kept. The two-part read returns a three-part vector with z = 0, even for its
    // default.
    const struct {
        const char* text;
        glm::vec3 vector3;
        glm::vec3 vector2;
    } cases[] = {
        {"1,2,3", {1, 2, 3}, {7, 8, 0}}, {"1,2", fallback, {1, 2, 0}},           {"1,,3", {1, 0, 3}, {7, 8, 0}},
        {"1,2,3,", fallback, {7, 8, 0}}, {"a,2.5,-1", {0, 2.5f, -1}, {7, 8, 0}}, {"", fallback, {7, 8, 0}},
    };

    for (const auto& c : cases) {
        const OneAttribute xml(c.text);
        EXPECT_EQ(XMLTool::GetVector3Attribute(xml.Node(), "v", fallback), c.vector3) << c.text;
        EXPECT_EQ(XMLTool::GetVector2Attribute(xml.Node(), "v", glm::vec2(7, 8)), c.vector2) << c.text;
    }
}

TEST(XMLTool, IntegerVectorsTakeTheNumbersAsTheyStand)
{
    const VInt3 fallback(7, 8, 9);

    // Nothing is scaled by 100 here. With the right count, "1.5" is not an integer and becomes 0
    // instead of spoiling the whole vector; spaces and a plus sign are accepted.
    const struct {
        const char* text;
        VInt3 vint3;
        VInt2 vint2;
    } cases[] = {
        {"1.5,2,3", {0, 2, 3}, {7, 8}}, {"10,-20", fallback, {10, -20}}, {"1,2,3,4", fallback, {7, 8}},
        {"", fallback, {7, 8}},         {" 4 ,5,+6", {4, 5, 6}, {7, 8}},
    };

    for (const auto& c : cases) {
        const OneAttribute xml(c.text);
        EXPECT_EQ(XMLTool::GetVInt3Attribute(xml.Node(), "v", fallback), c.vint3) << c.text;
        EXPECT_EQ(XMLTool::GetVInt2Attribute(xml.Node(), "v", VInt2(7, 8)), c.vint2) << c.text;
    }
}

TEST(XMLTool, ObjectIntsReadTheValuesText)
{
    // The value is turned into text and read by the same lenient rules, so the float 2.1 gives 209
    // like the text "2.1". An empty value and a boolean have no numeric text and give the default.
    const struct {
        Engine::Value value;
        std::int32_t expected;
    } cases[] = {{Engine::Value(), Default}, {Engine::Value(12), 12},       {Engine::Value("0.53"), 52},
                 {Engine::Value(2.1f), 209}, {Engine::Value("x"), Default}, {Engine::Value(true), Default}};

    for (const auto& c : cases) {
        EXPECT_EQ(XMLTool::ParseObjInt(c.value, Default), c.expected) << c.value.ToString();
    }
}

TEST(XMLTool, ParsesScalarTexts)
{
    EXPECT_TRUE(XMLTool::ParseBool(" True ", false));
    EXPECT_FALSE(XMLTool::ParseBool("FALSE", true));
    EXPECT_TRUE(XMLTool::ParseBool("yes", true));
    EXPECT_EQ(XMLTool::ParseByte("255", 1), 255);
    // Numbers outside 0 to 255 give the default; they are neither wrapped nor clamped.
    EXPECT_EQ(XMLTool::ParseByte("256", 1), 1);
    EXPECT_EQ(XMLTool::ParseByte("-1", 1), 1);
    EXPECT_EQ(XMLTool::ParseLong("-9000000000", 0), -9000000000);
    // The comma is dropped as a thousands separator, so it never acts as a decimal point.
    EXPECT_EQ(XMLTool::ParseFloat("1,234.5", 0.0f), 1234.5f);
    EXPECT_EQ(XMLTool::ParseFloat("x", 2.0f), 2.0f);
}

TEST(XMLTool, TextOfBytesSkipsOnlyALongerMark)
{
    const std::vector<std::uint8_t> marked{0xEF, 0xBB, 0xBF, '<', 'a', '/', '>'};
    const std::vector<std::uint8_t> markOnly{0xEF, 0xBB, 0xBF};
    EXPECT_EQ(XMLTool::ToString(marked), "<a/>");
    // The three-byte mark is removed only when more bytes follow it. Input made of the mark alone
    // comes back whole, not as empty text.
    EXPECT_EQ(XMLTool::ToString(markOnly), "\xEF\xBB\xBF");
}

TEST(XMLParser, ParsesDocumentsAndRaisesOnMalformedOnes)
{
    XMLParser parser;
    // The declaration is not taken for the root, and both references in the attribute are decoded,
    // the numeric one into three UTF-8 bytes.
    parser.Parse(R"(<?xml version="1.0"?><setup><Debug log="a&amp;b&#x4E2D;"/></setup>)");
    EXPECT_STREQ(parser.Root().name(), "setup");
    EXPECT_EQ(XMLTool::GetStringAttribute(XMLTool::SelectSingleNode(parser.Root(), "Debug"), "log", ""),
              "a&b\xE4\xB8\xAD");
    const char* malformed[] = {"", "<a>", "<a></b>", "<a x=1/>", "text"};
    for (const char* xml : malformed) {
        EXPECT_THROW(parser.Parse(xml), XmlParseError) << xml;
        // The parser is reused, so this also shows that a failed parse does not keep the document
        // read before it.
        EXPECT_FALSE(parser.Root()) << xml;
    }
}

TEST(XMLParser, ReadsEveryByteAtAnyDepth)
{
    // Deep enough that a parser calling itself once per level would risk running out of stack.
    constexpr std::size_t kDepth = 200'000;
    std::string deep;
    for (std::size_t i = 0; i < kDepth; ++i) {
        deep += "<a>";
    }
    for (std::size_t i = 0; i < kDepth; ++i) {
        deep += "</a>";
    }
    XMLParser parser;
    parser.Parse(deep);
    EXPECT_STREQ(parser.Root().name(), "a");

    // The lengths are given because building from a plain literal would stop at the zero byte and
    // leave the well-formed "<a/>". The parser must see what follows that byte and reject both
    // texts.
    const std::string afterNul[] = {std::string("<a/>\0<b", 7), std::string("<a>\0</a>", 8)};
    for (const std::string& xml : afterNul) {
        EXPECT_THROW(parser.Parse(xml), XmlParseError) << xml.size() << " bytes";
        EXPECT_FALSE(parser.Root()) << xml.size() << " bytes";
    }
}

namespace {

class Spawn : public RWXmlBase {
public:
    void AutoLoad(pugi::xml_node root) override { count = XMLTool::GetIntAttribute(root, "count", 1); }

    // The cast is unchecked, so the target handed to GetClone must really be a Spawn.
    void AutoClone(RWXmlBase& clone) const override { static_cast<Spawn&>(clone).count = count; }

    std::int32_t count = 0;
};

} // namespace

TEST(RWXmlBase, LoadAndCloneRunTheOverrides)
{
    XMLParser parser;
    parser.Parse(R"(<spawn count="4"/>)");
    Spawn original;
    original.Load(parser.Root());
    Spawn copy;
    RWXmlBase& returned = original.GetClone(copy);
    // GetClone fills the object it is given and returns that same object, so the caller keeps
    // ownership. The value 4 differs from both the member's initial 0 and the attribute default 1,
    // so it must have passed through both overrides.
    EXPECT_EQ(&returned, &copy);
    EXPECT_EQ(copy.count, 4);
}
