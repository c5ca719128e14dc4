/*
 * Keeps the enabled lights in a shared list in the order they were enabled; the front one is the
 * main light, and disabling it promotes the next.
 */
#include "engine/render/light.h"

#include <algorithm>
#include <vector>

namespace Engine {

namespace {

std::vector<Light*>& Lights()
{
    static std::vector<Light*> lights;
    return lights;
}

} // namespace

Light* Light::Main()
{
    return Lights().empty() ? nullptr : Lights().front();
}

void Light::OnEnable()
{
    Lights().push_back(this);
}

void Light::OnDisable()
{
    std::erase(Lights(), this);
}

} // namespace Engine
