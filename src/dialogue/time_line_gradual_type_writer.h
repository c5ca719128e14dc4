#pragma once

#include "engine/base/handle.h"
#include "engine/base/signal.h"
#include "engine/canvas/graphic.h"

#include <utility>
#include <vector>

namespace Engine {
class Text;
struct TextLine;
struct UiVertex;
} // namespace Engine

/// Reveals the text beside it from left to right with a soft edge, line after line, driven by one fraction from
/// 0 to 1: by its own clock over a fixed two seconds, or by a cut-scene clip through `UpdateMeshByPercentage`.
/// It raises `OnAnimationFinish` once when the fraction reaches 1; while finished the text shows whole.
class TimeLineGradualTypeWriter : public Engine::MeshModifier {
public:
    using AnimationFinishEvent = Engine::Signal<>;

    /// Seconds of a self-driven reveal, whatever the text's length.
    static constexpr float TotalTime = 2.0f;

    bool IsPlayInTimeLine() const { return m_isPlayInTimeLine; }

    void SetIsPlayInTimeLine(bool inTimeline) { m_isPlayInTimeLine = inTimeline; }

    bool IsFinish() const { return mIsFinish; }

    /// Setting it also shows the text whole (the fraction becomes 1).
    void SetIsFinish(bool finish);

    float SecondPerCharacter() const { return m_SecondPerCharacter; }

    void SetSecondPerCharacter(float seconds) { m_SecondPerCharacter = seconds; }

    float FadeAreaDistance() const { return m_FadeAreaDistance; }

    void SetFadeAreaDistance(float distance) { m_FadeAreaDistance = distance; }

    bool StartAnimOnEnable() const { return m_StartAnimOnEnable; }

    void SetStartAnimOnEnable(bool start) { m_StartAnimOnEnable = start; }

    AnimationFinishEvent& OnAnimationFinish() { return m_OnAnimationFinish; }

    /// The text revealed; looked up on the same object on first use.
    Engine::Handle<Engine::Text> Text();

    /// Hides the text until the next mesh rebuild starts the reveal from 0.
    void BeginAnimation();
    /// Sets the reveal fraction; at 1 (or about 1) the reveal is finished and the finish event raised. A finished
    /// reveal stays whole and raises nothing.
    void UpdateMeshByPercentage(float percentage);
    void StopAnimation();

    /// The reveal has no clock of its own to hold, so these change nothing.
    void PauseAnimation() {}

    void ContinueAnimation() {}

    void AnimationText(float /*duration*/) { mCurrentDistance = 0.0f; }

    void CheckNeedToCallbackFinish();
    void CallbackOnChangeFadePos(float position);

    float CurrentDistance() const { return mCurrentDistance; }

    float TotalWidth() const { return mTotalWidth; }

    void ModifyMesh(Engine::MeshBuilder& mesh) override;

    /// The summed width of the text's lines, each its largest less its smallest vertex x; 0 without a text.
    float CalcTotalVisiableCharacterWidth(const std::vector<Engine::UiVertex>& vertices);
    /// The last character of line `lineIndex`: the one before the next line's first, or for the last line the
    /// mesh's last; -1 for a negative line index.
    static int GetLineCharEndIndex(int lineIndex, const std::vector<Engine::TextLine>& lines,
                                   const std::vector<Engine::UiVertex>& vertices);
    /// The smallest and largest vertex x from `firstVertex` on, through the vertices of character `lastChar`;
    /// (0, 0) when there is no such vertex.
    static std::pair<float, float> FindLineMinMaxX(int firstVertex, int lastChar,
                                                   const std::vector<Engine::UiVertex>& vertices);

    // Template-set values.
    float m_SecondPerCharacter = 0.05f;
    float m_FadeAreaDistance = 10.0f;
    bool m_StartAnimOnEnable = false;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void MarkDirty();

    bool m_isPlayInTimeLine = false;
    bool mIsFinish = false;
    AnimationFinishEvent m_OnAnimationFinish;
    float mCurrentDistance = 0.0f;
    float mTotalWidth = -1.0f;
    Engine::Handle<Engine::Text> m_Text;
    bool m_NeedAnimation = false;
    bool m_NeedCallbackFinish = false;
    float m_deltaTime = 0.0f;
};
