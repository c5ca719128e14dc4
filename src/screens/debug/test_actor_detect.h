#pragma once

#include "engine/scene/component.h"

#include <memory>

class StageData;

namespace Engine {
class BoxCollider;
} // namespace Engine

/// The actor detection prototype: a box ahead of the actor, `m_detectLength` long and `m_detectWidth` wide, on a
/// grid of `m_gridSize`. It keeps what it needs when it wakes and does nothing per frame.
class TestActorDetect : public Engine::Component {
public:
    static constexpr float m_gridSize = 2.56f;

    float m_detectLength = 5.12f;
    float m_detectWidth = 2.56f;
    float m_halfDetectWidth = 0.6f;
    Engine::Handle<Engine::Node> m_selfTrans;
    std::shared_ptr<StageData> mCurrentStageData;
    Engine::Handle<Engine::BoxCollider> m_collider;

protected:
    void Awake() override;
};
