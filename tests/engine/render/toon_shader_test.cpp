/*
 * Checks the toon shader in two ways: by drawing a quad and reading pixels from its two halves,
 * and by asking which shader stands in when a detail limit rules it out. The drawing test changes
 * keywords on one material between draws. The detail test needs no picture and compares names.
 */
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "gl_fixture.h"

#include <glm/gtc/matrix_transform.hpp>

namespace {

using Engine::Material;

class ToonShaderTest : public Testing::GlTest {};

TEST_F(ToonShaderTest, DissolveKeywordsBurnAwayWhereTheNoiseIsBelowTheValue)
{
    SKIP_WITHOUT_GL();
    // Noise 0 on the left half, 1 on the right: a dissolve value of 0.5 takes the left half only.
    auto noise =
        std::make_shared<Engine::Texture>("noise", 2, 1, std::vector<std::uint8_t>{0, 0, 0, 255, 255, 255, 255, 255});
    // Point sampling keeps a hard edge between the two texels; blending would spread values
    // between 0 and 1 across the quad.
    noise->filter = Engine::TextureFilter::Point;
    noise->mipmaps = false;
    auto material = std::make_shared<Material>(Engine::Shader::Find("Skyvault/Toon"));
    material->SetTexture("_DisolveTex", noise);
    material->SetFloat("_DisolveValue", 0.5f);
    material->SetFloat("_OutlineWidth", 0.0f);
    Engine::RenderSettings::Current().lightDirection = {0, 0, 1};
    auto quad = Engine::Mesh::Quad();
    const Engine::DrawView view = FacingUnitSquare();

    const struct {
        // With both keywords on, the one that turns the effect off wins.
        std::vector<const char*> keywords;
        bool leftBurnt;
    } cases[] = {{{}, false}, {{"_UseDissovle"}, true}, {{"_UseDissovle", "_NoneDissovle"}, false}};

    for (const auto& c : cases) {
        SCOPED_TRACE(c.keywords.size());
        // The material is shared by the cases, so the keywords of the one before are cleared
        // first.
        for (const char* keyword : {"_UseDissovle", "_NoneDissovle"}) {
            material->DisableKeyword(keyword);
        }
        for (const char* keyword : c.keywords) {
            material->EnableKeyword(keyword);
        }
        auto& device = Engine::RenderDevice::Instance();
        device.SetTarget(nullptr, kWidth, kHeight);
        device.Clear(true, true, {0, 0, 1, 1});
        Engine::DrawNow({.mesh = quad.get(), .material = material.get()}, view);
        const auto image = window->ReadPixels();
        Save(image, "toon_dissolve_" + std::to_string(c.keywords.size()));
        // Where the quad is burnt away the blue clear colour shows through: full blue and no red.
        EXPECT_EQ(Pixel(image, 16, 32).z == 255 && Pixel(image, 16, 32).x == 0, c.leftBurnt);
        EXPECT_GT(Pixel(image, 48, 32).x, 100);
    }
}

TEST_F(ToonShaderTest, DetailLimitFallsBackToTheLitShader)
{
    auto toon = Engine::Shader::Find("Skyvault/Toon");
    ASSERT_NE(toon, nullptr);

    const struct {
        int global;
        // A limit of 0 means none. The shader's own limit of 100 rules out just itself, so Lit is
        // drawn; the global 100 binds the fallbacks too, so the choice drops to Unlit. At 50
        // nothing is left.
        int own;
        const char* drawn;
    } cases[] = {{0, 0, "Skyvault/Toon"},  {200, 0, "Skyvault/Toon"},   {100, 0, "Skyvault/Unlit"},
                 {0, 100, "Skyvault/Lit"}, {400, 400, "Skyvault/Toon"}, {50, 0, nullptr}};

    for (const auto& c : cases) {
        Engine::Shader::SetGlobalMaximumLod(c.global);
        toon->SetMaximumLod(c.own);
        const Engine::Shader* effective = toon->Effective();
        if (c.drawn == nullptr) {
            EXPECT_EQ(effective, nullptr) << c.global << " " << c.own;
        } else {
            ASSERT_NE(effective, nullptr) << c.global << " " << c.own;
            EXPECT_EQ(effective->Name(), c.drawn) << c.global << " " << c.own;
        }
    }
    // The global limit is static and would carry over into later tests.
    Engine::Shader::SetGlobalMaximumLod(0);
    toon->SetMaximumLod(0);
}

} // namespace
