/*
 * Checks that a foot sound clip writes its faded volume to the foot components found below the
 * bound character. Each case presets both feet, evaluates one time and reads the volumes back, so
 * a value equal to the preset means that the clip wrote nothing.
 */
#include "engine/scene/node.h"
#include "timeline/tracks/nf_foot_sound_control.h"
#include "timeline/tracks/timeline_foot_steps.h"
#include "timeline/tracks/track_fixture.h"

namespace Testing {
namespace {

/// A character with two feet, one of them under an inactive leg, on a track of foot sound clips.
class NFFootSoundControlTest : public TrackTest {
protected:
    void SetUp() override
    {
        TrackTest::SetUp();
        character = Engine::Node::Create("Hero");
        left = Engine::Node::Create("FootL", character)->AddComponent<TimelineFootSteps>();
        const auto leg = Engine::Node::Create("LegR", character);
        right = Engine::Node::Create("FootR", leg)->AddComponent<TimelineFootSteps>();
        // Deactivated after the component is added, so the search has to include inactive nodes to
        // reach this foot.
        leg->SetActive(false);
        track = AddTrack<NFTrackAssetBase>();
    }

    void SetFeet(float volume) const
    {
        left->SetSoundVolume(volume);
        right->SetSoundVolume(volume);
    }

    Engine::Handle<Engine::Node> character;
    Engine::Handle<TimelineFootSteps> left;
    Engine::Handle<TimelineFootSteps> right;
    std::shared_ptr<NFTrackAssetBase> track;
};

TEST_F(NFFootSoundControlTest, TheRecordSetsTheVolumeOfEveryFootInsideItsWindow)
{
    Bind(*track, character);
    AddClip<NFFootSoundControl>(*track, 0, 4); // the default: full volume over the first second
    auto fade = AddClip<NFFootSoundControl>(*track, 4, 4);
    fade->mFadeData.EndTime = 2.0f;
    fade->mFadeData.EndValue = 0.0f;

    // The second clip starts at 4 and fades from 1 to 0 over 2 seconds: at 4.5 the share is 0.5 /
    // 2, giving 0.75. At 6.0 the window's end still counts and gives 0; at 7.5 it is over and the
    // preset 0.9 remains.
    const struct {
        double time;
        float before;
        float after;
    } cases[] = {
        {0.5, 0.3f, 1.0f},  {1.0, 0.3f, 1.0f}, {2.0, 0.3f, 0.3f}, // past the window the last volume stays
        {4.5, 0.9f, 0.75f}, {5.0, 0.9f, 0.5f}, {6.0, 0.9f, 0.0f}, {7.5, 0.9f, 0.9f},
    };

    for (const auto& c : cases) {
        SetFeet(c.before);
        Show(c.time);
        EXPECT_NEAR(left->SoundVolume(), c.after, 1e-5f) << "at " << c.time;
        EXPECT_NEAR(right->SoundVolume(), c.after, 1e-5f) << "the inactive leg's foot too, at " << c.time;
    }
}

TEST_F(NFFootSoundControlTest, AClipWithoutACharacterSaysSoAndChangesNothing)
{
    // No Bind call precedes this, so the track has no character.
    AddClip<NFFootSoundControl>(*track, 0, 2);
    SetFeet(0.4f);
    LogWatch::Current().Expect("错误！未绑定角色，请检查！");
    Show(0.5);
    EXPECT_EQ(left->SoundVolume(), 0.4f);
}

} // namespace
} // namespace Testing
