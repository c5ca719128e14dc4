/*
 * Puts 3D models, skeletal hero art and bone-bound effects into UI screens. A model, loaded at
 * once or through a callback, goes through SetUI3DModel, which clears the parent, places the model
 * and starts its animation. Hero art takes its position, scale and effect list from the hero's
 * CSVHeroOffset row, with the display kind choosing the columns. Effects gather under one holder
 * node per graphic, whose UI3DModel is refreshed after each bind.
 */
#include "assets/asset_manager.h"
#include "data/tables/rows/hero_tables.h"
#include "engine/animation/animator.h"
#include "engine/animation/skeleton_graphic.h"
#include "engine/base/number_text.h"
#include "engine/canvas/canvas.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/rect_transform.h"
#include "presentation/effects/material_modifier.h"
#include "ui/ui_3d_model.h"
#include "ui/utility/ui_utility.h"

#include <array>
#include <string_view>

namespace {

using Hearth::AssetManager::AssetManager;

/// The offset and scale columns of one display kind.
struct OffsetColumns {
    // Refers into the table row, so the row must outlive this struct; the scale is a copy.
    const std::vector<float>& offset;
    float scale;
};

// A kind without a case falls out of the switch and gives nullopt, which GetHeroCardOffset turns
// into default placement.
std::optional<OffsetColumns> ColumnsOf(const CSVHeroOffset& row, std::int32_t kind)
{
    switch (static_cast<HeroOffsetTypeEnum>(kind)) {
    case HeroOffsetTypeEnum::BattleVictory:
        return OffsetColumns{row.BattleVictoryOffset, row.BattleVictoryScale()};
    case HeroOffsetTypeEnum::BattleCard:
        return OffsetColumns{row.BattleCardOffset, row.BattleCardScale()};
    // The names differ here: BattleAttack reads the BattleShow columns.
    case HeroOffsetTypeEnum::BattleAttack:
        return OffsetColumns{row.BattleShowOffset, row.BattleShowScale()};
    case HeroOffsetTypeEnum::CardPanelShow_Small:
        return OffsetColumns{row.CardPanelShowOffset_Small, row.CardPanelShowScale_Small()};
    case HeroOffsetTypeEnum::CardPanelShow_Big:
        return OffsetColumns{row.CardPanelShowOffset_Big, row.CardPanelShowScale_Big()};
    case HeroOffsetTypeEnum::CardPaintShowOffset:
        return OffsetColumns{row.CardPaintShowOffset, row.CardPaintShowScale()};
    case HeroOffsetTypeEnum::CardUpSuccess:
        return OffsetColumns{row.CardUpSuccessOffset, row.CardUpSuccessScale()};
    }
    return std::nullopt;
}

// The parts are views into the text, which must stay alive while they are used. Empty parts are
// kept: "a||b" gives "a", "" and "b", and a trailing separator adds an empty last part.
std::vector<std::string_view> SplitView(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? text.npos : end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

void RefreshModelAbove(Engine::Handle<Engine::Node> node)
{
    if (const auto model = node->GetComponentInParent<UI3DModel>()) {
        model->Refresh();
    }
}

} // namespace

// Models in screens.

Engine::Handle<Engine::Node> UIUtility::SetUI3DModel(Engine::Handle<Engine::Node> model,
                                                     Engine::Handle<Engine::Node> parent, std::int32_t assetID,
                                                     const std::string& animationName,
                                                     Engine::Handle<Engine::Node> /*btn_Model*/)
{
    // Tested before the clearing below, so a failed load leaves the parent's current children in
    // place.
    if (!model) {
        Debug::LogError("SetUI3DModelByAssetID() ERROR,monsterTemplate == null,assetID={}", assetID);
        return {};
    }
    if (parent) {
        // Walks a snapshot, so destroying children does not change the list under the loop. The
        // model is spared because it may already be a child of this parent.
        const auto children = parent->ChildSnapshot();
        for (std::size_t i = children.size(); i-- > 0;) {
            if (children[i] != model) {
                AssetManager::Instance().DestroySceneNode(children[i]);
            }
        }
        model->SetParent(parent, false);
        model->SetLocalPlacement(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), glm::vec3(1.0f));
    }
    ToonShaderSEHelper::SetShaderAlphaQueue(true, model);
    PlayAnimationAtUI3DModel(model, animationName);
    if (parent) {
        RefreshModelAbove(parent);
    }
    return model;
}

Engine::Handle<Engine::Node> UIUtility::SetUI3DModelByAssetID(Engine::Handle<Engine::Node> parent, std::int32_t assetID,
                                                              const std::string& animationName,
                                                              Engine::Handle<Engine::Node> btn_Model)
{
    const Engine::Handle<Engine::Node> model = AssetManager::Instance().LoadAssetAndInstantiate(assetID, true);
    return SetUI3DModel(model, parent, assetID, animationName, btn_Model);
}

// Goes through the asynchronous loader in spite of its name, so the caller gets no handle and must
// not count on the model being there on return. The callback holds copies because the referenced
// string may be gone when it runs.
void UIUtility::SetUI3DModelByAssetIDSync(Engine::Handle<Engine::Node> parent, std::int32_t assetID,
                                          const std::string& animationName, Engine::Handle<Engine::Node> btn_Model)
{
    AssetManager::Instance().LoadAssetAsyncAndInstantiate(
        assetID,
        [parent, assetID, animationName,
         btn_Model](Engine::Handle<Engine::Node> model, const std::shared_ptr<Hearth::AssetManager::PrefabAsset>&,
                    bool /*isOld*/) { SetUI3DModel(model, parent, assetID, animationName, btn_Model); },
        {}, true);
}

void UIUtility::PlayAnimationAtUI3DModel(Engine::Handle<Engine::Node> parent, const std::string& animationName)
{
    if (!parent || animationName.empty()) {
        return;
    }
    for (const auto& animator : parent->GetComponentsInChildren<Engine::Animator>(true)) {
        // Animators lacking this state on layer 0 are left as they are.
        if (animator->HasState(0, animationName)) {
            animator->Play(animationName, 0);
        }
    }
}

// Skeletal hero art.

bool UIUtility::PlayAnim(Engine::Handle<Engine::SkeletonGraphic> graphic, const std::string& animName, bool isLoop)
{
    // False means nothing was changed, so the current animation goes on.
    if (!graphic || !graphic->HasAnimation(animName)) {
        return false;
    }
    graphic->SetAnimation(animName, isLoop);
    // A step of zero seconds poses the new animation at its start without using up any of its
    // time.
    graphic->Advance(0.0f);
    return true;
}

bool UIUtility::PlayBattleAnim(Engine::Handle<Engine::SkeletonGraphic> graphic, const std::string& animName,
                               bool isLoop)
{
    return PlayAnim(graphic, animName, isLoop);
}

// Scratch list shared between calls. It is cleared on entry, not on exit, so it keeps the last
// graphic's handles until the next call.
std::vector<Engine::Handle<Engine::ParticleSystem>> UIUtility::mTempChildParticleList;

void UIUtility::PoseSkeletonChildParticle(Engine::Handle<Engine::SkeletonGraphic> graphic, bool isPlay)
{
    auto& list = mTempChildParticleList;
    list.clear();
    graphic->GetNode().Walk(true, [&](const Engine::Node& node) {
        for (const auto& system : node.GetComponents<Engine::ParticleSystem>()) {
            list.push_back(system);
        }
        return true;
    });
    for (const auto& system : list) {
        if (isPlay) {
            system->Play(false);
        } else {
            system->Pause(false);
        }
    }
}

void UIUtility::SetUpOffsetAndScale(Engine::Handle<Engine::SkeletonGraphic> graphic, float offset_x, float offset_y,
                                    float /*offset_z*/, float scale)
{
    Engine::Node& node = graphic->GetNode();
    // A rect is placed by its anchored position; a plain node keeps its own z, as offset_z is not
    // applied.
    if (const auto rect = node.GetComponent<Engine::RectTransform>()) {
        rect->SetAnchoredPosition({offset_x, offset_y});
    } else {
        node.SetLocalPosition({offset_x, offset_y, node.LocalPosition().z});
    }
    node.SetLocalScale(glm::vec3(scale));
}

bool UIUtility::GetHeroCardOffset(std::int32_t heroID, std::int32_t targetType, float& scale, glm::vec2& offset)
{
    // Defaults are written first so that both outputs are set on every return.
    scale = 1.0f;
    offset = glm::vec2(0.0f);
    const auto row = CSVHeroOffset::GetHeroOffset(heroID);
    if (row == nullptr) {
        return false;
    }
    const std::optional<OffsetColumns> columns = ColumnsOf(*row, targetType);
    // An unknown kind or an offset with fewer than two numbers still returns true, with the
    // defaults. An offset of {12} with scale 0.8 gives offset 0,0 and scale 1: the scale is not
    // used alone.
    if (!columns.has_value() || columns->offset.size() < 2) {
        return true;
    }
    offset = {columns->offset[0], columns->offset[1]};
    scale = columns->scale;
    return true;
}

bool UIUtility::SetUpHero(Engine::Handle<Engine::SkeletonGraphic> graphic, std::int32_t heroID, std::int32_t targetType)
{
    float scale = 1.0f;
    glm::vec2 offset(0.0f);
    // Without a row the graphic is left untouched, while a row with an unknown kind resets it to
    // offset 0,0 and scale 1.
    if (!GetHeroCardOffset(heroID, targetType, scale, offset)) {
        return false;
    }
    SetUpOffsetAndScale(graphic, offset.x, offset.y, 0.0f, scale);
    return true;
}

void UIUtility::BindHeroVFXToSkeleton(Engine::Handle<Engine::SkeletonGraphic> graphic, std::int32_t heroId)
{
    const auto row = CSVHeroOffset::GetHeroOffset(heroId);
    if (row == nullptr) {
        return;
    }
    // Kept in a named string because the split parts point into it. From "101,head|102|x,hand",
    // 101 is bound to head, 102 is skipped for want of a bone, and the last entry is skipped
    // because x is no integer.
    const std::string effects = row->CardCommonVFX();
    for (const std::string_view entry : SplitView(effects, '|')) {
        const std::vector<std::string_view> fields = SplitView(entry, ',');
        if (fields.size() < 2 || fields[1].empty()) {
            continue;
        }
        if (const auto id = Engine::ParseInteger<std::int32_t>(fields[0])) {
            BindVFXToSkeleton(graphic, *id, std::string(fields[1]));
        }
    }
}

void UIUtility::BindVFXToSkeleton(Engine::Handle<Engine::SkeletonGraphic> graphic, std::int32_t assetId,
                                  const std::string& BoneName)
{
    static constexpr std::string_view kHolderName = "EffectParent";
    Engine::Node& art = graphic->GetNode();
    // Looked up by name, so later effects on the same graphic share the first one's holder and
    // canvas.
    Engine::Handle<Engine::Node> holder = art.Find(kHolderName);
    Engine::Handle<UI3DModel> model;
    if (!holder) {
        holder = Engine::Node::Create(std::string(kHolderName), art.Self());
        holder->SetLayer(art.Layer());
        const auto canvas = holder->AddComponent<Engine::Canvas>();
        canvas->SetOverrideSorting(true);
        const auto artCanvas = art.GetComponentInParent<Engine::Canvas>();
        // One above the art's canvas, so that effects draw over it: 5 gives 6, and no canvas gives
        // 1. This is set only when the holder is created, so a later change of the art's order is
        // not carried over.
        canvas->SetSortingOrder((artCanvas ? artCanvas->SortingOrder() : 0) + 1);
        model = holder->AddComponent<UI3DModel>();
    } else {
        model = holder->GetComponent<UI3DModel>();
        if (!model) {
            model = holder->AddComponent<UI3DModel>();
        }
    }
    if (const Engine::Handle<Engine::Node> effect = CreateUIEffect(assetId, holder, true)) {
        auto follower = effect->GetComponent<Engine::BoneFollower>();
        if (!follower) {
            follower = effect->AddComponent<Engine::BoneFollower>();
        }
        follower->skeleton = art.Self();
        follower->boneName = BoneName;
        follower->Follow();
    }
    model->Refresh();
}
