#pragma once

#include "battle/key_input_handler.h"
#include "engine/scene/component.h"
#include "ui/ui_handler.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>

class BaseActor;
class UIEffectBind;

namespace Engine {
class Image;
class RawImage;
class Text;
} // namespace Engine

/// One row of a battle objective list: its text, and the active look (icon, background, text colour) with a
/// one-shot effect when the objective is met.
class UIBattleTarget : public UIHandler {
public:
    UIBattleTarget();

    void OnAutoInit() override;
    void OnInit() override;

    void SetText(const std::string& text);
    /// Only with a bound second text.
    void SetSecondText(const std::string& text);
    void SetData(const std::string& text, const glm::vec4& normalColor, const glm::vec4& activeColor);
    void SetData(const glm::vec4& normalColor, const glm::vec4& activeColor);
    void SetActive(bool active);
    /// Active with an effect: waits `delay` seconds, restarts the effect, waits the "effectDelay" configuration
    /// (0.5 s by default) and turns active. Without the effect, or inactive, at once.
    void SetActiveState(bool active, float delay);

private:
    Engine::Routine PlayActiveEffect(float delay, float interval);

    Engine::Handle<Engine::Text> mTargetText;
    Engine::Handle<Engine::Node> mActiveIcon;
    Engine::Handle<Engine::Node> mActiveBg;
    Engine::Handle<Engine::Node> mEffect1;
    Engine::Handle<Engine::Text> mSecondTxt;
    glm::vec4 mNormalColor;
    glm::vec4 mActiveColor;
    Engine::RoutineId mActiveRoutine = 0;
};

/// One pip of the charge counter on an enemy's HP bar.
class UIBattleChargeSkillItem : public UIHandler {
public:
    void OnAutoInit() override;
    void OnInit() override;

    void OnShow() override {}

    void OnHide() override {}

    void OnUpdate() override {}

    void OnClose() override {}

    void SetActivateImage(bool active);
    void ShowEffect(bool show);

    std::int32_t index = 0;

private:
    Engine::Handle<Engine::Node> mActivateImage;
    Engine::Handle<UIEffectBind> mEffectUI3DModel;
};

/// The state images of a skill button: a disable image while the button has no SP and no double hit, and a
/// double-hit image that also tints the skill image.
class UIBattleSkillBehaviour : public Engine::Component {
public:
    static constexpr std::int32_t DisableImage = 1;
    static constexpr std::int32_t TwoHitImage = 2;

    std::int32_t ButtonType() const { return static_cast<std::int32_t>(buttonType); }

    std::int32_t SpCount() const { return spCount; }

    void SetSpCount(std::int32_t count);
    void Init(std::int32_t type);
    void SetImageEnable(std::int32_t type, std::int32_t flags, bool show);
    void SetTwoHitImage(bool show);
    void SetDisableImage(bool show);
    void RefreshDisableImage();
    void RefreshSkillImage(bool isTwoHit);

    Engine::Handle<Engine::Image> skillImage;
    Engine::Handle<Engine::Node> disableImageObj;
    Engine::Handle<Engine::Node> twoHitImageObj;
    std::int32_t buttonType = 0;
    std::int32_t spCount = 0;
    bool isInTwoHit = false;
    glm::vec4 normalSkillColor{1.0f};
};

/// One SP pip: a filled image that shows the SP between `id` x 10000 and (`id` + 1) x 10000.
class UIBattleSPSingle : public Engine::Component {
public:
    static constexpr std::int32_t SPUnit = 10000;

    void SetImageFill(std::int32_t sp);

    std::int32_t id = 0;
    Engine::Handle<Engine::Image> image;
};

/// A hero button that presses and releases a key of the controlled actor.
class UIBattleHeroItemHandler : public UIHandler {
public:
    struct Tags {
        static constexpr const char* HeroIcon = "HeroIcon";
        static constexpr const char* ChangeHeroButton = "ChangeHeroButton";
    };

    void OnInit() override;
    void InitBindKey(KeyInputHandler* handler, std::int32_t key);

    void InitData(BaseActor* /*actor*/) {}

    void OnButtonDown(Engine::Handle<Engine::Node> node, Engine::PointerEventData* data);
    void OnButtonUp(Engine::Handle<Engine::Node> node, Engine::PointerEventData* data);

private:
    Engine::Handle<Engine::RawImage> heroIcon;
    std::int32_t keyBind = 0;
    KeyInputHandler* keyInputHandler = nullptr;
};

/// The defeat screen: its content comes from its template.
class UIBattleDefeated : public UIHandler {
public:
    void OnInit() override {}
};
