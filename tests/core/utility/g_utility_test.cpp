/*
 * Fixes the results of small helpers for bits, bounds, number and vector texts, file names, random
 * draws and clocks, largely through tables of input and expected value. The tests do not build on
 * each other, but some touch things shared by the process, such as the log watch, the main random
 * generator and the debug switch. A test that provokes a message announces it to the log watch
 * beforehand. Where a Hearth class offers the same helper, a few cases run through both so that
 * the two stay alike.
 */
#include "core/utility/g_utility.h"
#include "core/utility/hearth_util.h"
#include "engine/base/clock.h"
#include "engine/base/format.h"
#include "engine/base/random.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

TEST(GUtility, BitsTakeAMaskAt32BitsAndABitNumberAt64)
{
    // One common bit is enough for a mask to match: 6 is binary 110 and 3 is 011, and they share
    // bit 1.
    EXPECT_TRUE(GUtility::IsBit(std::int32_t(6), 3));
    EXPECT_FALSE(GUtility::IsBit(std::int32_t(4), 2)); // mask 2 is bit 1
    EXPECT_TRUE(GUtility::IsBit(std::int64_t(4), 2));  // bit number 2
    EXPECT_FALSE(GUtility::IsBit(std::int32_t(0), 0));

    // A mask may hold several bits, so clearing 6 from 7 leaves 1. The smallest 32-bit number is
    // the sign bit alone and works like any other mask.
    const struct {
        std::int32_t state, flag;
        bool value;
        std::int32_t result;
    } masks[] = {{5, 2, true, 7},
                 {7, 2, false, 5},
                 {7, 6, false, 1},
                 {0, std::numeric_limits<std::int32_t>::min(), true, std::numeric_limits<std::int32_t>::min()}};

    for (const auto& c : masks) {
        std::int32_t state = c.state;
        GUtility::SetBit(state, c.flag, c.value);
        EXPECT_EQ(state, c.result) << c.state << " " << c.flag;
    }
    std::int32_t state = 7;
    // A mask of 0 changes nothing, and 3 clears the two lowest bits, so 7 becomes 4. Without a
    // value SetBit sets, so mask 8 then gives 12.
    GUtility::ClearBit(state, 0);
    EXPECT_EQ(state, 7);
    GUtility::ClearBit(state, 3);
    EXPECT_EQ(state, 4);
    GUtility::SetBit(state, 8);
    EXPECT_EQ(state, 12);

    // The bit number wraps around at 64: 64 means bit 0, and -1 means bit 63, the sign bit. The
    // last row starts with all bits set, so clearing bit 0 leaves -2.
    const struct {
        std::int64_t state;
        std::int32_t bit;
        bool value;
        std::int64_t result;
    } numbers[] = {
        {0b1011, 3, false, 0b0011},
        {0, 64, true, 1},
        {0, 63, true, std::numeric_limits<std::int64_t>::min()},
        {0, -1, true, std::numeric_limits<std::int64_t>::min()},
        {0, 35, true, std::int64_t(1) << 35},
        {-1, 0, false, -2},
    };

    for (const auto& c : numbers) {
        std::int64_t word = c.state;
        GUtility::SetBit(word, c.bit, c.value);
        EXPECT_EQ(word, c.result) << c.state << " bit " << c.bit;
        EXPECT_EQ(GUtility::IsBit(word, c.bit), c.value) << c.state << " bit " << c.bit;
    }
}

TEST(GUtility, MultiStatusGrowsByWords)
{
    MultiStatus status;
    EXPECT_FALSE(status.IsBit(70));
    // Bit 70 is in word 70 / 32 = 2 at place 70 - 64 = 6, whose value is 64, so the list grows to
    // three words with two zeros in front.
    status.SetBit(70, true);
    EXPECT_EQ(status.StatusList(), (std::vector<std::int32_t>{0, 0, 64}));
    EXPECT_TRUE(status.IsBit(70));
    EXPECT_FALSE(status.IsBit(69));
    // Asking for a bit beyond the list answers false and does not make it grow, as the three words
    // further down confirm.
    EXPECT_FALSE(status.IsBit(1000));
    // Bit 31 is the sign bit of the first word, so the word reads as the smallest 32-bit number.
    status.SetBit(31, true);
    EXPECT_EQ(status.StatusList()[0], std::numeric_limits<std::int32_t>::min());
    // Clearing a bit leaves its word in place, and the list does not shrink even when the last
    // word becomes 0.
    status.SetBit(70, false);
    EXPECT_EQ(status.StatusList(), (std::vector<std::int32_t>{std::numeric_limits<std::int32_t>::min(), 0, 0}));

    // A null list is ignored and the words stay, whereas a real list replaces them all. In the 5
    // that follows, binary 101, bit 2 is set.
    status.SetStatusList(nullptr);
    EXPECT_EQ(status.StatusList().size(), 3u);
    const std::vector<std::int32_t> words{5};
    status.SetStatusList(&words);
    EXPECT_EQ(status.StatusList(), words);
    EXPECT_TRUE(status.IsBit(2));

    Testing::LogWatch::Current().Expect("MultiStatus: no bit -1");
    status.SetBit(-1, true);
    EXPECT_FALSE(status.IsBit(-1));
    EXPECT_EQ(status.StatusList(), words);
}

TEST(GUtility, IntegerBoundsAndFloatConversions)
{
    // In the first row the bounds are crossed, 10 as the lower and 3 as the upper, and the upper
    // one wins.
    const struct {
        std::int32_t value, min, max, result;
    } bounds[] = {{5, 10, 3, 3}, {5, 1, 10, 5}, {-5, 1, 10, 1}, {50, 1, 10, 10}};

    for (const auto& c : bounds) {
        EXPECT_EQ(GUtility::Bound(c.value, c.min, c.max), c.result);
    }
    EXPECT_EQ(GUtility::Max(1, 9, 3), 9);
    EXPECT_EQ(GUtility::Max(1, 2, 8, 3), 8);
    EXPECT_EQ(GUtility::Max(std::int64_t(1) << 40, std::int64_t(2)), std::int64_t(1) << 40);
    EXPECT_EQ(GUtility::Max(-1.5f, -2.5f), -1.5f);
    EXPECT_EQ(GUtility::Min(-1, 2), -1);

    // The product with 1000 is cut towards zero, so -0.0015 gives -1 and not -2. The last row
    // would be 3,000,000,000, beyond 32 bits, and comes out as the largest 32-bit number.
    const struct {
        float value;
        std::int32_t thousandths;
    } toInt[] = {{1.5f, 1500}, {-0.0015f, -1}, {0.0009f, 0}, {3e6f, std::numeric_limits<std::int32_t>::max()}};

    for (const auto& c : toInt) {
        EXPECT_EQ(GUtility::FloatToInt(c.value), c.thousandths) << c.value;
    }
    EXPECT_EQ(GUtility::IntToFloat(1500), 1.50000012f); // 0.001f lies slightly above a thousandth
    EXPECT_EQ(GUtility::IntToFloat(-2000), -2.0f);
    EXPECT_FALSE(GUtility::IsFloatValid(std::nanf("")));
    EXPECT_FALSE(GUtility::IsFloatValid(-std::numeric_limits<float>::infinity()));
    EXPECT_TRUE(GUtility::IsFloatValid(std::numeric_limits<float>::max()));
    EXPECT_FALSE(GUtility::IsVector3Valid({0.0f, std::nanf(""), 0.0f}));
    EXPECT_TRUE(GUtility::IsVector3Valid({1.0f, 2.0f, 3.0f}));
}

TEST(GUtility, VectorTextsCutFromTheLeft)
{
    // A part that is empty or not a number becomes 0 and leaves its neighbours alone, but a text
    // with fewer than two commas gives a zero vector as a whole, so the 1 and 2 of "1,2" are lost.
    const struct {
        const char* text;
        glm::vec3 value;
    } cases[] = {
        {"1,2,3", {1, 2, 3}},    {" 1 , -2.5 , 3e1 ", {1, -2.5f, 30}},
        {"1,,3", {1, 0, 3}},     {"a,2,3", {0, 2, 3}},
        {"1,2,3,4", {1, 2, 34}}, // the last part runs to the end, and "," groups digits
        {"1,2", {0, 0, 0}},      {"", {0, 0, 0}},
    };

    for (const auto& c : cases) {
        EXPECT_EQ(GUtility::StrToVector3(c.text), c.value) << c.text;
        EXPECT_EQ(Hearth::DataUtil::StrToVector3(c.text), c.value) << c.text;
    }
    EXPECT_EQ(GUtility::StrToVector2("1,2"), glm::vec2(1, 2));
    EXPECT_EQ(GUtility::StrToVector2("5"), glm::vec2(0, 0));
    const glm::quat rotation = GUtility::StrToQuaternion("1,2,3,4");
    EXPECT_EQ(glm::vec4(rotation.x, rotation.y, rotation.z, rotation.w), glm::vec4(1, 2, 3, 4));
    // The constructor of glm takes w first, so too few parts give the rotation that turns nothing.
    // The text itself has w last.
    EXPECT_EQ(GUtility::StrToQuaternion("1,2,3"), glm::quat(1, 0, 0, 0));
}

TEST(GUtility, ParseVector3SplitsAndRaisesOnBadParts)
{
    EXPECT_EQ(GUtility::ParseVector3(""), glm::vec3(0.0f));
    // Unlike StrToVector3, this parser accepts two parts and leaves z at 0, and it drops a fourth
    // part instead of joining it to the third.
    EXPECT_EQ(GUtility::ParseVector3("1,2"), glm::vec3(1, 2, 0));
    EXPECT_EQ(GUtility::ParseVector3("0.5,0,1"), glm::vec3(0.5f, 0, 1));
    EXPECT_EQ(GUtility::ParseVector3("1,2,3,4"), glm::vec3(1, 2, 3));
    // A missing third part is accepted but an empty one is not, so "1,2," raises where "1,2" does
    // not. A single part raises too.
    for (const char* text : {"1", "1,x", "1,2,", ",,"}) {
        EXPECT_THROW(GUtility::ParseVector3(text), Engine::FormatError) << text;
    }
    // The zero vector is written as an empty text, which the parser above reads back as zero.
    EXPECT_EQ(GUtility::ToStringVector3(glm::vec3(0.0f)), "");
    EXPECT_EQ(GUtility::ToStringVector3({0.1f, -2.0f, 1e7f}), "0.1,-2,1E+07");
}

TEST(GUtility, IntegerListTexts)
{
    using Ints = std::vector<std::int32_t>;
    // An empty text gives no list at all, which a caller has to tell apart from an empty list.
    // Parts that are empty or no numbers are left out without an error.
    EXPECT_EQ(GUtility::ParseStringToListInt(""), std::nullopt);
    EXPECT_EQ(GUtility::ParseStringToListInt("1,x,3"), (Ints{1, 3}));
    EXPECT_EQ(GUtility::ParseStringToListInt("1,,2,"), (Ints{1, 2}));
    EXPECT_EQ(GUtility::ParseListIntToStr(Ints{1, -2, 3}), "1,-2,3");
    EXPECT_EQ(GUtility::ParseListIntToStr(Ints{}), "");
    EXPECT_EQ(GUtility::GetIntListStr(Ints{}), "()");
    EXPECT_EQ(GUtility::GetIntListStr(Ints{4, 5}), "(4,5)");

    // Each character of the second argument separates on its own, so both ";" and "|" cut here. If
    // no number remains, as with ",,", there is no list.
    EXPECT_EQ(GUtility::SplitStringAndToInt("1;2|x|3", ";|"), (Ints{1, 2, 3}));
    EXPECT_EQ(GUtility::SplitStringAndToInt(",,", ","), std::nullopt);
    auto& watch = Testing::LogWatch::Current();
    watch.Expect("传入的需要split的字符串为空");
    watch.Expect("传入的slit param为空");
    EXPECT_EQ(GUtility::SplitStringAndToInt("", ","), std::nullopt);
    EXPECT_EQ(GUtility::SplitStringAndToInt("1,2", ""), std::nullopt);
    EXPECT_EQ(watch.Count("传入的需要split的字符串为空"), 1);
    EXPECT_EQ(watch.Count("传入的slit param为空"), 1);

    EXPECT_EQ(GUtility::GetArrayString("1,2,3", ','), (Ints{1, 2, 3}));
    EXPECT_EQ(GUtility::GetArrayString("", ','), std::nullopt);
    watch.Expect("_str:1,x,3   _mark,");
    watch.Expect("Not an integer");
    // Reading stops at the first bad part. The list already has one place for each part, so the 3
    // after the x is not read and its place stays 0.
    EXPECT_EQ(GUtility::GetArrayString("1,x,3", ','), (Ints{1, 0, 0}));
    EXPECT_EQ(watch.Count("_str:1,x,3   _mark,"), 1);
    // With the separators given as a text the parts come back as texts, and the empty one between
    // the two commas is kept.
    EXPECT_EQ(GUtility::GetArrayString("a;b,,c", ";,"), (std::vector<std::string>{"a", "b", "", "c"}));
}

TEST(GUtility, ChineseNumerals)
{
    // From 10 to 19 there is no leading one, so 11 is written as ten-one, and a zero in the last
    // place is left out, so 20 is two-ten.
    const struct {
        std::int32_t number;
        const char* text;
    } cases[] = {{0, "零"},    {1, "一"},      {10, "十"},   {11, "十一"},  {19, "十九"},
                 {20, "二十"}, {35, "三十五"}, {90, "九十"}, {99, "九十九"}};

    for (const auto& c : cases) {
        EXPECT_EQ(GUtility::NumberToChinese(c.number), c.text) << c.number;
    }
    EXPECT_EQ(GUtility::NumberToChineseWithinTen(0, false), "");
    auto& watch = Testing::LogWatch::Current();
    // This stands before the expected messages are announced, so it shows that the empty text for
    // 0 was given without logging anything.
    EXPECT_TRUE(watch.Unexpected().empty());
    watch.Expect("错误，无法实现，请检查代码！输入的数字是：100");
    watch.Expect("没有对应翻译，请检查！");
    EXPECT_EQ(GUtility::NumberToChinese(100), "");
    EXPECT_EQ(GUtility::NumberToChinese(-1), "");
    EXPECT_EQ(GUtility::NumberToChineseWithinTen(11, true), "");
    EXPECT_EQ(watch.Count("错误，无法实现"), 1);
    EXPECT_EQ(watch.Count("没有对应翻译"), 2);
}

TEST(GUtility, SizesAndPercents)
{
    EXPECT_FALSE(GUtility::isNext(1024));
    EXPECT_TRUE(GUtility::isNext(1025));

    // A unit is left only above 1024, so 1024 stays in bytes and 1025 becomes 1K with the rest cut
    // off. T is the last unit, so 5 times 2 to the 50th is written as 5 * 1024 = 5120T. Negative
    // sizes stay in bytes.
    const struct {
        std::int64_t value;
        const char* text;
    } sizes[] = {
        {0, "0B"},        {1024, "1024B"}, {1025, "1K"}, {3 << 20, "3M"}, {(std::int64_t(5) << 50) + 7, "5120T"},
        {-5000, "-5000B"}};

    for (const auto& c : sizes) {
        EXPECT_EQ(GUtility::LongToMKB(c.value), c.text) << c.value;
    }

    // The percentage is cut and not rounded, 12.5 to 12, and the sign comes from the ratio, so
    // -0.005 reads "-0%". A ratio of 0 has no text.
    const struct {
        float ratio;
        std::optional<std::string> text;
    } percents[] = {{0.0f, std::nullopt}, {0.125f, "+12%"}, {-0.5f, "-50%"}, {-0.005f, "-0%"}, {1.0f, "+100%"}};

    for (const auto& c : percents) {
        EXPECT_EQ(GUtility::GetPercentStr(c.ratio), c.text) << c.ratio;
    }
}

TEST(GUtility, TextTests)
{
    EXPECT_TRUE(GUtility::isNullText(""));
    EXPECT_TRUE(GUtility::isNullText(" \t\r\n"));
    EXPECT_TRUE(GUtility::isNullText("\xE3\x80\x80"));
    EXPECT_FALSE(GUtility::isNullText(" a "));
    EXPECT_TRUE(GUtility::IsCotainChinese("a\xE4\xB8\x80")); // U+4E00
    EXPECT_TRUE(GUtility::IsCotainChinese("\xE9\xBE\xBB"));  // U+9FBB
    EXPECT_FALSE(GUtility::IsCotainChinese("\xE9\xBE\xBC")); // U+9FBC
    // A byte that cannot occur in UTF-8 counts as not Chinese and raises no error.
    EXPECT_FALSE(GUtility::IsCotainChinese("abc\xFF"));
}

TEST(GUtility, FileNamePieces)
{
    // The cut is made at the last dot. If there is none, or it is the first character, as in
    // ".gitignore", the prefix and the suffix are both the whole name.
    const struct {
        const char* name;
        const char* prefix;
        const char* suffix;
    } cases[] = {
        {"a.b.txt", "a.b", ".txt"},
        {".gitignore", ".gitignore", ".gitignore"},
        {"plain", "plain", "plain"},
        {"dir.d/x.", "dir.d/x", "."},
    };

    for (const auto& c : cases) {
        EXPECT_EQ(Hearth::StringUtil::GetPrefix(c.name, "."), c.prefix) << c.name;
        EXPECT_EQ(Hearth::StringUtil::GetSuffix(c.name, "."), c.suffix) << c.name;
    }
    EXPECT_EQ(GUtility::GetFileID("icon_12"), 12);
    EXPECT_EQ(GUtility::GetFileID("42"), 42);
    // The number is the part after a single underscore, or the whole name when there is none. Two
    // underscores, an empty name or a part that is no number raise an error instead of giving a
    // default.
    for (const char* name : {"_12", "a_b", "a_1_2", "", "icon"}) {
        EXPECT_THROW(Hearth::StringUtil::GetFileID(name), Engine::FormatError) << name;
    }
    EXPECT_EQ(GUtility::PathCombine("a", "b"), "a/b");
    EXPECT_EQ(GUtility::PathCombine("a/", "b"), "a/b");
    // A second part that starts with a slash is a full path and replaces the first.
    EXPECT_EQ(GUtility::PathCombine("a", "/b"), "/b");
    EXPECT_EQ(GUtility::PathCombine("", "b"), "b");
    EXPECT_EQ(GUtility::PathCombine("a", ""), "a");

    // The mark is taken off only when something follows it, so three bytes that are nothing but
    // the mark come back as they are.
    const std::vector<std::uint8_t> markOnly{0xEF, 0xBB, 0xBF};
    const std::vector<std::uint8_t> marked{0xEF, 0xBB, 0xBF, 'x'};
    EXPECT_EQ(Hearth::StringUtil::GetStringWithoutBOM(markOnly), "\xEF\xBB\xBF");
    EXPECT_EQ(Hearth::StringUtil::GetStringWithoutBOM(marked), "x");
}

TEST(GUtility, DebugErrorFollowsItsSwitch)
{
    auto& watch = Testing::LogWatch::Current();
    watch.Expect("Volume change [1] => [0.5]");
    GUtility::DebugError("Volume change [{0}] => [{1}]", 1.0f, 0.5f);
    EXPECT_EQ(watch.Count("Volume change"), 0);
    GUtility::IsShowDebugInfo = true;
    GUtility::DebugError("Volume change [{0}] => [{1}]", 1.0f, 0.5f);
    // The switch is shared by the process, so it is turned off again before the checks. The count
    // of 1 then belongs to the second call, as the first one logged nothing.
    GUtility::IsShowDebugInfo = false;
    EXPECT_EQ(watch.Count("Volume change [1] => [0.5]"), 1);

    int runs = 0;
    GUtility::DoAction([&runs] { ++runs; });
    GUtility::DoAction(nullptr);
    EXPECT_EQ(runs, 1);
}

TEST(GUtility, RandomDrawsStayInTheirRanges)
{
    // A fixed seed gives every run the same draws, so a failure can be repeated.
    Engine::Random::Main().Reseed(7);
    for (int i = 0; i < 200; ++i) {
        const std::int32_t value = GUtility::Random(-3, 4);
        EXPECT_GE(value, -3);
        // The upper bound is not drawn, so the values run from -3 to 3. Equal bounds are allowed
        // and give the bound itself.
        EXPECT_LT(value, 4);
        EXPECT_EQ(Hearth::DataUtil::Random(5, 5), 5);
        const std::int32_t chance = GUtility::RandomInt(0.25f);
        EXPECT_TRUE(chance == 0 || chance == 1) << chance;
        // The result is the whole part of the number or one more, 2 or 3 for 2.5.
        const std::int32_t shifted = GUtility::RandomInt(2.5f);
        EXPECT_TRUE(shifted == 2 || shifted == 3) << shifted;
    }
    Testing::LogWatch::Current().Expect("");
    EXPECT_EQ(GUtility::Random(5, 2), 5);

    // Five numbers are asked from a range that holds exactly five, both ends included. Sorted,
    // they must be all of 10 to 14, so a repeated number would be noticed.
    const auto picked = GUtility::GetNumberArrayFromRange(10, 14, 5);
    ASSERT_TRUE(picked.has_value());
    std::vector<std::int32_t> sorted = *picked;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::int32_t>{10, 11, 12, 13, 14}));
    // More numbers than the range holds, 4 out of 3, give no list, and neither does a crossed
    // range, even when 0 numbers are asked for.
    EXPECT_EQ(GUtility::GetNumberArrayFromRange(1, 3, 4), std::nullopt);
    EXPECT_EQ(GUtility::GetNumberArrayFromRange(3, 1, 0), std::nullopt);
    EXPECT_EQ(GUtility::GetNumberArrayFromRange(5, 5, 1), (std::vector<std::int32_t>{5}));
}

TEST(GUtility, FixedPointVectorTexts)
{
    // Whole numbers are multiplied by 10. One part with a decimal point switches the whole text to
    // a factor of 1000 and logs a warning, so the 1 in "1,2.25,3" becomes 1000 and not 10.
    const struct {
        const char* text;
        VInt3 expected;
        bool warns;
    } cases[] = {
        {"12,-5", {120, -50, 0}, false},   {"1,2,3", {10, 20, 30}, false},         {"", {0, 0, 0}, false},
        {"0.5,0,1", {500, 0, 1000}, true}, {"1,2.25,3", {1000, 2250, 3000}, true},
    };

    auto& log = Testing::LogWatch::Current();
    for (const auto& c : cases) {
        // The log keeps the warnings of earlier cases, so the difference made by this one is
        // compared.
        const int before = log.Count("Auto Fix float Data", Engine::LogChannel::Warning);
        EXPECT_EQ(GUtility::ParseVInt3(c.text), c.expected) << c.text;
        EXPECT_EQ(log.Count("Auto Fix float Data", Engine::LogChannel::Warning) - before, c.warns ? 1 : 0) << c.text;
    }
    EXPECT_THROW(GUtility::ParseVInt3("abc"), Engine::FormatError);
    // Writing divides by 10 and cuts towards zero, so 125 gives 12 and -7 gives 0, and the last
    // digit does not survive a round trip.
    EXPECT_EQ(GUtility::ToStringVInt3(VInt3(125, 0, -7)), "12,0,0");
    EXPECT_EQ(GUtility::ToStringVInt3(VInt3::zero), "");
}

TEST(GUtility, MillisecondClocksReadTheEngineClockInSinglePrecision)
{
    const Engine::Clock& clock = Engine::Clock::Main();
    // The expected value narrows the time to float before multiplying, since the same sum in
    // double could come out one millisecond apart.
    EXPECT_EQ(GUtility::CurrentTimeMillis(), static_cast<std::int64_t>(static_cast<float>(clock.Time()) * 1000.0f));
    EXPECT_EQ(Hearth::TimeUtil::CurrentTimeMillis(), GUtility::CurrentTimeMillis());
    const std::int64_t before = GUtility::CurrentRealTimeMillis();
    // Real time runs on between the two calls, so the second can be held only to not being
    // earlier.
    EXPECT_GE(Hearth::TimeUtil::CurrentRealTimeMillis(), before);

    Testing::LogWatch::Current().Expect("当前时间：");
    GUtility::DebugShowCurrenTime("tick");
    EXPECT_EQ(Testing::LogWatch::Current().Count(" ; tick"), 1);
}
