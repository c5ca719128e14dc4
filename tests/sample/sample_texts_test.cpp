// The sample's texts in the languages it ships: every text that the game translates has its English row, and every
// Chinese label of a screen template takes its text from a Text row, so that it switches with the language.

#include "app/data_connections.h"
#include "app/game.h"
#include "assets/asset_manager.h"
#include "assets/asset_reset.h"
#include "core/language/language_manager.h"
#include "core/settings/setting_manager.h"
#include "core/settings/setting_types.h"
#include "data/tables/csv_manager.h"
#include "data/tables/rows/setting_tables.h"
#include "data/tables/setting_key.h"
#include "data/tables/table_index.h"
#include "engine/base/files.h"
#include "engine/base/json.h"
#include "engine/base/value.h"
#include "engine/platform/folders.h"
#include "support/log_watch.h"
#include "support/temp_folder.h"
#include "support/types.h"
#include "ui/message_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The unpacked sources decide which tables and templates are checked, while the table rows
// themselves are read from the packed sample.
const fs::path kSampleSources = fs::path(SKYVAULT_SOURCE_DIR) / "sample";

// Either text component takes its key from the Text table when the screen is made.
bool IsTextKeyComponent(const std::string& type)
{
    return type == "UITextLanguageTool" || type == "UITextKey";
}

// Labels written in the source language: Han characters, or the full-width punctuation that goes with them.
bool HoldsChinese(std::string_view text)
{
    // Looks at UTF-8 lead bytes without decoding. Continuation bytes lie in 0x80 to 0xBF and so
    // cannot match; the cast keeps bytes above 0x7F from turning negative where char is signed.
    // For example, 载 is E8 BD BD and matches on its first byte, as does the full-width colon, EF
    // BC 9A, while plain ASCII such as "70%" never matches.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead == 0xE3 || (lead >= 0xE4 && lead <= 0xE9) || lead == 0xEF) {
            return true;
        }
    }
    return false;
}

// A missing field and one that yields no string both read as empty, so callers cannot tell them
// apart.
std::string StringField(const Engine::ValueMap& map, std::string_view name)
{
    const Engine::Value* value = map.Find(name);
    return value != nullptr ? value->TryGet<std::string>().value_or("") : std::string();
}

// Runs each test on the packed sample with the game's data connected and English as the language,
// then puts the language and the folders back, since both are state shared with other tests in the
// process.
class SampleTexts : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here leaves SetUp and skips the test body, but TearDown still runs.
        ASSERT_TRUE(fs::exists(sample / "setup.xml")) << "the sample is not packed at " << sample;
        Testing::EnsureTypesRegistered();
        // Any game left from an earlier test is stopped before the folders change, and the folders
        // are set before the data is connected and the assets are started on them.
        Skyvault::StopGame();
        Engine::Folders::Configure(sample, user.Path());
        Skyvault::ConnectGameData();
        // Registered ahead of Init, so that the warning is already expected if it is logged there.
        Testing::LogWatch::Current().Expect("热更目录下没有这个文件", Engine::LogChannel::Warning);
        Hearth::AssetManager::AssetManager::Instance().Init();
        // Read before the next line overwrites it; TearDown needs the old value.
        previousLanguage = SettingManager::Instance().Language();
        SettingManager::Instance().SetLanguage(ELanguageType::English);
        LanguageManager::Instance().Init();
    }

    void TearDown() override
    {
        // The language goes back while the game data is still connected; stopping the game and
        // clearing the folders come last.
        SettingManager::Instance().SetLanguage(previousLanguage);
        LanguageManager::Instance().Init();
        Skyvault::StopGame();
        Engine::Folders::Configure(std::nullopt, std::nullopt);
    }

    /// The stored texts of the Text table by id, read from the packed sample.
    static std::map<int, std::string> TextRows()
    {
        // Loads the table first, then uses the keys of its raw rows to fetch each parsed row. Cell
        // 0 is the id and cell 1 the text; a key that gives no row is skipped, and for a repeated
        // id emplace keeps the first text.
        const TableEntry* table = FindTable(TableName::Text);
        std::map<int, std::string> texts;
        table->instance().LoadCSVTable();
        for (const auto& [key, bytes] : table->instance().GetAllCSVBytesData()) {
            if (const auto row = table->get(key)) {
                texts.emplace(std::get<std::int32_t>(table->cell(*row, 0)),
                              std::get<std::string>(table->cell(*row, 1)));
            }
        }
        return texts;
    }

    const fs::path sample = SKYVAULT_SAMPLE_DIR;
    Testing::TempFolder user;
    // This default is what TearDown restores when SetUp stops before it has read the setting.
    ELanguageType previousLanguage = ELanguageType::ZH_Hans;
};

TEST_F(SampleTexts, EveryTranslatedTextHasItsEnglishRow)
{
    std::vector<std::string> untranslated;
    int translatedTables = 0;
    for (const TableEntry& entry : AllTables()) {
        const std::string name(entry.spec->name);
        // Tables without a source CSV in the sample are passed over, and below so are those with
        // no translated column; neither counts toward translatedTables.
        if (!fs::exists(kSampleSources / "tables" / (name + ".csv"))) {
            continue;
        }
        std::vector<int> columns;
        for (std::size_t column = 0; column < entry.spec->columns.size(); ++column) {
            if (entry.spec->columns[column].type == ColumnType::Translated) {
                columns.push_back(static_cast<int>(column));
            }
        }
        if (columns.empty()) {
            continue;
        }
        ++translatedTables;
        entry.instance().LoadCSVTable();
        for (const auto& [key, bytes] : entry.instance().GetAllCSVBytesData()) {
            const auto row = entry.get(key);
            ASSERT_NE(row, nullptr) << name << " row " << key;
            for (const int column : columns) {
                // The stored source text is itself the key of the translation lookup, together
                // with the table's name.
                const std::string stored = std::get<std::string>(entry.cell(*row, column));
                const std::string shown = LanguageManager::Instance().GetLanguageValue(stored, name);
                // A missing row shows with "#" before the source, an empty translation with "※".
                if (shown.starts_with("#") || shown.starts_with("※")) {
                    // Gaps are collected rather than asserted one by one, so a single run lists
                    // them all as table.column: text.
                    untranslated.push_back(name + "." + std::string(entry.spec->columns[column].name) + ": " + stored);
                }
            }
        }
    }
    // Guards against a pass that checked nothing: if the source folder were not found, every table
    // would be skipped and the list of gaps would stay empty.
    EXPECT_GE(translatedTables, 7) << "Text, Hero, Monster, Skill, Stage, Chapter and DialogRole";
    EXPECT_EQ(untranslated, std::vector<std::string>{}) << "texts without a row in client_translation_English.csv";
}

TEST_F(SampleTexts, EveryChineseLabelOfAScreenTakesItsTextRow)
{
    const std::map<int, std::string> texts = TextRows();
    ASSERT_FALSE(texts.empty());
    std::vector<std::string> faults;
    // Labels that a screen binds by tag are its handler's to write (a message box shows its row's texts).
    std::set<std::string> bound;
    // Walks a template depth first. The lambda receives itself as self because it cannot name
    // itself while being defined. A node's components are read before its children, so the paths
    // it binds are known by the time the walk reaches those descendants.
    const auto visit = [&](const auto& self, const Engine::Value& node, const std::string& path) -> void {
        const Engine::ValueMap* map = node.Map();
        if (map == nullptr) {
            return;
        }
        // Unset means that the node has no such component, which differs from a label with empty
        // text or a key of 0.
        std::optional<std::string> authored;
        std::optional<int> key;
        if (const Engine::Value* components = map->Find("components"); components != nullptr && components->List()) {
            for (const Engine::Value& component : *components->List()) {
                const Engine::ValueMap* fields = component.Map();
                const std::string type = fields != nullptr ? StringField(*fields, "type") : std::string();
                if (type == "Text") {
                    authored = StringField(*fields, "text");
                } else if (IsTextKeyComponent(type)) {
                    const Engine::Value* value = fields->Find("key");
                    // A component without a usable key counts as key 0, which is then looked up
                    // like any other and reported if no row has it.
                    key = value != nullptr ? static_cast<int>(value->Number().value_or(0)) : 0;
                } else if (const Engine::Value* bindings =
                               type == "UIConfigBehaviour" ? fields->Find("bindObjectList") : nullptr;
                           bindings != nullptr && bindings->List()) {
                    for (const Engine::Value& binding : *bindings->List()) {
                        if (const Engine::ValueMap* entry = binding.Map()) {
                            // Binding paths are relative to the node that holds the list. On the
                            // root of a template X, a path "Bar/Percent" becomes "X/Bar/Percent",
                            // the same string the recursion builds for that node from the names of
                            // its children.
                            bound.insert(path + "/" + StringField(*entry, "path"));
                        }
                    }
                }
            }
        }
        // Only the authored text is dropped for a bound label; a key on it must still lead to an
        // existing row.
        if (bound.contains(path)) {
            authored.reset();
        }
        // With a key, the row must exist and hold exactly the authored text. Without one, only
        // Chinese text is a fault, so a label such as "100%" may stand alone.
        if (key) {
            const auto row = texts.find(*key);
            if (row == texts.end()) {
                faults.push_back(path + ": no Text row " + std::to_string(*key));
            } else if (authored && *authored != row->second) {
                // The Chinese screen would show another text than the template's author wrote.
                faults.push_back(path + ": \"" + *authored + "\" but Text row " + std::to_string(*key) + " holds \"" +
                                 row->second + "\"");
            }
        } else if (authored && HoldsChinese(*authored)) {
            faults.push_back(path + ": \"" + *authored + "\" has no Text row");
        }
        if (const Engine::Value* children = map->Find("children"); children != nullptr && children->List()) {
            for (const Engine::Value& child : *children->List()) {
                const Engine::ValueMap* childMap = child.Map();
                self(self, child, path + "/" + (childMap != nullptr ? StringField(*childMap, "name") : ""));
            }
        }
    };
    int templates = 0;
    for (const auto& file : fs::recursive_directory_iterator(kSampleSources / "resources" / "UI")) {
        if (file.path().extension() != ".prefab") {
            continue;
        }
        ++templates;
        // Paths start with the file's stem, so bindings kept from one template could excuse labels
        // in another of the same name in a different subfolder.
        bound.clear();
        std::string error;
        const std::optional<Engine::Value> document =
            Engine::ParseJson(Engine::Files::Read(file.path()).value_or(""), &error);
        ASSERT_TRUE(document.has_value()) << file.path() << ": " << error;
        visit(visit, *document, file.path().stem().string());
    }
    // As with the tables, a minimum count keeps an almost empty search from passing.
    EXPECT_GE(templates, 30);
    EXPECT_EQ(faults, std::vector<std::string>{});
}

// A message whose OK moves the game on must be a box: a toast has no button, so the player would be left in a
// stage that is over, or at the login with resources the server no longer accepts.
TEST_F(SampleTexts, MessagesWhoseOkMovesTheGameOnAreBoxes)
{
    for (const int id : {MessageKey::ReconnectionBattleTip, MessageKey::NeedUpdateResource}) {
        const auto row = CSVMessage::GetMessage(id);
        // Fatal, because the lines below dereference the row.
        ASSERT_NE(row, nullptr) << "message " << id;
        EXPECT_NE(static_cast<MessageBoxType>(row->MessageBoxType()), MessageBoxType::Toast) << "message " << id;
        // The box also needs a text for its confirming button, so the type alone is not enough.
        EXPECT_FALSE(row->Confirm().empty()) << "message " << id;
    }
}

} // namespace
