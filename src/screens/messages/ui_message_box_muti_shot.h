#pragma once

#include "engine/base/handle.h"
#include "ui/ui_handler.h"

#include <glm/vec3.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Image;
class Text;
} // namespace Engine

class UIMessageBoxMutiShotItem;

/// The toast stack (screen type 10001): each toast is a copy of the template item under "PanelTips"; a new toast
/// pushes the older ones up by its height and a gap. The stack closes after its last toast leaves.
class UIMessageBoxMutiShot : public UIHandler {
public:
    struct TagClass {
        static constexpr const char* Item = "Item";
        static constexpr const char* PanelTips = "PanelTips";
    };

    static constexpr float SHOT_SPACE = 5.0f;

    void OnAutoInit() override;

    /// A new toast of the content, newest lowest.
    void ShowShortMessage(const std::string& content);
    /// A toast's finish: it leaves the list and closes; the last one closes the stack.
    void OnItemFinsh(const std::shared_ptr<UIMessageBoxMutiShotItem>& item);

    const std::vector<std::shared_ptr<UIMessageBoxMutiShotItem>>& Items() const { return itemLists; }

    std::shared_ptr<UIMessageBoxMutiShotItem> sampleItem;
    std::vector<std::shared_ptr<UIMessageBoxMutiShotItem>> itemLists;
    Engine::Handle<Engine::Node> tipParent;

private:
    void Restack();
};

/// One toast: it rises from 100 to 150 while fading in, waits a second, then rises toward 400 while fading out and
/// reports its finish on arrival. Alpha changes only while it moves.
class UIMessageBoxMutiShotItem : public UIHandler {
public:
    enum class AnimState : std::int32_t { None = 0, MoveIn = 1, MoveOut = 2, Wait = 3 };

    struct TagClass {
        static constexpr const char* content = "content";
        static constexpr const char* bg = "bg";
    };

    using FinishAction = std::function<void(const std::shared_ptr<UIMessageBoxMutiShotItem>&)>;

    static constexpr float MOVE_SPEED = 300.0f;
    static constexpr float ALPHA_SPEED = 5.0f;
    static constexpr float START_Y_CENTER = 100.0f;
    static constexpr float START_Y_BOTTOM = 100.0f;
    static constexpr float START_ALPHA = 0.0f;
    static constexpr float IN_TARGET_ALPHA = 1.0f;
    static constexpr float IN_TARGET_D = 50.0f;
    static constexpr float OUT_TARGET_ALPHA = 0.0f;
    static constexpr float OUT_TARGET_D = 300.0f;
    static constexpr float WAIT_DURATION = 1.0f;

    void OnAutoInit() override;
    void OnUpdate() override;

    void InitData(const std::string& content, FinishAction OnFinsh);
    /// Throws `std::out_of_range` naming "state" for a value outside the enumeration.
    void SwitchState(AnimState state);
    void StartAnim(float targetY, float targetAlpha, std::function<void()> callBack);
    /// Aims at `InTargetY` + y.
    void FixPos(float y);
    /// `start` moved toward `end` by `delta`, never past it.
    static float MoveToward(float start, float end, float delta);

    /// The local height the toast stands at now.
    float CurrentY() const;

    Engine::Handle<Engine::Image> bg;
    Engine::Handle<Engine::Text> textContent;
    AnimState curAnimState = AnimState::None;
    float curAlpha = 0.0f;
    float targetAlpha = 0.0f;
    float targetY = 0.0f;
    float InTargetY = 0.0f;
    float OutTagetY = 0.0f;
    float waitPassTimer = 0.0f;
    FinishAction onAllAnimFinsh;
    bool isAnim = false;
    std::function<void()> animCallBack;

private:
    void SetY(float y);
    void SetPosition(const glm::vec3& position);
    void ApplyAlpha();
};
