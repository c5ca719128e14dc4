/*
 * Puts a buff's effects on its owner's model and battle card and takes them back again. Init has
 * to run first, since it stores the table row without which the show methods do nothing. Live and
 * pulse effects must win their place in TakeCoverPlace, which compares priorities within a cover
 * group, and are then held in four node slots. End and Destroy empty those slots.
 */
#include "battle/combat/base_buff_behaviour.h"

#include "actor/action/action_data.h"
#include "actor/action/state_agent.h"
#include "actor/base_actor.h"
#include "assets/asset_manager.h"
#include "battle/combat/buff.h"
#include "battle/stage_manager.h"
#include "core/debug.h"
#include "core/global/global.h"
#include "data/tables/rows/combat_tables.h"
#include "engine/scene/node.h"
#include "presentation/effects/vfx_data.h"
#include "presentation/effects/vfx_manager.h"
#include "screens/battle/ui_emissvie_panel.h"
#include "screens/battle/ui_main_battle_handler.h"

#include <vector>

namespace {

constexpr float kOnceEffectFallbackSeconds = 2.0f;

// Clears the slot whether or not it held a node, so a second call finds it empty and does not
// recycle the same node twice.
void Recycle(Engine::Handle<Engine::Node>& slot)
{
    if (slot) {
        Hearth::AssetManager::AssetManager::Instance().RecycleSceneNode(slot);
    }
    slot = {};
}

/// The battle HUD's bullet layer, which holds effects on the cards; empty outside a battle with a HUD.
Engine::Handle<UIEmissviePanel> HudPanel()
{
    const std::shared_ptr<StageManager>& stage = Global::GlobalStageManager();
    return stage && stage->BattleUI() ? stage->BattleUI()->EmissviePanel() : Engine::Handle<UIEmissviePanel>();
}

/// A one-shot effect goes back to the pool when its lifetime component says so; without one it is destroyed later.
void EndOnceEffectLater(Engine::Handle<Engine::Node> node, std::int32_t effectId)
{
    const Engine::Handle<VFXData> data = node->GetComponentInChildren<VFXData>();
    if (!data) {
        Debug::LogError("创建Buff一次性特效上找不到VFXData 特效Id={}", effectId);
        Engine::Destroy(node, kOnceEffectFallbackSeconds);
        return;
    }
    // The callback holds its own handle and tests it when it runs, because the node may be gone by
    // then.
    data->OnLifeTime = [node] {
        if (node) {
            Hearth::AssetManager::AssetManager::Instance().RecycleSceneNode(node);
        }
    };
}

// Takes x and y from the first two entries: {30, -20} gives (30, -20). A list with fewer than two
// entries gives no offset, so {30} counts as (0, 0).
template <typename List>
glm::vec2 Offset(const List& list)
{
    if (list.size() > 1) {
        return {static_cast<float>(list[0]), static_cast<float>(list[1])};
    }
    return {0.0f, 0.0f};
}

} // namespace

// The mount points are read from the row here and not again; without a row they are left as they
// were.
void BaseBuffBehaviour::Init(BattleActor* actor, BaseBuff* ownerBuff)
{
    owner = actor;
    buff = ownerBuff;
    csv = ownerBuff != nullptr ? ownerBuff->TableData() : nullptr;
    if (csv != nullptr) {
        EffectMountPoint = static_cast<EMountPoint>(csv->LiveEffectsLocation());
        PulseEffectMountPoint = static_cast<EMountPoint>(csv->PulseEffectsLocation());
    }
}

void BaseBuffBehaviour::Destroy()
{
    // Runs before the pointers are cleared, so that an override of End can still use the owner,
    // buff and row.
    End();
    owner = nullptr;
    buff = nullptr;
    csv = nullptr;
}

// Expects empty live slots. Unlike a pulse, a live effect does not recycle what its slot holds
// before writing to it, so End has to come between two calls.
void BaseBuffBehaviour::Begin()
{
    if (csv == nullptr) {
        return;
    }
    if (csv->LiveEffects() != 0) {
        ShowBuffEffect(csv->LiveEffectsLocation(), EffectMountPoint, csv->LiveEffects(), effectSceneNode, false);
    }
    if (csv->CardLiveEffects() != 0) {
        const glm::vec2 offset = Offset(csv->CardLiveEffects_Offset);
        ShowUIBuffEffect(csv->CardLiveEffects(), offset.x, offset.y, cardEffectSceneNode, false);
    }
    ShowOnceEffect();
    ShowCardOnceEffect();
}

void BaseBuffBehaviour::HandlePulseEffect()
{
    if (csv == nullptr) {
        return;
    }
    if (csv->PulseEffects() != 0) {
        ShowBuffEffect(csv->PulseEffectsLocation(), PulseEffectMountPoint, csv->PulseEffects(), pulseEffectSceneNode,
                       true);
    }
    if (csv->CardPulseEffect() != 0) {
        const glm::vec2 offset = Offset(csv->CardPulseEffect_Offset);
        ShowUIBuffEffect(csv->CardPulseEffect(), offset.x, offset.y, cardPulseEffectSceneNode, true);
    }
}

// The live effects are left alone; a new layer neither restarts them nor repeats the cover check.
void BaseBuffBehaviour::OnAddLayer()
{
    ShowOnceEffect();
    ShowCardOnceEffect();
}

// Can be called again without harm, as the slots are empty after the first call. Destroy relies on
// this when End has already run.
void BaseBuffBehaviour::End()
{
    DestroyEffect();
    DestroyPulseEffect();
}

void BaseBuffBehaviour::DestroyEffect()
{
    Recycle(effectSceneNode);
    Recycle(cardEffectSceneNode);
}

void BaseBuffBehaviour::DestroyPulseEffect()
{
    Recycle(pulseEffectSceneNode);
    Recycle(cardPulseEffectSceneNode);
}

glm::vec3 BaseBuffBehaviour::GetHangePoint(EMountPoint mountPoint) const
{
    if (owner == nullptr || owner->AgentState == nullptr) {
        return glm::vec3(0.0f);
    }
    const std::shared_ptr<const DataActionGroup>& group = owner->AgentState->CurActionGroup();
    if (!group) {
        return glm::vec3(0.0f);
    }
    // Hundredths of a world unit above the owner's root.
    const auto above = [](std::int32_t hundredths) {
        return glm::vec3(0.0f, static_cast<float>(hundredths) * 0.01f, 0.0f);
    };
    // The numbers run in opposite directions: Header is 1 but reads effect_offset_3, and Foot is 3
    // but reads effect_offset_1. A stored 150 hangs the effect 1.5 units up.
    switch (mountPoint) {
    case EMountPoint::Header:
        return above(group->effect_offset_3);
    case EMountPoint::Body:
        return above(group->effect_offset_2);
    case EMountPoint::Foot:
        return above(group->effect_offset_1);
    default:
        return glm::vec3(0.0f);
    }
}

glm::vec3 BaseBuffBehaviour::GetEffectScale() const
{
    const std::shared_ptr<StateAgent> state = owner != nullptr ? owner->AgentState : nullptr;
    if (!state || !state->CurActionGroup()) {
        return glm::vec3(1.0f);
    }
    // The stored scale is a percentage: 100 keeps the size, 150 gives 1.5, and 0 shrinks the
    // effect to nothing.
    return glm::vec3(1.0f) * (static_cast<float>(state->CurActionGroup()->effect_scale) * 0.01f);
}

bool BaseBuffBehaviour::TakeCoverPlace(const std::int32_t* location, bool isPulse)
{
    // Without an owner, its buff agent or the buff there is nothing to compare with, so the effect
    // may show.
    if (owner == nullptr || owner->AgentBuff == nullptr || buff == nullptr) {
        return true;
    }
    // The row is not tested here; Begin and HandlePulseEffect, from which the calls come, have
    // already done so.
    const std::int32_t priority = csv->EffectsCoverPriority();
    const auto others = owner->AgentBuff->GetBuffsByEffectCover(csv->EffectsCover(), buff->shared_from_this());
    // This pass only looks, so a refused effect leaves the other buffs untouched. Take priority 5
    // against others of 3, 5 and 8 at the same location: the 8 refuses it and the 3 keeps its
    // effects. Without the 8, the second pass removes the effects of the 3, and the equal 5 stays
    // beside the new one.
    for (const auto& other : others) {
        const auto& row = other->TableData();
        if (row->EffectsCoverPriority() > priority &&
            (location == nullptr || row->LiveEffectsLocation() == *location)) {
            return false;
        }
    }
    for (const auto& other : others) {
        const auto& row = other->TableData();
        const auto behaviour = other->BuffBehaviour();
        if (behaviour == nullptr || row->EffectsCoverPriority() >= priority ||
            (location != nullptr && row->LiveEffectsLocation() != *location)) {
            continue;
        }
        // A pulse displaces only pulse effects and a live effect only live ones. Either call
        // clears the model slot and the card slot of the other buff together.
        if (isPulse) {
            behaviour->DestroyPulseEffect();
        } else {
            behaviour->DestroyEffect();
        }
    }
    return true;
}

void BaseBuffBehaviour::ShowBuffEffect(std::int32_t location, EMountPoint mountPoint, std::int32_t effectId,
                                       Engine::Handle<Engine::Node>& slot, bool isPulse)
{
    if (!TakeCoverPlace(&location, isPulse)) {
        return;
    }
    // The slot may still hold the previous pulse. Recycling comes after the cover check, so a
    // refused pulse leaves the earlier one showing.
    if (isPulse) {
        Recycle(slot);
    }
    const Engine::Handle<Engine::Node> parent =
        owner != nullptr ? owner->TransformAgent : Engine::Handle<Engine::Node>{};
    slot = VFXManager::Instance().CreateVFX(effectId, GetHangePoint(mountPoint), parent);
    if (!slot) {
        Debug::LogError("effectID:{} effect is not exist!", effectId);
        return;
    }
    slot->SetLocalScale(GetEffectScale());
}

void BaseBuffBehaviour::ShowUIBuffEffect(std::int32_t effectId, float x, float y, Engine::Handle<Engine::Node>& slot,
                                         bool isPulse)
{
    // A card has no mount points, so no location is passed and the whole cover group competes.
    if (!TakeCoverPlace(nullptr, isPulse)) {
        return;
    }
    if (isPulse) {
        Recycle(slot);
    }
    const Engine::Handle<UIEmissviePanel> panel = HudPanel();
    if (!panel) {
        Debug::LogError("创建Buffer 特效失败 uiEmissivePanel = null");
        return;
    }
    slot = panel->CreateUICardEffect(effectId, owner, glm::vec3(x, y, 0.0f), true);
}

// Skips the cover check, so it plays even where a stronger buff hides the live effect. The node
// goes into no slot, so End does not cut it short.
void BaseBuffBehaviour::ShowOnceEffect()
{
    if (csv == nullptr || csv->OnceEffects() < 1) {
        return;
    }
    const std::int32_t effectId = csv->OnceEffects();
    const Engine::Handle<Engine::Node> parent =
        owner != nullptr ? owner->TransformAgent : Engine::Handle<Engine::Node>{};
    const Engine::Handle<Engine::Node> node = VFXManager::Instance().CreateVFX(
        effectId, GetHangePoint(static_cast<EMountPoint>(csv->OnceEffectssLocation())), parent);
    if (!node) {
        Debug::LogError("effectID:{} effect is not exist!", effectId);
        return;
    }
    node->SetLocalScale(GetEffectScale());
    EndOnceEffectLater(node, effectId);
}

void BaseBuffBehaviour::ShowCardOnceEffect()
{
    if (csv == nullptr || csv->CardOnceEffects() < 1) {
        return;
    }
    const Engine::Handle<UIEmissviePanel> panel = HudPanel();
    if (!panel) {
        Debug::LogError("ShowCardOnceEffect 特效失败 uiEmissivePanel = null");
        return;
    }
    const glm::vec2 offset = Offset(csv->CardOnceEffects_Offset);
    const std::int32_t effectId = csv->CardOnceEffects();
    // A card effect that could not be made is passed over without a log entry here.
    if (const Engine::Handle<Engine::Node> node =
            panel->CreateUICardEffect(effectId, owner, glm::vec3(offset.x, offset.y, 0.0f), true)) {
        EndOnceEffectLater(node, effectId);
    }
}
