/*
 * Checks how a UI template's picture references are resolved when the template is loaded by its
 * catalogue id. The fixture writes real PNG files and prefab JSON below the content folder, then
 * initialises the asset manager over empty bundle tables, so the pictures have to come from
 * Resources. One test loads a panel that names pictures in several ways and compares the sprites
 * and textures it gets; the other loads a template whose picture does not exist and expects an
 * empty handle.
 */
#include "asset_fixture.h"
#include "engine/canvas/image.h"
#include "engine/canvas/ui_texture.h"
#include "engine/platform/window.h"
#include "engine/scene/node.h"
#include "support/log_watch.h"

namespace {

using Testing::AssetFixture;
using namespace Hearth::AssetManager;

// The prefab JSON in SetUp repeats 4001 and 4002 as plain text, so changing these ids means
// changing that text too.
constexpr int BadgeId = 4001;
constexpr int AtlasId = 4002;
constexpr int PanelId = 4003;
constexpr int BrokenId = 4004;

class AssetReferences : public AssetFixture {
protected:
    void SetUp() override
    {
        AssetFixture::SetUp();
        PutAssets({{BadgeId, "UI", "Badge", ".png"},
                   {AtlasId, "UI", "Atlas", ""},
                   {PanelId, "UI", "Panel", ".prefab"},
                   {BrokenId, "UI", "Broken", ".prefab"}});
        // A 2 x 2 picture, top row red, bottom row blue, and an atlas (a folder) of two one-colour sprites.
        WritePng(content / "Resources" / "UI" / "Badge.png", 2, 2,
                 {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255});
        WritePng(content / "Resources" / "UI" / "Atlas" / "Red.png", 1, 1, {255, 0, 0, 255});
        WritePng(content / "Resources" / "UI" / "Atlas" / "Blue.png", 1, 1, {0, 0, 255, 255});
        Write(content / "Resources" / "UI" / "Panel.prefab", R"({"name": "Panel", "children": [
            {"name": "ByPath", "components": [{"type": "RectTransform"}, {"type": "Image", "sprite": "UI/Badge"}]},
            {"name": "ById", "components": [{"type": "RectTransform"}, {"type": "Image", "sprite": "4001"}]},
            {"name": "FromAtlas", "components": [{"type": "RectTransform"}, {"type": "Image", "sprite": "4002/Blue"}]},
            {"name": "Raw", "components": [{"type": "RectTransform"}, {"type": "RawImage", "texture": "UI/Badge"}]}]})");
        Write(
            content / "Resources" / "UI" / "Broken.prefab",
            R"({"name": "Broken", "components": [{"type": "RectTransform"}, {"type": "Image", "sprite": "UI/Nothing"}]})");
        // Both tables are empty, so no bundle can answer the loads below. Init comes last because
        // the catalogue and the files have to be in place by then.
        WriteTables(PackagedBundles(), {}, {});
        Assets().Init();
    }

    static void WritePng(const std::filesystem::path& file, int width, int height, std::vector<std::uint8_t> rgba)
    {
        std::filesystem::create_directories(file.parent_path());
        // ASSERT_TRUE returns from the enclosing function, which is why this helper has to return
        // void.
        ASSERT_TRUE(Engine::SavePng({width, height, std::move(rgba)}, file));
    }
};

TEST_F(AssetReferences, TemplatesNameTheirPicturesByPathIdOrAtlasSprite)
{
    const Engine::Handle<Engine::Node> panel = Assets().LoadAssetAndInstantiate(PanelId, false);
    ASSERT_TRUE(panel);
    const auto byPath = panel->Find("ByPath")->GetComponent<Engine::Image>()->SpriteImage();
    const auto byId = panel->Find("ById")->GetComponent<Engine::Image>()->SpriteImage();
    const auto fromAtlas = panel->Find("FromAtlas")->GetComponent<Engine::Image>()->SpriteImage();
    ASSERT_NE(byPath, nullptr);
    // These are pointers, so the path "UI/Badge" and the id "4001" must lead to one shared sprite,
    // not to two equal copies.
    EXPECT_EQ(byPath, byId);
    ASSERT_NE(fromAtlas, nullptr);
    EXPECT_EQ(fromAtlas->texture->Pixels(), (std::vector<std::uint8_t>{0, 0, 255, 255}));
    // UI textures keep their bottom row first: the blue row of the picture.
    const std::vector<std::uint8_t>& pixels = byPath->texture->Pixels();
    // 2 x 2 pixels of 4 bytes make 16; checked first so that the slice of 4 bytes below stays in
    // range.
    ASSERT_EQ(pixels.size(), 16u);
    EXPECT_EQ(std::vector<std::uint8_t>(pixels.begin(), pixels.begin() + 4),
              (std::vector<std::uint8_t>{0, 0, 255, 255}));
    // RawImage names a texture, not a sprite, yet it must share the texture that the sprite uses.
    EXPECT_EQ(panel->Find("Raw")->GetComponent<Engine::RawImage>()->Texture(), byPath->texture);
}

TEST_F(AssetReferences, AMissingPictureFailsTheTemplateAndSaysWhich)
{
    Testing::LogWatch::Current().Expect("no asset \"UI/Nothing\"");
    Testing::LogWatch::Current().Expect("资源加载失败！path=UI/Nothing");
    Testing::LogWatch::Current().Expect("该资源没有Sprite！resourcesPath=UI/Nothing");
    EXPECT_FALSE(Assets().LoadAssetAndInstantiate(BrokenId, false));
}

} // namespace
