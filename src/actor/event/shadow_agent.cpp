/*
 * Routes a show or hide request to the model's shadow by its kind; curActive records the projector
 * shadow's last state, and a repeated request for that state returns early.
 */
#include "actor/event/shadow_agent.h"

#include "core/debug.h"
#include "engine/scene/node.h"
#include "presentation/render/projector_shadow.h"

void ShadowAgent::InitShadow()
{
    shadowType = ShadowType::ProjectorShadowStandard;
    // Must come before curActive is set: with the flag already true the call returns early and
    // neither finds nor adds the checker.
    SetSoftShadowActive(true);
    curActive = true;
}

void ShadowAgent::SetSoftShadowActive(bool active)
{
    if (active == curActive) {
        return;
    }
    if (active) {
        if (sceneNode) {
            if (!shadowRenderChecker) {
                shadowRenderChecker = sceneNode->GetComponent<ShadowRenderChecker>();
            }
            if (!shadowRenderChecker) {
                shadowRenderChecker = sceneNode->AddComponent<ShadowRenderChecker>();
            }
            shadowRenderChecker->SetEnabled(true);
        }
    } else if (shadowRenderChecker) {
        shadowRenderChecker->SetEnabled(false);
    }
    curActive = active;
}

void ShadowAgent::SetShadowActive(bool active)
{
    switch (shadowType) {
    case ShadowType::None:
        return;
    case ShadowType::Common:
        if (shadowObject) {
            shadowObject->SetActive(active);
        }
        return;
    case ShadowType::ProjectorShadowStandard:
        SetSoftShadowActive(active);
        return;
    }
    // Each named kind returns inside the switch, so only a value outside the enum gets here.
    Debug::LogErrorFormat("ShadowAgent: shadow type {0} is out of range", static_cast<std::int32_t>(shadowType));
}
