/*
 * Spawns, stacks and animates floating combat texts. A NewText call takes a text object from the
 * pool or clones the template, resets it, places it, pushes older texts out of its way and adds it
 * to the live list. Update then ages each live text through Advance and moves faded ones to the
 * pool, from which TakeText hands them out again. Both lists are static, so enabling, disabling or
 * updating one instance acts on the texts of every instance.
 */
#include "screens/battle/kw_hud_text.h"

#include "assets/picture_font.h"
#include "engine/base/clock.h"
#include "engine/base/random.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/text.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/prefab.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/world.h"
#include "screens/battle/hud_data.h"

#include <algorithm>
#include <cmath>

namespace {

// Alpha at or below which a text past its appear phase is hidden and pooled.
constexpr float kPooledAlpha = 0.04f;
constexpr float kHeroRaise = 70.0f;
constexpr float kHeroStackStep = 8.0f;
// Largest horizontal distance between the world positions of two hero texts that still stack on
// each other.
constexpr float kHeroSameAnchor = 10.0f;
constexpr float kWorldStackStep = 36.0f;
// Trims both ends of the new text's span in the overlap test, so world texts that barely touch at
// the sides are not pushed apart.
constexpr float kOverlapMargin = 5.0f;
constexpr float kSpeed = 20.0f;
constexpr float kYAccelerationGrowth = 2.2f;
const glm::vec4 kWhite{1.0f};

// Built on first use and shared by all instances, so every spawned text advances the same
// sequence.
Engine::Random& ScatterRandom()
{
    static Engine::Random random("HUDText");
    return random;
}

// An empty handle yields the world origin, so a text asked for on a missing node is still made, at
// zero.
glm::vec3 PositionOf(Engine::Handle<Engine::Node> trans)
{
    return trans ? trans->Position() : glm::vec3(0.0f);
}

glm::vec3 TextWorldPosition(const kw_Text& item)
{
    return item.m_Text ? item.m_Text->GetNode().Position() : glm::vec3(0.0f);
}

float PreferredWidth(const kw_Text& item)
{
    return item.m_Text ? item.m_Text->PreferredWidth() : 0.0f;
}

} // namespace

// The template stays hidden as a source for clones; NewText activates each copy it hands out.
void kw_HUDText::Awake()
{
    if (TextTemplate) {
        TextTemplate->SetActive(false);
    }
}

// Forgets the listed texts without destroying their objects; destroying them is the work of
// OnDisable.
void kw_HUDText::OnEnable()
{
    texts.clear();
    unUseTexts.clear();
}

// Destroys live and pooled texts alike. A handle may already be empty if its object went away
// earlier, hence the check.
void kw_HUDText::OnDisable()
{
    for (auto* list : {&texts, &unUseTexts}) {
        for (const Engine::Handle<kw_Text>& item : *list) {
            if (item) {
                Engine::Destroy(item->Owner());
            }
        }
        list->clear();
    }
}

void kw_HUDText::NewText(std::string_view text, const glm::vec3& initPos, const glm::vec4& color, std::int32_t size,
                         float speed, float yAcceleration, float yAccelerationScaleFactor, kw_Guidance movement,
                         bool isHero, const glm::vec3& anchoredPosition, bool showHit, HUDTextType textType)
{
    // A text made while disabled would miss the cleanup in OnDisable, and the next OnEnable would
    // drop it from the list undestroyed.
    if (!IsActiveAndEnabled()) {
        return;
    }
    const Engine::Handle<kw_Text> handle = TakeText();
    if (!handle) {
        return;
    }
    kw_Text& item = *handle;
    // Set on every spawn, because a pooled text still carries the state of its last use.
    if (item.hitSceneNode) {
        item.hitSceneNode->SetActive(showHit);
    }
    item.m_Speed = speed;
    item.m_Size = size;
    switch (textType) {
    case HUDTextType::Normal:
        LoadFont(item, mWhiteFontAssetID);
        // The given alpha is dropped: a Normal text starts transparent and Advance raises it. Red
        // and Green ignore the given colour and start from opaque white, which Advance then caps
        // at MaxAlpha.
        item.m_Color = glm::vec4(glm::vec3(color), 0.0f);
        break;
    case HUDTextType::Red:
        // A pooled text may come back from a heal with the green font: damage loads the red one again.
        LoadFont(item, mRedFontAssetID);
        item.m_Color = kWhite;
        break;
    case HUDTextType::Green:
        LoadFont(item, mGreenFontAssetID);
        item.m_Color = kWhite;
        break;
    }
    // Two draws, two statements: the order of the scatter's axes stays fixed.
    const float scatterX = ScatterRandom().Range(minRandomPos, maxRandomPos);
    const float scatterZ = ScatterRandom().Range(minRandomPos, maxRandomPos);
    // The scatter spreads texts over the ground plane; the height stays that of initPos.
    item.m_Position = initPos + glm::vec3(scatterX, 0.0f, scatterZ);
    item.m_text = text;
    item.movement = movement;
    item.Yquickness = yAcceleration;
    item.YquicknessScaleFactor = yAccelerationScaleFactor;
    // The timings are copied into the text, so changing the component's settings later affects new
    // texts and not those already floating.
    item.m_BeginFadeTime = beginFadeTime;
    item.m_delayFloatTimer = 0.0f;
    item.m_delayFloatTimeSpan = delayFloatTime;
    if (item.Rect) {
        item.Rect->SetAnchoredPosition(glm::vec2(0.0f));
    }
    item.m_FadeTime = 0.0f;
    item.Xcountervail = 0.0f;
    item.Ycountervail = 0.0f;
    // Taken once at spawn and used as the drift speed: an actor that looks tall on the screen gets
    // faster texts than a distant one. Without a camera it is 0 and the text does not drift.
    item.m_Move = ScreenPosition(item.m_Position);
    item.GetNode().SetLocalScale(glm::vec3(1.0f));
    // Emptied before activation, since placement returns early for a world text without a camera
    // and the pooled object would otherwise show its old number.
    if (item.m_Text) {
        item.m_Text->SetContent({});
    }
    item.GetNode().SetActive(true);
    item.m_IsHero = isHero;
    item.m_AnchoredPosition = anchoredPosition;
    // Must follow the resets and the hero fields above, because placement reads the position,
    // offsets, colour, m_IsHero and m_AnchoredPosition.
    CalcAndApplykwTextPosition(item);
    // Puts a world text back on its bare viewport anchor, where the stacking pass measures it. The
    // next Advance that finds it in view applies the width and height offsets again.
    if (!item.m_IsHero && item.Rect) {
        item.Rect->SetAnchoredPosition(glm::vec2(0.0f));
    }
    // Runs before the text joins the list, so the new text does not push itself.
    CalcTextPosInVertical(item);
    texts.push_back(handle);
}

void kw_HUDText::NewText(std::string_view text, const glm::vec3& initPos, const glm::vec4& color, kw_Guidance place,
                         bool isHero, const glm::vec3& anchoredPosition, bool showHit, HUDTextType targetType)
{
    NewText(text, initPos, color, 0, kSpeed, 1.0f, kYAccelerationGrowth, place, isHero, anchoredPosition, showHit,
            targetType);
}

// Reads the node's position once: the text stays where the node was at the call and does not
// follow it.
void kw_HUDText::NewText(std::string_view text, Engine::Handle<Engine::Node> trans, const glm::vec4& color,
                         kw_Guidance place, bool isHero, const glm::vec3& anchoredPosition, bool showHit,
                         HUDTextType targetType)
{
    NewText(text, PositionOf(trans), color, place, isHero, anchoredPosition, showHit, targetType);
}

void kw_HUDText::NewText(std::string_view text, Engine::Handle<Engine::Node> trans, const glm::vec4& color, bool isHero,
                         const glm::vec3& anchoredPosition, bool showHit, HUDTextType targetType)
{
    NewText(text, PositionOf(trans), color, kw_Guidance::Up, isHero, anchoredPosition, showHit, targetType);
}

void kw_HUDText::NewText(std::string_view text, Engine::Handle<Engine::Node> trans, kw_Guidance place, bool isHero,
                         const glm::vec3& anchoredPosition, bool showHit, HUDTextType textType)
{
    NewText(text, PositionOf(trans), place, isHero, anchoredPosition, showHit, textType);
}

void kw_HUDText::NewText(std::string_view text, Engine::Handle<Engine::Node> trans, bool isHero,
                         const glm::vec3& anchoredPosition, bool showHit, HUDTextType targetType)
{
    NewText(text, PositionOf(trans), kw_Guidance::Up, isHero, anchoredPosition, showHit, targetType);
}

// Yquickness starts at 0 but still grows by 2.2 a second, so vertical drift begins from rest:
// after one second the factor is 2.2, against 3.2 in the coloured form.
void kw_HUDText::NewText(std::string_view text, const glm::vec3& initPos, kw_Guidance place, bool isHero,
                         const glm::vec3& anchoredPosition, bool showHit, HUDTextType textType)
{
    NewText(text, initPos, kWhite, 0, kSpeed, 0.0f, kYAccelerationGrowth, place, isHero, anchoredPosition, showHit,
            textType);
}

// Reuses the text that has waited longest in the pool, discarding handles whose object is gone,
// and clones the template when none is left. The result is empty without a template or when the
// clone has no kw_Text.
Engine::Handle<kw_Text> kw_HUDText::TakeText()
{
    while (!unUseTexts.empty()) {
        const Engine::Handle<kw_Text> pooled = unUseTexts.front();
        unUseTexts.erase(unUseTexts.begin());
        if (pooled) {
            return pooled;
        }
    }
    if (!TextTemplate) {
        return {};
    }
    const Engine::Handle<Engine::Node> instance = Engine::Clone(TextTemplate, CanvasParent, false);
    return instance ? instance->GetComponent<kw_Text>() : Engine::Handle<kw_Text>();
}

void kw_HUDText::LoadFont(kw_Text& item, std::int32_t fontAssetId) const
{
    if (!item.m_Text) {
        return;
    }
    // A font that does not load has logged why; the text keeps the one it had.
    if (auto font = Hearth::AssetManager::LoadPictureFont(fontAssetId)) {
        item.m_Text->SetPictureFont(std::move(font));
    }
}

// With the top projected at 640 and the bottom at 400 the result is 24. Converting a non-finite
// float to an integer is undefined, so such projections give 0.
std::int32_t kw_HUDText::ScreenPosition(const glm::vec3& worldPosition) const
{
    if (!MCamera) {
        return 0;
    }
    const float top = MCamera->WorldToScreenPoint(worldPosition + offect).y;
    const float bottom = MCamera->WorldToScreenPoint(worldPosition).y;
    const float tenths = (top - bottom) * 0.1f;
    return std::isfinite(tenths) ? static_cast<std::int32_t>(tenths) : 0;
}

void kw_HUDText::ChangeScale(kw_Text& item) const
{
    // An empty curve reads as 0 and would leave the text invisible for good: without keys it keeps its size.
    if (scaleCurve.Keys().empty()) {
        return;
    }
    item.GetNode().SetLocalScale(glm::vec3(scaleCurve.Evaluate(item.m_FadeTime)));
}

// Runs on spawn and again from Advance, rebuilding the position from stored values each time. Hero
// texts ignore Xcountervail and Ycountervail, so the drift does not move them.
void kw_HUDText::CalcAndApplykwTextPosition(kw_Text& item) const
{
    if (!item.Rect || !item.m_Text) {
        return;
    }
    if (item.m_IsHero) {
        item.Rect->SetAnchorMin(glm::vec2(0.5f));
        item.Rect->SetAnchorMax(glm::vec2(0.5f));
        item.m_Text->SetContent(item.m_text);
        // The raise is added to the anchored position that this call produces, so the two steps
        // cannot be swapped.
        HudData::SetWorldPosition(*item.Rect, item.m_AnchoredPosition);
        item.Rect->SetAnchoredPosition(item.Rect->AnchoredPosition() + glm::vec2(0.0f, kHeroRaise));
        item.m_Text->SetColor(item.m_Color);
        return;
    }
    if (!MCamera) {
        return;
    }
    // Aims at half of offect, which with the default of 3 is 1.5 units above the position.
    const glm::vec3 viewport = MCamera->WorldToViewportPoint(item.m_Position + offect * 0.5f);
    item.m_Text->SetContent(item.m_text);
    // Measured after the content is set, since the preferred size depends on it. With width 40,
    // height 20 and no drift the offset is about -20 across and 20 up.
    const float width = item.m_Text->PreferredWidth();
    const float height = item.m_Text->PreferredHeight();
    item.Rect->SetAnchorMin(glm::vec2(viewport));
    item.Rect->SetAnchorMax(glm::vec2(viewport));
    // The viewport terms are fractions under one unit; the offsets carry the placement.
    item.Rect->SetAnchoredPosition(
        glm::vec2(item.Xcountervail - width / 2.0f + viewport.x, item.Ycountervail + height - viewport.y));
    item.m_Text->SetColor(item.m_Color);
}

// Walks the live texts from lowest to highest and restacks those that share the new text's column;
// vertical distance plays no part. Hero and world texts do not push each other.
void kw_HUDText::CalcTextPosInVertical(kw_Text& newItem) const
{
    const glm::vec3 newCentre = TextWorldPosition(newItem);
    const float newHalfWidth = PreferredWidth(newItem) / 2.0f;
    // Ascending height gives the lowest older text the smallest push. Empty handles sort as height
    // 0 and are skipped below. The const method can reorder the list because it is static.
    HudData::InsertionSort(texts, [](const Engine::Handle<kw_Text>& a, const Engine::Handle<kw_Text>& b) {
        const float ay = a ? TextWorldPosition(*a).y : 0.0f;
        const float by = b ? TextWorldPosition(*b).y : 0.0f;
        return ay < by;
    });
    const float newAnchoredY = newItem.Rect ? newItem.Rect->AnchoredPosition().y : 0.0f;
    int heroCount = 0;
    int worldCount = 0;
    for (const Engine::Handle<kw_Text>& handle : texts) {
        if (!handle) {
            continue;
        }
        kw_Text& item = *handle;
        const glm::vec3 centre = TextWorldPosition(item);
        if (item.m_IsHero && newItem.m_IsHero) {
            if (std::abs(centre.x - newCentre.x) <= kHeroSameAnchor && item.Rect) {
                // The first older text lands 8 above the new one, the second 16, and so on.
                const float y = newAnchoredY + kHeroStackStep * static_cast<float>(heroCount + 1);
                item.Rect->SetAnchoredPosition(glm::vec2(item.Rect->AnchoredPosition().x, y));
                ++heroCount;
                // Hero placement starts from m_AnchoredPosition on every frame, so without this
                // the push would be undone at once.
                item.m_AnchoredPosition = item.GetNode().Position();
            }
        } else if (!item.m_IsHero && !newItem.m_IsHero) {
            const float halfWidth = PreferredWidth(item) / 2.0f;
            // A new text centred at 100 with half width 20 claims 85 to 115. An older one centred
            // at 120 with half width 10 begins at 110 and overlaps; centred at 130 it begins at
            // 120 and does not.
            const bool overlaps = centre.x + halfWidth > newCentre.x - newHalfWidth + kOverlapMargin &&
                                  centre.x - halfWidth < newCentre.x + newHalfWidth - kOverlapMargin;
            if (overlaps) {
                // Assigned, not added: the push replaces the vertical drift gathered so far,
                // giving 36, 72 and so on.
                item.Ycountervail = kWorldStackStep * static_cast<float>(worldCount + 1);
                ++worldCount;
            }
        }
    }
}

// Needs a camera; Update checks for one before Advance gets here. MaxViewAngle is measured in
// degrees from the camera's forward axis, so 60 accepts a cone 120 degrees wide.
bool kw_HUDText::IsInView(const glm::vec3& point) const
{
    const Engine::Node& eye = MCamera->GetNode();
    const glm::vec3 toPoint = point - eye.Position();
    if (glm::length(toPoint) > HideDistance) {
        return false;
    }
    const float length = glm::length(toPoint);
    // A point at the eye has no direction, and normalizing it would divide by zero.
    if (length <= 0.0f) {
        return true;
    }
    // Rounding can carry the dot product just past 1, where acos yields NaN and a point straight
    // ahead would fail the comparison.
    const float cosine = std::clamp(glm::dot(glm::normalize(eye.Forward()), toPoint / length), -1.0f, 1.0f);
    return glm::degrees(std::acos(cosine)) <= MaxViewAngle;
}

bool kw_HUDText::Advance(kw_Text& item, float dt) const
{
    // Decided before the time advances, so even a beginFadeTime of 0 gets one appear step.
    const bool appearing = item.m_FadeTime <= item.m_BeginFadeTime;
    if (appearing) {
        item.m_FadeTime += dt;
        // The speeds are percent of full alpha per second: at AppearSpeed 200 a text gains 0.04 in
        // a 0.02 second frame.
        item.m_Color.w += std::min(1.0f, std::max(0.0f, dt * AppearSpeed / 100.0f));
        item.m_Color.w = std::clamp(item.m_Color.w, 0.0f, MaxAlpha / 255.0f);
    } else {
        item.m_Color.w -= dt * FadeSpeed / 100.0f;
    }
    if (item.LayoutRoot) {
        item.LayoutRoot->SetAlpha(item.m_Color.w);
    }
    // Only a text past its appear phase counts as faded: damage numbers start transparent.
    if (item.m_FadeTime > item.m_BeginFadeTime && item.m_Color.w <= kPooledAlpha) {
        item.GetNode().SetActive(false);
        return false;
    }
    // Grows during the delay as well, so a long rest makes the first vertical movement faster.
    item.Yquickness += dt * item.YquicknessScaleFactor;
    if (item.m_delayFloatTimer <= item.m_delayFloatTimeSpan) {
        item.m_delayFloatTimer += dt;
    } else {
        // With m_Move 24, dt 0.02 and FloatingSpeed 10 the step is 1.2. Yquickness scales the
        // vertical part alone; sideways drift keeps an even speed.
        const float step = static_cast<float>(item.m_Move) * dt * FloatingSpeed * 0.25f;
        const float rise = step * item.Yquickness;
        switch (item.movement) {
        case kw_Guidance::Up:
            item.Ycountervail += rise;
            break;
        case kw_Guidance::Down:
            item.Ycountervail -= rise;
            break;
        case kw_Guidance::Left:
            item.Xcountervail -= step;
            break;
        case kw_Guidance::Right:
            item.Xcountervail += step;
            break;
        case kw_Guidance::LeftUp:
            item.Ycountervail += rise;
            item.Xcountervail -= step;
            break;
        case kw_Guidance::RightUp:
            item.Ycountervail += rise;
            item.Xcountervail += step;
            break;
        case kw_Guidance::LeftDown:
            item.Ycountervail -= rise;
            item.Xcountervail -= step;
            break;
        case kw_Guidance::RightDown:
            item.Ycountervail -= rise;
            item.Xcountervail += step;
            break;
        case kw_Guidance::Largen:
            break;
        }
    }
    // Scaling stops with the appear phase; the last scale holds through the fade until NewText
    // resets it to 1.
    if (isUseScale && item.m_FadeTime <= item.m_BeginFadeTime) {
        ChangeScale(item);
    }
    // An out-of-view world text keeps its last placement while it goes on ageing and drifting.
    if (item.m_IsHero || IsInView(item.m_Position + offect * 0.5f)) {
        CalcAndApplykwTextPosition(item);
    }
    return true;
}

// Without a camera everything stands still, hero texts included.
void kw_HUDText::Update()
{
    if (!MCamera) {
        return;
    }
    const float dt = Engine::Clock::Main().DeltaTime();
    std::size_t index = 0;
    while (index < texts.size()) {
        // Copied out of the list because it is still needed after the erase. The index moves on
        // only when the entry stays, since an erase shifts the next text into its slot.
        const Engine::Handle<kw_Text> handle = texts[index];
        if (!handle) {
            texts.erase(texts.begin() + static_cast<std::ptrdiff_t>(index));
            continue;
        }
        if (Advance(*handle, dt)) {
            ++index;
            continue;
        }
        texts.erase(texts.begin() + static_cast<std::ptrdiff_t>(index));
        unUseTexts.push_back(handle);
    }
}
