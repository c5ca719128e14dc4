/*
 * Applies sprites, texts, sizes, active flags and effects to screen objects that callers name by
 * handle, by tag or by asset id. Tagged setters look the component up through the screen's
 * handler, then pass it to the plain setters, and the image setters all end in one sprite load
 * followed by one sizing step. Effects are created elsewhere and then placed under their parent in
 * one shared step. The helpers keep no state of their own: lasting results live in the nodes, in
 * the follow component and in the material copy that a graphic receives. Several helpers
 * dereference their handle unchecked, so callers of those must pass a live object.
 */
#include "ui/utility/ui_utility.h"

#include "assets/asset.h"
#include "assets/asset_manager.h"
#include "core/global/global.h"
#include "core/global/velt_define.h"
#include "core/utility/g_utility.h"
#include "core/utility/scene_utility.h"
#include "data/tables/rows/item_tables.h"
#include "engine/base/format.h"
#include "engine/base/html_colour.h"
#include "engine/base/number_text.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/dropdown.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/layout_group.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_rebuild_queue.h"
#include "engine/render/material.h"
#include "engine/scene/prefab.h"
#include "engine/scene/rect_transform.h"
#include "presentation/effects/vfx_data.h"
#include "presentation/effects/vfx_manager.h"
#include "ui/ui_config_behaviour.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_follow_ui_target.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

namespace {

using Hearth::AssetManager::AssetManager;

// Cuts at each separator and copies the pieces, so the result outlives `text`. With `dropEmpty`
// off, the count is always separators plus one: "7," gives "7" and "", and an empty text gives one
// empty part. With it on, "a;;b;" gives just "a" and "b".
std::vector<std::string> Split(std::string_view text, char separator, bool dropEmpty)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        const std::string_view part = text.substr(start, end == std::string_view::npos ? text.npos : end - start);
        if (!dropEmpty || !part.empty()) {
            parts.emplace_back(part);
        }
        // The last piece has no separator after it, so the exit test comes after the piece is
        // stored; testing earlier would lose it.
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

/// A whole decimal number; 0 when the text is none.
std::int32_t ParseIdOrZero(std::string_view text)
{
    return Engine::ParseInteger<std::int32_t>(text).value_or(0);
}

// Keeps unreadable text apart from a real 0, which `ParseIdOrZero` cannot do; the drop list needs
// that to skip bad entries.
std::optional<std::int32_t> ParseId(std::string_view text)
{
    return Engine::ParseInteger<std::int32_t>(text);
}

// `isNativeSize` is the master switch: without it the rectangle keeps its size, even when
// `MaxSize` is above 0. A `MaxSize` of 0 or less means native size without a limit.
void ApplySizing(const Engine::Handle<Engine::Image>& image, bool isNativeSize, float MaxSize)
{
    if (MaxSize > 0.0f && isNativeSize) {
        UIUtility::ClampImageSize(image, MaxSize);
    } else if (isNativeSize) {
        image->SetNativeSize();
    }
}

// Gives null both when the asset does not load and when it has no UI sprite, so callers need one
// test only. An empty `name` is what the overload without a sprite name passes.
std::shared_ptr<const Engine::Sprite> LoadSprite(std::int32_t assetID, std::string_view name)
{
    const auto asset = AssetManager::Instance().LoadSprite(assetID, name);
    return asset != nullptr ? asset->UiSprite() : nullptr;
}

// Parents first and resets the local placement afterwards, since the zero position, identity
// rotation (glm takes w first) and unit scale are meant relative to the new parent. The layer is
// set last, from the shared UI layer setting.
void PlaceInScreen(Engine::Handle<Engine::Node> effect, Engine::Handle<Engine::Node> parent)
{
    effect->SetParent(parent, false);
    effect->SetLocalPlacement(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), glm::vec3(1.0f));
    GUtility::SetLayer(effect, VeltDefine::Instance().Layer_UI);
}

/// The image under `tag` of the handler's screen; empty, with the log line when `isSafeLog`, when there is none.
Engine::Handle<Engine::Image> TaggedImage(const UIHandler::Ptr& handler, const std::string& tag, bool isSafeLog)
{
    const auto image =
        handler != nullptr ? handler->GetComByTag<Engine::Image>(tag, false) : Engine::Handle<Engine::Image>();
    // A null handler stays silent even with `isSafeLog`, because the message is built from the
    // handler's own object name.
    if (!image && isSafeLog && handler != nullptr) {
        Debug::LogError("uihandler SetCom_Image" + handler->GetUIObject()->Name() + ",SetText Error tag == " + tag);
    }
    return image;
}

} // namespace

// Screen size and layout choice.

std::int32_t UIUtility::GetReallyScreenWidth()
{
    return Global::ScreenWidth();
}

std::int32_t UIUtility::GetReallyScreenHeight()
{
    return Global::ScreenHeight();
}

bool UIUtility::Check4x3()
{
    // Both sides are cast before dividing, as integer division would turn 1280 / 960 into 1. For
    // 1024 x 768 the ratio is 1.333, at distance 0 from 4:3 and 0.444 from 16:9, so the answer is
    // true; for 1440 x 900 it is 1.6, at 0.267 and 0.178, so it is false.
    const float ratio = static_cast<float>(Global::ScreenWidth()) / static_cast<float>(Global::ScreenHeight());
    return std::abs(m_ratio_4x3 - ratio) < std::abs(m_ratio_16x9 - ratio);
}

// Images.

bool UIUtility::SetImage(Engine::Handle<Engine::Image> image, std::int32_t assetID, bool isNativeSize, float MaxSize,
                         bool isShowWarning)
{
    if (!image) {
        if (isShowWarning) {
            Debug::LogError("尝试设置图片但是 IMAGE为空！");
        }
        return false;
    }
    const auto sprite = LoadSprite(assetID, "");
    // A sprite that fails to load is logged whatever `isShowWarning` says; that flag covers just
    // the missing image. The old sprite stays in place because nothing has been assigned yet.
    if (sprite == nullptr) {
        Debug::LogError("_sprite is null! assetId : {}", assetID);
        return false;
    }
    image->SetSprite(sprite);
    ApplySizing(image, isNativeSize, MaxSize);
    return true;
}

// Takes the same path as the overload without a name, but reports failure through the return value
// alone, so a caller that wants a log line must write it.
bool UIUtility::SetImage(Engine::Handle<Engine::Image> image, std::int32_t assetID, const std::string& name,
                         bool isNativeSize, float MaxSize)
{
    if (!image) {
        return false;
    }
    const auto sprite = LoadSprite(assetID, name);
    if (sprite == nullptr) {
        return false;
    }
    image->SetSprite(sprite);
    ApplySizing(image, isNativeSize, MaxSize);
    return true;
}

bool UIUtility::SetImage(Engine::Handle<Engine::Image> image, const std::string& StrAssetInfo, bool isNativeSize,
                         float MaxSize, bool isShowWarning)
{
    if (!image) {
        if (isShowWarning) {
            Debug::LogError("错误，传入的 Image 组件为空！");
        }
        return false;
    }
    if (StrAssetInfo.empty()) {
        return false;
    }
    // Empty parts are kept so that the count reflects the commas: "12" has one part, "12,icon"
    // two, and "12,icon,3" three, which is refused below.
    const std::vector<std::string> parts = Split(StrAssetInfo, ',', false);
    if (parts.size() != 1 && parts.size() != 2) {
        // Reported as a failure: a caller told "true" would believe the image changed.
        Debug::LogError("UIUility.SetImage() 当前不支持 StrAssetInfo = " + StrAssetInfo);
        return false;
    }
    // Unreadable text becomes 0 here, so the check below catches both a literal 0 and a malformed
    // id. With `isShowWarning` off, id 0 goes on to the loader and the outcome depends on whether
    // a sprite comes back.
    const std::int32_t id = ParseIdOrZero(parts[0]);
    if (isShowWarning && id == 0) {
        Debug::LogError("输入的资源ID为0，请检查！");
        return false;
    }
    // The inner calls are told not to size the image, so that sizing happens once, below, with
    // this call's own `isNativeSize` and `MaxSize`.
    const bool set =
        parts.size() == 2 ? SetImage(image, id, parts[1], false, 0.0f) : SetImage(image, id, false, 0.0f, true);
    if (!set) {
        return false;
    }
    ApplySizing(image, isNativeSize, MaxSize);
    return true;
}

bool UIUtility::SetRawImage(Engine::Handle<Engine::RawImage> rawImage, std::int32_t assetID)
{
    if (!rawImage) {
        Debug::LogError("尝试 SetRawImage 但是目标组件为空！");
        return false;
    }
    // Goes through the image asset to its UI sprite and hands over just that sprite's texture. A
    // failed load returns false without a log line, unlike the missing component above.
    const auto asset = AssetManager::Instance().LoadAsset<Hearth::AssetManager::ImageAsset>(assetID);
    const auto sprite = asset != nullptr ? asset->UiSprite() : nullptr;
    if (sprite == nullptr || sprite->texture == nullptr) {
        return false;
    }
    rawImage->SetTexture(sprite->texture);
    return true;
}

void UIUtility::ClampImageSize(Engine::Handle<Engine::Image> image, float MaxSize)
{
    // Native size must be set first, because the scale is worked out from the size that this call
    // leaves in the rectangle. `image` is dereferenced unchecked.
    image->SetNativeSize();
    const auto rect = image->GetNode().GetComponent<Engine::RectTransform>();
    if (!rect) {
        return;
    }
    const glm::vec2 size = rect->SizeDelta();
    // The side farther from `MaxSize` sets the scale, and a tie goes to the height. For 200 x 100
    // and a limit of 40 the distances are 160 and 60, so the divisor is 200, the factor 0.2 and
    // the result 40 x 20.
    const float divisor = std::abs(MaxSize - size.x) > std::abs(MaxSize - size.y) ? size.x : size.y;
    // A zero side would make the factor infinite, so the native size is left as it is.
    if (divisor == 0.0f) {
        return;
    }
    rect->SetSizeDelta(size * (MaxSize / divisor));
}

// The text form accepts "id" or "id,sprite" and leaves the rectangle's size alone. `isSafeLog`
// silences just the missing tag; a bad id or a failed load may still be logged by `SetImage`.
void UIUtility::SetCom_Image(const UIHandler::Ptr& handler, const std::string& tag, const std::string& assetId,
                             bool isSafeLog)
{
    if (const auto image = TaggedImage(handler, tag, isSafeLog)) {
        SetImage(image, assetId, false, 0.0f, true);
    }
}

void UIUtility::SetCom_Image(const UIHandler::Ptr& handler, const std::string& tag, std::int32_t assetId,
                             bool isSafeLog)
{
    if (const auto image = TaggedImage(handler, tag, isSafeLog)) {
        SetImage(image, assetId, false, 0.0f, true);
    }
}

// Tagged objects and handlers.

void UIUtility::SetCom_Active(const UIHandler::Ptr& handler, const std::string& tag, bool isActive, bool isSafeLog)
{
    // The tag is resolved to the bound node itself, not to a component, so this works for objects
    // that carry no image or text.
    const Engine::Handle<Engine::Node> node =
        handler != nullptr ? handler->GetBindObject(tag) : Engine::Handle<Engine::Node>();
    if (!node) {
        if (isSafeLog && handler != nullptr) {
            Debug::LogError("uihandler SetCom_Active" + handler->GetUIObject()->Name() +
                            ",SetActive Error tag == " + tag);
        }
        return;
    }
    SetObjActive(node, isActive);
}

void UIUtility::SetCom_Text(const UIHandler::Ptr& handler, const std::string& tag, const std::string& text,
                            bool isSafeLog)
{
    const auto component =
        handler != nullptr ? handler->GetComByTag<Engine::Text>(tag, false) : Engine::Handle<Engine::Text>();
    if (!component) {
        if (isSafeLog && handler != nullptr) {
            Debug::LogError("uihandler SetCom_Text" + handler->GetUIObject()->Name() + ",SetText Error tag == " + tag);
        }
        return;
    }
    component->SetContent(text);
}

std::string UIUtility::GetSceneNodeTag(const UIHandler::Ptr& handler, Engine::Handle<Engine::Node> node)
{
    if (handler == nullptr || !node) {
        return {};
    }
    // Looks the binding up in reverse, from node to tag. A node that is not bound in this screen
    // gives the empty text, the same answer as a missing handler or node.
    const auto entity = handler->GetBindEntityBySceneNode(node);
    return entity != nullptr ? entity->tag : std::string();
}

UIHandler::Ptr UIUtility::GetUIHandler(Engine::Handle<Engine::Node> node)
{
    if (!node) {
        Debug::LogError("尝试获取 UIHandler，但是其GO为空！请检查代码！");
        return nullptr;
    }
    // The template component has to sit on this very node; parents and children are not searched.
    // Each of the three ways to fail logs its own message, and each returns null.
    const auto behaviour = node->GetComponent<UIConfigBehaviour>();
    if (!behaviour) {
        Debug::LogError("GetUIHandler() ERROR, configBehaviour is null,请挂载UIConfigBehaviour脚本在此ui根节点上!!");
        return nullptr;
    }
    UIHandler::Ptr handler = behaviour->GetUIHandler();
    if (handler == nullptr) {
        Debug::LogError("GetUIHandler() ERROR, configBehaviour.GetUIHandler() is null!!");
    }
    return handler;
}

// Plain setters and queries.

void UIUtility::SetText(Engine::Handle<Engine::Text> text, const std::string& content, bool isSafeLog)
{
    if (!text) {
        if (isSafeLog) {
            Debug::LogError("SetText 失败 text组件为空,请检查");
        }
        return;
    }
    text->SetContent(content);
}

void UIUtility::SetObjActive(Engine::Handle<Engine::Node> node, bool flag)
{
    // Compares the node's own flag rather than its state in the hierarchy, so a node under a
    // hidden parent still gets its flag recorded and appears correctly once the parent is shown.
    if (node && node->ActiveSelf() != flag) {
        node->SetActive(flag);
    }
}

void UIUtility::SetObjActive(Engine::Handle<Engine::Component> component, bool flag)
{
    if (component) {
        SetObjActive(component->GetNode().Self(), flag);
    }
}

bool UIUtility::GetActive(Engine::Handle<Engine::Node> node)
{
    // A node queued for destruction can still have a live handle, so it is ruled out explicitly
    // before the hierarchy is asked.
    return node && !node->IsDestroyPending() && node->ActiveInHierarchy();
}

// `node` must be live. Scale is reset locally in both modes, so even after a world reset the
// parents' scale still applies.
void UIUtility::ResetTransform(Engine::Handle<Engine::Node> node, bool isLocal)
{
    if (isLocal) {
        node->SetLocalPosition(glm::vec3(0.0f));
        node->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    } else {
        node->SetPosition(glm::vec3(0.0f));
        node->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    node->SetLocalScale(glm::vec3(1.0f));
}

// Layout and geometry.

glm::vec2 UIUtility::GetUISize(Engine::Handle<Engine::RectTransform> rect)
{
    return rect ? rect->Size() : glm::vec2(0.0f);
}

float UIUtility::GetUIWidth(Engine::Handle<Engine::RectTransform> rect)
{
    return GetUISize(rect).x;
}

float UIUtility::GetUIHeight(Engine::Handle<Engine::RectTransform> rect)
{
    return GetUISize(rect).y;
}

void UIUtility::SetRectFullScreen(Engine::Handle<Engine::RectTransform> rect)
{
    UIManager& screens = UIManager::Instance();
    // With both anchors on the same point the size delta is the full size, which is why the
    // anchors are set before it. `rect` must be live. Without a root canvas the size still changes
    // but the position does not.
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetSizeDelta(screens.UIScreenSize());
    if (const auto root = screens.RootCanvasTrans()) {
        rect->GetNode().SetPosition(root->GetNode().Position());
        // The rectangle places its node from the anchored position: keep the two in step.
        const glm::vec3 local = rect->GetNode().LocalPosition();
        const Engine::Rect parent =
            rect->GetNode().Parent() && rect->GetNode().Parent()->GetComponent<Engine::RectTransform>()
                ? rect->GetNode().Parent()->GetComponent<Engine::RectTransform>()->GetRect()
                : Engine::Rect{};
        // The anchors sit at the parent's centre, so the anchored position is the local position
        // minus that centre. For a parent rectangle from (0, 0) to (1280, 720) the centre is (640,
        // 360), and a node at local (640, 360) gets anchored position (0, 0). A parent without a
        // rectangle counts as centred on zero.
        const glm::vec2 reference = parent.Min() + parent.Size() * 0.5f;
        rect->SetAnchoredPosition(glm::vec2(local.x, local.y) - reference);
    }
}

Engine::Rect UIUtility::GetUIEllementRect(Engine::Handle<Engine::RectTransform> rect)
{
    if (!rect) {
        return {};
    }
    // Starting both corners at zero is what keeps the origin inside the result: a single rectangle
    // from (10, 10) to (50, 30) gives position (0, 0) and size 50 x 30.
    glm::vec2 min(0.0f);
    glm::vec2 max(0.0f);
    for (const auto& below : rect->GetNode().GetComponentsInChildren<Engine::RectTransform>(true)) {
        const Engine::Rect own = below->GetRect();
        min = glm::min(min, own.Min());
        max = glm::max(max, own.Max());
    }
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

Engine::Bounds UIUtility::CalculateRelativeWidgetBounds(Engine::Handle<Engine::Node> content, bool considerInactive)
{
    if (!content) {
        return {};
    }
    constexpr float kFar = std::numeric_limits<float>::max();
    // The inverted start values make the first corner replace both limits, so the origin is not
    // drawn in. They are meaningless until a rectangle has been added, hence `isSet`.
    glm::vec3 min(kFar);
    glm::vec3 max(-kFar);
    bool isSet = false;
    CalculateRelativeWidgetBounds(content, considerInactive, true, min, max, isSet);
    return isSet ? Engine::Bounds::FromMinMax(min, max) : Engine::Bounds{};
}

// Walks the tree depth first and widens `min` and `max` in place, so the caller must seed them and
// keep the same variables for the whole walk.
void UIUtility::CalculateRelativeWidgetBounds(Engine::Handle<Engine::Node> node, bool considerInactive, bool /*isRoot*/,
                                              glm::vec3& min, glm::vec3& max, bool& isSet)
{
    if (!node) {
        return;
    }
    // An inactive node ends its whole branch here, since its children cannot be active in the
    // hierarchy either.
    if (!considerInactive && !node->ActiveInHierarchy()) {
        return;
    }
    const auto rect = node->GetComponent<Engine::RectTransform>();
    // A template root adds no corners of its own, but its children are still visited below.
    if (rect && !node->GetComponent<UIConfigBehaviour>()) {
        const auto root = UIManager::Instance().RootCanvasTrans();
        // Without a root canvas the identity matrix leaves the corners in world space.
        const glm::mat4 toRoot = root ? root->GetNode().WorldToLocal() : glm::mat4(1.0f);
        for (const glm::vec3& corner : rect->WorldCorners()) {
            const glm::vec3 local = glm::vec3(toRoot * glm::vec4(corner, 1.0f));
            min = glm::min(min, local);
            max = glm::max(max, local);
        }
        isSet = true;
    }
    for (const Engine::Handle<Engine::Node>& child : node->ChildSnapshot()) {
        CalculateRelativeWidgetBounds(child, considerInactive, false, min, max, isSet);
    }
}

void UIUtility::ForceRebuildLayoutImmediate(Engine::Handle<Engine::RectTransform> rect)
{
    // The rebuilder is given the dereferenced rectangle, so an empty handle has to stop here.
    if (rect) {
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    }
}

void UIUtility::MarkLayoutForRebuild(Engine::Handle<Engine::RectTransform> rect)
{
    Engine::UiRebuildQueue::MarkLayoutForRebuild(rect);
}

void UIUtility::DropdownAutoLayoutGroup(Engine::Handle<Engine::Dropdown> dropdown, float height)
{
    const Engine::Handle<Engine::Node> options = dropdown->listTemplate;
    if (!options) {
        return;
    }
    const auto group = options->GetComponentInChildren<Engine::HorizontalOrVerticalLayoutGroup>(true);
    const float top = group ? group->padding.top : 0.0f;
    const float spacing = group ? group->spacing : 0.0f;
    const auto count = static_cast<float>(dropdown->Options().size());
    if (const auto rect = options->GetComponent<Engine::RectTransform>()) {
        // Only the lower edge moves, measured down from its anchor, with spacing counted once per
        // option. Five options of height 30, top padding 4 and spacing 2 give -(150) - 4 - 10 =
        // -164. Without a layout group, padding and spacing count as 0. The left offset is set to
        // 0 as well.
        rect->SetOffsetMin({0.0f, -(count * height) - top - count * spacing});
    }
}

// Texts and colours.

glm::vec4 UIUtility::HexToColor(const std::string& text)
{
    return Engine::ParseHtmlColour(text).value_or(glm::vec4(1.0f));
}

std::string UIUtility::WrapStrColor(const std::string& text, const glm::vec4& colour)
{
    const auto channel = [](float value) {
        // Clamping comes first because a value above 1 would print more than two hex digits and
        // break the tag. The colour (1, 0.5, 0, 1) becomes 255, 128, 0, 255 and so "#FF8000FF".
        return static_cast<unsigned>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    };
    return fmt::format("<color=#{:02X}{:02X}{:02X}{:02X}>{}</color>", channel(colour.x), channel(colour.y),
                       channel(colour.z), channel(colour.w), text);
}

void UIUtility::FormatDescription(const std::string& info, const std::vector<std::string>& infoNum,
                                  Engine::Handle<Engine::Text> text)
{
    std::string result = info;
    // Without arguments the text skips the formatter, so any braces in it are shown literally.
    // `text` must be live.
    if (!infoNum.empty()) {
        std::vector<Engine::FormatArg> args(infoNum.begin(), infoNum.end());
        result = Engine::FormatComposite(info, std::span<const Engine::FormatArg>(args));
    }
    text->SetContent(result);
}

std::optional<std::string> UIUtility::GetDropRewardStr(const std::string& dropStr)
{
    if (dropStr.empty()) {
        return std::nullopt;
    }
    std::string result;
    // For "101,5;102" the ids are 101 and 102; fields after the first are ignored. Entries with an
    // unreadable id or no drop row are skipped, so a non-empty input with no match gives an empty
    // string, not an empty optional.
    for (const std::string& entry : Split(dropStr, ';', true)) {
        const std::vector<std::string> fields = Split(entry, ',', true);
        if (fields.empty()) {
            continue;
        }
        const std::optional<std::int32_t> id = ParseId(fields[0]);
        if (!id.has_value()) {
            continue;
        }
        if (const auto row = CSVDrop::GetDrop(*id); row != nullptr) {
            result += row->Drop() + ";";
        }
    }
    return result;
}

// Follow target.

namespace {

// Shared by all the follow calls. A follower that already has the component keeps it and just gets
// the new target, so settings that a shorter overload does not mention stay as an earlier call
// left them.
Engine::Handle<UIFollowUITarget> Follow(Engine::Handle<Engine::Node> node, Engine::Handle<Engine::Node> target)
{
    if (!node || !target) {
        return {};
    }
    const auto follow = BehaviourExtendtions::GetOrAddComponent<UIFollowUITarget>(node);
    follow->TargetGameObect = target;
    return follow;
}

} // namespace

void UIUtility::SetUIFollowUITarget(Engine::Handle<Engine::Node> node, Engine::Handle<Engine::Node> target)
{
    Follow(node, target);
}

void UIUtility::SetUIFollowUITarget(Engine::Handle<Engine::Node> node, Engine::Handle<Engine::Node> target,
                                    bool isAlways)
{
    if (const auto follow = Follow(node, target)) {
        follow->isAlways = isAlways;
    }
}

void UIUtility::SetUIFollowUITarget(Engine::Handle<Engine::Node> node, Engine::Handle<Engine::Node> target,
                                    float Offset, bool isAlways)
{
    if (const auto follow = Follow(node, target)) {
        follow->Offset = Offset;
        follow->isAlways = isAlways;
    }
}

void UIUtility::SetUIFollowUITarget(Engine::Handle<Engine::Node> node, Engine::Handle<Engine::Node> target,
                                    float Offset, bool isAlways, bool isAlwaysLeft, bool hideInactive)
{
    if (const auto follow = Follow(node, target)) {
        follow->Offset = Offset;
        follow->isAlways = isAlways;
        follow->IsAlwaysLeft = isAlwaysLeft;
        follow->hideInactive = hideInactive;
    }
}

// Not a pure read: it adds the component when missing and overwrites its target and offset before
// reading `isUP`. The other follow settings are untouched.
bool UIUtility::GetUIFollowUITargetInUpOrDown(Engine::Handle<Engine::Node> node, Engine::Handle<Engine::Node> target,
                                              float Offset)
{
    const auto follow = Follow(node, target);
    if (!follow) {
        return false;
    }
    follow->Offset = Offset;
    return follow->isUP;
}

// Effects, click effect and material tweens.

Engine::Handle<Engine::Node> UIUtility::CreateUIEffect(std::int32_t effectId, Engine::Handle<Engine::Node> parent,
                                                       std::int32_t destroyTime)
{
    const Engine::Handle<Engine::Node> effect =
        VFXManager::Instance().CreateVFX(effectId, glm::vec3(0.0f), destroyTime);
    if (!effect) {
        return {};
    }
    PlaceInScreen(effect, parent);
    return effect;
}

Engine::Handle<Engine::Node> UIUtility::CreateUIEffect(std::int32_t effectId, Engine::Handle<Engine::Node> parent,
                                                       bool isCache)
{
    if (!parent) {
        Debug::LogError("CreateUIEffect() ERROR, parent is null,effectId={}", effectId);
        return {};
    }
    AssetManager& assets = AssetManager::Instance();
    const Engine::Handle<Engine::Node> effect = assets.LoadAssetAndInstantiate(effectId, isCache);
    if (!effect) {
        return {};
    }
    // The end of life is arranged only when the effect carries its data component; otherwise it
    // stays until someone else removes it. A pooled effect must be recycled and not destroyed, so
    // the two branches exclude each other.
    if (const auto data = effect->GetComponent<VFXData>()) {
        if (isCache) {
            data->OnLifeTime = [effect] { AssetManager::Instance().RecycleSceneNode(effect); };
        } else {
            GUtility::DestoryObject(effect, data->lifeTime);
        }
    }
    PlaceInScreen(effect, parent);
    return effect;
}

void UIUtility::SetClickEffectPanel(bool isEnable)
{
    UIManager& screens = UIManager::Instance();
    if (const UIHandler::Ptr panel = screens.GetUI(eUIType::UI_ClickEffect); panel != nullptr) {
        if (isEnable) {
            panel->Show();
        } else {
            panel->Hide();
        }
        return;
    }
    // Reached when the screen does not exist yet; disabling then needs no work, and nothing is
    // created just to be hidden.
    if (isEnable) {
        screens.CreateAndShowUI(eUIType::UI_ClickEffect);
    }
}

Engine::TweenHandle UIUtility::DoMatFloat(Engine::Handle<Engine::Graphic> graphic, const std::string& keyName,
                                          float fromValue, float toValue, float time)
{
    if (!graphic) {
        return {};
    }
    std::shared_ptr<Engine::Material> material = graphic->GetMaterial();
    if (material == nullptr) {
        return {};
    }
    // The copy keeps the tween from changing other graphics that share the material. The suffix in
    // the name marks it as owned, so a second tween on the same graphic reuses it.
    if (material->Name().find(kInstanceSuffix) == std::string::npos) {
        auto copy = std::make_shared<Engine::Material>(*material);
        copy->SetName(material->Name() + std::string(kInstanceSuffix));
        graphic->SetMaterial(copy);
        material = std::move(copy);
    }
    if (!material->HasProperty(keyName)) {
        return {};
    }
    // Applied before the tween's first step, so the graphic does not start from a value left by an
    // earlier tween.
    material->SetFloat(keyName, fromValue);
    // The tween holds the material weakly and so does not keep it alive after its graphic has let
    // it go.
    const std::weak_ptr<Engine::Material> weakMaterial = material;
    const Engine::Handle<Engine::Graphic> target = graphic;
    // The getter and setter share this number, so the tween reads its progress from here and never
    // from the material.
    auto value = std::make_shared<float>(fromValue);
    return Engine::Tweener::Main().Float([value] { return *value; },
                                         [value, weakMaterial, target, keyName](float next) {
                                             *value = next;
                                             // Once the material is gone the tween just counts on.
                                             // The graphic is checked separately, because the
                                             // material may outlive it through another owner.
                                             if (const auto live = weakMaterial.lock()) {
                                                 live->SetFloat(keyName, next);
                                                 if (target) {
                                                     target->SetMaterialDirty();
                                                 }
                                             }
                                         },
                                         toValue, time);
}

// Item maker for `FillListWithCloneForComponent`; an empty result there ends in a logged, skipped
// item.
Engine::Handle<Engine::Node> UIUtility::CloneNode(Engine::Handle<Engine::Node> original,
                                                  Engine::Handle<Engine::Node> parent)
{
    if (!original) {
        return {};
    }
    return Engine::Clone(original, parent, false);
}
