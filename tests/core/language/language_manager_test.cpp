/*
 * Checks translation lookup, numbered texts and byte units against sources held in memory. The
 * fixture hands the manager two callbacks: one delivers the rows of a named translation table, the
 * other a text by id. Init asks for the table of the current language, and lookups then go by
 * table name and trimmed source. Log lines a test provokes on purpose are announced to LogWatch
 * before the call that writes them.
 */
#include "core/settings/settings_fixture.h"
#include "core/utility/g_utility.h"
#include "support/log_watch.h"

#include <stdexcept>

namespace {

class LanguageManagerTest : public Testing::SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        LanguageManager::Instance().SetTranslationSource(
            [this](std::string_view name, const std::function<void(TranslationRow)>& add) {
                // Recorded before the name is judged, so refused tables are listed too.
                requested.emplace_back(name);
                if (name == "client_translation_English") {
                    // A row holds id, table, source and translation. Rows 1 and 2 share a key once
                    // the spaces are trimmed, row 3 has a blank translation, and row 5 spells its
                    // line breaks as a backslash and an n.
                    for (TranslationRow row : std::vector<TranslationRow>{{1, " Hero ", " 勇者 ", " Hero\\nLine "},
                                                                          {2, "Hero", "勇者", "Second"},
                                                                          {3, "Hero", "空", "  "},
                                                                          {4, "Item", "剑", "Sword"},
                                                                          {5, "Item", "上\\n下", "Up\\nDown"}}) {
                        add(std::move(row));
                    }
                    return true;
                }
                if (name == "client_translation_Japanese") {
                    // Two rows are delivered before the throw, to show that a failure midway does
                    // not discard them.
                    add({1, "Item", "盾", "Tate"});
                    add({2, "Item", "剑", "Ken"});
                    throw std::runtime_error("row 3 is cut short");
                }
                // False reports that there is no such table, which differs from a table that
                // breaks off.
                return false;
            });
        // Text 2 names argument 1 without argument 0, to make formatting with a single argument
        // fail. The two high ids are the unit texts for B and K; the one after them is left out
        // for the miss tested below.
        LanguageManager::Instance().SetTextSource([](std::int32_t id) -> std::optional<std::string> {
            switch (id) {
            case 1:
                return "第{0}关";
            case 2:
                return "只有{1}";
            case 100033:
                return "{0}B";
            case 100034:
                return "{0}K";
            default:
                return std::nullopt;
            }
        });
    }

    // The language must be set first, as Init picks the table by it.
    void UseLanguage(ELanguageType language)
    {
        SettingManager::Instance().SetLanguage(language);
        LanguageManager::Instance().Init();
    }

    std::vector<std::string> requested;
};

TEST_F(LanguageManagerTest, TranslatesByTableAndSourceAndMarksMissingAndEmptyTranslations)
{
    UseLanguage(ELanguageType::English);
    const LanguageManager& language = LanguageManager::Instance();

    // Two marks tell the failures apart: "#" before a source without a row in that table, "※"
    // before one whose row has a blank translation. A blank or absent source gives an empty result
    // without a mark. 勇者 has a row under Hero only, so asking under Item misses.
    const struct {
        std::optional<std::string_view> source;
        const char* table;
        const char* expected;
    } cases[] = {
        {"\u3000勇者 ", "Hero", "Hero\nLine"}, // the first row of a key wins; U+3000 is trimmed
        {"勇者\\n", "Item", "#勇者\n"},
        {"空", "Hero", "※空"},
        {"剑", "Item", "Sword"},
        {" 上\\n下 ", "Item", "Up\nDown"}, // a source of two lines finds its row
        {"  ", "Item", ""},
        {std::nullopt, "Item", ""},
    };

    for (const auto& c : cases) {
        EXPECT_EQ(language.GetLanguageValue(c.source, c.table), c.expected) << c.table;
    }
    // The key is the table name followed directly by the trimmed source, with nothing between
    // them.
    EXPECT_EQ(LanguageManager::GetLanguageKey(" 剑 ", "Item"), "Item剑");
}

TEST_F(LanguageManagerTest, SimplifiedChineseReadsNoTableAndTrims)
{
    UseLanguage(ELanguageType::ZH_Hans);
    // The texts are written in this language, so Init asks for no table, and a lookup gives back
    // the source with spaces trimmed and the written \n turned into a line break, without a "#".
    EXPECT_TRUE(requested.empty());
    EXPECT_EQ(LanguageManager::Instance().TranslationCount(), 0u);
    EXPECT_EQ(LanguageManager::Instance().GetLanguageValue(" 勇者\\n说 ", "Hero"), "勇者\n说");
}

TEST_F(LanguageManagerTest, AMissingTableMarksEverythingAndABrokenOneKeepsItsEarlierRows)
{
    UseLanguage(ELanguageType::ZH_Hant);
    // The name is a fixed prefix plus the language's name. The source refuses it, and lookups then
    // mark the text as missing.
    EXPECT_EQ(requested, std::vector<std::string>{"client_translation_ZH_Hant"});
    EXPECT_EQ(LanguageManager::Instance().GetLanguageValue("剑", "Item"), "#剑");

    // The exception does not leave Init; it shows up as these two log lines.
    Testing::LogWatch::Current().Expect("翻译表 client_translation_Japanese 解析失败");
    Testing::LogWatch::Current().Expect("row 3 is cut short");
    UseLanguage(ELanguageType::Japanese);
    EXPECT_EQ(LanguageManager::Instance().GetLanguageValue("剑", "Item"), "Ken");
    EXPECT_EQ(LanguageManager::Instance().GetLanguageValue("盾", "Item"), "Tate");
    EXPECT_EQ(LanguageManager::Instance().GetLanguageValue("弓", "Item"), "#弓");
}

TEST_F(LanguageManagerTest, TextsAreFormattedAndMissesLogged)
{
    const LanguageManager& language = LanguageManager::Instance();
    // Without arguments the text comes back with its placeholders untouched.
    EXPECT_EQ(language.GetText(1), "第{0}关");
    EXPECT_EQ(language.GetText(1, 3), "第3关");

    Testing::LogWatch::Current().Expect("获取文字错误。请检查Text表。id:9 args len:2");
    EXPECT_EQ(language.GetText(9, 1, 2), "");

    Testing::LogWatch::Current().Expect("Format names argument 1");
    // One argument has index 0 only, so {1} cannot be filled: the error is logged and the result
    // is empty.
    EXPECT_EQ(language.GetText(2, 1), "");
}

TEST_F(LanguageManagerTest, UnitTextsComeFromTheTextTable)
{
    // Negative sizes read as 0. 1024 itself stays in bytes, so K starts above it. Fractions are
    // cut: 1536 / 1024 = 1.5 gives 1K, and 1048575, one byte short of 1024 * 1024, gives 1023K.
    const struct {
        std::int64_t bytes;
        const char* expected;
    } cases[] = {{-5, "0B"}, {1024, "1024B"}, {1536, "1K"}, {1048575, "1023K"}};

    for (const auto& c : cases) {
        EXPECT_EQ(GUtility::GetUnitStr(c.bytes), c.expected) << c.bytes;
    }
    // This table has no mebibyte text: the miss is logged and nothing is formatted.
    Testing::LogWatch::Current().Expect("获取文字错误。请检查Text表。id:100035");
    EXPECT_EQ(GUtility::GetUnitStr(std::int64_t(3) << 20), "");
    // With a unit number given, the value is not scaled. T appears though the text source has no
    // such entry, and the number 9 falls back to B.
    EXPECT_EQ(GUtility::GetUnitStr(5, 4), "5T");
    EXPECT_EQ(GUtility::GetUnitStr(5, 9), "5B");
}

TEST_F(LanguageManagerTest, ALanguageChangeAnswersForTheNewLanguageBeforeAndAfterTheReload)
{
    LanguageManager& language = LanguageManager::Instance();
    language.Init();
    RegisterCheckState();

    // The order matters: the second case starts with the table that the first one loaded.
    const struct {
        ELanguageType to;
        const char* beforeReload;
        const char* afterReload;
    } cases[] = {
        // Nothing is translated until the reload reads the English table, and the lookup says so.
        {ELanguageType::English, "#剑", "Sword"},
        // Back to the authored language: the source text at once, with the English table still held.
        {ELanguageType::ZH_Hans, "剑", "剑"},
    };

    for (const auto& c : cases) {
        // UseLanguage would run Init straight away and hide the state between the change and the
        // reload, which the next lookup looks at.
        DataManager::Instance().SetLanguageSetting(static_cast<int>(c.to));
        EXPECT_EQ(language.GetLanguageValue(" 剑 ", "Item"), c.beforeReload) << static_cast<int>(c.to);
        // The reload after CHECK runs Init again.
        language.Init();
        EXPECT_EQ(language.GetLanguageValue(" 剑 ", "Item"), c.afterReload) << static_cast<int>(c.to);
    }
}

} // namespace
