#pragma once

#include "engine/base/handle.h"
#include "ui/ui_handler.h"

#include <cstdint>
#include <string>

namespace Engine {
class Canvas;
class Image;
class Node;
class RawImage;
} // namespace Engine

/// The skill show screen (20407): the art of an active skill played over the HUD, optionally above a black mask.
/// Its screen hooks do nothing, not even the framework's base hooks.
class UIBattleSkillShowHandler : public UIHandler {
public:
    void SetUIData(const Engine::ValueList& data) override;
    void OnInit() override;
    void OnAutoInit() override;
    void OnShow() override;
    void OnHide() override;
    void OnUpdate() override;
    void OnClose() override;
    void OnClickBtn(const std::string& tag, Engine::Handle<Engine::Node> node) override;

    /// Replaces the show object with an instance of `assetId` under "EffectCanvas" and shows the black mask
    /// "ImageBg" at `blackMaskAlpha` exactly when asked for.
    void SetResPre(std::int32_t assetId, bool isShowBlackMask, float blackMaskAlpha);

    /// The instance made by the last `SetResPre`, or empty.
    Engine::Handle<Engine::Node> ShowObject() const { return mShowObject; }

private:
    Engine::Handle<Engine::RawImage> ActorRawImage;
    Engine::Handle<Engine::Canvas> EffectCanvas;
    Engine::Handle<Engine::Image> ImageBg;
    Engine::Handle<Engine::Node> mShowObject;
};
