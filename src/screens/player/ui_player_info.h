#pragma once

#include "ui/ui_handler.h"

namespace Engine {
class Slider;
class Text;
} // namespace Engine

/// The local player's name, level and experience (screen 20700), as they were when it was opened.
class UIPlayerInfo : public UIHandler {
public:
    /// Opens the screen and fills it once it is made.
    static void ShowPlayerInfo();

    void OnAutoInit() override;
    void OnClickBtn(const std::string& tag, Engine::Handle<Engine::Node> node) override;

    /// Name, level and experience of the local player; at the top level the bar is full and reads "满级".
    void UpdateData();

    void UpdateCustomInfo() {}

    Engine::Handle<Engine::Text> PlayerNameText;
    Engine::Handle<Engine::Text> PlayerLvText;
    Engine::Handle<Engine::Text> ExpText;
    Engine::Handle<Engine::Text> AgeText;
    Engine::Handle<Engine::Text> ConstellationText;
    Engine::Handle<Engine::Text> CityText;
    /// 0 to 1.
    Engine::Handle<Engine::Slider> ExpProgress;
};
