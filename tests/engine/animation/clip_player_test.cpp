/*
 * Plays small hand-made clips on a two-node tree and reads the arm's local position to see how far
 * playback has come. Most checks move time with Advance, so the expected positions are exact; the
 * others inject a fixed frame time and run whole frames of the world. The same clips are driven
 * through a bare player, a player read from a prefab and its clone, and a skeleton graphic that
 * owns a player. The last test places a follower on a named bone and needs no clip.
 */
#include "engine/animation/clip_player.h"
#include "engine/animation/skeleton_graphic.h"
#include "engine/scene/node.h"
#include "engine/scene/prefab.h"
#include "engine/scene/world.h"
#include "support/types.h"

#include <gtest/gtest.h>

namespace {

// Moves "Arm" in a straight line from its origin to 1 on the chosen axis, with one key at each
// end. The position is therefore the share of the clip played: 0.25 s into a length of 0.5 gives
// 0.5.
std::shared_ptr<Engine::Clip> Slide(std::string name, float length, bool loop, int axis)
{
    auto clip = std::make_shared<Engine::Clip>();
    clip->name = std::move(name);
    clip->length = length;
    clip->loop = loop;
    Engine::ClipTrack channel;
    channel.path = "Arm";
    channel.property = Engine::ClipProperty::Position;
    channel.components = 3;
    channel.times = {0.0f, length};
    channel.values = {0, 0, 0, 0, 0, 0};
    // The second key's values begin at index 3, so axis 1 sets index 4, the y of the last key.
    channel.values[3 + static_cast<std::size_t>(axis)] = 1.0f;
    clip->channels.push_back(std::move(channel));
    return clip;
}

/// Remembers the look it was told.
class Piece : public Engine::Component, public Engine::SkeletonPart {
public:
    void SetSkeletonLook(const glm::vec4& newTint, float newGrey) override
    {
        tint = newTint;
        grey = newGrey;
    }

    // Minus one is a value the test never sends, so a look that did not arrive cannot pass for one
    // that did.
    glm::vec4 tint{-1.0f};
    float grey = -1.0f;
};

class ClipPlayerTest : public testing::Test {
protected:
    void SetUp() override
    {
        Testing::EnsureTypesRegistered();
        root = Engine::Node::Create("Card");
        arm = Engine::Node::Create("Arm", root);
        // Kept inactive so that a test can add its clips first; automatic play is expected to
        // begin when the root is activated.
        root->SetActive(false);
    }

    void TearDown() override
    {
        // The injected time belongs to the main clock, so it is taken back here to keep it out of
        // later tests.
        Engine::Clock::Main().SetInjectedFrameTime(std::nullopt);
        Engine::World::Reset();
    }

    Engine::Handle<Engine::Node> root;
    Engine::Handle<Engine::Node> arm;
    std::vector<std::string> completed;
};

TEST_F(ClipPlayerTest, PlaysOrderedStatesOnceOrLoopedAtTheirSpeed)
{
    auto player = root->AddComponent<Engine::ClipPlayer>();
    player->AddClip(Slide("idle", 1.0f, true, 0));
    player->AddClip(Slide("hit", 0.5f, false, 1));
    player->SetCompletionHandler([this](const std::string& name) { completed.push_back(name); });
    root->SetActive(true);
    // Disabled only after activation: automatic play has begun by then, and from here time moves
    // by the Advance calls alone.
    player->SetEnabled(false);
    EXPECT_TRUE(player->IsPlaying("idle")) << "the first state plays automatically";

    player->Advance(0.25f);
    EXPECT_FLOAT_EQ(arm->LocalPosition().x, 0.25f);
    // An unknown name is refused and must leave the state that is playing untouched.
    EXPECT_FALSE(player->Play("missing"));
    EXPECT_TRUE(player->IsPlaying("idle"));

    ASSERT_TRUE(player->Play("hit"));
    player->Advance(0.25f);
    EXPECT_FLOAT_EQ(arm->LocalPosition().y, 0.5f);
    // The clip has now had 0.25 + 0.5 = 0.75 s, past its length of 0.5. It stops on its last key
    // and reports its end once.
    player->Advance(0.5f);
    EXPECT_FLOAT_EQ(arm->LocalPosition().y, 1.0f) << "once holds the last pose";
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(completed, std::vector<std::string>{"hit"});

    player->Play("idle");
    player->State("idle")->speed = 2.0f;
    // At speed 2, 0.75 s plays 1.5 lengths of the clip. The pose wraps to 0.5 while the normalized
    // time keeps the finished round and reads 1.5. It would be 1.75 if Play had gone on from the
    // earlier 0.25 instead of starting over. The end of a round of a looping clip is reported too.
    player->Advance(0.75f);
    EXPECT_FLOAT_EQ(arm->LocalPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(player->Current()->NormalizedTime(), 1.5f);
    EXPECT_EQ(completed, (std::vector<std::string>{"hit", "idle"}));
}

TEST_F(ClipPlayerTest, AnEnabledPlayerMovesWithTheFrame)
{
    Engine::Clock::Main().SetInjectedFrameTime(0.25);
    auto player = root->AddComponent<Engine::ClipPlayer>();
    player->AddClip(Slide("idle", 1.0f, true, 0));
    root->SetActive(true);
    // Two frames of 0.25 s make the 0.5 expected below, so the first frame after activation has to
    // count in full.
    Engine::World::Instance().RunFrame();
    Engine::World::Instance().RunFrame();
    EXPECT_FLOAT_EQ(arm->LocalPosition().x, 0.5f);
}

TEST_F(ClipPlayerTest, AFileGivesThePlayerItsClipsAndACopySharesThem)
{
    std::string error;
    const auto prefab = Engine::Prefab::FromJson(R"({"name": "Shake", "children": [{"name": "Arm"}],
        "components": [{"type": "ClipPlayer", "playAutomatically": false, "clips": [
            {"name": "wobble", "length": 0.5, "loop": true, "channels": [{"path": "Arm", "property": "Position",
             "interpolation": "Linear", "components": 3, "times": [0, 0.5], "values": [0, 0, 0, 2, 0, 0]}]},
            {"name": "still", "length": 1}]}]})",
                                                 "shake.json", nullptr, &error);
    ASSERT_NE(prefab, nullptr) << error;
    const Engine::Handle<Engine::Node> shake = prefab->Instantiate();
    const auto player = shake->GetComponent<Engine::ClipPlayer>();
    ASSERT_TRUE(player);
    ASSERT_EQ(player->StateCount(), 2);
    EXPECT_FALSE(player->IsPlaying()) << "the file turned automatic play off";
    ASSERT_TRUE(player->Play());
    // 0.625 s is one round of 0.5 and 0.125 more, a quarter of the next. The arm goes from 0 to 2
    // in a round, so it stands at 0.5.
    player->Advance(0.625f);
    EXPECT_FLOAT_EQ(shake->Find("Arm")->LocalPosition().x, 0.5f) << "looped a quarter into its second play";

    const Engine::Handle<Engine::Node> copy = Engine::Clone(shake);
    const auto copied = copy->GetComponent<Engine::ClipPlayer>();
    ASSERT_TRUE(copied);
    ASSERT_EQ(copied->StateCount(), 2);
    EXPECT_EQ(copied->StateAt(0).clip, player->StateAt(0).clip) << "a copy shares the clip";
    EXPECT_EQ(copied->StateAt(1).name, "still");
}

TEST_F(ClipPlayerTest, SkeletonArtPlaysNamedAnimationsFreezesAndTints)
{
    auto part = arm->AddComponent<Piece>();
    auto graphic = root->AddComponent<Engine::SkeletonGraphic>();
    root->SetActive(true);
    Engine::ClipPlayer* player = graphic->Player();
    ASSERT_NE(player, nullptr) << "a graphic without a player gets one";
    player->AddClip(Slide("idle", 1.0f, false, 0));
    player->AddClip(Slide("attack", 0.5f, false, 1));
    EXPECT_TRUE(graphic->HasAnimation("attack"));
    EXPECT_FALSE(graphic->SetAnimation("fly", true));
    // The refused "fly" must not become current, and clips added after activation do not start by
    // themselves.
    EXPECT_EQ(graphic->CurrentAnimation(), "");

    std::vector<std::string> done;
    // Starts the next animation from inside the callback, so the graphic has to bear a change of
    // animation while it is still in Advance.
    graphic->SetCompletionHandler([&](const std::string& name) {
        done.push_back(name);
        if (name == "attack") {
            graphic->SetAnimation("idle", true);
        }
    });
    ASSERT_TRUE(graphic->SetAnimation("attack", false));
    graphic->Advance(0.0f);
    EXPECT_FLOAT_EQ(arm->LocalPosition().y, 0.0f);
    // Runs 0.25 s past the end of "attack", and the handler switches to "idle". The surplus is not
    // handed on: the next advance of 0.25 puts x at 0.25, not 0.5.
    graphic->Advance(0.75f);
    EXPECT_EQ(done, std::vector<std::string>{"attack"});
    EXPECT_EQ(graphic->CurrentAnimation(), "idle");
    graphic->Advance(0.25f);
    EXPECT_FLOAT_EQ(arm->LocalPosition().x, 0.25f);

    graphic->SetFrozen(true);
    // Tries both ways in which time can reach the graphic, a direct call and a frame of the world;
    // neither may move the arm while it is frozen.
    graphic->Advance(0.5f);
    Engine::Clock::Main().SetInjectedFrameTime(0.25);
    Engine::World::Instance().RunFrame();
    EXPECT_FLOAT_EQ(arm->LocalPosition().x, 0.25f) << "frozen";

    graphic->SetTint({1, 0, 0, 1});
    // Grey is held to at most 1, so 3 reaches the part as 1. The part sits on the child node,
    // which shows that the look is passed down the tree.
    graphic->SetGrey(3.0f);
    EXPECT_EQ(part->tint, glm::vec4(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(part->grey, 1.0f);
}

TEST_F(ClipPlayerTest, ABoneFollowerSitsOnItsBone)
{
    root->SetActive(true);
    root->SetPosition({10, 0, 0});
    auto hand = Engine::Node::Create("Hand", arm);
    hand->SetLocalPosition({1, 2, 0});
    hand->SetLocalEulerAngles({0, 0, 30});
    // The follower's node has no parent, so it can match only by taking the bone's world pose: the
    // root's 10 plus the hand's 1 in x, and 2 in y.
    auto follower = Engine::Node::Create("Sparkle")->AddComponent<Engine::BoneFollower>();
    follower->skeleton = root;
    follower->boneName = "Hand";
    follower->followRotation = true;
    ASSERT_TRUE(follower->Follow());
    EXPECT_EQ(follower->GetNode().Position(), glm::vec3(11, 2, 0));
    EXPECT_NEAR(follower->GetNode().EulerAngles().z, 30.0f, 1e-3f);
    // The name is looked up again after it changes, and a bone that does not exist makes Follow
    // report failure.
    follower->boneName = "Foot";
    EXPECT_FALSE(follower->Follow());
}

} // namespace
