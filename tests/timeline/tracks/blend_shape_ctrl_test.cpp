/*
 * Checks the blend shape tween and the two controllers that use it to blink the eyes and move the
 * mouth, first by weights, then on an animator track, and at last in rendered pixels. The tests
 * build a small face mesh whose shapes move known vertices by known distances, so weights and
 * pixel counts can be worked out by hand. Time comes from an injected frame length followed by one
 * world frame, and a fixed random seed makes the drawn spans and vowels repeatable. A controller
 * needs a first frame, or a call to Init, before it knows its face.
 */
#include "engine/base/clock.h"
#include "engine/base/random.h"
#include "engine/render/camera_rendering.h"
#include "engine/render/gl_fixture.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "support/types.h"
#include "timeline/tracks/blend_shape_ctrl.h"
#include "timeline/tracks/nf_animator_track.h"
#include "timeline/tracks/track_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

namespace Testing {
namespace {

using Engine::Handle;
using Engine::SkinnedMeshRenderer;

/// Appends a quad from (x0, y0) to (x1, y1), facing a camera that looks along +z.
void AddQuad(Engine::Mesh& mesh, std::vector<std::uint32_t>& indices, float x0, float y0, float x1, float y1)
{
    // Taken before the corners are added, so the indices of this quad point at its own vertices.
    // The second quad starts at 4 and gets 4, 5, 6, 4, 6, 7. Corners run bottom left, bottom
    // right, top right, top left.
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    for (const glm::vec2 corner : {glm::vec2(x0, y0), glm::vec2(x1, y0), glm::vec2(x1, y1), glm::vec2(x0, y1)}) {
        mesh.positions.emplace_back(corner, 0.0f);
        mesh.normals.emplace_back(0.0f, 0.0f, -1.0f);
    }
    for (const std::uint32_t at : {0u, 1u, 2u, 0u, 2u, 3u}) {
        indices.push_back(base + at);
    }
}

/// A face of three quads: two eyes 0.6 high whose "EYE_blk" at 100 brings their top edges down to the bottom
/// ones, and a mouth slit 0.1 high that each of `mouthShapes` at 100 opens by 0.6 downwards.
std::shared_ptr<Engine::Mesh> FaceMesh(bool eyes, std::vector<std::string> mouthShapes)
{
    auto mesh = std::make_shared<Engine::Mesh>("Face");
    std::vector<std::uint32_t> indices;
    AddQuad(*mesh, indices, -1.4f, 0.4f, -0.4f, 1.0f);
    AddQuad(*mesh, indices, 0.4f, 0.4f, 1.4f, 1.0f);
    AddQuad(*mesh, indices, -0.8f, -0.9f, 0.8f, -0.8f);
    mesh->Changed();
    mesh->SetIndices(0, indices);
    const auto offsets = [](std::initializer_list<std::pair<int, glm::vec3>> moved) {
        // Three quads of four corners make 12 vertices, and a shape holds one offset for each of
        // them, zero where nothing moves. Adding a quad to the face means raising this number.
        std::vector<glm::vec3> shape(12, glm::vec3(0.0f));
        for (const auto& [vertex, offset] : moved) {
            shape[static_cast<std::size_t>(vertex)] = offset;
        }
        return shape;
    };
    // The eyes reach from 0.4 to 1.0, so 0.6 downwards closes them exactly, to a height of zero.
    const glm::vec3 down(0.0f, -0.6f, 0.0f);
    if (eyes) {
        // Vertices 2 and 3 are the top corners of the left quad, 6 and 7 those of the right one.
        mesh->blendShapes.push_back({"EYE_blk", offsets({{2, down}, {3, down}, {6, down}, {7, down}}), {}});
    }
    for (auto& name : mouthShapes) {
        // Vertices 8 and 9 are the bottom corners of the mouth, which go from -0.9 to -1.5 and
        // make the slit 0.7 high instead of 0.1. The names are moved out of the by-value
        // parameter, which is not used afterwards.
        mesh->blendShapes.push_back({std::move(name), offsets({{8, down}, {9, down}}), {}});
    }
    return mesh;
}

const std::vector<std::string> kAllMouths = {"MTH_a", "MTH_o", "MTH_u", "MTH_i", "MTH_e"};

class BlendShapeCtrlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureTypesRegistered();
        Engine::World::Reset();
        Engine::Clock::Main().SetTimeScale(1.0f);
        Engine::Random::SetProcessSeed(20261229);
    }

    void TearDown() override
    {
        // The main clock outlives the test, so an injected frame time left behind would carry over
        // into the next one.
        Engine::Clock::Main().SetInjectedFrameTime(std::nullopt);
        Engine::World::Reset();
    }

    static Handle<SkinnedMeshRenderer> MakeFace(bool eyes, std::vector<std::string> mouths)
    {
        const auto face = Engine::Node::Create("Face")->AddComponent<SkinnedMeshRenderer>();
        face->mesh = FaceMesh(eyes, std::move(mouths));
        return face;
    }

    // Runs one world frame that lasts exactly `seconds`, whatever the real time is.
    static void Frame(float seconds)
    {
        Engine::Clock::Main().SetInjectedFrameTime(seconds);
        Engine::World::Instance().RunFrame();
    }

    // Returns the largest single vowel weight, not their sum, so two vowels overlapping at 40
    // count as 40. The face must have the shapes of kAllMouths.
    static float MouthOpening(const SkinnedMeshRenderer& face)
    {
        float widest = 0.0f;
        for (const auto& name : kAllMouths) {
            widest = std::max(widest, face.BlendShapeWeight(face.BlendShapeIndex(name)));
        }
        return widest;
    }
};

TEST_F(BlendShapeCtrlTest, TweenWritesItsCurveThereAndBack)
{
    const auto face = MakeFace(true, {"MTH_a"});
    const int eye = face->BlendShapeIndex("EYE_blk");
    // The duration covers the way there and back, so the peak of 100 lies at 0.15 s. At 0.075 s it
    // is halfway up, at 0.225 s halfway down. The peak itself does not yet count as recovering,
    // and times past the end stay at the start weight.
    BlendShapeAnim blink(face, eye, 0.0f, 100.0f, 0.3f);

    const struct {
        float time;
        float weight;
        bool recovering;
    } blinkCases[] = {{0.0f, 0.0f, false},   {0.075f, 50.0f, false}, {0.15f, 100.0f, false},
                      {0.225f, 50.0f, true}, {0.3f, 0.0f, true},     {0.6f, 0.0f, true}};

    for (const auto& c : blinkCases) {
        blink.SetTime(c.time);
        EXPECT_NEAR(face->BlendShapeWeight(eye), c.weight, 1e-3f) << "at " << c.time;
        EXPECT_NEAR(blink.curValue, c.weight, 1e-3f);
        EXPECT_EQ(blink.isRecovering(), c.recovering) << "at " << c.time;
    }

    // One way starts from the shape's weight as it is when the tween is made.
    const int mouth = face->BlendShapeIndex("MTH_a");
    // The weight has to be set before the tween is built, because the constructor takes it as the
    // start. From 40 to 0 in 0.2 s, 0.1 s gives 20.
    face->SetBlendShapeWeight(mouth, 40.0f);
    BlendShapeAnim close(face, mouth, 0.0f, 0.2f);
    int ends = 0;
    close.Play([&ends] { ++ends; });
    close.Update(0.1f);
    EXPECT_NEAR(face->BlendShapeWeight(mouth), 20.0f, 1e-3f);
    EXPECT_TRUE(close.isPlaying);
    close.Update(0.1f);
    EXPECT_NEAR(face->BlendShapeWeight(mouth), 0.0f, 1e-3f);
    EXPECT_FALSE(close.isPlaying);
    // An update after the end must not call the callback again; the count below would become 2.
    close.Update(0.1f);
    EXPECT_EQ(ends, 1) << "the end is announced once";

    // A tween of no length shows its end at once instead of a NaN weight.
    BlendShapeAnim instant(face, mouth, 0.0f, 70.0f, 0.0f);
    instant.SetTime(0.0f);
    EXPECT_EQ(face->BlendShapeWeight(mouth), 0.0f);
}

TEST_F(BlendShapeCtrlTest, EyesBlinkOnTheFirstFrameThenEveryThreeToSixSeconds)
{
    const auto face = MakeFace(true, {});
    const int eye = face->BlendShapeIndex("EYE_blk");
    const auto eyes = face->GetNode().AddComponent<BlendShapeEyeCtrl>();
    Frame(0.05f); // starts the component, which takes the face of its own node, and the first blink
    ASSERT_TRUE(eyes->HasTween());
    EXPECT_GE(eyes->NextPlayTime(), 3.0f);
    EXPECT_LE(eyes->NextPlayTime(), 6.0f);

    // A blink takes 0.3 s, so a frame of 0.05 s moves the weight by a third of 100. The frame that
    // starts the blink does not advance it, hence the first value is 33.3 and not 0.
    const float blink[] = {100.0f / 3.0f, 200.0f / 3.0f, 100.0f, 200.0f / 3.0f, 100.0f / 3.0f, 0.0f, 0.0f};
    for (const float weight : blink) {
        Frame(0.05f);
        EXPECT_NEAR(face->BlendShapeWeight(eye), weight, 0.01f);
    }

    // The next blink comes once the drawn span has passed, and not while the component is disabled.
    const float span = eyes->NextPlayTime();
    eyes->SetEnabled(false);
    // 140 frames are 7 s, longer than the largest span of 6 s, so a blink would be due if the
    // disabled eye still acted.
    for (int i = 0; i < 140; ++i) {
        Frame(0.05f);
    }
    EXPECT_EQ(face->BlendShapeWeight(eye), 0.0f) << "a disabled eye does not blink";
    eyes->SetEnabled(true);
    float closed = 0.0f;
    // The seven frames checked above already used 0.35 s of the span, so counting goes on from
    // there. The extra 0.3 s leaves room for the blink itself.
    for (float waited = 0.35f; waited < span + 0.3f; waited += 0.05f) {
        Frame(0.05f);
        closed = std::max(closed, face->BlendShapeWeight(eye));
    }
    // The bound lies below the peak of 100 because the weight is seen once per frame, and a frame
    // may step over the peak.
    EXPECT_GT(closed, 60.0f) << "enabling resumes the blinking";
}

TEST_F(BlendShapeCtrlTest, AFaceWithoutTheShapesNeverMoves)
{
    const auto face = MakeFace(false, {"Smile"});
    const auto eyes = face->GetNode().AddComponent<BlendShapeEyeCtrl>();
    const auto mouth = face->GetNode().AddComponent<BlendShapeSpeakCtrl>();
    Frame(0.05f);
    mouth->Play(2.0f);
    // 50 frames are 2.5 s, enough for the 2 s of speech to run out. The unrelated shape at index 0
    // has to stay at 0 all the while.
    for (int i = 0; i < 50; ++i) {
        Frame(0.05f);
        EXPECT_EQ(mouth->ActiveTweenCount(), 0u);
    }
    EXPECT_FALSE(eyes->HasTween());
    EXPECT_FALSE(mouth->IsPlaying()) << "the time ran out with nothing to finish";
    EXPECT_EQ(face->BlendShapeWeight(0), 0.0f);
}

TEST_F(BlendShapeCtrlTest, SpeakingOpensVowelsUntilTheTimeIsOverThenCloses)
{
    const auto face = MakeFace(false, kAllMouths);
    const auto mouth = face->GetNode().AddComponent<BlendShapeSpeakCtrl>();
    Frame(0.05f);
    ASSERT_EQ(mouth->faceMeshRenderer, face) << "the controller takes the face of its own node";

    mouth->Play(1.0f);
    float widest = 0.0f;
    int framesOpen = 0;
    for (int i = 0; i < 20; ++i) { // 1 s of speech
        Frame(0.05f);
        const float opening = MouthOpening(*face);
        widest = std::max(widest, opening);
        framesOpen += opening > 0.0f ? 1 : 0;
        EXPECT_LE(opening, 90.0f);
    }
    // The bound is lower than the smallest peak, since frames of 0.05 s can miss the top of a
    // short vowel.
    EXPECT_GE(widest, 30.0f) << "vowels open at least to 65 at their peak";
    EXPECT_GE(framesOpen, 6);
    for (int i = 0; i < 8; ++i) { // the last vowel, at most 0.3 s, finishes
        Frame(0.05f);
    }
    EXPECT_FALSE(mouth->IsPlaying());
    EXPECT_EQ(MouthOpening(*face), 0.0f);

    // Closing brings an open mouth to 0 over 0.2 s, and stops new shapes.
    face->SetBlendShapeWeight(face->BlendShapeIndex("MTH_o"), 80.0f);
    // The weight of 80 set by hand gets one closing tween: after half of the 0.2 s it stands at
    // 40, after the rest at 0.
    mouth->CloseMouth();
    EXPECT_TRUE(mouth->IsClosing());
    EXPECT_EQ(mouth->ActiveTweenCount(), 1u);
    Frame(0.1f);
    EXPECT_NEAR(face->BlendShapeWeight(face->BlendShapeIndex("MTH_o")), 40.0f, 1e-3f);
    Frame(0.1f);
    EXPECT_EQ(MouthOpening(*face), 0.0f);
    Frame(0.1f);
    EXPECT_FALSE(mouth->IsPlaying());

    // Closing a closed mouth adds nothing and stops after its 0.2 s.
    mouth->CloseMouth();
    EXPECT_EQ(mouth->ActiveTweenCount(), 0u);
    Frame(0.1f);
    // There is no tween to wait for, yet the controller counts as playing until the closing time
    // is over.
    EXPECT_TRUE(mouth->IsPlaying());
    Frame(0.1f);
    EXPECT_FALSE(mouth->IsPlaying());
}

TEST_F(BlendShapeCtrlTest, ATextPlanHasAShapeAboutEveryIdeograph)
{
    const auto face = MakeFace(false, kAllMouths);
    const auto mouth = face->GetNode().AddComponent<BlendShapeSpeakCtrl>();
    // No frame has run yet to start the component, so the face is handed over explicitly before a
    // plan is made.
    mouth->Init(face);

    mouth->Play("Hello, world", 2.0f);
    EXPECT_TRUE(mouth->Plan().empty());
    EXPECT_FALSE(mouth->IsPlaying()) << "a text without ideographs prepares and starts nothing";

    // 2 s over four ideographs are 0.5 s each, and a slice is drawn between half and one and a
    // half times that. The plan therefore has between three shapes (3 x 0.75 = 2.25) and eight (8
    // x 0.25 = 2).
    mouth->Play("你好, 世界", 2.0f); // four ideographs: slices of 0.25 to 0.75 s until they fill 2 s
    ASSERT_FALSE(mouth->Plan().empty());
    float sum = 0.0f;
    for (const auto& anim : mouth->Plan()) {
        EXPECT_GE(anim->duration, 0.25f);
        EXPECT_LE(anim->duration, 0.75f);
        sum += anim->duration;
    }
    EXPECT_GE(sum, 2.0f);
    // Without its last shape the plan is shorter than 2 s, so drawing stops at the first shape
    // that fills the time.
    EXPECT_LT(sum - mouth->Plan().back()->duration, 2.0f);
    EXPECT_TRUE(mouth->IsPlaying());

    // The plan is stepped shape by shape, each after the one before has had its time.
    Frame(0.05f);
    mouth->MthListUpdate();
    EXPECT_GE(mouth->ActiveTweenCount(), 1u);
}

TEST_F(BlendShapeCtrlTest, WeightedPicksFavourTheOpenVowel)
{
    int counts[5] = {};
    for (int i = 0; i < 1600; ++i) {
        const int pick = BlendShapeSpeakCtrl::RandomMthByWeight();
        ASSERT_GE(pick, 0);
        ASSERT_LT(pick, 5);
        ++counts[pick];
    }
    // Weights 8, 3, 3, 1, 1 of 16: about 800, 300, 300, 100 and 100.
    EXPECT_NEAR(counts[0], 800, 120);
    EXPECT_NEAR(counts[1], 300, 90);
    EXPECT_NEAR(counts[4], 100, 60);
}

/// A hero model with a face: the animator clip attaches the eye blink to the model and switches it by the clip.
class FaceOnAnimatorTrackTest : public TrackTest {};

TEST_F(FaceOnAnimatorTrackTest, AHeroClipSetsUpTheEyeBlinkOnItsFace)
{
    const auto actor = Engine::Node::Create("Actor");
    const auto animator = actor->AddComponent<Engine::Animator>();
    animator->SetEnabled(false);
    const auto face = Engine::Node::Create("Face", actor)->AddComponent<SkinnedMeshRenderer>();
    face->mesh = FaceMesh(true, kAllMouths);
    auto track = AddTrack<NFAnimatorTrack>();
    Bind(*track, actor);
    auto open = AddClip<NFAnimator>(*track, 0, 1);
    auto shut = AddClip<NFAnimator>(*track, 1, 1);
    // The flag is set before the graph is first shown. It concerns this clip alone: going back to
    // the first clip has to switch the same component on again.
    shut->isDisableAutoEye = true;

    Show(0.5);
    const auto eyes = actor->GetComponent<BlendShapeEyeCtrl>();
    ASSERT_TRUE(eyes) << "the blink is added on the animator's node";
    EXPECT_EQ(open->mBlendShapeEyeCtrl, eyes);
    EXPECT_EQ(eyes->faceMeshRenderer, face);
    EXPECT_TRUE(eyes->HasTween());
    EXPECT_TRUE(eyes->Enabled());

    Show(1.5);
    EXPECT_EQ(actor->GetComponents<BlendShapeEyeCtrl>().size(), 1u) << "the second clip takes the same component";
    EXPECT_FALSE(eyes->Enabled()) << "a clip that disables the automatic eye switches it off";
    Show(0.5);
    EXPECT_TRUE(eyes->Enabled());
}

/// The face drawn white on black by an orthographic camera spanning -2 to 2.
class FacePictureTest : public GlTest {
protected:
    void SetUp() override
    {
        EnsureTypesRegistered();
        GlTest::SetUp();
        Engine::World::Reset();
        Engine::Random::SetProcessSeed(7);
        auto eye = Engine::Node::Create("Eye");
        // The camera stands at z = -10 and looks along +z, towards the front of the quads. Half
        // the view height is 2 units.
        eye->SetPosition({0, 0, -10});
        auto camera = eye->AddComponent<Engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 2.0f;
        camera->clear = Engine::CameraClear::SolidColor;
        camera->backgroundColor = {0, 0, 0, 1};
        face = Engine::Node::Create("Face")->AddComponent<SkinnedMeshRenderer>();
        face->mesh = FaceMesh(true, kAllMouths);
        auto material = std::make_shared<Engine::Material>(Engine::Shader::Find("Skyvault/Unlit"));
        material->SetColor("_Color", {1, 1, 1, 1});
        face->SetSharedMaterial(material);
    }

    void TearDown() override
    {
        Engine::Clock::Main().SetInjectedFrameTime(std::nullopt);
        // The scene is dropped while the GL part of the fixture is still up, the reverse of the
        // order in SetUp.
        Engine::World::Reset();
        GlTest::TearDown();
    }

    struct Lit {
        int eyes = 0;
        int mouth = 0;
    };

    /// Lit pixels above the middle (the eyes) and below it (the mouth).
    Lit Draw(const std::string& name)
    {
        Engine::RenderAllCameras();
        const auto image = window->ReadPixels();
        Save(image, name);
        Lit lit;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (Pixel(image, x, y).x > 128) {
                    (y >= kHeight / 2 ? lit.eyes : lit.mouth) += 1;
                }
            }
        }
        return lit;
    }

    static void Frame(float seconds)
    {
        Engine::Clock::Main().SetInjectedFrameTime(seconds);
        Engine::World::Instance().RunFrame();
    }

    Handle<SkinnedMeshRenderer> face;
};

TEST_F(FacePictureTest, TheControllersBlinkTheEyesAndOpenTheMouth)
{
    SKIP_WITHOUT_GL();
    const auto eyes = face->GetNode().AddComponent<BlendShapeEyeCtrl>();
    const auto mouth = face->GetNode().AddComponent<BlendShapeSpeakCtrl>();
    const Lit rest = Draw("face_rest");
    // Each eye is 16 by 9.6 pixels, the mouth slit 25.6 by 1.6.
    EXPECT_GT(rest.eyes, 250);
    EXPECT_LT(rest.mouth, 60);

    Frame(0.05f); // the first blink starts
    // Three frames of 0.05 s after the start reach 0.15 s, the middle of a 0.3 s blink.
    for (int i = 0; i < 3; ++i) {
        Frame(0.05f);
    }
    const Lit blinking = Draw("face_blink");
    EXPECT_LT(blinking.eyes, rest.eyes / 4) << "at the middle of the blink the eyes are shut";

    mouth->Play(2.0f);
    float widest = 0.0f;
    // The loop also ends when speech runs out, so a mouth that stays too small fails at the
    // assertion below instead of hanging the test.
    while (widest < 60.0f && mouth->IsPlaying()) {
        Frame(0.02f);
        widest = 0.0f;
        for (const auto& name : kAllMouths) {
            widest = std::max(widest, face->BlendShapeWeight(face->BlendShapeIndex(name)));
        }
    }
    ASSERT_GE(widest, 60.0f);
    const Lit speaking = Draw("face_speak");
    // At 60 the mouth is 0.46 units (7.4 pixels) high instead of 0.1.
    EXPECT_GT(speaking.mouth, rest.mouth + 100) << "the open mouth is drawn";
    EXPECT_TRUE(eyes->Enabled());
}

} // namespace
} // namespace Testing
