#pragma once

#include "engine/canvas/canvas.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/image.h"
#include "engine/canvas/ui_rebuild_queue.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/screen.h"
#include "engine/scene/world.h"
#include "support/types.h"

#include <gtest/gtest.h>

#include <string>

namespace Testing {

/// An overlay canvas over a 1334x750 screen (so canvas units are pixels, origin at the screen's centre) with an
/// event system; `Node` adds a rectangle by its centre and size.
class CanvasTest : public testing::Test {
protected:
    void SetUp() override
    {
        EnsureTypesRegistered();
        Engine::Screen::SetSize(1334, 750);
        root = Engine::Node::Create("Canvas");
        root->AddComponent<Engine::RectTransform>();
        canvas = root->AddComponent<Engine::Canvas>();
        scaler = root->AddComponent<Engine::CanvasScaler>();
        events = Engine::Node::Create("EventSystem")->AddComponent<Engine::EventSystem>();
        Update();
    }

    void TearDown() override
    {
        Engine::World::Reset();
        Engine::Screen::SetSize(1334, 750);
    }

    /// A node with a rectangle centred `center` from its parent's centre.
    static Engine::Handle<Engine::Node> Box(std::string name, Engine::Handle<Engine::Node> parent, glm::vec2 center,
                                            glm::vec2 size)
    {
        auto node = Engine::Node::Create(std::move(name), parent);
        auto rect = node->AddComponent<Engine::RectTransform>();
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(center);
        return node;
    }

    /// A box with a plain image on it.
    static Engine::Handle<Engine::Node> Panel(std::string name, Engine::Handle<Engine::Node> parent, glm::vec2 center,
                                              glm::vec2 size)
    {
        auto node = Box(std::move(name), parent, center, size);
        node->AddComponent<Engine::Image>();
        return node;
    }

    /// A point given from the screen's centre, in screen pixels.
    static glm::vec2 At(glm::vec2 fromCentre) { return glm::vec2(667.0f, 375.0f) + fromCentre; }

    static void Update() { Engine::UiRebuildQueue::PerformUpdate(); }

    /// One pointer frame: press, move or release at a point given from the centre.
    void Press(glm::vec2 fromCentre, int pointer = 1) { events->ProcessPointer(pointer, At(fromCentre), true, false); }

    void Move(glm::vec2 fromCentre, int pointer = 1) { events->ProcessPointer(pointer, At(fromCentre), false, false); }

    void Release(glm::vec2 fromCentre, int pointer = 1)
    {
        events->ProcessPointer(pointer, At(fromCentre), false, true);
    }

    Engine::Handle<Engine::Node> root;
    Engine::Handle<Engine::Canvas> canvas;
    Engine::Handle<Engine::CanvasScaler> scaler;
    Engine::Handle<Engine::EventSystem> events;
};

} // namespace Testing
