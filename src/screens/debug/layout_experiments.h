#pragma once

#include "screens/debug/immediate_gui_component.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace Engine {
class Animator;
class RecyclingList;
class RectTransform;
} // namespace Engine

/// An immediate-mode scroll view at (0, 300, 100, 100) over a content area `viewWidth` wide and 200 high, with a
/// button in each corner and one more beyond the right edge.
class TestBeginScrollView : public ImmediateGuiComponent {
public:
    float viewWidth = 220.0f;
    glm::vec2 scrollPosition{0.0f};

protected:
    void DrawGui() override;
};

/// A group at (100, 100, 100, 20) holding a row of 42 x 42 boxes "测试测试", one every 45 pixels from 0 to 855.
class TestGUIMatrixAndGroup : public ImmediateGuiComponent {
protected:
    void DrawGui() override;
};

/// Two buttons, "hehe" and "测试2", in the button colour of `skin`.
class TestSkin : public ImmediateGuiComponent {
public:
    /// The skin's button colour.
    glm::vec4 skin{0.26f, 0.59f, 0.98f, 0.4f};

protected:
    void DrawGui() override;
};

/// Two buttons, "Test1" and "Test2", that do nothing.
class MyTest : public ImmediateGuiComponent {
public:
    Engine::Handle<Engine::Animator> TargetAnimator;
    bool mIsUpdate = false;
    float mCurrentTime = 0.0f;
    float mDuration = 2.0f;

protected:
    void DrawGui() override;
};

/// Fills the recycling list on its node at start with `totalCnt` copies of `itemTemplate`, placed at zero.
class Test_RecycleListInit : public Engine::Component {
public:
    Engine::Handle<Engine::RecyclingList> list;
    int totalCnt = 0;
    Engine::Handle<Engine::Node> itemTemplate;

protected:
    void Start() override;
};

/// Follows a recycling list's scroll position each frame and logs the placement of `rectTran` on request.
class TestScrollRect : public Engine::Component {
public:
    Engine::Handle<Engine::RecyclingList> list;
    float nomalize = 0.0f;
    glm::vec2 nomalize2{0.0f};
    Engine::Handle<Engine::RectTransform> rectTran;

    void Test_GetWidth() const;
    void TestGetLoopScrool() const;

protected:
    void Update() override;
};
