#include "data/tables/rows/story_tables.h"
#include "dialogue/dialog_group_manager.h"
#include "dialogue/ui_dialog_group_handler.h"
#include "engine/base/files.h"
#include "engine/canvas/image.h"
#include "engine/scene/node.h"
#include "support/log_watch.h"
#include "ui/screen_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace GDialog;

namespace {

/// A sample template without its panel sprite, which is packed with the sample's bundles.
std::string WithoutSprites(std::string prefab)
{
    const std::string sprite = R"("sprite": "UI/Panel",)";
    for (std::size_t at = prefab.find(sprite); at != std::string::npos; at = prefab.find(sprite)) {
        prefab.erase(at, sprite.size());
    }
    return prefab;
}

std::string SampleFile(const std::string& path)
{
    const std::optional<std::string> text =
        Engine::Files::Read(std::filesystem::path(SKYVAULT_SOURCE_DIR) / "sample" / path);
    EXPECT_TRUE(text.has_value()) << path;
    return text.value_or("");
}

/// The sample's dialogue screen, frame, tables and groups.
class SampleDialogue : public Testing::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        Templates({{DialogGroupManager::DialogScreenId, WithoutSprites(SampleFile("resources/UI/DialogGroup.prefab"))},
                   {20510, WithoutSprites(SampleFile("resources/UI/DialogFrameNormal.prefab"))}});
        folders.WriteTable(CSVDialog::kSpec, SampleFile("tables/Dialog.csv"));
        folders.WriteTable(CSVDialogRole::kSpec, SampleFile("tables/DialogRole.csv"));
        for (const char* group : {"1", "2"}) {
            const std::string path = std::string("resources/Data/DialogGroup/") + group + ".json";
            folders.WriteResource(std::string("Data/DialogGroup/") + group + ".json", SampleFile(path));
        }
        MakeUIRoot();
    }

    void TearDown() override
    {
        DialogGroupManager::DestroyInstance();
        ScreenTest::TearDown();
    }
};

} // namespace

TEST_F(SampleDialogue, TheGatekeeperTalksOffersAChoiceAndEitherWayEnds)
{
    const struct {
        std::size_t choice;
        std::vector<int> lines;
    } cases[] = {{0, {1, 2, 5}}, {1, {1, 2, 5, 6}}};

    for (const auto& c : cases) {
        int finished = 0;
        ASSERT_TRUE(DialogGroupManager::Instance().BeginDialogGroupByID(
            nullptr, nullptr, 1, [&finished]() { ++finished; }, true));
        const auto screen = DialogGroupManager::Instance().DialogHandler();
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->GetCurrentDialogFrameHandler(), nullptr) << "the sample's frame opens";
        EXPECT_EQ(screen->CurrentLine()->RoleName, "守门人");
        EXPECT_EQ(screen->CurrentLine()->dialogText, "旅人玩家名字，欢迎来到天穹堡。");
        std::vector<int> lines{screen->CurrentLine()->DialogID};
        screen->OnClickBtn(UIDialogGroupHandler::mTags::Maskbtn, {});
        lines.push_back(screen->CurrentLine()->DialogID);

        const auto flash = screen->GetComByTag<Engine::Image>(UIDialogGroupHandler::mTags::WhiteEffect);
        ASSERT_TRUE(flash);
        for (int frame = 0; frame < 16; ++frame) {
            Frame(0.1f);
        }
        EXPECT_TRUE(flash->GetNode().ActiveSelf()) << "the line's flash runs at half its time";

        screen->OnClickBtn(UIDialogGroupHandler::mTags::Maskbtn, {});
        ASSERT_NE(screen->curOptionDialog(), nullptr);
        screen->OnClickOptionItem(screen->curOptionDialog()->option_list.at(c.choice));
        while (DialogGroupManager::Instance().DialogHandler() != nullptr) {
            lines.push_back(DialogGroupManager::Instance().DialogHandler()->CurrentLine()->DialogID);
            DialogGroupManager::Instance().DialogHandler()->OnClickBtn(UIDialogGroupHandler::mTags::Maskbtn, {});
        }
        EXPECT_EQ(lines, c.lines) << "choice " << c.choice;
        EXPECT_EQ(finished, 1);
    }
}
