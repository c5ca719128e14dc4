/*
 * Checks the vignette clip in two ways: by reading the values of the volume it puts in the scene,
 * and by drawing a white frame offscreen and sampling its pixels. Timelines are parsed from JSON
 * into the fixture's asset or built with its helpers, and Show then moves to a time. The picture
 * fixture adds a camera of its own and skips its test where no GL context can be opened.
 */
#include "engine/render/camera_rendering.h"
#include "engine/render/projector.h"
#include "engine/scene/camera.h"
#include "engine/scene/screen.h"
#include "engine/timeline/timeline_asset.h"
#include "support/offscreen_picture.h"
#include "timeline/tracks/nf_post_effect_track.h"
#include "timeline/tracks/track_fixture.h"

namespace Testing {
namespace {

class NFPostEffectTrackTest : public TrackTest {
protected:
    /// The volume that darkens the screen now, if any.
    static const Engine::VignetteVolume* Shown() { return Engine::VignetteVolume::At({}, ~0u); }
};

TEST_F(NFPostEffectTrackTest, TheVignetteMovesFromTheStartRecordToTheEndRecord)
{
    std::string error;
    // Two seconds from a faint black round vignette to a strong red square one; then the same clip at double speed.
    asset = Engine::TimelineAsset::FromJson(R"({"tracks": [{"$type": "NFPostEffectTrack", "name": "Post", "clips": [
        {"start": 0, "duration": 2, "asset": {"$type": "NFPostEffectAsset", "isChangeVignette": true,
         "startVignetteValue": {"intensityValue": 0.2},
         "endVignetteValue": {"colorValue": [1, 0, 0, 1], "intensityValue": 0.6, "smoothnessValue": 0.4,
                              "roundnessValue": 0, "centerValue": [0.2, 0.2]}}},
        {"start": 3, "duration": 2, "timeScale": 2, "asset": {"$type": "NFPostEffectAsset", "isChangeVignette": true,
         "startVignetteValue": {}, "endVignetteValue": {"intensityValue": 1}}}
    ]}]})",
                                            "post.timeline", &error);
    ASSERT_NE(asset, nullptr) << error;

    // Values run linearly between the records: at 0.5 s of 2 s the weight is 0.25, so intensity is
    // 0.2 + 0.25 * 0.4 = 0.3 and roundness falls from 1 to 0.75. Fields missing from a record take
    // their defaults, such as roundness 1 and smoothness 0.2. In the second clip 3.5 s means (3.5
    // - 3) * 2 = 1 s of local time, hence intensity 0.5.
    const struct {
        double time;
        float red, intensity, smoothness, roundness;
    } cases[] = {
        {0.0, 0.0f, 0.2f, 0.2f, 1.0f}, {0.5, 0.25f, 0.3f, 0.25f, 0.75f},
        {1.0, 0.5f, 0.4f, 0.3f, 0.5f}, {1.999, 0.9995f, 0.5999f, 0.3999f, 0.0005f},
        {3.5, 0.0f, 0.5f, 0.2f, 1.0f}, // double speed: halfway after a quarter of the clip
        {4.5, 0.0f, 1.0f, 0.2f, 1.0f}, // local time 3 s of a 2 s clip holds the end record
    };

    for (const auto& c : cases) {
        Show(c.time);
        // Fetched again after each Show, because a volume disappears with its clip and a later
        // start makes another.
        const Engine::VignetteVolume* shown = Shown();
        ASSERT_NE(shown, nullptr) << "at " << c.time;
        EXPECT_NEAR(shown->color.x, c.red, 1e-4f) << "at " << c.time;
        EXPECT_EQ(shown->color.w, 1.0f);
        EXPECT_NEAR(shown->intensity, c.intensity, 1e-4f) << "at " << c.time;
        EXPECT_NEAR(shown->smoothness, c.smoothness, 1e-4f) << "at " << c.time;
        EXPECT_NEAR(shown->roundness, c.roundness, 1e-4f) << "at " << c.time;
        EXPECT_EQ(shown->priority, 100);
        EXPECT_TRUE(shown->global);
        EXPECT_EQ(shown->GetNode().Layer(), 0);
    }

    // This time falls in the gap between the clips, which cover 0 to 2 s and 3 to 5 s.
    Show(2.5);
    EXPECT_EQ(Shown(), nullptr) << "the volume goes with its clip";
    Show(1.0);
    ASSERT_NE(Shown(), nullptr) << "a later start makes a new one";
    director->Stop();
    EXPECT_EQ(Shown(), nullptr) << "stopping the cut-scene removes it";
}

TEST_F(NFPostEffectTrackTest, AClipThatDoesNotChangeTheVignetteMakesNoVolume)
{
    auto track = AddTrack<NFPostEffectTrack>();
    auto clip = AddClip<NFPostEffectAsset>(*track, 0, 2);
    // The clip is active at this time, so the missing volume is due to the change flag, which is
    // off by default.
    Show(1.0);
    EXPECT_EQ(Shown(), nullptr);

    // Switching on gives fresh default records; off removes them.
    clip->SetIsChangeVignette(true);
    // The records exist only while the flag is on, so both are checked before the defaults are
    // read through them.
    ASSERT_NE(clip->StartVignetteValue, nullptr);
    ASSERT_NE(clip->EndVignetteValue, nullptr);
    EXPECT_EQ(clip->EndVignetteValue->SmoothnessValue, 0.2f);
    EXPECT_EQ(clip->EndVignetteValue->CenterValue, glm::vec2(0.5f));
    clip->SetIsChangeVignette(false);
    EXPECT_EQ(clip->StartVignetteValue, nullptr);
    EXPECT_EQ(clip->EndVignetteValue, nullptr);
}

/// A white frame seen by a camera of its own, drawn offscreen at 64 x 64.
class NFPostEffectPicture : public NFPostEffectTrackTest {
protected:
    static constexpr int kSize = 64;

    void SetUp() override
    {
        NFPostEffectTrackTest::SetUp();
        std::string error;
        // Skipping leaves SetUp before the camera is made and the test body does not run. TearDown
        // still does, so Close is also called on a picture that never opened.
        if (!picture.Open(kSize, kSize, &error)) {
            GTEST_SKIP() << "No GL context here: " << error;
        }
        Engine::Screen::SetSize(kSize, kSize);
        auto eye = Engine::Node::Create("eye");
        eye->SetTag("MainCamera");
        camera = eye->AddComponent<Engine::Camera>();
        camera->clear = Engine::CameraClear::SolidColor;
        // With nothing but white in view, a drop in a pixel's green can only come from the
        // vignette.
        camera->backgroundColor = {1.0f, 1.0f, 1.0f, 1.0f};
    }

    void TearDown() override
    {
        // The stop comes first and removes the volume while the window is still open.
        director->Stop();
        picture.Close();
        NFPostEffectTrackTest::TearDown();
    }

    Engine::FrameImage Draw(double time, const std::string& name)
    {
        // Time moves before the cameras draw, so the picture shows the volume as it stands at that
        // time.
        Show(time);
        Engine::RenderAllCameras();
        Engine::FrameImage image = picture.Window().ReadPixels();
        OffscreenPicture::Save(image, name);
        return image;
    }

    OffscreenPicture picture;
    Engine::Handle<Engine::Camera> camera;
};

TEST_F(NFPostEffectPicture, TheEdgesDarkenToTheEndColourWhileTheClipPlaysAndClearAfterIt)
{
    std::string error;
    // Two seconds from no vignette to a full red one.
    asset = Engine::TimelineAsset::FromJson(R"({"tracks": [{"$type": "NFPostEffectTrack", "name": "Post", "clips": [
        {"start": 0, "duration": 2, "asset": {"$type": "NFPostEffectAsset", "isChangeVignette": true,
         "startVignetteValue": {"colorValue": [1, 0, 0, 1]},
         "endVignetteValue": {"colorValue": [1, 0, 0, 1], "intensityValue": 1}}}
    ]}]})",
                                            "post_picture.timeline", &error);
    ASSERT_NE(asset, nullptr) << error;

    const Engine::FrameImage start = Draw(0.0, "post_effect_vignette_start");
    // Green tells the vignette's strength: white is 255 in all channels, and tinting towards red
    // lowers green while red stays high.
    EXPECT_GT(OffscreenPicture::Pixel(start, 1, 1).y, 240) << "intensity 0 leaves the corner white";

    // Intensity runs from 0 to 1 over 2 s, so this frame has 0.5 and the next almost 1; 1.999 is
    // still inside the clip.
    const Engine::FrameImage half = Draw(1.0, "post_effect_vignette_half");
    const Engine::FrameImage full = Draw(1.999, "post_effect_vignette_full");
    const glm::ivec4 centre = OffscreenPicture::Pixel(full, kSize / 2, kSize / 2);
    EXPECT_GT(centre.y, 240) << "the middle of the frame stays clear";
    const glm::ivec4 halfCorner = OffscreenPicture::Pixel(half, 1, 1);
    const glm::ivec4 fullCorner = OffscreenPicture::Pixel(full, 1, 1);
    EXPECT_GT(fullCorner.x, 200) << "the corner goes to red, not black";
    EXPECT_LT(fullCorner.y, halfCorner.y) << "and deeper as the clip goes on";
    EXPECT_LT(halfCorner.y, 240);

    const Engine::FrameImage after = Draw(2.5, "post_effect_vignette_after");
    EXPECT_GT(OffscreenPicture::Pixel(after, 1, 1).y, 240) << "the vignette goes with its clip";
}

} // namespace
} // namespace Testing
