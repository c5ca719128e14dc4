/*
 * Keeps the single RenderSettings in a function-local static; Reset assigns over it, so held
 * references stay valid.
 */
#include "engine/render/render_settings.h"

namespace Engine {

namespace {

RenderSettings& Storage()
{
    static RenderSettings settings;
    return settings;
}

} // namespace

RenderSettings& RenderSettings::Current()
{
    return Storage();
}

void RenderSettings::Reset()
{
    Storage() = RenderSettings{};
}

} // namespace Engine
