/*
 * Switches an image effect off at `Start` when the virtual `CheckResources` fails, and hands
 * subclasses the material they draw with.
 */
#include "presentation/camera/camera_effect_base.h"

#include "core/debug.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"

bool CameraEffectBase::CheckSupport() const
{
    // Every OpenGL ES 3.0 device renders to textures, and a headless run keeps the effects' state all the same.
    return true;
}

void CameraEffectBase::Start()
{
    if (!CheckResources()) {
        Debug::LogWarning("This platform does not support image effects or render textures.");
        NotSupported();
    }
}

void CameraEffectBase::NotSupported()
{
    SetEnabled(false);
}

// A caller that passes its earlier result back as `material` gets the same object again while the
// shader is unchanged; passing null allocates a new material on each call. A matching material is
// still refused once `Effective()` returns null.
std::shared_ptr<Engine::Material>
CameraEffectBase::CheckShaderAndCreateMaterial(const std::shared_ptr<Engine::Shader>& shader,
                                               const std::shared_ptr<Engine::Material>& material)
{
    if (shader == nullptr) {
        return nullptr;
    }
    if (material != nullptr && material->GetShader() == shader && shader->Effective() != nullptr) {
        return material;
    }
    if (shader->Effective() == nullptr) {
        return nullptr;
    }
    return std::make_shared<Engine::Material>(shader, shader->Name());
}
