// The packed sample's dialogs against what they are shown over: each one's panel hides the screen beneath it.

#include "app/data_connections.h"
#include "app/game.h"
#include "assets/asset_manager.h"
#include "engine/base/clock.h"
#include "engine/canvas/image.h"
#include "engine/platform/folders.h"
#include "engine/scene/node.h"
#include "support/log_watch.h"
#include "support/packed_sample.h"
#include "support/panel_opacity.h"
#include "support/temp_folder.h"
#include "support/types.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace Hearth::AssetManager;
namespace fs = std::filesystem;

class SampleDialogs : public Testing::PackedSampleTest {};

// A dialog opens over a screen with texts, buttons and figures of its own; its panel covers them all the way, so
// that none shows through to touch what the dialog says.
TEST_F(SampleDialogs, EveryDialogsPanelIsOpaque)
{
    const struct {
        int screen;
        const char* panel;
    } dialogs[] = {
        {10000, "Panel"}, // the debug server list
        {10003, "Panel"}, // the message box
        {10016, "Panel"}, // the description tip
        {20001, "Retry"}, // the update screen's prompt
        {20003, "Panel"}, // the server list
        {20005, "Panel"}, // role creation
        {20006, "Panel"}, // the login notice
        {20399, "Back"},  // the battle's loading screen
        {20400, "Back"},  // the story's loading screen
        {20404, "Panel"}, // the battle's result
        {20405, "Panel"}, // the story's award
        {20701, "Panel"}, // the rename dialog
        {20702, "Panel"}, // the icon dialog
        {22182, "Panel"}, // the opening's confirmation
    };

    for (const auto& dialog : dialogs) {
        SCOPED_TRACE("screen " + std::to_string(dialog.screen));
        const Engine::Handle<Engine::Node> root = AssetManager::Instance().LoadTemplate(dialog.screen);
        ASSERT_TRUE(root);
        const Engine::Handle<Engine::Node> panel = root->Find(dialog.panel);
        ASSERT_TRUE(panel) << dialog.panel;
        const auto image = panel->GetComponent<Engine::Image>();
        ASSERT_TRUE(image);
        ASSERT_EQ(image->Type(), Engine::ImageType::Simple);
        EXPECT_GE(Testing::LeastOpacityInside(*image), 0.999f);
    }
}

} // namespace
