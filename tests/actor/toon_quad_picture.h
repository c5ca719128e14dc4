#pragma once

#include "engine/render/draw_list.h"
#include "engine/render/gl_fixture.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/world.h"
#include "engine/tween/tweener.h"
#include "presentation/effects/effect_shaders.h"
#include "presentation/effects/material_modifier.h"
#include "support/types.h"

#include <glm/gtc/matrix_transform.hpp>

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
        view.view =
            glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, 5));
        view.projection = glm::ortho(-0.5f, 0.5f, -0.5f, 0.5f, 0.1f, 20.0f);
        view.cameraPosition = {0, 0, -5};
        Engine::RenderSettings::Current().lightDirection = {0, 0, -1};
    }

    void TearDown() override
    {
        Engine::Tweener::Main().KillAll();
        ToonShaderSEHelper::Clear();
        Engine::World::Reset();
        GlTest::TearDown();
    }

    /// A quad filling the view, facing the camera.
    static std::shared_ptr<Engine::Mesh> Quad()
    {
        auto mesh = std::make_shared<Engine::Mesh>("quad");
        const glm::vec3 corners[] = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
        for (const glm::vec3& corner : corners) {
            mesh->positions.push_back(corner);
            mesh->normals.emplace_back(0.0f, 0.0f, -1.0f);
            mesh->uvs.emplace_back(corner.x + 0.5f, corner.y + 0.5f);
            mesh->colors.emplace_back(1.0f, 1.0f, 1.0f, 1.0f);
        }
        mesh->SetIndices(0, {0, 1, 2, 0, 2, 3});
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
