/*
 * Tests the readers that turn one member of a JSON object into a wanted type, by running a table
 * of members through each numeric and text reader.
 */
#include "core/files/json_util.h"

#include <gtest/gtest.h>

namespace {

const Engine::Value& Node()
{
    // Parsed once and kept for the whole run, so the returned reference stays valid.
    static const Engine::Value node = *Engine::ParseJson(
        R"({"text":"12","abc":"abc","int":7,"big":5000000000,"real":2.5,"flag":true,"list":[1],"neg":"-3"})");
    return node;
}

TEST(JsonUtil, MembersReadAsTheirTypeAndAMissingOneGivesTheDefault)
{
    // The numeric default is used only for a missing member; one that is present but does not fit
    // gives 0. So 2.5 is 0 as an int, 5000000000 is 0 because it exceeds 32 bits, and -3 is 0 as a
    // byte, while "missing" gives -1, 9 and "dflt".
    const struct {
        const char* key;
        std::int32_t asInt;
        double asDouble;
        std::uint8_t asByte;
        const char* asText;
    } cases[] = {
        {"text", 12, 12.0, 12, "12"},     {"abc", 0, 0.0, 0, "abc"},        {"int", 7, 7.0, 7, "7"},
        {"big", 0, 5e9, 0, "5000000000"}, {"real", 0, 2.5, 0, "2.5"},       {"flag", 0, 0.0, 0, "True"},
        {"neg", -3, -3.0, 0, "-3"},       {"missing", -1, -1.0, 9, "dflt"},
    };

    for (const auto& c : cases) {
        EXPECT_EQ(GUtility::FixJsonDataToInt(Node(), c.key, -1), c.asInt) << c.key;
        EXPECT_EQ(GUtility::FixJsonDataToDouble(Node(), c.key, -1.0), c.asDouble) << c.key;
        // The expected float is narrowed from the double column, so the table needs no column of
        // its own for it.
        EXPECT_EQ(GUtility::FixJsonDataToFloat(Node(), c.key, -1.0f), static_cast<float>(c.asDouble)) << c.key;
        EXPECT_EQ(GUtility::FixJsonDataToByte(Node(), c.key, 9), c.asByte) << c.key;
        EXPECT_EQ(GUtility::FixJsonDataToString(Node(), c.key, "dflt"), c.asText) << c.key;
    }
    EXPECT_TRUE(GUtility::FixJsonDataToBool(Node(), "flag", false));
    EXPECT_TRUE(GUtility::FixJsonDataToBool(Node(), "text", true));
    EXPECT_FALSE(GUtility::FixJsonDataToBool(Node(), "missing", false));
    EXPECT_EQ(GUtility::FixJsonData(Node(), "list", Engine::Value()).List()->size(), 1u);
    // A node that is not an object has no members, so the default comes back.
    EXPECT_EQ(GUtility::FixJsonData(Engine::Value(3), "list", Engine::Value("d")), Engine::Value("d"));
    EXPECT_EQ(Hearth::JsonUtil::ToPrettyJson(Engine::Value(Engine::ValueList{Engine::Value(1)})), "[\n    1\n]");
}

} // namespace
