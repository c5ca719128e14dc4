#pragma once

#include "engine/base/handle.h"
#include "engine/base/signal.h"
#include "engine/canvas/graphic.h"
#include "ui/tween/tween_runner.h"

#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Text;
class TextGenerator;
struct UiVertex;
} // namespace Engine

namespace UI {

/// Reveals its text from the first character to the last: a soft edge `FadeAreaDistance` units wide sweeps over
/// the glyphs, line after line as if laid end to end, in `SecondPerCharacter` a visible character. It edits only
/// vertex alphas when the text's mesh is rebuilt, and raises `OnAnimationFinish` the frame after a reveal ends.
class GradualTypeWriter : public Engine::MeshModifier {
public:
    using AnimationFinishEvent = Engine::Signal<>;

    virtual float SecondPerCharacter() const { return m_SecondPerCharacter; }

    virtual void SetSecondPerCharacter(float seconds) { m_SecondPerCharacter = seconds; }

    virtual float FadeAreaDistance() const { return m_FadeAreaDistance; }

    virtual void SetFadeAreaDistance(float distance) { m_FadeAreaDistance = distance; }

    virtual bool IgnoreTimeScale() const { return m_IgnoreTimeScale; }

    virtual void SetIgnoreTimeScale(bool ignore) { m_IgnoreTimeScale = ignore; }

    virtual bool StartAnimOnEnable() const { return m_StartAnimOnEnable; }

    virtual void SetStartAnimOnEnable(bool start) { m_StartAnimOnEnable = start; }

    AnimationFinishEvent& OnAnimationFinish() { return m_OnAnimationFinish; }

    /// Prepares a reveal that starts at the next mesh rebuild.
    void BeginAnimation();
    /// Stops the reveal where it stands.
    void StopAnimation();
    void PauseAnimation();
    void ContinueAnimation();

    float CurrentDistance() const { return m_CurrentDistance; }

    float TotalWidth() const { return m_TotalWidth; }

    /// Visible characters of a text: with rich text, the code points left after removing every tag.
    static int CountWithoutTags(std::string_view text);

    void ModifyMesh(Engine::MeshBuilder& mesh) override;

    /// The summed width of the text's lines (each line's largest minus smallest vertex x), the lines laid end to
    /// end as the reveal sweeps them.
    static float TotalVisibleWidth(const Engine::TextGenerator& generator,
                                   const std::vector<Engine::UiVertex>& vertices);
    /// Fades the glyph vertices for a reveal front at `front` along the lines laid end to end: vertices before it
    /// stay, those at or past `fadeEnd` turn transparent, and between the two the alpha falls over `fadeWidth`.
    static void FadeVertices(const Engine::TextGenerator& generator, std::vector<Engine::UiVertex>& vertices,
                             float front, float fadeEnd, float fadeWidth);

    float m_SecondPerCharacter = 0.05f;
    float m_FadeAreaDistance = 50.0f;
    bool m_IgnoreTimeScale = true;
    bool m_StartAnimOnEnable = false;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Engine::Handle<Engine::Text> TextComponent();
    void StartReveal();
    void ApplyReveal(Engine::MeshBuilder& mesh);
    void MarkDirty();

    AnimationFinishEvent m_OnAnimationFinish;
    float m_CurrentDistance = 0.0f;
    float m_TotalWidth = -1.0f;
    RoutineTween::TweenRunner<RoutineTween::FloatTween> m_TextTweenRunner;
    Engine::Handle<Engine::Text> m_Text;
    bool m_NeedAnimation = false;
    bool m_NeedCallbackFinish = false;
};

} // namespace UI

/// Keeps the alpha digits of the text's rich-text colour tags equal to the text's own alpha, so that fading the
/// text fades its coloured spans too. A tag of six digits gains two; one of eight has its last two replaced.
class RichTextAlphaUpdater : public Engine::Component {
public:
    static constexpr int ColorMax = 255;
    /// A colour tag and its hexadecimal digits, in any letter case.
    static const std::regex RichColorReg;

    /// The text; the one on the same object when not set.
    Engine::Handle<Engine::Text> Txt;

    /// `text` with its colour tags carrying `alpha`.
    static std::string WithAlpha(std::string_view text, float alpha);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnVerticesDirty();

    Engine::Signal<>::Slot mCallback;
};
