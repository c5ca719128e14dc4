/*
 * Prepares the screen framework for guide tests: templates, a profile, and a service that records
 * requests instead of sending them. Guides writes the setting and guide files, which a test does
 * before it calls the manager's Init. Tick then drives the screens and the guide manager together.
 */
#include "ui/guide/guide_fixture.h"

#include "core/settings/setting_manager.h"
#include "net/msg_handler.h"
#include "net/service.h"
#include "protocol/Player.pb.h"
#include "screens/guide/guide_nodes.h"

#include <fmt/format.h>

#include <fstream>
#include <regex>
#include <sstream>

namespace Testing {

std::string GuideTest::SampleTemplate(const std::string& name)
{
    std::ifstream file(std::string(SKYVAULT_SOURCE_DIR) + "/sample/resources/UI/" + name + ".prefab");
    std::stringstream text;
    // A file that cannot be opened adds nothing to the stream, so the template comes back as an
    // empty string.
    text << file.rdbuf();
    // The test serves no sprites; the screens work without them.
    return std::regex_replace(text.str(), std::regex(R"re(, "sprite": "[^"]*")re"), "");
}

std::string GuideTest::TownTemplate()
{
    return Screen("Town", "RecordingScreen", R"(, "bindObjectList": [{"tag": "stageList", "path": "Stages"}])",
                  R"([{"name": "Stages", "components": [{"type": "RectTransform", "sizeDelta": [200, 80],
                                  "anchoredPosition": [300, -200]}, {"type": "Image"}, {"type": "Button"}]}])");
}

void GuideTest::SetUp()
{
    ScreenTest::SetUp();
    // The tree tests reset the node factory; the guide's own nodes come back here.
    RegisterGuideNodes();
    // Guides do not tick in local mode, so it has to be off before a test calls Tick.
    SettingManager::Instance().SetLocal(false);
    MsgHandler::Instance().Init();
    // Each request leaves its message id in sent. Only a guide update also leaves the id of its
    // guide, so tests can tell which guide was recorded.
    Service::Instance().SetOffline(
        [this](std::int32_t msgId, std::int32_t, std::shared_ptr<google::protobuf::Message> message) {
            sent.push_back(msgId);
            if (const auto* guide = dynamic_cast<const Proto::C2SUpdateGuide*>(message.get())) {
                sentGuideIds.push_back(guide->guideid());
            }
        });
    player = std::make_shared<UserPlayer>();
    UserPlayer::SetMyUserPlayer(player);
    Templates({{22135, SampleTemplate("Guide")},
               {10001, SampleTemplate("Tips")},
               {10003, SampleTemplate("MessageBox")},
               {20014, TownTemplate()}});
    MakeUIRoot();
}

void GuideTest::Guides(const std::string& setting, const std::vector<std::pair<int, std::string>>& files)
{
    folders.WriteResource("Data/Guide/setting.txt", setting);
    for (const auto& [id, xml] : files) {
        folders.WriteResource(fmt::format("Data/Guide/{}.xml", id), xml);
    }
}

std::string GuideTest::Sequence(const std::string& nodes)
{
    return "<tree><node type=\"BTSequenceNode\">" + nodes + "</node></tree>";
}

void GuideTest::Tick(float dt)
{
    Frame(dt);
    // The manager takes the step in seconds and in whole milliseconds; the cast drops the
    // fraction, so 1/60 of a second becomes 16.
    GuideManager::Instance().Update(dt, static_cast<std::int32_t>(dt * 1000.0f));
}

} // namespace Testing
