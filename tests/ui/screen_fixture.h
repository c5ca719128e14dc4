#pragma once

#include "engine/canvas/canvas.h"
#include "engine/canvas/event_system.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "support/game_folders.h"
#include "ui/ui_handler.h"
#include "ui/ui_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Testing {

/// A screen that writes each hook it gets into one journal, as "Hook:type" (clicks as "OnClickBtn:tag:type").
class RecordingScreen : public UIHandler {
public:
    static std::vector<std::string>& Journal();

    void OnAutoInit() override { Note("OnAutoInit"); }

    void OnInit() override { Note("OnInit"); }

    void OnShow() override { Note("OnShow"); }

    void OnHide() override
    {
        Note("OnHide");
        UIHandler::OnHide();
    }

    void OnClose() override
    {
        Note("OnClose");
        UIHandler::OnClose();
    }

    void OnUpdate() override { Note("OnUpdate"); }

    void OnLateUpdate() override { Note("OnLateUpdate"); }

    void OnStart() override { Note("OnStart"); }

    void OnCull() override { Note("OnCull"); }

    void OnCullRevert() override { Note("OnCullRevert"); }

    void OnClickBtn(const std::string& tag, Engine::Handle<Engine::Node> node) override;

    void InitUIData(const std::shared_ptr<KeyParams>& params) override;

    bool OnKeyPressEscape() override
    {
        Note("Escape");
        return takesEscape;
    }

    bool takesEscape = false;

    void MessageReceive(const Ptr& /*sender*/, std::int32_t messageId, const Engine::Value& /*data*/) override
    {
        Note("Message:" + std::to_string(messageId));
    }

    void Note(const std::string& hook) const { Journal().push_back(hook + ":" + std::to_string(SelfUIType())); }
};

/// A screen whose close hook forgets its base, as careless screens do.
class ForgetfulScreen : public RecordingScreen {
public:
    void OnClose() override { Note("OnClose"); }
};

/// Screen templates served as packaged resources, a UI camera tagged "MainUICamera" with a 1334x750 overlay root
/// canvas and an event system below it, and the screen manager set up on them. Points are given from the screen's
/// centre.
class ScreenTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Writes the templates (screen type to prefab JSON) and the asset table naming them, the sample's picture
    /// fonts and any further rows given, then starts the assets.
    void Templates(const std::map<int, std::string>& templates, std::string_view moreAssetRows = {});
    /// The scene's camera tagged "MainUICamera", the root canvas and the event system, then `UIManager::Init`.
    void MakeUIRoot();

    static UIManager& Manager() { return UIManager::Instance(); }

    /// Creates (and shows) a screen of the type and gives it, or none.
    static UIHandler::Ptr Open(int type, bool show = true, const UIHandler::Ptr& parent = nullptr);

    /// One update of the screen manager with a 1/60 s frame, then the engine's frame (layout, destruction).
    static void Frame(float dt = 1.0f / 60.0f);

    void Click(glm::vec2 fromCentre);

    /// A template root: a rectangle stretched over its parent, an overriding canvas of `order`, and the template
    /// component with `config` (extra JSON members, comma first) and `children` (a JSON list).
    static std::string Screen(const std::string& name, const std::string& handler, const std::string& config = "",
                              const std::string& children = "[]", int order = 0);
    /// A full-size button child named `name`.
    static std::string ButtonNode(const std::string& name);

    GameFolders folders;
    Engine::Handle<Engine::Node> uiCamera;
    Engine::Handle<Engine::Canvas> rootCanvas;
    Engine::Handle<Engine::EventSystem> events;
};

} // namespace Testing
