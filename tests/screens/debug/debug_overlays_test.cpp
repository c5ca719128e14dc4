/*
 * Writes setup files with chosen flags, loads each one and checks which debug overlays end up on
 * the main script's node. Each case loads its settings first, then sets a main script, then
 * installs, and ends by resetting the world. The main script and the log-printing flag outlive the
 * cases, so the test settles both at the end.
 */
#include "core/debug.h"
#include "core/global/global.h"
#include "core/settings/setting_manager.h"
#include "engine/debug_ui/debug_gui.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "screens/debug/debug_overlays.h"
#include "screens/debug/show_fps.h"
#include "screens/debug/test_debugger.h"
#include "support/game_folders.h"
#include "support/setup_xml.h"

#include <gtest/gtest.h>

namespace {

/// The main script's stand-in.
class MainScript : public Engine::Component {};

std::string SetupWith(bool isPublic, bool showFps, bool debugger)
{
    std::string xml = Testing::SetupXml("", "", isPublic);
    const std::string plain = R"(showFPS="false" isDebugger="false")";
    const std::string asked = std::string("showFPS=\"") + (showFps ? "true" : "false") + "\" isDebugger=\"" +
                              (debugger ? "true" : "false") + "\"";
    // The exact text has to be in the generated setup file: with no match find gives npos, and
    // replace then throws std::out_of_range.
    xml.replace(xml.find(plain), plain.size(), asked);
    return xml;
}

// A public build shows neither overlay, whatever a file read earlier in the run asked for.
TEST(DebugOverlays, OnlyANonPublicBuildAddsWhatTheSettingsAskFor)
{
    const struct {
        bool isPublic, showFps, debugger;
        bool hasLabel, hasDebugger;
    } cases[] = {
        {false, true, true, true, true},     {false, true, false, true, false}, {false, false, true, false, true},
        {false, false, false, false, false}, {true, true, true, false, false},
    };

    // A public build's settings silence the information channel; the tests after this one need it.
    const bool printLog = Debug::PrintLog();
    for (const auto& c : cases) {
        Testing::GameFolders folders(SetupWith(c.isPublic, c.showFps, c.debugger));
        ASSERT_TRUE(SettingManager::Instance().LoadSetup());
        const auto node = Engine::Node::Create("Main");
        Global::SetMainScript(node->AddComponent<MainScript>());
        InstallDebugOverlays();
        // A repeated install must not add a second component, so the counts below stay at 1
        // instead of 2.
        InstallDebugOverlays();
        EXPECT_EQ(node->GetComponents<ShowFPS>().size(), c.hasLabel ? 1u : 0u) << c.isPublic << c.showFps << c.debugger;
        EXPECT_EQ(node->GetComponents<TestDebugger::Debugger>().size(), c.hasDebugger ? 1u : 0u)
            << c.isPublic << c.showFps << c.debugger;
        Engine::World::Reset();
        EXPECT_EQ(Engine::DebugGui::Holders(), 0);
    }
    // The last case's node belonged to the world that was just reset, so no later test should find
    // it as the main script.
    Global::SetMainScript({});
    Debug::SetPrintLog(printLog);
}

} // namespace
