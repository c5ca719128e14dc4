/*
 * Builds a small UI world for screen tests and drives it. SetUp readies the types, folders, screen
 * size and journal; a test then writes its prefabs and asset table with Templates, and MakeUIRoot
 * builds the camera, canvas and event system and starts the screen manager on them. After that
 * Open, Click and Frame act on the live manager. Click depends on the event system that MakeUIRoot
 * leaves in the fixture.
 */
#include "screen_fixture.h"

#include "app/game.h"
#include "assets/asset_manager.h"
#include "core/params/key_params.h"
#include "data/tables/csv_manager.h"
#include "data/tables/table_index.h"
#include "engine/base/files.h"
#include "engine/base/number_text.h"
#include "engine/base/type_registry.h"
#include "engine/canvas/ui_rebuild_queue.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/screen.h"
#include "engine/scene/world.h"
#include "support/types.h"

#include <fmt/format.h>

namespace Testing {

namespace {

void RegisterTestScreens()
{
    auto& registry = Engine::TypeRegistry::Instance();
    // The registry outlives a single test, so the first name stands for both: the pair is added
    // together, once.
    if (registry.Find("RecordingScreen") == nullptr) {
        registry.Add<RecordingScreen, UIHandler>("RecordingScreen");
        registry.Add<ForgetfulScreen, UIHandler>("ForgetfulScreen");
    }
}

} // namespace

std::vector<std::string>& RecordingScreen::Journal()
{
    // One journal serves all instances, so hooks of several screens interleave in the order they
    // ran. SetUp empties it through this reference.
    static std::vector<std::string> journal;
    return journal;
}

void RecordingScreen::OnClickBtn(const std::string& tag, Engine::Handle<Engine::Node> node)
{
    // The note comes before the base call, so a click is on record whatever the base then does
    // with the node.
    Note("OnClickBtn:" + tag);
    UIHandler::OnClickBtn(tag, node);
}

void RecordingScreen::InitUIData(const std::shared_ptr<KeyParams>& params)
{
    // Note adds the screen type at the end, so an entry has the form hook, in or out, duration,
    // type. The parameters are read unchecked and must not be null.
    Note(std::string("InitUIData:") + (params->GetValue<bool>("isFadeIn") ? "in" : "out") + ":" +
         Engine::ToText(params->GetValue<float>("duration")));
}

void ScreenTest::SetUp()
{
    EnsureTypesRegistered();
    RegisterTestScreens();
    Skyvault::StopGame();
    folders.Connect();
    // Click counts on this size: its fixed centre is half of it.
    Engine::Screen::SetSize(1334, 750);
    RecordingScreen::Journal().clear();
    // Packaged resources are looked for in the update folder first.
    LogWatch::Current().Expect("热更目录下没有这个文件", Engine::LogChannel::Warning);
}

void ScreenTest::TearDown()
{
    Skyvault::StopGame();
}

void ScreenTest::Templates(const std::map<int, std::string>& templates, std::string_view moreAssetRows)
{
    std::string table = "Id,Dir,Name,Suffix,ResourceType,Remark,EditorShowPath\n";
    for (const auto& [type, json] : templates) {
        // File and row are both named from the type: 4001 gives the row
        // "4001,UI,Screen4001,.prefab,0,," and the file UI/Screen4001.prefab. The fields follow
        // the order of the header above.
        table += fmt::format("{},UI,Screen{},.prefab,0,,\n", type, type);
        folders.WriteResource(fmt::format("UI/Screen{}.prefab", type), json);
    }
    // The sample's picture fonts, which the floating numbers of any screen draw with.
    for (const auto& [id, colour] :
         {std::pair{150001, "White"}, std::pair{150002, "Green"}, std::pair{150003, "Red"}}) {
        // The Dir column spells the folder UI/Font as UI_Font.
        table += fmt::format("{},UI_Font,HudNumber{},.font,0,,\n", id, colour);
        const std::string font = fmt::format("UI/Font/HudNumber{}.font", colour);
        const std::string atlas = fmt::format("UI/Font/HudDigits{}.png", colour);
        folders.WriteResource(
            font, Engine::Files::Read(std::filesystem::path(SKYVAULT_SOURCE_DIR) / "sample" / "resources" / font)
                      .value_or(""));
        folders.WriteResource(
            atlas, Engine::Files::Read(std::filesystem::path(SKYVAULT_SAMPLE_DIR) / "Resources" / atlas).value_or(""));
    }
    // Extra rows are appended as they stand, so they need the same seven columns and their own
    // line ends.
    table += moreAssetRows;
    folders.WriteTable(CSVAssets::kSpec, table);
    // Starting the assets comes last, once the prefabs, fonts and table are in place.
    Hearth::AssetManager::AssetManager::Instance().Init();
}

void ScreenTest::MakeUIRoot()
{
    uiCamera = Engine::Node::Create("UICamera");
    uiCamera->SetTag(std::string(UIManager::kUICameraTag));
    uiCamera->AddComponent<Engine::Camera>();
    const auto canvasNode = Engine::Node::Create("UIRoot", uiCamera);
    canvasNode->AddComponent<Engine::RectTransform>();
    rootCanvas = canvasNode->AddComponent<Engine::Canvas>();
    canvasNode->AddComponent<Engine::CanvasScaler>();
    canvasNode->AddComponent<Engine::GraphicRaycaster>();
    events = Engine::Node::Create("EventSystem", uiCamera)->AddComponent<Engine::EventSystem>();
    rootCanvas->PlaceOnScreen();
    Engine::UiRebuildQueue::PerformUpdate();
    Manager().Init();
}

UIHandler::Ptr ScreenTest::Open(int type, bool show, const UIHandler::Ptr& parent)
{
    UIHandler::Ptr made;
    // The callback must run inside this call, because the captured pointer is checked straight
    // afterwards.
    Manager().CreateUI(static_cast<eUIType>(type), parent, [&](const UIHandler::Ptr& screen) { made = screen; }, show,
                       {});
    if (made == nullptr) {
        std::string lines;
        for (const std::string& line : LogWatch::Current().Lines()) {
            lines += line + "\n";
        }
        // This failure does not stop the test. The caller gets null and has to assert on it before
        // using the screen.
        ADD_FAILURE() << "screen " << type << " did not open:\n" << lines;
    }
    return made;
}

void ScreenTest::Frame(float dt)
{
    Manager().Update(dt);
    Manager().LateUpdate(dt);
    Engine::World::Instance().RunFrame();
}

void ScreenTest::Click(glm::vec2 fromCentre)
{
    // The offset {0, 0} becomes (667, 375), the middle of a 1334x750 screen.
    const glm::vec2 at = glm::vec2(667.0f, 375.0f) + fromCentre;
    // A click is a press and a release by the same pointer at the same point.
    events->ProcessPointer(1, at, true, false);
    events->ProcessPointer(1, at, false, true);
}

std::string ScreenTest::Screen(const std::string& name, const std::string& handler, const std::string& config,
                               const std::string& children, int order)
{
    // Doubled braces are fmt's escape for literal ones. The config text lands right behind the
    // closing quote of handleName, which is why it brings its own leading comma. Nothing is
    // escaped, so names must be fit for a JSON string.
    return fmt::format(R"({{"name": "{}", "components": [
        {{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        {{"type": "Canvas", "overrideSorting": true, "sortingOrder": {}}},
        {{"type": "UIConfigBehaviour", "handleName": "{}"{}}}],
        "children": {}}})",
                       name, order, handler, config, children);
}

std::string ScreenTest::ButtonNode(const std::string& name)
{
    // Anchors from 0 to 1 with no size difference make the button fill its parent, so a click at
    // the screen's centre lands on it.
    return fmt::format(R"({{"name": "{}", "components": [
        {{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        {{"type": "Image"}}, {{"type": "Button"}}]}})",
                       name);
}

} // namespace Testing
