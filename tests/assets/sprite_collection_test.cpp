/*
 * Loads sprite collections from zipped bundles and checks lookup by name, caching, decoding and
 * the refusals. Each of the three asset ids leads to its own bundle: one with distinct names, one
 * with a name that occurs twice, one without images. The image entries are mostly plain text,
 * which is enough for comparing bytes; a real PNG is made where decoding matters.
 */
#include "asset_fixture.h"
#include "engine/platform/window.h"
#include "engine/render/texture.h"
#include "support/log_watch.h"

namespace {

using Testing::AssetFixture;
using namespace Hearth::AssetManager;

class Sprites : public AssetFixture {
protected:
    void SetUp() override
    {
        AssetFixture::SetUp();
        PutAssets(
            {{3001, "Icons", "Atlas", ".png"}, {3002, "Icons", "Twice", ".png"}, {3003, "Icons", "Plain", ".txt"}});
        WriteTables(PackagedBundles(), {{"icons.abpak", {}}, {"twice.abpak", {}}, {"plain.abpak", {}}},
                    {{"3001", "Icons/Atlas.png", "icons.abpak"},
                     {"3002", "a/Dup.png", "twice.abpak"},
                     {"3003", "Icons/Plain.txt", "plain.abpak"}});
        WriteZip(PackagedBundles() / "icons.abpak",
                 {{"Icons/Atlas.png", "atlas"}, {"Icons/Shield.png", "shield"}, {"Icons/Sword.png", "sword"}});
        // The two entries lie in different folders but share the file name Dup, which is what
        // sprites are looked up by.
        WriteZip(PackagedBundles() / "twice.abpak", {{"a/Dup.png", "1"}, {"b/Dup.png", "2"}});
        WriteZip(PackagedBundles() / "plain.abpak", {{"Icons/Plain.txt", "text"}});
        Assets().Init();
    }
};

TEST_F(Sprites, AnAtlasGivesItsSpritesByName)
{
    // The collection takes in all images of the bundle, so Sword is found through the atlas's id.
    // An empty name gives the atlas's own image, and an unknown name gives null.
    EXPECT_EQ(BytesOf(Assets().LoadSprite(3001, "Sword")), "sword");
    EXPECT_EQ(BytesOf(Assets().LoadSprite(3001, "")), "atlas");
    EXPECT_EQ(Assets().LoadSprite(3001, "Axe"), nullptr);
    EXPECT_EQ(Assets().LoadAllSprite(3001).size(), 3u);
    EXPECT_EQ(Assets().LoadSpriteCollection("Icons/Atlas", ".png"), Assets().LoadSpriteCollection(3001));
    EXPECT_EQ(BytesOf(Assets().LoadSprite("Icons/Atlas", "", ".png")), "atlas");

    // Holding the old collection keeps its address from being reused, so the comparison after the
    // scene exit really tells two objects apart.
    const auto before = Assets().LoadSpriteCollection(3001);
    Assets().DoExitScene();
    EXPECT_NE(Assets().LoadSpriteCollection(3001), before);
}

TEST_F(Sprites, ImagesDecodeIntoTexturesOnceAndHostileBytesAreRefused)
{
    const Engine::FrameImage pixels{2, 1, {255, 0, 0, 255, 0, 0, 255, 255}};
    ASSERT_TRUE(Engine::SavePng(pixels, writable / "two.png"));
    const ImageAsset image("two", *Engine::Files::Read(writable / "two.png"));
    const auto texture = image.Texture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 2);
    // The second call returns the same texture, so the bytes are decoded once per image.
    EXPECT_EQ(image.Texture(), texture);

    Testing::LogWatch::Current().Expect("Image Sword does not decode");
    EXPECT_EQ(Assets().LoadSprite(3001, "Sword")->Texture(), nullptr);
}

TEST_F(Sprites, DuplicateNamesAndAtlasesWithoutSpritesAreRefused)
{
    // A duplicate name throws, whereas a bundle without images logs an error and gives null.
    EXPECT_THROW(Assets().LoadSpriteCollection(3002), std::runtime_error);
    Testing::LogWatch::Current().Expect("该资源没有Sprite！assetId=3003");
    EXPECT_EQ(Assets().LoadSpriteCollection(3003), nullptr);
    SpriteCollection empty({});
    Testing::LogWatch::Current().Expect("集合中没有Sprite！");
    EXPECT_EQ(empty.GetSingleSprite(), nullptr);
    // Asking a collection itself for an unknown name throws, unlike LoadSprite, which gave null
    // for "Axe".
    EXPECT_THROW(empty.GetSprite("x"), std::out_of_range);
}

} // namespace
