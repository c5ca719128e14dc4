/*
 * Plays a skill's art under a canvas, with an optional mask image behind the call's control. The
 * framework looks up the components through OnInit and OnAutoInit, and SetResPre then does the
 * visible work, holding one show object at a time in mShowObject.
 */
#include "screens/battle/ui_battle_skill_show_handler.h"

#include "assets/asset_manager.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/scene/node.h"

void UIBattleSkillShowHandler::SetUIData(const Engine::ValueList& /*data*/) {}

void UIBattleSkillShowHandler::OnInit()
{
    ActorRawImage = GetComByTag<Engine::RawImage>("ActorRawImage", false);
}

void UIBattleSkillShowHandler::OnAutoInit()
{
    EffectCanvas = GetComByTag<Engine::Canvas>("EffectCanvas", false);
    ImageBg = GetComByTag<Engine::Image>("ImageBg", false);
}

void UIBattleSkillShowHandler::OnShow() {}

void UIBattleSkillShowHandler::OnHide() {}

void UIBattleSkillShowHandler::OnUpdate() {}

void UIBattleSkillShowHandler::OnClose() {}

void UIBattleSkillShowHandler::OnClickBtn(const std::string& /*tag*/, Engine::Handle<Engine::Node> /*node*/) {}

void UIBattleSkillShowHandler::SetResPre(std::int32_t assetId, bool isShowBlackMask, float blackMaskAlpha)
{
    if (mShowObject) {
        Hearth::AssetManager::AssetManager::Instance().DestroySceneNode(mShowObject);
    }
    // Cleared even when no new instance follows, so without a canvas ShowObject returns an empty
    // handle and not the destroyed node.
    mShowObject = {};
    if (EffectCanvas) {
        mShowObject = Hearth::AssetManager::AssetManager::Instance().LoadAssetAndInstantiate(
            assetId, EffectCanvas->Owner(), false);
    }
    if (!ImageBg) {
        return;
    }
    // Only the alpha changes and the mask keeps its own colour; when no mask is wanted the old
    // alpha stays, as the node is switched off below.
    if (isShowBlackMask) {
        glm::vec4 colour = ImageBg->Color();
        colour.w = blackMaskAlpha;
        ImageBg->SetColor(colour);
    }
    if (ImageBg->GetNode().ActiveSelf() != isShowBlackMask) {
        ImageBg->GetNode().SetActive(isShowBlackMask);
    }
}
