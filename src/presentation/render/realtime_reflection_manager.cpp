/*
 * Keeps one on/off state for reflections and pushes it to two places: the registered surfaces,
 * which check their flag before drawing a mirror, and the maximum detail of the two environment
 * shaders. Surfaces that register later receive the state on entry, so the order of registration
 * and UpdateSetting does not matter.
 */
#include "presentation/render/realtime_reflection_manager.h"

#include "core/preferences/data_manager.h"
#include "engine/render/shader.h"
#include "presentation/render/reflection_rt_maker.h"
#include "presentation/render/render_shaders.h"

#include <vector>

void RealTimeReflectionManager::SetIsEnable(bool on)
{
    _isEnable = on;
    for (const auto& surface : reflectionList) {
        if (surface) {
            surface->isEnable = on;
        }
    }
    const int lod = on ? kLodWithReflection : kLodWithoutReflection;
    // The getter loads the shader on first use, so the first switch also triggers loading; a
    // shader that could not be loaded is skipped here and tried again at the next call.
    if (const auto& shader = Env_Shader()) {
        shader->SetMaximumLod(lod);
    }
    if (const auto& shader = Env_Water()) {
        shader->SetMaximumLod(lod);
    }
}

void RealTimeReflectionManager::AddReflection(Engine::Handle<ReflectionRTMaker> surface)
{
    reflectionList.push_back(surface);
    if (surface) {
        surface->isEnable = _isEnable;
    }
}

void RealTimeReflectionManager::RemoveReflection(Engine::Handle<ReflectionRTMaker> surface)
{
    // A surface being destroyed may no longer resolve its own handle: dead entries go as well.
    std::erase_if(reflectionList, [&](const auto& entry) { return entry == surface || !entry.IsAlive(); });
}

void RealTimeReflectionManager::UpdateSetting()
{
    SetIsEnable(DataManager::Instance().RealTimeRelectionSetting());
}

const std::shared_ptr<Engine::Shader>& RealTimeReflectionManager::Env_Shader()
{
    if (env_Shader == nullptr) {
        env_Shader = LoadRenderShader(RenderShaderNames::EnvReflection);
    }
    return env_Shader;
}

const std::shared_ptr<Engine::Shader>& RealTimeReflectionManager::Env_Water()
{
    if (env_Water == nullptr) {
        env_Water = LoadRenderShader(RenderShaderNames::EnvWater);
    }
    return env_Water;
}
