/*
 * Loads glTF models from text built in memory and from fixture files, and checks what the loader
 * makes of them: meshes, materials, node trees and animation clips. The engine's z axis runs
 * opposite to glTF's, so many expected values are the file's with a sign turned. The first tests
 * need no window and no fixture files; they feed small valid and damaged texts to the loader. The
 * picture tests instantiate a model, frame it with a camera and compare pixels, and the remaining
 * ones inspect instances, clones and clip channels without drawing.
 */
#include "engine/animation/clip.h"
#include "engine/animation/model_clips.h"
#include "engine/render/camera_rendering.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/model.h"
#include "engine/render/renderer.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/prefab.h"
#include "engine/scene/world.h"
#include "gl_fixture.h"
#include "support/fixtures.h"
#include "support/log_watch.h"
#include "support/types.h"

#include <glm/gtc/epsilon.hpp>

#include <cstdlib>
#include <optional>

namespace {

using Engine::Model;
using Engine::Node;

std::filesystem::path Fixture(const std::string& name)
{
    return Testing::FixtureFile("gltf") / name;
}

/// A glTF text model of one triangle whose buffer is a base64 data URI; `patch` edits the JSON text.
std::string Triangle(const std::string& indices = "[0, 1, 2]", int accessorCount = 3, int byteLength = 42)
{
    // Three positions (36 bytes of floats) and three unsigned-short indices (6 bytes).
    const float positions[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    std::vector<std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(positions),
                                    reinterpret_cast<const std::uint8_t*>(positions) + sizeof(positions));
    // Takes off the brackets, leaving a plain list such as "0, 1, 7".
    std::string list = indices.substr(1, indices.size() - 2);
    std::vector<int> values;
    for (std::size_t at = 0; at < list.size();) {
        // atoi skips leading spaces and stops at the comma, so the text need not be cut into
        // pieces; `at` then jumps past that comma, or to the end after the last number.
        values.push_back(std::atoi(list.c_str() + at));
        const auto comma = list.find(',', at);
        at = comma == std::string::npos ? list.size() : comma + 1;
    }
    for (int value : values) {
        // Low byte first, as glTF stores its buffers: 7 becomes 07 00. Two bytes hold indices up
        // to 65535.
        bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(value >> 8));
    }
    static const char* const alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string base64;
    // Base64 turns each three bytes into four characters of six bits. The usual 42 bytes make 14
    // full groups and need no padding; a fourth index makes 44 bytes, whose last group has two
    // bytes and ends in one '='.
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::uint32_t chunk = (bytes[i] << 16) | ((i + 1 < bytes.size() ? bytes[i + 1] : 0) << 8) |
                                    (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        base64 += alphabet[(chunk >> 18) & 63];
        base64 += alphabet[(chunk >> 12) & 63];
        base64 += i + 1 < bytes.size() ? alphabet[(chunk >> 6) & 63] : '=';
        base64 += i + 2 < bytes.size() ? alphabet[chunk & 63] : '=';
    }
    // Doubled braces are fmt's way of writing a single one. The buffer and index sizes follow from
    // the real bytes, but the vertex count is written just as given, so a caller can claim more
    // vertices than the 36 bytes hold.
    return fmt::format(
        R"({{"asset": {{"version": "2.0"}}, "scene": 0, "scenes": [{{"nodes": [0]}}], "nodes": [{{"mesh": 0}}],
        "meshes": [{{"primitives": [{{"attributes": {{"POSITION": 0}}, "indices": 1}}]}}],
        "buffers": [{{"byteLength": {}, "uri": "data:application/octet-stream;base64,{}"}}],
        "bufferViews": [{{"buffer": 0, "byteOffset": 0, "byteLength": 36}},
                        {{"buffer": 0, "byteOffset": 36, "byteLength": {}}}],
        "accessors": [{{"bufferView": 0, "componentType": 5126, "count": {}, "type": "VEC3",
                        "min": [0, 0, 0], "max": [1, 1, 0]}},
                      {{"bufferView": 1, "componentType": 5123, "count": {}, "type": "SCALAR"}}]}})",
        bytes.size(), base64, bytes.size() - 36, accessorCount, values.size());
    (void)byteLength;
}

TEST(Model, ReadsATriangleIntoTheEngineAxes)
{
    std::string error;
    auto model = Model::Load(Triangle(), "triangle.gltf", &error);
    ASSERT_NE(model, nullptr) << error;
    ASSERT_EQ(model->meshes.size(), 1u);
    const auto& mesh = *model->meshes[0].mesh;
    ASSERT_EQ(mesh.positions.size(), 3u);
    // The corners lie at z = 0, so mirroring z leaves them in place, and the indices keep the
    // file's order. Only the normal turns round, although the cross product of the edges still
    // points along +z.
    EXPECT_EQ(mesh.Indices(0), (std::vector<std::uint32_t>{0, 1, 2}));
    // No normals in the file: the triangle's own, which faces +z in glTF and so -z here.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(mesh.normals[0], glm::vec3(0, 0, -1), 1e-5f)));
}

// A refused file gives a null model and an error that holds both the name passed in and the
// reason. Each text goes wrong in one way, so that a case reaches the check it is meant for.
TEST(Model, HostileFilesAreRefusedWithTheirName)
{
    const auto withExtras = [](std::size_t depth) {
        std::string text = Triangle();
        // The last brace closes the root object, so the new member lands at the top level.
        // "extras" may hold any JSON, which leaves the nesting depth as the only thing at issue.
        text.insert(text.rfind('}'), R"(, "extras": )" + std::string(depth, '[') + std::string(depth, ']'));
        return text;
    };

    // The strings with a NUL byte are built with an explicit length, since a plain literal would
    // end at the first NUL: 4 + 4 + 7 = 15 bytes for the binary header and 1 + 7 = 8 for the tail.
    // An accessor of 300 vertices would need 3600 bytes from a view of 36.
    const struct {
        const char* what;
        std::string text;
        const char* message;
    } cases[] = {
        {"index past the vertices", Triangle("[0, 1, 7]"), "index 7 is beyond the 3 vertices"},
        {"accessor longer than its view", Triangle("[0, 1, 2]", 300), "reads past the end of its buffer view"},
        {"truncated", Triangle().substr(0, 200), "not a readable glTF model"},
        {"not a model at all", std::string("glTF\x02\x00\x00\x00garbage", 15), "not a readable glTF model"},
        {"external buffer", R"({"asset": {"version": "2.0"}, "buffers": [{"byteLength": 4, "uri": "../secret.bin"}]})",
         "not a readable glTF model"},
        {"extras nested past the bound", withExtras(200'000), "nested deeper than 512 levels"},
        {"text after a NUL byte", Triangle() + std::string("\0garbage", 8), "a NUL byte"},
    };

    std::string error;
    // Sixteen levels must load. This shows that the helper writes valid JSON and that the deep
    // case is refused for its depth alone.
    ASSERT_NE(Model::Load(withExtras(16), "nested.gltf", &error), nullptr) << error;
    for (const auto& c : cases) {
        // Cleared for each case, so a message left by the one before cannot satisfy the checks.
        error.clear();
        EXPECT_EQ(Model::Load(c.text, "hostile.gltf", &error), nullptr) << c.what;
        EXPECT_NE(error.find("hostile.gltf"), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
}

// A bad image does not fail the load: the model comes back, the log names the file and the image's
// index, and the material gets the shared placeholder texture.
TEST(Model, ABrokenImageIsNamedAndDrawsAsThePlaceholder)
{
    std::string text = Triangle();
    const auto end = text.rfind('}');
    text.insert(end, R"(, "images": [{"uri": "data:image/png;base64,iVBORw0KGgoAAAA="}],
        "textures": [{"source": 0}],
        "materials": [{"pbrMetallicRoughness": {"baseColorTexture": {"index": 0}}}])");
    Testing::LogWatch::Current().Expect("broken.gltf image 0");
    std::string error;
    auto model = Model::Load(text, "broken.gltf", &error);
    ASSERT_NE(model, nullptr) << error;
    // The triangle's primitive names no material, so this one is read for being listed in the file
    // and not for being used.
    ASSERT_EQ(model->materials.size(), 1u);
    EXPECT_EQ(model->materials[0]->GetTexture("_MainTex"), Engine::Texture::Placeholder());
}

TEST(Model, MissingFileIsNamed)
{
    std::string error;
    EXPECT_EQ(Model::LoadFile("/nonexistent/Ghost.glb", &error), nullptr);
    EXPECT_NE(error.find("Ghost.glb"), std::string::npos) << error;
}

// Draws whole models into a larger window than the base fixture's, so that limbs and small parts
// cover enough pixels to count.
class ModelPictureTest : public Testing::GlTest {
protected:
    static constexpr int kSize = 256;

    // Stands in for GlTest::SetUp, which would open a 64 by 64 window, and repeats its steps at
    // the new size. It fills the same `window` and `windowError`, which SKIP_WITHOUT_GL and the
    // base TearDown rely on. A step added to the base version has to be added here as well.
    void SetUp() override
    {
        Testing::EnsureTypesRegistered();
        window = Engine::Window::Open({.size = {kSize, kSize}}, &windowError);
        Engine::Shader::ResetAll();
        Engine::RenderSettings::Reset();
        Engine::Screen::SetSize(kSize, kSize);
        if (window != nullptr) {
            Engine::RenderDevice::Instance().Start(*window);
        }
    }

    void TearDown() override
    {
        Engine::World::Reset();
        GlTest::TearDown();
    }

    /// The box around every mesh of the instance as it stands in its bind pose.
    static Engine::Bounds BoundsOf(Node& root)
    {
        Engine::Bounds bounds;
        bool first = true;
        for (const auto& renderer : root.GetComponentsInChildren<Engine::Renderer>()) {
            const auto box =
                Engine::TransformBounds(renderer->DrawnMesh()->LocalBounds(), renderer->GetNode().LocalToWorld());
            // The first box is taken as it is. Growing a default box instead would draw whatever
            // place that box starts at into the result. With no renderer at all, the default box
            // is returned.
            if (first) {
                bounds = box;
                first = false;
            } else {
                bounds.Encapsulate(box.Min());
                bounds.Encapsulate(box.Max());
            }
        }
        return bounds;
    }

    /// Draws the model from in front (looking along +z at its -z side, which glTF calls its front, +z there), in
    /// its bind pose or, with `posedAt`, in its first clip's pose at that fraction of the clip.
    Engine::FrameImage Look(const std::string& file, const glm::vec3& direction = {0, 0, 1},
                            std::optional<float> posedAt = std::nullopt)
    {
        std::string error;
        auto model = Model::LoadFile(Fixture(file), &error);
        // A fatal ASSERT works only in functions returning void, so a failed load is recorded here
        // and an empty image returned; callers check for that before they read pixels.
        EXPECT_NE(model, nullptr) << error;
        if (model == nullptr) {
            return {};
        }
        auto instance = model->Instantiate();
        // Measured before any pose is applied, so that the still and the posed picture share one
        // camera and differ only by what the pose moves.
        const auto bounds = BoundsOf(*instance);
        const float reach = glm::length(bounds.size);
        std::string name = file + (direction.z > 0 ? "" : "_back");
        if (posedAt) {
            // Takes the first clip, so a file looked at with `posedAt` must hold at least one. A
            // fraction of 0.125 in a clip of 4 seconds samples it at 0.5.
            const auto clip = Engine::ClipsFromModel(*model).front();
            clip->SampleInto(*instance, *posedAt * clip->length);
            name += "_posed";
        }
        auto eye = Node::Create("eye");
        // The eye stands 1.6 diagonals back from the centre. The model's box reaches at most half
        // a diagonal either way, so it lies between 1.1 and 2.1 diagonals from the eye, well
        // inside the clip planes at 0.05 and 10. These ratios hold for a model of any size.
        eye->SetPosition(bounds.center - glm::normalize(direction) * reach * 1.6f);
        eye->LookAt(bounds.center);
        auto camera = eye->AddComponent<Engine::Camera>();
        camera->clear = Engine::CameraClear::SolidColor;
        camera->backgroundColor = {0.2f, 0.2f, 0.2f, 1.0f};
        camera->nearClip = reach * 0.05f;
        camera->farClip = reach * 10.0f;
        Engine::RenderAllCameras();
        auto image = window->ReadPixels();
        Save(image, name);
        // Both nodes go at once, so the next call finds neither a second camera nor the previous
        // model in the world.
        Engine::DestroyNow(eye);
        Engine::DestroyNow(instance);
        return image;
    }
};

TEST_F(ModelPictureTest, FixtureModelsLoadAndDraw)
{
    SKIP_WITHOUT_FIXTURES("no models to read");
    SKIP_WITHOUT_GL();
    for (const char* file :
         {"Fox.glb", "Knight.glb", "BoxAnimated.glb", "AnimatedMorphCube.glb", "InterpolationTest.glb"}) {
        SCOPED_TRACE(file);
        // The view from behind is only saved to be looked at; the front view below is the one that
        // is counted.
        Look(file, {0, 0, -1});
        const auto image = Look(file);
        ASSERT_FALSE(image.rgba.empty());
        int drawn = 0;
        for (int y = 0; y < kSize; y += 2) {
            for (int x = 0; x < kSize; x += 2) {
                // The background of 0.2 reads back as 51 (0.2 * 255), and a pixel of another
                // colour counts as drawn. One pixel in four is sampled, 16384 in all, so 200 hits
                // stand for roughly 800 pixels.
                drawn += Pixel(image, x, y) != glm::ivec4(51, 51, 51, 255) ? 1 : 0;
            }
        }
        EXPECT_GT(drawn, 200);
    }
}

TEST_F(ModelPictureTest, FixtureModelsDrawInTheirAnimatedPose)
{
    SKIP_WITHOUT_FIXTURES("no models to read");
    SKIP_WITHOUT_GL();

    // Framed as in the bind pose, a pose of the first clip moves what is drawn: bones through the skin, morph
    // weights and node keys alike. The box's inner part rises out of the outer one early in its clip and is out of
    // the frame by the middle; the interpolation cubes hold their first keys until a step halfway through.
    const struct {
        const char* file;
        float fraction;
    } cases[] = {{"Fox.glb", 0.125f},
                 {"Knight.glb", 0.125f},
                 {"BoxAnimated.glb", 0.125f},
                 {"AnimatedMorphCube.glb", 0.125f},
                 {"InterpolationTest.glb", 0.5f}};

    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const auto still = Look(c.file);
        const auto posed = Look(c.file, {0, 0, 1}, c.fraction);
        ASSERT_FALSE(still.rgba.empty());
        ASSERT_FALSE(posed.rgba.empty());
        int moved = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // Every pixel is compared here, and any difference in colour counts.
                moved += Pixel(still, x, y) != Pixel(posed, x, y) ? 1 : 0;
            }
        }
        EXPECT_GT(moved, 200);
    }
}

} // namespace

namespace {

TEST(ModelAxes, KnightFacesMinusZWithHisRightHandOnMinusX)
{
    SKIP_WITHOUT_FIXTURES("no models to read");
    Testing::EnsureTypesRegistered();
    std::string error;
    auto model = Model::LoadFile(Fixture("Knight.glb"), &error);
    ASSERT_NE(model, nullptr) << error;
    auto root = model->Instantiate();

    // In the file he faces +z, his right hand is at -x and his cape hangs behind him at +z. Turning z around keeps
    // his right on -x (so that, facing him from -z, it is on the left of the picture) and puts the cape at +z... of
    // the mirrored world, which is behind him again.
    const struct {
        const char* path;
        float x;
        float z;
    } cases[] = {
        {"Rig/root/hips/spine/chest/upperarm.r/lowerarm.r/wrist.r/hand.r/handslot.r", -1.0f, 0.0f},
        {"Rig/root/hips/spine/chest/upperarm.l/lowerarm.l/wrist.l/hand.l/handslot.l", 1.0f, 0.0f},
    };

    for (const auto& c : cases) {
        auto node = root->Find(c.path);
        if (!node) {
            // A missing node is reported and skipped, so the other hand is still checked.
            ADD_FAILURE() << "no node " << c.path;
            continue;
        }
        // Multiplying by the expected sign lets one comparison serve both hands: -0.8 on the right
        // gives 0.8 and passes, while +0.8 there gives -0.8 and fails.
        EXPECT_GT(node->Position().x * c.x, 0.5f) << c.path;
    }
    const auto cape = root->Find("Rig/root/hips/spine/chest/Knight_Cape");
    const auto helmet = root->Find("Rig/root/hips/spine/chest/head/Knight_Helmet");
    ASSERT_TRUE(cape && helmet);
    // He faces -z, so what hangs behind him has the larger z. The helmet serves as the reference
    // for where his body is.
    EXPECT_GT(cape->GetComponent<Engine::Renderer>()->WorldBounds().center.z,
              helmet->GetComponent<Engine::Renderer>()->WorldBounds().center.z);
    Engine::World::Reset();
}

// Cloning shares the heavy assets, mesh and material, but must point the skin at the copied
// skeleton. If the copy kept the original's bones, it would move with the original and ignore its
// own nodes.
TEST(ModelAxes, ACloneOfAnInstanceDrawsTheSameMeshesWithItsOwnBones)
{
    SKIP_WITHOUT_FIXTURES("no models to read");
    Testing::EnsureTypesRegistered();
    std::string error;
    auto model = Model::LoadFile(Fixture("Fox.glb"), &error);
    ASSERT_NE(model, nullptr) << error;
    auto original = model->Instantiate();
    auto copy = Engine::Clone(original);
    ASSERT_TRUE(copy);
    const auto before = original->GetComponentInChildren<Engine::SkinnedMeshRenderer>();
    const auto after = copy->GetComponentInChildren<Engine::SkinnedMeshRenderer>();
    ASSERT_TRUE(before && after);
    EXPECT_EQ(after->mesh, before->mesh);
    EXPECT_EQ(after->SharedMaterial(), before->SharedMaterial());
    ASSERT_EQ(after->bones.size(), before->bones.size());
    ASSERT_FALSE(after->bones.empty());
    // A bone found below the copy's root cannot be one of the original's.
    EXPECT_TRUE(after->bones[0]->IsChildOf(copy));
    Engine::World::Reset();
}

TEST(ModelClips, ChannelsKeepTheirInterpolationAndTurnIntoTheEngineAxes)
{
    SKIP_WITHOUT_FIXTURES("no models to read");
    using Engine::ChannelTarget;
    using Engine::KeyInterpolation;

    // Values read from the files by hand; positions lose the sign of z, rotations the signs of x and y.
    const struct {
        const char* file;
        const char* clip;
        int node;
        ChannelTarget target;
        KeyInterpolation interpolation;
        std::size_t keys;
        int stride;
        std::size_t valueIndex;
        float value;
    } cases[] = {
        {"BoxAnimated.glb", "clip 0", 2, ChannelTarget::Rotation, KeyInterpolation::Linear, 2, 4, 4, -1.0f},
        {"BoxAnimated.glb", "clip 0", 0, ChannelTarget::Position, KeyInterpolation::Linear, 4, 3, 4, 2.52f},
        {"InterpolationTest.glb", "Step Rotation", 5, ChannelTarget::Rotation, KeyInterpolation::Step, 5, 4, 6,
         -0.3827f},
        {"InterpolationTest.glb", "CubicSpline Translation", 9, ChannelTarget::Position, KeyInterpolation::CubicSpline,
         5, 3, 3, 3.3052f},
        {"InterpolationTest.glb", "Linear Translation", 10, ChannelTarget::Position, KeyInterpolation::Linear, 5, 3, 0,
         -3.2976f},
        {"InterpolationTest.glb", "Linear Scale", 3, ChannelTarget::Scale, KeyInterpolation::CubicSpline, 5, 3, 3,
         1.0f},
        {"AnimatedMorphCube.glb", "Square", 0, ChannelTarget::Weights, KeyInterpolation::Linear, 127, 2, 4, 0.0051f},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.file << " " << c.clip << " node " << c.node);
        std::string error;
        auto model = Model::LoadFile(Fixture(c.file), &error);
        ASSERT_NE(model, nullptr) << error;
        const auto clip = std::find_if(model->clips.begin(), model->clips.end(),
                                       [&](const Engine::ModelClip& candidate) { return candidate.name == c.clip; });
        ASSERT_NE(clip, model->clips.end());
        // A clip may hold several channels for one node, so node and target are matched together.
        const auto channel = std::find_if(clip->channels.begin(), clip->channels.end(), [&](const auto& candidate) {
            return candidate.node == c.node && candidate.target == c.target;
        });
        ASSERT_NE(channel, clip->channels.end());
        EXPECT_EQ(channel->interpolation, c.interpolation);
        EXPECT_EQ(channel->times.size(), c.keys);
        EXPECT_EQ(channel->stride, c.stride);
        // The three vectors of a cubic key make 5 * 3 * 3 = 45 floats for five positions, while
        // 127 linear keys of two morph weights make 127 * 2 = 254.
        const std::size_t perKey = c.interpolation == KeyInterpolation::CubicSpline ? 3 : 1;
        EXPECT_EQ(channel->values.size(), c.keys * static_cast<std::size_t>(c.stride) * perKey);
        // Fatal, because the next line reads at that index.
        ASSERT_LT(c.valueIndex, channel->values.size());
        EXPECT_NEAR(channel->values[c.valueIndex], c.value, 1e-4f);
        // Channels may be of unequal length: the clip lasts as long as the longest.
        EXPECT_GE(clip->length, channel->times.back());
        if (std::string_view(c.file) == "BoxAnimated.glb") {
            EXPECT_NEAR(clip->length, 3.70833f, 1e-4f);
        }
    }
}

} // namespace
