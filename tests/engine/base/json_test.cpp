/*
 * Checks the JSON reader's limits and the writer's layout: which byte strings parse, what the
 * error says and where it points, and how indentation and broken UTF-8 come out.
 */
#include "engine/base/json.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Nested(std::size_t depth, char open, char close)
{
    return std::string(depth, open) + std::string(depth, close);
}

} // namespace

TEST(Json, ReadsEveryByteAndBoundsTheNesting)
{
    using namespace std::string_literals;

    // In the second case the object adds one level to kMaxJsonDepth - 1 arrays, so it sits exactly
    // at the bound. The brackets inside its string must not count, even with an escaped quote and
    // backslash after them.
    const struct {
        std::string text;
        bool reads;
    } cases[] = {
        {Nested(Engine::kMaxJsonDepth, '[', ']'), true},
        {R"({"a":"[[[[{{{{\"\\","b":)"s + Nested(Engine::kMaxJsonDepth - 1, '[', ']') + "}", true},
        {Nested(Engine::kMaxJsonDepth + 1, '[', ']'), false},
        {R"({"result":2,"x":)"s + Nested(15'000, '[', ']') + "}", false},
        {R"({"a":)"s + std::string(200'000, '{'), false},
        {"{\"a\":1}\0garbage"s, false},
        {"{\"a\":1}\0"s, false},
        {"[\"a\0b\"]"s, false},
    };

    for (const auto& c : cases) {
        std::string error;
        const auto value = Engine::ParseJson(c.text, &error);
        EXPECT_EQ(value.has_value(), c.reads) << c.text.substr(0, 40) << " (" << c.text.size() << " bytes)";
        EXPECT_EQ(error.empty(), c.reads) << error;
    }
}

TEST(Json, SaysWhereTheBoundWasPassed)
{
    std::string error;
    // The explicit length of 12 keeps the NUL and the byte after it.
    EXPECT_FALSE(Engine::ParseJson(std::string("{\n \"a\": 1}\0x", 12), &error));
    EXPECT_EQ(error, "parse error at line 2, column 9: a NUL byte");
    // The second brace already breaks the grammar, since an object needs a key, yet the error
    // names the 513th: the depth bound is reported first.
    EXPECT_FALSE(Engine::ParseJson(Nested(100'000, '{', '}'), &error));
    EXPECT_EQ(error, "parse error at line 1, column 513: nested deeper than 512 levels");
}

TEST(Json, WritesInTheLayoutAsked)
{
    Engine::ValueMap map;
    map.Set("a", Engine::ValueList{1, std::string("x\xFFy")});
    EXPECT_EQ(Engine::ToJson(map, Engine::JsonLayout{.indent = 1, .replaceInvalidUtf8 = true}),
              "{\n \"a\": [\n  1,\n  \"x\xEF\xBF\xBDy\"\n ]\n}");
    // Without replaceInvalidUtf8 the lone 0xFF byte makes the writer throw.
    EXPECT_THROW(Engine::ToJson(map), std::invalid_argument);
}
