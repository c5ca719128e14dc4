#pragma once

#include "ui/ui_handler.h"

#include <cstdint>
#include <memory>
#include <vector>

class BattleActor;
class BattleSkill;
class UIBattleBuffPanel;
class UIBattleChargeSkillItem;

namespace Engine {
class Image;
class Slider;
class Text;
} // namespace Engine

namespace UI {
class UIGradient;
}

/// A monster's HP bar: a front bar that jumps to the HP ratio and a second bar that trails it down at
/// `m_effectSpeed` a second (and jumps up on a heal), the counter-type icon, the buff row and the pips of a charge
/// skill. The bar closes itself once its monster is dead.
class UIBaseBloodBar : public UIHandler {
public:
    enum class BarType : std::int32_t {
        Bg = 0,
        Bar_BOSS_01 = 1,
        Bar_BOSS_02 = 2,
        Bar_BOSS_03 = 3,
        Bar_Effect = 4,
        Bar_Npc = 5
    };

    static constexpr float kSlideThreshold = 0.001f;

    void OnAutoInit() override;
    void OnInit() override;
    /// The first element is the owner; anything else logs and leaves the bar without one.
    void SetUIData(const Engine::ValueList& data) override;

    void OnShow() override {}

    void OnHide() override {}

    /// The base late update, then the bar animation.
    void LateUpdate(float dt) override;

    /// The ratio the first bar shows; the base shows 0.
    virtual float UpdateBloodBar(float dt);

    /// Colours one gradient by bar type, each channel (alpha too) times `factor`; unknown types take `Bar_Npc`.
    static void SetBarType(Engine::Handle<UI::UIGradient> gradient, std::int32_t barType, float factor);

    void ChargeSkillStart(const BattleSkill& skill);
    void UpdateChargeSkillTurn(const BattleSkill& skill);
    void ChargeSkillSucceed(const BattleSkill& skill);
    void ChargeSkillEnd(const BattleSkill& skill);

    std::shared_ptr<BattleActor> Owner() const { return mOwner.lock(); }

    Engine::Handle<Engine::Slider> FirstSlider() const { return mFirstBarSlider; }

    Engine::Handle<Engine::Slider> SecondSlider() const { return mSecondBarSlider; }

    bool IsPlayingEffect() const { return m_isPlayingEffect; }

    const std::vector<std::shared_ptr<UIBattleChargeSkillItem>>& ChargeSkillItems() const
    {
        return mChargeSkillItemList;
    }

protected:
    Engine::Handle<Engine::Node> m_self;
    Engine::Handle<Engine::RectTransform> m_rectTrans;
    /// Held weakly: the actor keeps its bar, and the bar must not keep the actor.
    std::weak_ptr<BattleActor> mOwner;
    Engine::Handle<Engine::Image> m_foreground;
    Engine::Handle<Engine::Image> m_secondGround;
    Engine::Handle<Engine::Image> mBarBg;
    bool m_isPlayingEffect = false;
    float m_effectSpeed = 0.3f;
    Engine::Handle<Engine::Node> mChargeSkillAnchorPoint;
    Engine::Handle<Engine::Node> mChargeSkillItemGrid;
    std::shared_ptr<UIBattleChargeSkillItem> mChargeSkillItem;
    std::vector<std::shared_ptr<UIBattleChargeSkillItem>> mChargeSkillItemList;
    Engine::Handle<Engine::Image> mCounterImage;
    std::shared_ptr<UIBattleBuffPanel> mUIBattleBuffPanel;
    Engine::Handle<Engine::Slider> mFirstBarSlider;
    Engine::Handle<Engine::Slider> mSecondBarSlider;
    Engine::Handle<UI::UIGradient> mBgBarGradient;
    Engine::Handle<UI::UIGradient> mFirstBarGradient;
    Engine::Handle<UI::UIGradient> mSecondBarGradient;
    float m_targetProgress = 1.0f;
};

/// A normal enemy's bar (screen 22150): it hangs over the monster's head and shows HP / HPMax.
class UINewEnemyBloodBar : public UIBaseBloodBar {
public:
    void SetUIData(const Engine::ValueList& data) override;
    float UpdateBloodBar(float dt) override;
};

/// A boss's bar (screen 22173): the HP split into `HpBarNum` coloured layers with a counter of the layers left.
class UIMultiLayerBloodBar : public UIBaseBloodBar {
public:
    void OnAutoInit() override;
    void SetUIData(const Engine::ValueList& data) override;
    float UpdateBloodBar(float dt) override;

    std::int32_t LayerCount() const { return mBloodBarNum; }

private:
    Engine::Handle<Engine::Text> mBloodNum;
    std::int32_t mBloodBarNum = 1;
    std::int32_t mLastBloodBarIdx = 1;
};

/// A plain coloured bar that follows an actor (screen 22134): green on the side of the current hero, orange
/// otherwise. It closes itself without a living owner.
class UIActorValueBar : public UIHandler {
public:
    void OnInit() override;
    void SetUIData(const Engine::ValueList& data) override;
    void OnUpdate() override;

private:
    std::shared_ptr<BattleActor> m_owner;
    Engine::Handle<Engine::RectTransform> m_rectTrans;
    Engine::Handle<Engine::Node> m_self;
    Engine::Handle<Engine::Image> mForeground;
};

/// Moves `bar` to the point over `owner`'s head (`_HUDHight` hundredths above it) as the main camera sees it.
/// Logs and leaves the bar where it is without the owner's root or state agent.
void PlaceOverHead(const BattleActor& owner, Engine::RectTransform& barRect, bool checkGroup);
