/*
 * Prepares the data the message screen tests run on: sample pictures and the text table go into
 * the test's folders, and the sample's prefabs become screen templates. SetUp lays down pictures
 * and text; a test can then write its message rows and call SampleTemplates, which hands over the
 * templates before it builds the UI root.
 */
#include "message_screens_fixture.h"

#include "core/state/state_transform.h"
#include "data/tables/rows/setting_tables.h"
#include "engine/base/files.h"
#include "net/msg_handler.h"
#include "net/network_waiting.h"
#include "ui/message_manager.h"

#include <fstream>
#include <sstream>

namespace Testing {

namespace {

// Binary mode keeps picture bytes unchanged. A file that can't be opened gives an empty string,
// not an error.
std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

} // namespace

void MessageScreenTest::SetUp()
{
    ScreenTest::SetUp();
    for (const char* picture : {"Panel", "PanelSolid", "Button"}) {
        folders.WriteResource(std::string("UI/") + picture + ".png",
                              ReadFile(std::string(SKYVAULT_SAMPLE_DIR) + "/Resources/UI/" + picture + ".png"));
    }
    // The waiting box's button label reads the text table.
    folders.WriteTable(CSVText::kSpec, ReadFile(std::string(SKYVAULT_SOURCE_DIR) + "/sample/tables/Text.csv"));
}

void MessageScreenTest::Messages(const std::string& rows)
{
    folders.WriteTable(CSVMessage::kSpec, "MsgId,Content,Title,MessageBoxType,Confirm,Cancel\n" + rows);
}

std::string MessageScreenTest::SampleTemplate(const std::string& name)
{
    return ReadFile(std::string(SKYVAULT_SOURCE_DIR) + "/sample/resources/UI/" + name + ".prefab");
}

void MessageScreenTest::SampleTemplates(std::map<int, std::string> extra)
{
    const std::map<int, std::string> names{{10001, "Tips"},           {10003, "MessageBox"}, {10004, "WaitingBox"},
                                           {10005, "TransitionFade"}, {10016, "DescTip"},    {10020, "ScrollNotice"}};
    for (const auto& [type, name] : names) {
        // emplace leaves an existing key alone, so a caller's own template for 10003, say, wins
        // over the sample's MessageBox.
        extra.emplace(type, SampleTemplate(name));
    }
    Templates(extra);
    MakeUIRoot();
}

void MessageScreenTest::Enter(Hearth::StateDefine state)
{
    auto& states = Hearth::StateManager::Instance();
    states.Register(state, std::make_shared<QuietState>());
    states.SetActiveState(state);
}

} // namespace Testing
