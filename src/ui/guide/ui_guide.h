#pragma once

#include "engine/base/routine.h"
#include "engine/tween/tweener.h"
#include "ui/ui_handler.h"

#include <glm/vec3.hpp>

#include <functional>
#include <string>
#include <vector>

namespace Engine {
class CanvasGroup;
class Image;
class Text;
} // namespace Engine

namespace UI {
class GradualTypeWriter;
}

class TweenUICanvasGroup;

/// The screen the tutorial guide draws on: a dimming mask that swallows touches, a layer for the copy of the button
/// to press, a pointer-effect holder, a tip panel with its text and the Nuvo image, and a top mask that catches every
/// touch. Between steps it shows nothing.
class UIGuide : public UIHandler {
public:
    using MaskAction = std::function<void()>;

    void OnAutoInit() override;
    void OnInit() override;
    void OnClickBtn(const std::string& tag, Engine::Handle<Engine::Node> node) override;

    /// Shows or hides the dimming mask at `alpha`, or fades it there over `duration` seconds from 0 (a hide is at
    /// once whatever the fade). A fade still running is completed first.
    void SetMaskActive(bool show, float alpha, bool tween, float duration);
    void SetTopMaskActive(bool show);
    /// Plays the copy layer's fade-in over `duration` seconds.
    void PlayCloneObjectTween(float duration);
    /// Sets the tip from the Text table (an id below 1 empties it; an unknown id keeps the text) and shows the panel
    /// after `delay` seconds of game time, or at once. A later call cancels a pending show.
    void SetContentText(bool active, std::int32_t textId, bool showNuvo, bool typeWriter, float secondsPerCharacter,
                        float delay);
    /// Puts the tip panel at a world position, then moves it by `offset` in its local units.
    void SetContentTextPosition(const glm::vec3& position, const glm::vec3& offset);
    /// Clears masks, tip, effect holder and mask touch actions.
    void Stop();

    /// Runs on each touch of either mask until `Stop`; the same id replaces its earlier action.
    void AddClickMasking(const void* owner, MaskAction action);

    Engine::Handle<Engine::Node> CloneButtonSceneNodeParent() const { return mCloneButtonSceneNodeParent; }

    Engine::Handle<Engine::Node> ClickEffect() const { return mClickEffect; }

    Engine::Handle<Engine::Node> MaskNode() const { return mMask; }

    Engine::Handle<Engine::Node> TopMask() const { return mTopMask; }

    Engine::Handle<Engine::Node> ContentPlan() const { return mContentPlan; }

    Engine::Handle<Engine::Node> NuvoImage() const { return mNuvo; }

    Engine::Handle<Engine::Image> MaskImage() const { return mMaskImage; }

    Engine::Handle<Engine::Text> ContentText() const { return mContentText; }

private:
    Engine::Routine ShowContentLater(float delay, bool active);
    void SetMaskAlpha(float alpha);

    Engine::Handle<Engine::Node> mCloneButtonSceneNodeParent;
    Engine::Handle<TweenUICanvasGroup> mCloneObjectTween;
    Engine::Handle<Engine::Node> mClickEffect;
    Engine::Handle<Engine::Node> mContentPlan;
    Engine::Handle<Engine::Text> mContentText;
    Engine::Handle<Engine::Node> mTopMask;
    Engine::Handle<Engine::Node> mNuvo;
    Engine::Handle<Engine::Node> mMask;
    Engine::Handle<Engine::Image> mMaskImage;
    Engine::Handle<Engine::CanvasGroup> mCloneObjectCanvasGroup;
    Engine::Handle<UI::GradualTypeWriter> mTypeWriter;
    std::vector<std::pair<const void*, MaskAction>> OnClickMasking;
    Engine::TweenHandle mMaskTweener;
    Engine::RoutineId mShowContentRoutine = 0;
};
