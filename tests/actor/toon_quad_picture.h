#pragma once

#include "app/game.h"
#include "engine/render/draw_list.h"
#include "engine/render/gl_fixture.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/world.h"
#include "engine/tween/tweener.h"
#include "presentation/effects/effect_shaders.h"
#include "presentation/effects/material_modifier.h"
#include "support/types.h"

#include <memory>
#include <string>

namespace Testing {

/// An orthographic view of one unit square, lit from the camera, for pictures of an actor's body as its agents leave
/// its toon material. `Quad` fills the view; `Draw` puts a mesh on a blue clear and saves what was drawn.
class ToonQuadPictureTest : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        EnsureTypesRegistered();
        Engine::World::Reset();
        view = FacingUnitSquare();
        Engine::RenderSettings::Current().lightDirection = {0, 0, -1};
    }

    void TearDown() override
    {
        Engine::Tweener::Main().KillAll();
        Skyvault::StopGame();
        GlTest::TearDown();
    }

    /// A white quad filling the view, facing the camera.
    static std::shared_ptr<Engine::Mesh> Quad()
    {
        auto mesh = Engine::Mesh::Quad();
        mesh->colors.assign(4, glm::vec4(1.0f));
        mesh->Changed();
        return mesh;
    }

    /// The shared toon material of an actor's body, without the outline that would frame the quad.
    static std::shared_ptr<Engine::Material> ToonMaterial()
    {
        auto material = std::make_shared<Engine::Material>(EffectShaders::Load(EffectShaders::kToonV2));
        material->SetFloat("_OutlineWidth", 0.0f);
        return material;
    }

    /// Draws the mesh placed by `matrix` over the blue clear and saves the picture as `name`.
    Engine::FrameImage Draw(const Engine::Mesh& mesh, Engine::Material& material, const std::string& name,
                            const glm::mat4& matrix = glm::mat4(1.0f))
    {
        auto& device = Engine::RenderDevice::Instance();
        device.SetTarget(nullptr, kWidth, kHeight);
        device.Clear(true, true, {0, 0, 1, 1});
        Engine::DrawNow({.mesh = &mesh, .material = &material, .matrix = matrix}, view);
        Engine::FrameImage image = window->ReadPixels();
        Save(image, name);
        return image;
    }

    /// The colour at the view's centre after drawing the mesh unmoved.
    glm::ivec4 DrawCentre(const Engine::Mesh& mesh, Engine::Material& material, const std::string& name)
    {
        return Pixel(Draw(mesh, material, name), kWidth / 2, kHeight / 2);
    }

    Engine::DrawView view;
};

} // namespace Testing
