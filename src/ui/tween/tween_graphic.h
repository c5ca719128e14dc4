#pragma once

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/image.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "ui/tween/tweener.h"

#include <glm/vec4.hpp>

#include <string>
#include <vector>

/// The graphics a colour or alpha tween writes: the node's own, or also those of its active descendants.
std::vector<Engine::Handle<Engine::Graphic>> CollectGraphics(const Engine::Node& node, bool includeChildren);

/// Fades the node's canvas group when it has one, else the alpha of its graphics (their colour kept).
class TweenUIAlpha : public Tween<float> {
public:
    bool includeChildren = false;
    /// Kept for templates; the canvas group is used whenever there is one.
    bool isCanvasGroup = false;

    void SetValue(const float& value) override;

    static Engine::Handle<TweenUIAlpha> Begin(Engine::Handle<Engine::Node> node, float from, float to, float duration,
                                              float delay);

protected:
    void OnUpdate(float eased, bool isFinished) override;

private:
    bool mLookedUp = false;
    Engine::Handle<Engine::CanvasGroup> mGroup;
    std::vector<Engine::Handle<Engine::Graphic>> mGraphics;
};

/// Moves the alpha of the node's canvas group and notes when it has arrived at `to`.
class TweenUICanvasGroup : public Tweener {
public:
    float from = 0.0f;
    float to = 0.0f;

    bool IsEffectOver() const { return mIsEffectOver; }

    void SetIsEffectOver(bool over) { mIsEffectOver = over; }

protected:
    void OnUpdate(float eased, bool isFinished) override;

private:
    Engine::Handle<Engine::CanvasGroup> mGroup;
    bool mIsEffectOver = false;
};

/// Colours the graphics collected when the component starts; the interpolation is clamped.
class TweenUIColor : public Tween<glm::vec4> {
public:
    bool includeChildren = false;

    TweenUIColor() { mValue = glm::vec4(1.0f); }

    void SetValue(const glm::vec4& value) override;

    static Engine::Handle<TweenUIColor> Begin(Engine::Handle<Engine::Node> node, const glm::vec4& from,
                                              const glm::vec4& to, float duration, float delay);

protected:
    void Start() override;
    void OnUpdate(float eased, bool isFinished) override;

private:
    std::vector<Engine::Handle<Engine::Graphic>> mGraphics;
};

/// Moves the fill amount of the node's image; warns once when the image is not of the filled kind.
class TweenUIImageFillAmount : public Tweener {
public:
    float from = 0.0f;
    float to = 0.0f;

    float value() const { return mValue; }

    void SetValue(float value);

    static Engine::Handle<TweenUIImageFillAmount> Begin(Engine::Handle<Engine::Node> node, float from, float to,
                                                        float duration, float delay);

protected:
    void OnUpdate(float eased, bool isFinished) override;

private:
    float mValue = 0.0f;
    bool mLookedUp = false;
    Engine::Handle<Engine::Image> mImage;
};

/// Moves the value of the node's slider. With `NeedCarry` a value of 1 or more shows its fraction, so a bar can fill
/// several times over; without it only values above 1 do.
class TweenUISlider : public Tween<float> {
public:
    bool NeedCarry = true;

    void SetValue(const float& value) override;

    static Engine::Handle<TweenUISlider> Begin(Engine::Handle<Engine::Node> node, float from, float to, float duration,
                                               float delay);

protected:
    void OnUpdate(float eased, bool isFinished) override;
};

/// Counts a number (or a time as mm:ss or hh:mm:ss) in the node's text label.
class TweenUIText : public Tween<float> {
public:
    /// Shows the value in place of "{0}" when not empty.
    std::string format;
    /// Decimal places, halves rounded to even.
    int digits = 0;
    bool isTime = false;

    void SetValue(const float& value) override;

    /// The text shown for a value.
    std::string TextFor(float value) const;

    static Engine::Handle<TweenUIText> Begin(Engine::Handle<Engine::Node> node, float from, float to, float duration,
                                             float delay);

protected:
    void OnUpdate(float eased, bool isFinished) override;

private:
    Engine::Handle<Engine::Text> mText;
};
