#pragma once

#include "core/debug.h"
#include "engine/base/geometry.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/tween/tweener.h"
#include "ui/ui_handler.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace Engine {
class Animator;
class Dropdown;
class Graphic;
class Image;
class ParticleSystem;
class RawImage;
class RectTransform;
class SkeletonGraphic;
class Text;
} // namespace Engine

/// The common click sound of buttons.
struct UISoundDefine {
    static constexpr std::int32_t CommonClickSound = 6040030;
};

/// Display kinds of a hero's skeletal art; each picks a column pair of the hero offset table.
enum class HeroOffsetTypeEnum : std::int32_t {
    BattleVictory = 0,
    BattleCard = 1,
    BattleAttack = 2,
    CardPanelShow_Small = 3,
    CardPanelShow_Big = 4,
    CardPaintShowOffset = 5,
    CardUpSuccess = 6,
};

/// The screen framework's toolbox, without state: images, texts and active states of tagged objects, rectangles,
/// coloured and parameterised texts, effects inside screens, the follow-target component, lists of repeated items,
/// and models and skeletal art in screens. Scripts bind every call by its name and argument order. Missing objects
/// are reported through the log and change nothing. Main thread only.
class UIUtility {
public:
    static constexpr std::int32_t m_width_4x3 = 1280;
    static constexpr std::int32_t m_height_4x3 = 960;
    static constexpr std::int32_t m_width_16x9 = 1280;
    static constexpr std::int32_t m_height_16x9 = 720;
    static constexpr float m_ratio_4x3 = 4.0f / 3.0f;
    static constexpr float m_ratio_16x9 = 16.0f / 9.0f;
    static constexpr std::string_view m_suffix_4x3 = "_1280x960";
    static constexpr std::string_view m_suffix_16x9 = "_1280x720";
    static constexpr float MaxMoneyItemSize = 40.0f;
    /// Marks a material that a graphic owns, so that it is copied at most once.
    static constexpr std::string_view kInstanceSuffix = "(Instantce)";

    /// Called with a screen once the screen manager has made it.
    using UICreateCallBack = std::function<void(const UIHandler::Ptr&)>;

    // Screen size and layout choice.

    static std::int32_t WidthGameUse() { return 1280; }

    static std::int32_t HeightGameUse() { return 720; }

    /// The device screen size recorded at start-up.
    static std::int32_t GetReallyScreenWidth();
    static std::int32_t GetReallyScreenHeight();
    /// Whether the current screen is nearer 4:3 than 16:9 (equidistant counts as 16:9).
    static bool Check4x3();

    // Images.

    /// Gives the image the asset's own sprite; sizes it natively (clamped to `MaxSize` when above 0) when asked.
    /// False, logged, when the image is missing (with `isShowWarning`) or the sprite does not load.
    static bool SetImage(Engine::Handle<Engine::Image> image, std::int32_t assetID, bool isNativeSize, float MaxSize,
                         bool isShowWarning);
    /// The same with a named sprite of the asset's collection; silent.
    static bool SetImage(Engine::Handle<Engine::Image> image, std::int32_t assetID, const std::string& name,
                         bool isNativeSize, float MaxSize);
    /// `StrAssetInfo` is "id" or "id,sprite". Any other shape is logged and gives false, keeping the sprite.
    static bool SetImage(Engine::Handle<Engine::Image> image, const std::string& StrAssetInfo, bool isNativeSize,
                         float MaxSize, bool isShowWarning);
    /// Gives the raw image the asset as a texture; false when either is missing.
    static bool SetRawImage(Engine::Handle<Engine::RawImage> rawImage, std::int32_t assetID);
    /// Native size, then scaled so that the side farther from `MaxSize` becomes `MaxSize`.
    static void ClampImageSize(Engine::Handle<Engine::Image> image, float MaxSize);
    static void SetCom_Image(const UIHandler::Ptr& handler, const std::string& tag, const std::string& assetId,
                             bool isSafeLog);
    static void SetCom_Image(const UIHandler::Ptr& handler, const std::string& tag, std::int32_t assetId,
                             bool isSafeLog);

    // Tagged objects and handlers.

    static void SetCom_Active(const UIHandler::Ptr& handler, const std::string& tag, bool isActive, bool isSafeLog);
    static void SetCom_Text(const UIHandler::Ptr& handler, const std::string& tag, const std::string& text,
                            bool isSafeLog);
    /// The tag under which the object is bound in the screen, or the empty text.
    static std::string GetSceneNodeTag(const UIHandler::Ptr& handler, Engine::Handle<Engine::Node> node);
    /// The handler that the object's template component makes, or none (logged).
    static UIHandler::Ptr GetUIHandler(Engine::Handle<Engine::Node> node);

    /// The same, as the class `T`; a handler of another class throws `std::bad_cast`.
    template <typename T>
    static std::shared_ptr<T> GetUIHandler(Engine::Handle<Engine::Node> node)
    {
        const UIHandler::Ptr handler = GetUIHandler(node);
        if (handler == nullptr) {
            return nullptr;
        }
        auto typed = std::dynamic_pointer_cast<T>(handler);
        if (typed == nullptr) {
            throw std::bad_cast();
        }
        return typed;
    }

    // Plain setters and queries.

    static void SetText(Engine::Handle<Engine::Text> text, const std::string& content, bool isSafeLog);
    /// Changes the object's own active flag only when it differs.
    static void SetObjActive(Engine::Handle<Engine::Node> node, bool flag);
    static void SetObjActive(Engine::Handle<Engine::Component> component, bool flag);
    /// Active in the hierarchy; false for a missing or destroyed object.
    static bool GetActive(Engine::Handle<Engine::Node> node);
    /// Position zero, rotation identity (local or world), local scale one.
    static void ResetTransform(Engine::Handle<Engine::Node> node, bool isLocal);

    // Layout and geometry.

    static glm::vec2 GetUISize(Engine::Handle<Engine::RectTransform> rect);
    static float GetUIWidth(Engine::Handle<Engine::RectTransform> rect);
    static float GetUIHeight(Engine::Handle<Engine::RectTransform> rect);
    /// Centred anchors, the root canvas's size and world position.
    static void SetRectFullScreen(Engine::Handle<Engine::RectTransform> rect);
    /// The smallest rectangle holding the origin and every rectangle below (each in its own local space).
    static Engine::Rect GetUIEllementRect(Engine::Handle<Engine::RectTransform> rect);
    /// The world corners of every rectangle below `content` (screens' template roots excepted), in the root
    /// canvas's local space; empty bounds at the origin when there are none.
    static Engine::Bounds CalculateRelativeWidgetBounds(Engine::Handle<Engine::Node> content, bool considerInactive);
    /// The recursive worker of the above; `isRoot` has no effect.
    static void CalculateRelativeWidgetBounds(Engine::Handle<Engine::Node> node, bool considerInactive, bool isRoot,
                                              glm::vec3& min, glm::vec3& max, bool& isSet);
    static void ForceRebuildLayoutImmediate(Engine::Handle<Engine::RectTransform> rect);
    static void MarkLayoutForRebuild(Engine::Handle<Engine::RectTransform> rect);
    /// Sizes a dropdown's option list to `height` per option plus its layout group's padding and spacing.
    static void DropdownAutoLayoutGroup(Engine::Handle<Engine::Dropdown> dropdown, float height);

    // Texts and colours.

    /// An HTML colour ("#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or a colour name); white when unreadable.
    static glm::vec4 HexToColor(const std::string& text);
    /// "<color=#RRGGBBAA>text</color>".
    static std::string WrapStrColor(const std::string& text, const glm::vec4& colour);
    /// `info` formatted with `infoNum` as {0}, {1}, ... when there is at least one, into the text component.
    static void FormatDescription(const std::string& info, const std::vector<std::string>& infoNum,
                                  Engine::Handle<Engine::Text> text);
    /// The drop texts of the drop ids in "id,...;id,...", each followed by ";"; none for an empty input.
    static std::optional<std::string> GetDropRewardStr(const std::string& dropStr);

    // Follow target: each form does nothing when either object is missing.

    static void SetUIFollowUITarget(Engine::Handle<Engine::Node> node, Engine::Handle<Engine::Node> target);
    static void SetUIFollowUITarget(Engine::Handle<Engine::Node> node, Engine::Handle<Engine::Node> target,
                                    bool isAlways);
    static void SetUIFollowUITarget(Engine::Handle<Engine::Node> node, Engine::Handle<Engine::Node> target,
                                    float Offset, bool isAlways);
    static void SetUIFollowUITarget(Engine::Handle<Engine::Node> node, Engine::Handle<Engine::Node> target,
                                    float Offset, bool isAlways, bool isAlwaysLeft, bool hideInactive);
    /// Whether the follower sits above its target right now; false when an object is missing.
    static bool GetUIFollowUITargetInUpOrDown(Engine::Handle<Engine::Node> node, Engine::Handle<Engine::Node> target,
                                              float Offset);

    // Effects, click effect and material tweens.

    /// The effect under `parent`, destroyed after `destroyTime` milliseconds; none when it does not load.
    static Engine::Handle<Engine::Node> CreateUIEffect(std::int32_t effectId, Engine::Handle<Engine::Node> parent,
                                                       std::int32_t destroyTime);
    /// The effect under `parent`, pooled when `isCache` (its lifetime's end returns it), else destroyed after its
    /// lifetime; none (logged) without a parent.
    static Engine::Handle<Engine::Node> CreateUIEffect(std::int32_t effectId, Engine::Handle<Engine::Node> parent,
                                                       bool isCache);
    /// Shows or hides the click-effect screen, creating it when enabling.
    static void SetClickEffectPanel(bool isEnable);
    /// Tweens a float property of the graphic's own material copy from `fromValue` to `toValue`; an empty handle
    /// when the graphic is missing or its material has no such property.
    static Engine::TweenHandle DoMatFloat(Engine::Handle<Engine::Graphic> graphic, const std::string& keyName,
                                          float fromValue, float toValue, float time);

    // Item lists.

    /// Reuses the list's items and creates only the missing tail: for each index not filtered out, the item is
    /// shown and initialised; items past `count` are hidden.
    template <typename T>
    static void OnUpdateItem(const std::function<T()>& CreateItemFun, std::int32_t count, std::vector<T>& itemList,
                             const std::function<void(std::int32_t, T)>& InitFunction,
                             const std::function<void(T)>& ShowFun, const std::function<void(T)>& HideFun,
                             const std::function<bool(std::int32_t)>& filerFunc)
    {
        if (!CreateItemFun || !InitFunction) {
            return;
        }
        for (std::int32_t i = 0; i < count; ++i) {
            if (filerFunc && !filerFunc(i)) {
                continue;
            }
            T item{};
            if (static_cast<std::size_t>(i) < itemList.size()) {
                item = itemList[static_cast<std::size_t>(i)];
            } else {
                item = CreateItemFun();
                if (!item) {
                    Debug::LogError("创建新的UIITEM失败了，请检查!");
                    continue;
                }
                itemList.push_back(item);
            }
            if (ShowFun) {
                ShowFun(item);
            }
            InitFunction(i, item);
        }
        for (std::size_t i = static_cast<std::size_t>(std::max(count, 0)); i < itemList.size(); ++i) {
            if (HideFun) {
                HideFun(itemList[i]);
            }
        }
    }

    /// Copies of the component's object under `parent`; an empty list starts with `cloneTarget` itself.
    template <typename T>
    static void FillListWithCloneForComponent(Engine::Handle<T> cloneTarget, Engine::Handle<Engine::Node> parent,
                                              std::int32_t dataCount, std::vector<Engine::Handle<T>>& itemList,
                                              const std::function<void(std::int32_t, Engine::Handle<T>)>& InitFunction)
    {
        if (!cloneTarget) {
            Debug::LogError("cloneHandle == null");
            return;
        }
        if (itemList.empty()) {
            itemList.push_back(cloneTarget);
        }
        const std::function<Engine::Handle<T>()> create = [cloneTarget, parent]() -> Engine::Handle<T> {
            const Engine::Handle<Engine::Node> copy = CloneNode(cloneTarget->GetNode().Self(), parent);
            return copy ? copy->template GetComponent<T>() : Engine::Handle<T>();
        };
        OnUpdateItem<Engine::Handle<T>>(
            create, dataCount, itemList, InitFunction, [](Engine::Handle<T> item) { SetObjActive(item, true); },
            [](Engine::Handle<T> item) { SetObjActive(item, false); }, {});
    }

    /// Copies of the inner screen under `parent`; an empty list starts with `cloneHandler` itself.
    template <typename T>
    static void FillListWithCloneForUIHandler(const std::shared_ptr<T>& cloneHandler,
                                              Engine::Handle<Engine::Node> parent, std::int32_t dataCount,
                                              std::vector<std::shared_ptr<T>>& itemList,
                                              const std::function<void(std::int32_t, std::shared_ptr<T>)>& InitFunction,
                                              const std::function<bool(std::int32_t)>& filerFunc)
    {
        if (cloneHandler == nullptr) {
            Debug::LogError("cloneHandle == null");
            return;
        }
        if (itemList.empty()) {
            itemList.push_back(cloneHandler);
        }
        const std::weak_ptr<T> weakTemplate = cloneHandler;
        const std::function<std::shared_ptr<T>()> create = [weakTemplate, parent]() -> std::shared_ptr<T> {
            const std::shared_ptr<T> source = weakTemplate.lock();
            return source != nullptr ? source->template CloneUIHandler<T>(parent) : nullptr;
        };
        OnUpdateItem<std::shared_ptr<T>>(
            create, dataCount, itemList, InitFunction, [](const std::shared_ptr<T>& item) { item->Show(); },
            [](const std::shared_ptr<T>& item) { item->Hide(); }, filerFunc);
    }

    /// New inner screens of `handler` from the template `assetId` under `parent`, for the missing tail.
    template <typename T>
    static void UpdateItemWithAddNew(const UIHandler::Ptr& handler, std::int32_t assetId,
                                     Engine::Handle<Engine::Node> parent, std::int32_t dataCount,
                                     std::vector<std::shared_ptr<T>>& itemList,
                                     const std::function<void(std::int32_t, std::shared_ptr<T>)>& SetUpFun)
    {
        const std::weak_ptr<UIHandler> weakOwner = handler;
        const std::function<std::shared_ptr<T>()> create = [weakOwner, assetId, parent]() -> std::shared_ptr<T> {
            const UIHandler::Ptr owner = weakOwner.lock();
            return owner != nullptr ? owner->AddUIItem<T>(assetId, parent) : nullptr;
        };
        OnUpdateItem<std::shared_ptr<T>>(
            create, dataCount, itemList, SetUpFun, [](const std::shared_ptr<T>& item) { item->Show(); },
            [](const std::shared_ptr<T>& item) { item->Hide(); }, {});
    }

    // Models in screens.

    /// Places `model` as the only child of `parent` (older children are destroyed), switches its toon materials to
    /// the transparent queue, plays the animation and refreshes the nearest model sorter above; none (logged) when
    /// the model is missing. `btn_Model` has no effect.
    static Engine::Handle<Engine::Node> SetUI3DModel(Engine::Handle<Engine::Node> model,
                                                     Engine::Handle<Engine::Node> parent, std::int32_t assetID,
                                                     const std::string& animationName,
                                                     Engine::Handle<Engine::Node> btn_Model = {});
    /// Instantiates the asset (pooled when one is free) and places it with `SetUI3DModel`.
    static Engine::Handle<Engine::Node> SetUI3DModelByAssetID(Engine::Handle<Engine::Node> parent, std::int32_t assetID,
                                                              const std::string& animationName,
                                                              Engine::Handle<Engine::Node> btn_Model = {});
    /// The same, loading asynchronously; returns at once.
    static void SetUI3DModelByAssetIDSync(Engine::Handle<Engine::Node> parent, std::int32_t assetID,
                                          const std::string& animationName,
                                          Engine::Handle<Engine::Node> btn_Model = {});
    /// Every animator below `parent` with a state of that name plays it.
    static void PlayAnimationAtUI3DModel(Engine::Handle<Engine::Node> parent, const std::string& animationName);

    // Skeletal hero art.

    /// Plays the animation on the art and poses its first frame at once; false (nothing changed) when the art has
    /// no animation of that name.
    static bool PlayAnim(Engine::Handle<Engine::SkeletonGraphic> graphic, const std::string& animName, bool isLoop);
    static bool PlayBattleAnim(Engine::Handle<Engine::SkeletonGraphic> graphic, const std::string& animName,
                               bool isLoop);
    /// Plays or pauses every particle system below the art.
    static void PoseSkeletonChildParticle(Engine::Handle<Engine::SkeletonGraphic> graphic, bool isPlay);
    /// Anchored position (x, y) and a uniform scale; `offset_z` is dropped.
    static void SetUpOffsetAndScale(Engine::Handle<Engine::SkeletonGraphic> graphic, float offset_x, float offset_y,
                                    float offset_z, float scale);
    /// Places the art by the hero's offset row; false without a row.
    static bool SetUpHero(Engine::Handle<Engine::SkeletonGraphic> graphic, std::int32_t heroID,
                          std::int32_t targetType);
    /// The offset and scale of the display kind: false without a row; the defaults (scale 1, offset 0) for an
    /// unknown kind or an offset of fewer than two numbers.
    static bool GetHeroCardOffset(std::int32_t heroID, std::int32_t targetType, float& scale, glm::vec2& offset);
    /// Binds each of the hero's permanent card effects to its bone.
    static void BindHeroVFXToSkeleton(Engine::Handle<Engine::SkeletonGraphic> graphic, std::int32_t heroId);
    /// A cached effect under the art's "EffectParent" holder (made with its own canvas above the art's when
    /// missing), following the bone.
    static void BindVFXToSkeleton(Engine::Handle<Engine::SkeletonGraphic> graphic, std::int32_t assetId,
                                  const std::string& BoneName);

    /// A copy of `original` under `parent` (local placement kept); empty when `original` is.
    static Engine::Handle<Engine::Node> CloneNode(Engine::Handle<Engine::Node> original,
                                                  Engine::Handle<Engine::Node> parent);

private:
    /// Scratch list of `PoseSkeletonChildParticle`, cleared at each use.
    static std::vector<Engine::Handle<Engine::ParticleSystem>> mTempChildParticleList;
};
