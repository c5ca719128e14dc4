/*
 * Turns eased progress into what a node shows: graphic colour and alpha, canvas group alpha, image
 * fill, slider position and label text. OnUpdate receives the progress and blends from and to;
 * except in the canvas group tween, the result goes through the class's own SetValue, which stores
 * it and then writes the component. Only the colour tween clamps the progress, so elsewhere a
 * curve that passes 1 overshoots the end value. The classes look up their targets at different
 * times, which decides whether a component added later is noticed.
 */
#include "ui/tween/tween_graphic.h"

#include "core/debug.h"
#include "engine/base/format.h"
#include "engine/base/number_text.h"

#include <glm/common.hpp>

#include <cmath>

std::vector<Engine::Handle<Engine::Graphic>> CollectGraphics(const Engine::Node& node, bool includeChildren)
{
    if (includeChildren) {
        return node.GetComponentsInChildren<Engine::Graphic>();
    }
    return node.GetComponents<Engine::Graphic>();
}

// --- TweenUIAlpha ---

void TweenUIAlpha::SetValue(const float& value)
{
    mValue = value;
    // The search runs once, on the first value written, and includeChildren is read only then. A
    // canvas group or graphic added afterwards is not picked up.
    if (!mLookedUp) {
        mLookedUp = true;
        mGroup = GetNode().GetComponent<Engine::CanvasGroup>();
        if (!mGroup) {
            mGraphics = CollectGraphics(GetNode(), includeChildren);
        }
    }
    if (Engine::CanvasGroup* group = mGroup.Get()) {
        group->SetAlpha(value);
        return;
    }
    for (const Engine::Handle<Engine::Graphic>& graphic : mGraphics) {
        if (Engine::Graphic* live = graphic.Get()) {
            // Starting from the live colour means changes other code makes to red, green or blue
            // during the fade survive.
            glm::vec4 colour = live->Color();
            colour.w = value;
            live->SetColor(colour);
        }
    }
}

void TweenUIAlpha::OnUpdate(float eased, bool /*isFinished*/)
{
    SetValue(from + (to - from) * eased);
}

Engine::Handle<TweenUIAlpha> TweenUIAlpha::Begin(Engine::Handle<Engine::Node> node, float from, float to,
                                                 float duration, float delay)
{
    return BeginFromTo<TweenUIAlpha>(node, from, to, duration, delay);
}

// --- TweenUICanvasGroup ---

void TweenUICanvasGroup::OnUpdate(float eased, bool /*isFinished*/)
{
    // Unlike the alpha tween, this repeats the search on each update until a group is found, so
    // one added late still fades.
    if (!mGroup) {
        mGroup = GetNode().GetComponent<Engine::CanvasGroup>();
    }
    Engine::CanvasGroup* group = mGroup.Get();
    if (group == nullptr) {
        return;
    }
    const float alpha = (1.0f - eased) * from + eased * to;
    group->SetAlpha(alpha);
    // The tolerance is relative plus absolute: near 1 it allows about 0.000002, and near 0 the
    // absolute part still allows 0.000001. Nothing here lowers the flag, so it stays set on a
    // replay until SetIsEffectOver(false) is called.
    if (std::fabs(alpha - to) <= 1e-6f * std::max(std::fabs(alpha), std::fabs(to)) + 1e-6f) {
        mIsEffectOver = true;
    }
}

// --- TweenUIColor ---

void TweenUIColor::Start()
{
    // The list must be filled before FirstUpdate, because SetValue with an empty list stores the
    // colour but paints nothing.
    mGraphics = CollectGraphics(GetNode(), includeChildren);
    FirstUpdate();
}

void TweenUIColor::SetValue(const glm::vec4& value)
{
    mValue = value;
    for (const Engine::Handle<Engine::Graphic>& graphic : mGraphics) {
        if (Engine::Graphic* live = graphic.Get()) {
            // Alpha is replaced along with the other channels, so an alpha set elsewhere is lost
            // on the next update.
            live->SetColor(value);
        }
    }
}

void TweenUIColor::OnUpdate(float eased, bool /*isFinished*/)
{
    SetValue(glm::mix(from, to, glm::clamp(eased, 0.0f, 1.0f)));
}

Engine::Handle<TweenUIColor> TweenUIColor::Begin(Engine::Handle<Engine::Node> node, const glm::vec4& from,
                                                 const glm::vec4& to, float duration, float delay)
{
    return BeginFromTo<TweenUIColor>(node, from, to, duration, delay);
}

// --- TweenUIImageFillAmount ---

void TweenUIImageFillAmount::SetValue(float value)
{
    mValue = value;
    if (!mLookedUp) {
        mLookedUp = true;
        mImage = GetNode().GetComponent<Engine::Image>();
        // Being inside the one-time lookup keeps the warning from repeating on each update. The
        // fill amount is still written whatever the type.
        if (mImage && mImage->Type() != Engine::ImageType::Filled) {
            Debug::LogWarning("[TweenImageFillAmount] To use tween the image type must be [Image.Type.Filled]");
        }
    }
    if (Engine::Image* image = mImage.Get()) {
        image->SetFillAmount(value);
    }
}

void TweenUIImageFillAmount::OnUpdate(float eased, bool /*isFinished*/)
{
    SetValue(from + (to - from) * eased);
}

Engine::Handle<TweenUIImageFillAmount> TweenUIImageFillAmount::Begin(Engine::Handle<Engine::Node> node, float from,
                                                                     float to, float duration, float delay)
{
    Engine::Handle<TweenUIImageFillAmount> tween = Tweener::Begin<TweenUIImageFillAmount>(node, duration);
    if (!tween) {
        return tween;
    }
    tween->from = from;
    tween->to = to;
    // Shows the starting fill at once instead of waiting for the first update.
    tween->SetValue(from);
    tween->delay = delay;
    if (duration <= 0.0f) {
        // With no time to animate over, the tween jumps to its end and is switched off. The ends
        // must already be set, as OnUpdate reads them.
        tween->Sample(1.0f, true);
        tween->SetEnabled(false);
    }
    return tween;
}

// --- TweenUISlider ---

void TweenUISlider::SetValue(const float& value)
{
    mValue = value;
    Engine::Handle<Engine::Slider> slider = GetNode().GetComponent<Engine::Slider>();
    if (!slider) {
        Debug::LogError("'TweenSlider' can't find 'Slider'");
        return;
    }
    float shown = value;
    // With NeedCarry, 1.0 shows 0 and 2.25 shows 0.25; without it, 1.0 stays a full bar but 2.25
    // still shows 0.25. The stored value keeps the whole part.
    if (NeedCarry ? value >= 1.0f : value > 1.0f) {
        shown = value - std::floor(value);
    }
    slider->SetValue(shown);
}

void TweenUISlider::OnUpdate(float eased, bool /*isFinished*/)
{
    SetValue(from + (to - from) * eased);
}

Engine::Handle<TweenUISlider> TweenUISlider::Begin(Engine::Handle<Engine::Node> node, float from, float to,
                                                   float duration, float delay)
{
    return BeginFromTo<TweenUISlider>(node, from, to, duration, delay);
}

// --- TweenUIText ---

std::string TweenUIText::TextFor(float value) const
{
    std::string text;
    if (isTime) {
        const int total = Engine::SaturatingCast<int>(value);
        // Hours wrap at a day: 3725 gives 01:02:05, while 90000 (25 hours) gives 01:00:00. When
        // the hour comes out as 0 it is dropped, so 86400 reads 00:00.
        const int hours = total / 3600 % 24;
        const int minutes = total / 60 % 60;
        const int seconds = total % 60;
        text = hours == 0 ? Engine::Format("{0:00}:{1:00}", minutes, seconds)
                          : Engine::Format("{0:00}:{1:00}:{2:00}", hours, minutes, seconds);
    } else {
        const double scale = std::pow(10.0, digits);
        // Scaling, rounding and scaling back keeps the wanted places: 3.14159 with 2 digits
        // becomes 314.159, then 314, then 3.14.
        const double rounded = std::nearbyint(static_cast<double>(value) * scale) / scale;
        text = Engine::ToText(static_cast<float>(rounded));
    }
    if (format.empty()) {
        return text;
    }
    try {
        // The template receives the finished text, not the number. A malformed template is logged
        // and the bare text shown, so the exception never reaches the update.
        return Engine::Format(format, text);
    } catch (const Engine::FormatError& error) {
        Debug::LogError("TweenUIText on {}: bad format \"{}\": {}", GetNode().Name(), format, error.what());
        return text;
    }
}

void TweenUIText::SetValue(const float& value)
{
    mValue = value;
    if (!mText) {
        mText = GetNode().GetComponent<Engine::Text>();
    }
    if (Engine::Text* label = mText.Get()) {
        label->SetContent(TextFor(value));
    }
}

void TweenUIText::OnUpdate(float eased, bool /*isFinished*/)
{
    SetValue(from + (to - from) * eased);
}

Engine::Handle<TweenUIText> TweenUIText::Begin(Engine::Handle<Engine::Node> node, float from, float to, float duration,
                                               float delay)
{
    return BeginFromTo<TweenUIText>(node, from, to, duration, delay);
}
