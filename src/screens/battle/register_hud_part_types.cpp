/*
 * Describes the battle HUD's smaller parts to the type registry, giving each class its registered
 * name, its base and the members reachable by name. RegisterHudPartTypes is the entry point and
 * hands the same registry to three helpers, for numbers, bars and widgets. Names are written as
 * strings beside the C++ members, so renaming a member leaves its registered name as it was.
 * UIHandler and Engine::Component serve as bases here but are not described here.
 */
#include "screens/battle/register_hud_part_types.h"

#include "engine/base/type_registry.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/scene/camera.h"
#include "engine/scene/rect_transform.h"
#include "screens/battle/kw_hud_text.h"
#include "screens/battle/ui_base_blood_bar.h"
#include "screens/battle/ui_battle_boss_skill_panel.h"
#include "screens/battle/ui_battle_buff_panel.h"
#include "screens/battle/ui_battle_setting_behaviour.h"
#include "screens/battle/ui_battle_voice_over.h"
#include "screens/battle/ui_battle_widgets.h"
#include "screens/battle/ui_hp_value.h"
#include "ui/tween/tweener.h"

namespace {

// The scale curve is stored in templates as its keys.
std::vector<TweenCurveKey> ScaleCurveKeys(const kw_HUDText& text)
{
    // Copies time, value and both tangents of each key in curve order; a curve without keys gives
    // an empty list. SetScaleCurveKeys must carry the same four values, or a curve would change on
    // its way through both.
    std::vector<TweenCurveKey> keys;
    for (const Engine::CurveKey& key : text.scaleCurve.Keys()) {
        keys.push_back({key.time, key.value, key.inTangent, key.outTangent});
    }
    return keys;
}

// Replaces the whole curve instead of merging keys. An empty list leaves a curve without keys,
// which kw_HUDText::ChangeScale takes as leaving the size alone.
void SetScaleCurveKeys(kw_HUDText& text, const std::vector<TweenCurveKey>& keys)
{
    std::vector<Engine::CurveKey> converted;
    converted.reserve(keys.size());
    for (const TweenCurveKey& key : keys) {
        converted.push_back({key.time, key.value, key.inTangent, key.outTangent});
    }
    text.scaleCurve = Engine::Curve(std::move(converted));
}

void RegisterNumbers(Engine::TypeRegistry& types)
{
    // The values are listed by hand, so a direction added to kw_Guidance is unknown to the
    // registry until it gets a line here.
    types.AddEnum<kw_Guidance>("kw_Guidance")
        .Value("Up", kw_Guidance::Up)
        .Value("Down", kw_Guidance::Down)
        .Value("Left", kw_Guidance::Left)
        .Value("Right", kw_Guidance::Right)
        .Value("LeftUp", kw_Guidance::LeftUp)
        .Value("RightUp", kw_Guidance::RightUp)
        .Value("LeftDown", kw_Guidance::LeftDown)
        .Value("RightDown", kw_Guidance::RightDown)
        .Value("Largen", kw_Guidance::Largen);
    // Just the handles to the text's parts are described. The remaining members, such as the
    // timers, offsets and colour, are running state that NewText fills on each spawn.
    types.Add<kw_Text, Engine::Component>("kw_Text")
        .Field("LayoutRoot", &kw_Text::LayoutRoot)
        .Field("m_Text", &kw_Text::m_Text)
        .Field("Rect", &kw_Text::Rect)
        .Field("hitSceneNode", &kw_Text::hitSceneNode);
    // Covers the template and the tuning values. CanvasParent and MCamera are not among them and
    // have to be set from code.
    types.Add<kw_HUDText, Engine::Component>("kw_HUDText")
        .Field("TextTemplate", &kw_HUDText::TextTemplate)
        .Field("offect", &kw_HUDText::offect)
        .Field("mWhiteFontAssetID", &kw_HUDText::mWhiteFontAssetID)
        .Field("mRedFontAssetID", &kw_HUDText::mRedFontAssetID)
        .Field("mGreenFontAssetID", &kw_HUDText::mGreenFontAssetID)
        .Field("minRandomPos", &kw_HUDText::minRandomPos)
        .Field("maxRandomPos", &kw_HUDText::maxRandomPos)
        .Field("beginFadeTime", &kw_HUDText::beginFadeTime)
        .Field("delayFloatTime", &kw_HUDText::delayFloatTime)
        .Field("isUseScale", &kw_HUDText::isUseScale)
        .Field("FadeSpeed", &kw_HUDText::FadeSpeed)
        .Field("AppearSpeed", &kw_HUDText::AppearSpeed)
        .Field("FloatingSpeed", &kw_HUDText::FloatingSpeed)
        .Field("HideDistance", &kw_HUDText::HideDistance)
        .Field("MaxViewAngle", &kw_HUDText::MaxViewAngle)
        .Field("DestroyTextOnDeath", &kw_HUDText::DestroyTextOnDeath)
        .Property("scaleCurve", &ScaleCurveKeys, &SetScaleCurveKeys)
        .Field("MaxAlpha", &kw_HUDText::MaxAlpha);
    // Has no fields of its own here, like the handlers in the two helpers below.
    types.Add<UIHpValue, UIHandler>("UIHpValue");
}

// UIBaseBloodBar comes before the two bars that name it as their base. The blood bars list no
// fields because they find their parts by tag in OnAutoInit.
void RegisterBars(Engine::TypeRegistry& types)
{
    types.Add<UIBaseBloodBar, UIHandler>("UIBaseBloodBar");
    types.Add<UINewEnemyBloodBar, UIBaseBloodBar>("UINewEnemyBloodBar");
    types.Add<UIMultiLayerBloodBar, UIBaseBloodBar>("UIMultiLayerBloodBar");
    types.Add<UIActorValueBar, UIHandler>("UIActorValueBar");
    types.Add<UIBattleBuffItem, UIHandler>("UIBattleBuffItem");
    types.Add<UIBattleBuffPanel, UIHandler>("UIBattleBuffPanel");
    // The string repeats the class's own spelling letter for letter, and anything that looks the
    // type up by name has to use that spelling too.
    types.Add<UIBattleDetialBuffItem, UIHandler>("UIBattleDetialBuffItem");
    types.Add<UIBattleDetailInfoPanel, UIHandler>("UIBattleDetailInfoPanel");
}

// The plain components in this group expose fields, while the UIHandler types expose methods or
// nothing but their name.
void RegisterWidgets(Engine::TypeRegistry& types)
{
    // These setters are registered by name, so they can be reached through the registry without
    // the caller knowing the class.
    types.Add<UIBattleTarget, UIHandler>("UIBattleTarget")
        .Method("SetText", &UIBattleTarget::SetText)
        .Method("SetSecondText", &UIBattleTarget::SetSecondText)
        .Method("SetActive", &UIBattleTarget::SetActive)
        .Method("SetActiveState", &UIBattleTarget::SetActiveState);
    types.Add<UIBattleChargeSkillItem, UIHandler>("UIBattleChargeSkillItem");
    types.Add<UIBattleSkillBehaviour, Engine::Component>("UIBattleSkillBehaviour")
        .Field("skillImage", &UIBattleSkillBehaviour::skillImage)
        .Field("disableImageObj", &UIBattleSkillBehaviour::disableImageObj)
        .Field("twoHitImageObj", &UIBattleSkillBehaviour::twoHitImageObj)
        .Field("buttonType", &UIBattleSkillBehaviour::buttonType)
        .Field("spCount", &UIBattleSkillBehaviour::spCount)
        .Field("isInTwoHit", &UIBattleSkillBehaviour::isInTwoHit)
        .Field("normalSkillColor", &UIBattleSkillBehaviour::normalSkillColor);
    // Exposes both data and a method: the id and image are described as fields, the fill is
    // changed through SetImageFill.
    types.Add<UIBattleSPSingle, Engine::Component>("UIBattleSPSingle")
        .Field("id", &UIBattleSPSingle::id)
        .Field("image", &UIBattleSPSingle::image)
        .Method("SetImageFill", &UIBattleSPSingle::SetImageFill);
    types.Add<UIBattleHeroItemHandler, UIHandler>("UIBattleHeroItemHandler");
    types.Add<UIBattleDefeated, UIHandler>("UIBattleDefeated");
    types.Add<UIBattleBossSkillItem, UIHandler>("UIBattleBossSkillItem");
    types.Add<UIBattleBossSkillPanel, UIHandler>("UIBattleBossSkillPanel");
    types.Add<UIBattleVoiceOver, UIHandler>("UIBattleVoiceOver");
    // Describes the five toggles as fields; a further toggle needs its own line here to be
    // reachable by name.
    types.Add<UIBattleSettingBehaviour, Engine::Component>("UIBattleSettingBehaviour")
        .Field("hdrToggle", &UIBattleSettingBehaviour::hdrToggle)
        .Field("antiAliasingToggle", &UIBattleSettingBehaviour::antiAliasingToggle)
        .Field("bloomToggle", &UIBattleSettingBehaviour::bloomToggle)
        .Field("twistToggle", &UIBattleSettingBehaviour::twistToggle)
        .Field("reflectToggle", &UIBattleSettingBehaviour::reflectToggle);
}

} // namespace

// The one function here visible to other source files. No helper uses a base class that another
// helper describes, so the three groups do not lean on each other. A new HUD part belongs in one
// of them.
void RegisterHudPartTypes(Engine::TypeRegistry& types)
{
    RegisterNumbers(types);
    RegisterBars(types);
    RegisterWidgets(types);
}
