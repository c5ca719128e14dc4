#include "data/tables/rows/story_tables.h"
#include "dialogue/dialog_group_manager.h"
#include "dialogue/ui_dialog_group_handler.h"
#include "engine/base/files.h"
#include "engine/canvas/canvas_drawing.h"
#include "engine/canvas/image.h"
#include "engine/canvas/ui_rebuild_queue.h"
#include "engine/platform/window.h"
#include "engine/render/render_device.h"
#include "engine/render/render_settings.h"
#include "engine/render/shader.h"
#include "engine/scene/node.h"
#include "engine/scene/screen.h"
#include "support/log_watch.h"
#include "ui/screen_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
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

namespace {

/// The sample's dialogue screen drawn into an offscreen window.
class SampleDialoguePicture : public SampleDialogue {
protected:
    static constexpr int kWidth = 667;
    static constexpr int kHeight = 375;

    void SetUp() override
    {
        std::string error;
        window = Engine::Window::Open({.size = {kWidth, kHeight}}, &error);
        if (window == nullptr) {
            GTEST_SKIP() << "No GL context here: " << error;
        }
        Engine::Shader::ResetAll();
        Engine::RenderSettings::Reset();
        Engine::RenderDevice::Instance().Start(*window);
        SampleDialogue::SetUp();
        Engine::Screen::SetSize(kWidth, kHeight);
    }

    void TearDown() override
    {
        SampleDialogue::TearDown();
        if (window != nullptr) {
            Engine::RenderDevice::Instance().Stop();
            Engine::Shader::ResetAll();
            window.reset();
        }
        Engine::Screen::SetSize(1334, 750);
    }

    Engine::FrameImage Draw(const std::string& name)
    {
        Engine::UiRebuildQueue::PerformUpdate();
        auto& device = Engine::RenderDevice::Instance();
        device.SetTarget(nullptr, kWidth, kHeight);
        device.Clear(true, true, {0.2f, 0.5f, 0.3f, 1});
        Engine::DrawOverlayCanvases();
        Engine::FrameImage image = window->ReadPixels();
        const std::filesystem::path folder = std::filesystem::path(SKYVAULT_SOURCE_DIR) / "build" / "pictures";
        Engine::Files::CreateFolders(folder);
        Engine::SavePng(image, folder / (name + ".png"));
        return image;
    }

    std::unique_ptr<Engine::Window> window;
};

} // namespace

TEST_F(SampleDialoguePicture, TheScreenLaysItsFrameAndButtonsOverTheScene)
{
    ASSERT_TRUE(DialogGroupManager::Instance().BeginDialogGroupByID(nullptr, nullptr, 1, {}, true));
    Frame(0.1f);
    const Engine::FrameImage image = Draw("dialogue_sample_line");
    // The frame's dark panel covers the bottom middle; the scene's green shows, dimmed, above it.
    const auto at = [&image](int x, int yFromTop) {
        const std::size_t i = (static_cast<std::size_t>(yFromTop) * image.width + x) * 4;
        return glm::ivec3(image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]);
    };
    const glm::ivec3 panel = at(kWidth / 2, kHeight - 20);
    const glm::ivec3 scene = at(kWidth / 2, kHeight / 3);
    EXPECT_LT(panel.y, 60) << "frame panel " << panel.x << "," << panel.y << "," << panel.z;
    EXPECT_GT(scene.y, panel.y) << "scene " << scene.x << "," << scene.y << "," << scene.z;
}
