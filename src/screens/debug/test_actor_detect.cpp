/*
 * Caches on waking what the detection needs: half the width, the own node, its box collider and,
 * given a stage manager, the current stage's data.
 */
#include "screens/debug/test_actor_detect.h"

#include "battle/stage_manager.h"
#include "core/global/global.h"
#include "engine/physics/collider.h"
#include "engine/scene/node.h"

void TestActorDetect::Awake()
{
    m_halfDetectWidth = m_detectWidth * 0.5f;
    m_selfTrans = GetNode().Self();
    if (const auto& stages = Global::GlobalStageManager()) {
        mCurrentStageData = stages->CurrentStageData();
    }
    m_collider = GetNode().GetComponent<Engine::BoxCollider>();
}
