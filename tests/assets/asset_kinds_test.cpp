/*
 * Packs assets of several kinds into one zip bundle and checks what each kind turns into once it
 * is loaded. Tests call Package, which writes the bundle and its tables and then initialises the
 * asset manager, so files that a test adds have to be passed to that call. Assets are then fetched
 * by id or shader name through Assets(), or by entry path through Bundles(). Where a failure
 * should be logged, its text is announced to LogWatch before the call that causes it.
 */
#include "asset_fixture.h"
#include "assets/font_assets.h"
#include "assets/material_asset.h"
#include "assets/shader_asset.h"
#include "engine/audio/audio_clip.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/platform/window.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"
#include "engine/text/font.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

using Testing::AssetFixture;
using namespace Hearth::AssetManager;

// Catalogue ids. Their decimal text is also the row key in Package, so a changed number has to
// change in both places. BodyFontId has a catalogue entry but no row in the bundle tables, so the
// font test loads by entry path instead.
constexpr int BellId = 3001;
constexpr int CrackedId = 3002;
constexpr int DigitsId = 3003;
constexpr int GlowId = 3004;
constexpr int SparksId = 3005;
constexpr int StoneId = 3006;
constexpr int BodyFontId = 3007;
// Shader names are looked up as row keys and also stand as "name" inside the shader JSON in
// Package. The copies have to agree.
constexpr const char* TwistName = "ZShader/Effect/TwistEffect";
constexpr const char* GlassName = "ZShader/Test/Glass";

// Binary mode keeps the bytes unchanged. A file that cannot be opened gives an empty string,
// because an iterator on a failed stream equals the end iterator; SystemFontBytes relies on this
// to report a font that is not installed.
std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The system font the text layer uses, or empty where it is not installed.
std::string SystemFontBytes()
{
    return ReadAll("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
}

/// One packaged bundle "kinds" holding a sound, a cracked sound, a number font with its atlas, a material, a
/// particle template, a stone image, a text font and two shaders: the twist shader naming the built-in unlit
/// program, and a glass shader of its own GLSL.
class AssetKinds : public AssetFixture {
protected:
    void SetUp() override
    {
        AssetFixture::SetUp();
        // Each row holds id, folder, name and extension. The folder UI_Font_Number corresponds to
        // UI/Font/Number in the packed entry path.
        PutAssets({{BellId, "Sound", "Bell", ".wav"},
                   {CrackedId, "Sound", "Cracked", ".wav"},
                   {DigitsId, "UI_Font_Number", "Digits_English", ".fontsettings"},
                   {GlowId, "Material", "Glow", ".mat"},
                   {SparksId, "Effect", "Sparks", ".prefab"},
                   {StoneId, "Texture", "Stone", ".png"},
                   {BodyFontId, "Font", "Body", ".ttf"}});
    }

    // Builds the bundle and starts the asset manager, so it is called once the test has all its
    // extra entries ready. An extra entry whose path equals a standard one replaces its bytes. The
    // return type has to stay void because ASSERT_TRUE returns from the function when it fails.
    void Package(Entries extra = {})
    {
        const auto png = writable / "atlas.png";
        // An 8 by 8 image with four bytes per pixel, so 256 bytes, each 255. The same file serves
        // as the font atlas and as the stone texture.
        ASSERT_TRUE(Engine::SavePng(Engine::FrameImage{8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 255)}, png));
        // Several values exist to be read back. Bell has 2205 frames, and glyph "2" starts at x =
        // 4. Cracked.wav holds just the four-byte tag that opens a wave file, so there is an entry
        // to load but no sound to decode. Glow.mat gives 0.25 and 3100 where Glass.shader gives
        // 0.5 and 3000, so a test can tell whose value won.
        Entries entries = {
            {"Sound/Bell.wav", SilentWave(2205)},
            {"Sound/Cracked.wav", "RIFF"},
            {"UI/Font/Number/Digits_English.fontsettings",
             R"({"image": "UI/Font/Atlas", "glyphs": {"1": [0, 0, 4, 8], "2": [4, 0, 4, 8]}})"},
            {"UI/Font/Atlas.png", ReadAll(png)},
            {"Texture/Stone.png", ReadAll(png)},
            {"Material/Glow.mat", R"({"shader": "ZShader/Test/Glass", "renderQueue": 3100, "keywords": ["_GLOW"],
                "floats": {"_Cutoff": 0.25}, "vectors": {"_Color": [1, 0.5, 0, 1], "_Offset": [2, 3]},
                "textures": {"_MainTex": "Texture/Stone"}})"},
            {"Effect/Sparks.prefab",
             R"({"name": "Sparks", "children": [{"name": "Emitter", "components": [{"type": "ParticleSystem"}]}]})"},
            {"Shader/Twist.shader", R"({"name": "ZShader/Effect/TwistEffect", "program": "Skyvault/Unlit"})"},
            {"Shader/Glass.shader", R"({"name": "ZShader/Test/Glass", "glsl": "void main() {}", "queue": 3000,
                "renderType": "Transparent", "lod": 150, "keywords": ["_GLOW"], "floats": {"_Cutoff": 0.5},
                "vectors": {"_Color": [1, 1, 1, 1]}, "textures": {"_MainTex": "white"},
                "passes": [{"cull": "Off", "blend": true, "src": "SrcAlpha", "dst": "OneMinusSrcAlpha",
                            "depthWrite": false}]})"},
        };
        std::vector<std::vector<std::string>> rows;
        // Three sorts of key lead to entries: ids as decimal text, full paths under Assets/Res,
        // and shader names. The path rows serve references made inside other assets: the
        // material's "Texture/Stone" becomes Assets/Res/Texture/Stone.png once the prefix and
        // extension are added, and the number font reaches its atlas in the same way.
        for (const auto& [key, entry] : std::map<std::string, std::string>{
                 {"3001", "Sound/Bell.wav"},
                 {"3002", "Sound/Cracked.wav"},
                 {"3003", "UI/Font/Number/Digits_English.fontsettings"},
                 {"3004", "Material/Glow.mat"},
                 {"3005", "Effect/Sparks.prefab"},
                 {"3006", "Texture/Stone.png"},
                 {"Assets/Res/UI/Font/Number/Digits_English.fontsettings",
                  "UI/Font/Number/Digits_English.fontsettings"},
                 {"Assets/Res/UI/Font/Atlas.png", "UI/Font/Atlas.png"},
                 {"Assets/Res/Texture/Stone.png", "Texture/Stone.png"},
                 {TwistName, "Shader/Twist.shader"},
                 {GlassName, "Shader/Glass.shader"},
             }) {
            rows.push_back({key, entry, "kinds.abpak"});
        }
        // An extra entry is its own key, so a test can ask Bundles() for the very path it passed
        // in.
        for (const auto& [entry, bytes] : extra) {
            rows.push_back({entry, entry, "kinds.abpak"});
            entries[entry] = bytes;
        }
        WriteTables(PackagedBundles(), {{"kinds.abpak", {}}}, rows);
        WriteZip(PackagedBundles() / "kinds.abpak", entries);
        // Init comes last because it works from the tables and bundles already on disk.
        Assets().Init();
    }
};

// Loading and decoding are separate steps. Even the cracked sound gives an asset, and the failure
// shows when Clip() is called. Both outcomes are kept: a good clip comes back as the same pointer,
// a bad one as null again.
TEST_F(AssetKinds, ASoundDecodesOnceAndACrackedOneGivesNoClip)
{
    Package();
    const auto bell = Assets().LoadAsset<AudioClipAsset>(BellId);
    ASSERT_NE(bell, nullptr);
    const auto clip = bell->Clip();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Frames(), 2205);
    EXPECT_EQ(bell->Clip(), clip);

    const auto cracked = Assets().LoadAsset<AudioClipAsset>(CrackedId);
    ASSERT_NE(cracked, nullptr);
    Testing::LogWatch::Current().Expect("Cannot read the sound Cracked");
    EXPECT_EQ(cracked->Clip(), nullptr);
    EXPECT_EQ(cracked->Clip(), nullptr) << "a sound that does not decode is reported once";
}

TEST_F(AssetKinds, ATextFontIsMadeOnceFromItsBytes)
{
    const std::string bytes = SystemFontBytes();
    // An empty string means that the file could not be read. The skip ends the test here, so the
    // broken font is not tried either.
    if (bytes.empty()) {
        GTEST_SKIP() << "the system font is not installed";
    }
    Package({{"Font/Body.ttf", bytes}, {"Font/Broken.ttf", "no font"}});
    const auto body = std::dynamic_pointer_cast<FontAsset>(Bundles().LoadAsset("Font/Body.ttf"));
    ASSERT_NE(body, nullptr);
    const auto font = body->Font();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(body->Font(), font);
    EXPECT_TRUE(font->HasCharacter(U'A'));

    const auto broken = std::dynamic_pointer_cast<FontAsset>(Bundles().LoadAsset("Font/Broken.ttf"));
    ASSERT_NE(broken, nullptr);
    // The bytes "no font" still make an asset; the complaint belongs to the Font() call below,
    // which is why it is announced here and not before the load.
    Testing::LogWatch::Current().Expect("Not a font: Broken");
    EXPECT_EQ(broken->Font(), nullptr);
}

TEST_F(AssetKinds, ANumberFontCutsItsAtlasAndBearsItsAssetsName)
{
    Package();
    const auto asset = Assets().LoadAsset<PictureFontAsset>(DigitsId);
    ASSERT_NE(asset, nullptr);
    const auto font = asset->Font();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(asset->Font(), font);
    EXPECT_EQ(font->Name(), "Digits_English");
    // Find gives null for a character without a glyph, so this has to be an ASSERT before the next
    // line reads through the pointer. The 4 expected there is the first number of glyph "2" in the
    // font JSON, and "3" is not listed at all.
    ASSERT_NE(font->Find(U'2'), nullptr);
    EXPECT_EQ(font->Find(U'2')->rect.x, 4.0f);
    EXPECT_EQ(font->Find(U'3'), nullptr);
}

// Covers both ways to write a shader, naming a built-in program or carrying GLSL, and the lookup
// order: bundles first, then built-in shaders, then null.
TEST_F(AssetKinds, AShaderComesFromTheBundlesBeforeTheBuiltInOnes)
{
    Package();
    const auto twist = Assets().LoadShader(TwistName);
    ASSERT_NE(twist, nullptr);
    EXPECT_EQ(twist->Name(), TwistName);
    const auto unlit = Engine::Shader::Find("Skyvault/Unlit");
    EXPECT_EQ(twist->Desc().source, unlit->Desc().source) << "a named form draws with the built-in program";
    // The two shaders have equal source but are separate objects. A limit of 100 set on twist has
    // to leave the built-in one at 0, or one content shader would change everything drawn with
    // Skyvault/Unlit.
    twist->SetMaximumLod(100);
    EXPECT_EQ(unlit->MaximumLod(), 0) << "and keeps a detail limit of its own";
    EXPECT_EQ(Assets().LoadShader(TwistName), twist) << "one shader while the bundle is open";

    const auto glass = Assets().LoadShader(GlassName);
    ASSERT_NE(glass, nullptr);
    const Engine::ShaderDesc& desc = glass->Desc();
    EXPECT_EQ(desc.source, "void main() {}");
    EXPECT_EQ(desc.queue, 3000);
    EXPECT_EQ(desc.renderType, "Transparent");
    EXPECT_EQ(desc.lod, 150);
    EXPECT_EQ(desc.keywords, std::vector<std::string>{"_GLOW"});
    EXPECT_EQ(desc.floats.at("_Cutoff"), 0.5f);
    // The description keeps the texture as the name "white", not as a loaded image.
    EXPECT_EQ(desc.textures.at("_MainTex"), "white");
    ASSERT_EQ(desc.passes.size(), 1u);
    EXPECT_EQ(desc.passes[0].cull, Engine::CullMode::Off);
    EXPECT_TRUE(desc.passes[0].blend);
    EXPECT_EQ(desc.passes[0].src, Engine::BlendFactor::SrcAlpha);
    EXPECT_EQ(desc.passes[0].dst, Engine::BlendFactor::OneMinusSrcAlpha);
    EXPECT_FALSE(desc.passes[0].depthWrite);
    // The JSON pass does not mention depthTest, so this checks the default, while depthWrite above
    // was switched off explicitly.
    EXPECT_TRUE(desc.passes[0].depthTest);

    EXPECT_EQ(Assets().LoadShader("Skyvault/Unlit"), unlit) << "a name the bundles lack is the built-in one";
    EXPECT_EQ(Assets().LoadShader("ZShader/Nowhere"), nullptr) << "and neither is nothing, without a log";
}

TEST_F(AssetKinds, ShadersThatDoNotReadAreNamed)
{
    // Pairs shader text with a part of the message it must cause. The first message contains
    // Bad0.shader, so that case has to stay at index 0. Naming both a program and GLSL is refused
    // with the same message as naming neither, and a vector of five numbers is one more than fits.
    const struct {
        const char* json;
        const char* error;
    } cases[] = {
        {"not json", "Shader kinds.abpak/Bad0.shader does not read"},
        {R"({"name": "X"})", "needs either \"program\" or \"glsl\""},
        {R"({"program": "Skyvault/Unlit", "glsl": "void main() {}"})", "needs either \"program\" or \"glsl\""},
        {R"({"glsl": "void main() {}", "queue": "late"})", "bad \"queue\""},
        {R"({"glsl": "void main() {}", "passes": [{"src": "Half"}]})", "bad \"passes\""},
        {R"({"glsl": "void main() {}", "vectors": {"_Color": [1, 2, 3, 4, 5]}})", "bad \"vectors\""},
    };

    Entries entries;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        entries["Bad" + std::to_string(i) + ".shader"] = cases[i].json;
    }
    // Ghost is well-formed, so it gives an asset. Its program name is resolved when Shader() is
    // called, and that is where the error appears.
    entries["Ghost.shader"] = R"({"name": "Ghost", "program": "Skyvault/Nowhere"})";
    Package(entries);
    // The bundle layer adds that the entry gave no asset.
    Testing::LogWatch::Current().Expect("ob===null");
    // Each message is announced just before its own load. The JSON is streamed into the failure
    // text, so a failing case can be told from the others.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        Testing::LogWatch::Current().Expect(cases[i].error);
        EXPECT_EQ(Bundles().LoadAsset("Bad" + std::to_string(i) + ".shader"), nullptr) << cases[i].json;
    }

    const auto ghost = std::dynamic_pointer_cast<ShaderAsset>(Bundles().LoadAsset("Ghost.shader"));
    ASSERT_NE(ghost, nullptr);
    Testing::LogWatch::Current().Expect("Shader Ghost names no built-in program Skyvault/Nowhere");
    EXPECT_EQ(ghost->Shader(), nullptr);
    // The row key of an extra entry is its path, so this name leads to the ghost entry, and the
    // caller still gets null and not a shader without a program.
    EXPECT_EQ(Assets().LoadShader("Ghost.shader"), nullptr);
}

// The material's own values win over the defaults of its shader, and the shader and texture it
// names are the same objects that a direct load returns.
TEST_F(AssetKinds, AMaterialTakesItsShaderValuesAndTexturesThroughTheAssets)
{
    Package();
    const auto asset = Assets().LoadAsset<MaterialAsset>(GlowId);
    ASSERT_NE(asset, nullptr);
    const auto material = asset->Material();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(asset->Material(), material);
    EXPECT_EQ(material->Name(), "Glow");
    EXPECT_EQ(material->GetShader(), Assets().LoadShader(GlassName)) << "the content shader";
    EXPECT_EQ(material->RenderQueue(), 3100);
    EXPECT_TRUE(material->IsKeywordEnabled("_GLOW"));
    EXPECT_EQ(material->GetFloat("_Cutoff"), 0.25f);
    EXPECT_EQ(material->GetVector("_Color"), glm::vec4(1.0f, 0.5f, 0.0f, 1.0f));
    // A vector may have fewer than four numbers: [2, 3] is filled up to (2, 3, 0, 0).
    EXPECT_EQ(material->GetVector("_Offset"), glm::vec4(2.0f, 3.0f, 0.0f, 0.0f)) << "missing parts are 0";
    const auto stone = Assets().LoadAsset<ImageAsset>(StoneId);
    ASSERT_NE(stone, nullptr);
    // Comparing pointers shows that "Texture/Stone" went through the shared asset and was not
    // decoded a second time.
    EXPECT_EQ(material->GetTexture("_MainTex"), stone->Texture());
}

TEST_F(AssetKinds, AMaterialThatCannotBeMadeWholeSaysWhy)
{
    // As with the shaders, the first message contains the index 0, so its case has to stay first.
    // "[1]" is valid JSON but not a map, and an empty vector is refused although a short one is
    // accepted.
    const struct {
        const char* json;
        const char* error;
    } cases[] = {
        {"[1]", "Material kinds.abpak/Bad0.mat does not read: not a map"},
        {R"({"floats": {}})", "no \"shader\" name"},
        {R"({"shader": 7})", "bad \"shader\""},
        {R"({"shader": "Skyvault/Unlit", "floats": {"_Cutoff": "half"}})", "bad \"floats\""},
        {R"({"shader": "Skyvault/Unlit", "vectors": {"_Color": []}})", "bad \"vectors\""},
        {R"({"shader": "Skyvault/Unlit", "textures": []})", "bad \"textures\""},
        {R"({"shader": "Skyvault/Unlit", "keywords": [1]})", "bad \"keywords\""},
    };

    Entries entries;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        entries["Bad" + std::to_string(i) + ".mat"] = cases[i].json;
    }
    // Lost.mat reads well, but both names in it lead nowhere. Such names do not fail the load:
    // Material() logs each of them and puts placeholders in their place, so the caller still gets
    // a usable material.
    entries["Lost.mat"] = R"({"shader": "ZShader/Nowhere", "textures": {"_MainTex": "Texture/Nowhere"}})";
    Package(entries);
    Testing::LogWatch::Current().Expect("ob===null");
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        Testing::LogWatch::Current().Expect(cases[i].error);
        EXPECT_EQ(Bundles().LoadAsset("Bad" + std::to_string(i) + ".mat"), nullptr) << cases[i].json;
    }

    const auto lost = std::dynamic_pointer_cast<MaterialAsset>(Bundles().LoadAsset("Lost.mat"));
    ASSERT_NE(lost, nullptr);
    Testing::LogWatch::Current().Expect("Material Lost names no shader ZShader/Nowhere");
    Testing::LogWatch::Current().Expect("Material Lost names no image Texture/Nowhere");
    const auto material = lost->Material();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->GetShader(), Engine::Shader::Placeholder());
    EXPECT_EQ(material->GetTexture("_MainTex"), Engine::Texture::Placeholder());
    EXPECT_EQ(lost->Material(), material) << "reported once";
}

// A template is a live node kept by the asset manager, and callers hold a handle that does not own
// it.
TEST_F(AssetKinds, ATemplateIsOneInactiveNodeUntilTheSceneExits)
{
    Package();
    Assets().DoStartScene();
    const auto sparks = Assets().LoadTemplate(SparksId);
    ASSERT_TRUE(sparks);
    EXPECT_EQ(sparks->Name(), "Sparks");
    // The node's own flag is on while the hierarchy counts as inactive, so what switches it off
    // lies above the node. Switching off the node itself would make its copies inactive too.
    EXPECT_TRUE(sparks->ActiveSelf()) << "copies of it come out active";
    EXPECT_FALSE(sparks->ActiveInHierarchy()) << "but it neither plays nor draws";
    EXPECT_EQ(Assets().LoadTemplate(SparksId), sparks);
    EXPECT_EQ(PoolManager::Instance().GetFromPool("Sparks"), Engine::Handle<Engine::Node>()) << "it is not pooled";
    EXPECT_FALSE(Assets().LoadTemplate(BellId)) << "a sound is no template";

    Assets().DoExitScene();
    // Leaving the scene destroys the template, and the old handle then tests false. The next load
    // builds a new node, so the two handles differ.
    EXPECT_FALSE(sparks);
    const auto again = Assets().LoadTemplate(SparksId);
    ASSERT_TRUE(again);
    EXPECT_NE(again, sparks);
}

TEST_F(AssetKinds, ATemplateThatDoesNotReadIsNamedWithThePlace)
{
    // The unknown key sits in a child, so the message has to give the node path Broken/Tip as well
    // as the bundle and entry.
    Package({{"Effect/Broken.prefab", R"({"name": "Broken", "children": [{"name": "Tip", "colour": 1}]})"}});
    Testing::LogWatch::Current().Expect("ob===null");
    Testing::LogWatch::Current().Expect(
        "Template kinds.abpak/Effect/Broken.prefab does not read: kinds.abpak/Effect/Broken.prefab: Broken/Tip: "
        "unknown key \"colour\"");
    EXPECT_EQ(Bundles().LoadAsset("Effect/Broken.prefab"), nullptr);
    // Two lines are expected for this load, but the reason itself may be logged just once.
    EXPECT_EQ(Testing::LogWatch::Current().Count("does not read"), 1);
}

TEST_F(AssetKinds, UnusedAssetsAreReleasedAtTheNextFrameAndUsedOnesStay)
{
    Package();
    // Weak pointers watch the assets without counting as users. Sparks is held by a strong pointer
    // on purpose, as the case of a caller that keeps its asset.
    std::weak_ptr<Asset> bell = Assets().LoadAsset(BellId);
    std::weak_ptr<Asset> glow = Assets().LoadAsset(GlowId);
    std::weak_ptr<Asset> digits = Assets().LoadAsset(DigitsId);
    const AssetPtr sparks = Assets().LoadAsset(SparksId);
    std::weak_ptr<Asset> stone = Assets().LoadAsset(StoneId);
    // The texture, clip and material held here play the part of a sound source or renderer. The
    // strong pointers from lock() are temporaries that end with each statement, so from here on
    // the test holds the products and not their assets.
    const std::shared_ptr<Engine::Texture> texture = std::dynamic_pointer_cast<ImageAsset>(stone.lock())->Texture();
    auto clip = std::dynamic_pointer_cast<AudioClipAsset>(bell.lock())->Clip();
    const std::shared_ptr<Engine::Material> material =
        std::dynamic_pointer_cast<MaterialAsset>(glow.lock())->Material();

    // The call just asks for the release; the work happens in the next frame, when the operation
    // also becomes done.
    const Engine::AsyncOperation release = Assets().UnloadUnusedAssets();
    EXPECT_FALSE(release.IsDone());
    EXPECT_FALSE(digits.expired()) << "nothing goes before the next frame";
    Frame();
    EXPECT_TRUE(release.IsDone());
    EXPECT_TRUE(digits.expired()) << "only the cache and its bundle held it";
    // No caller holds the bell asset itself. It survives because the clip made from it is still in
    // use, and the same goes for the material and the texture below.
    EXPECT_FALSE(bell.expired()) << "its clip is playing";
    EXPECT_FALSE(glow.expired()) << "its material is on a renderer";
    EXPECT_FALSE(stone.expired()) << "its texture is drawn";
    EXPECT_EQ(Assets().LoadAsset(SparksId), sparks) << "what a caller holds stays cached";

    // Taken before the reset, so the test can see that the clip is freed together with its asset.
    const std::weak_ptr<const Engine::AudioClip> weakClip = clip;
    clip.reset();
    Assets().UnloadUnusedAssets();
    Frame();
    EXPECT_TRUE(bell.expired()) << "nothing plays it any more";
    EXPECT_TRUE(weakClip.expired());
    // The second release has to be as selective as the first: the material is still held, so its
    // asset stays.
    EXPECT_FALSE(glow.expired());
    const auto reloaded = Assets().LoadAsset<AudioClipAsset>(BellId);
    ASSERT_NE(reloaded, nullptr) << "a released asset loads again";
    EXPECT_NE(reloaded->Clip(), nullptr);
}

} // namespace
