/*
 * Follows an effect with an opening, a loop and a closing clip through its sections. VFXController
 * steps from one to the next by time or when ended, EffectDefine wraps it with a speed and a life
 * time, and a finished instance goes back to the pool unless a finish handler is set. The fixture
 * builds the shield node and reads the section from the controller's state and the clip from the
 * player.
 */
#include "effects_fixture.h"
#include "presentation/effects/effect_define.h"
#include "presentation/effects/vfx_controller.h"
#include "support/log_watch.h"

namespace {

using Testing::EffectsTest;
using Section = VFXState::eVFXState;

class VFXControllerTest : public EffectsTest {
protected:
    /// A shield template: opening 0.5 s, a 1 s loop, closing 0.5 s.
    Engine::Handle<Engine::Node> MakeShield(const std::vector<float>& lengths = {0.5f, 1.0f, 0.5f})
    {
        auto node = Engine::Node::Create("Shield");
        node->SetActive(false);
        // Overwritten by every call, so Playing() speaks for the shield made last.
        player = AddClips(node, lengths);
        node->SetActive(true);
        return node;
    }

    Section SectionOf(const Engine::Handle<VFXController>& controller) const { return controller->State()->vfxState(); }

    std::string Playing() const
    {
        const Engine::ClipPlayerState* state = player->Current();
        return state != nullptr ? state->name : "";
    }

    Engine::Handle<Engine::ClipPlayer> player;
};

TEST_F(VFXControllerTest, OnlyExactlyThreeClipsMakeAThreeSectionEffect)
{
    // A clip too few and a clip too many are both refused: the controller handle comes back empty
    // and the node is left without sections.
    const struct {
        std::vector<float> lengths;
        bool controlled;
    } cases[] = {{{0.5f, 1.0f}, false}, {{0.5f, 1.0f, 0.5f}, true}, {{0.5f, 1.0f, 0.5f, 0.2f}, false}};

    for (const auto& c : cases) {
        EXPECT_EQ(static_cast<bool>(VFXController::AddVFXController(MakeShield(c.lengths), 0.0f)), c.controlled)
            << c.lengths.size() << " clips";
    }
    Testing::LogWatch::Current().Expect("iSceneNode is null");
    EXPECT_FALSE(VFXController::AddVFXController({}, 1.0f));
}

TEST_F(VFXControllerTest, AnEffectOpensLoopsClosesAndComesBackWithTemplateValues)
{
    auto node = MakeShield();
    auto effect = EffectDefine::CreateEffectDefine({}, node, 3.0f);
    ASSERT_TRUE(effect->three_section_controller);
    auto controller = effect->three_section_controller;
    // The length is the sum of the three clips, 0.5 + 1 + 0.5, and does not depend on the life
    // time of 3.
    EXPECT_FLOAT_EQ(controller->lenght(), 2.0f);
    int closings = 0;
    controller->OnClosing([&] { ++closings; });
    effect->SetSpeed(2.0f);
    EXPECT_EQ(SectionOf(controller), Section::Opening);
    EXPECT_EQ(Playing(), "open");

    // At double speed the opening's 0.5 s take 0.25 s.
    Seconds(0.3f);
    EXPECT_EQ(SectionOf(controller), Section::Looping);
    EXPECT_EQ(Playing(), "loop");
    // A section's clip starts at the state's own speed, not the effect's.
    EXPECT_FLOAT_EQ(player->State("loop")->speed, 1.0f);

    // The loop lasts the life time less the opening and closing: 2 s.
    Seconds(1.9f);
    EXPECT_EQ(SectionOf(controller), Section::Looping);
    Seconds(0.2f);
    EXPECT_EQ(SectionOf(controller), Section::Closing);
    EXPECT_EQ(Playing(), "close");
    EXPECT_EQ(closings, 1);
    EXPECT_EQ(Parked("Shield"), 0);

    // The closing clip needs 0.5 s from about 2.25 s, so at 3.0 s it is over and the node is
    // parked. Speeds go back to 1 on the way, or the next user of the instance would inherit the
    // doubled speed.
    Seconds(0.6f);
    EXPECT_EQ(Parked("Shield"), 1);
    EXPECT_FALSE(controller->State()->isPlaying());
    EXPECT_FLOAT_EQ(player->State("open")->speed, 1.0f);
    EXPECT_FLOAT_EQ(effect->play_speed, 1.0f);

    // Taken again it starts from the opening with the new life time.
    auto again = Hearth::AssetManager::PoolManager::Instance().GetFromPool("Shield");
    ASSERT_EQ(again, node);
    // The controller stays on the pooled node and is started afresh; the life time of 3 from the
    // first use must not linger.
    auto reused = EffectDefine::CreateEffectDefine({}, again, 0.0f);
    EXPECT_EQ(reused->three_section_controller, controller);
    EXPECT_EQ(SectionOf(controller), Section::Opening);
    EXPECT_TRUE(controller->State()->isPlaying());
    EXPECT_FLOAT_EQ(controller->State()->lifeTime(), 0.0f);
}

TEST_F(VFXControllerTest, WithoutALifeTimeTheLoopLastsUntilEnded)
{
    // A negative life time is stored as 0, and 0 means that the loop has no end of its own.
    auto effect = EffectDefine::CreateEffectDefine({}, MakeShield(), -1.0f);
    auto controller = effect->three_section_controller;
    EXPECT_FLOAT_EQ(controller->State()->lifeTime(), 0.0f);
    Seconds(5.0f);
    EXPECT_EQ(SectionOf(controller), Section::Looping);

    // The end speed takes effect when the closing starts: at 0.5 the 0.5 s clip lasts 1 s, so the
    // node is not yet parked after 0.9 s but is after 1.1 s.
    effect->SetPlayEndSpeed(0.5f);
    effect->DoOnDestroy();
    EXPECT_EQ(SectionOf(controller), Section::Closing);
    EXPECT_EQ(Playing(), "close");
    EXPECT_FLOAT_EQ(effect->play_speed, 0.5f);
    Seconds(0.9f);
    EXPECT_EQ(Parked("Shield"), 0);
    Seconds(0.2f);
    EXPECT_EQ(Parked("Shield"), 1);
}

TEST_F(VFXControllerTest, EndingTwiceClosesOnceAndEndingWhileOpeningClosesAtOnce)
{
    auto controller = VFXController::AddVFXController(MakeShield(), 0.0f);
    int closings = 0;
    controller->OnClosing([&] { ++closings; });
    Frame();
    EXPECT_EQ(Playing(), "open");
    controller->End();
    // The second call finds the effect closing already and must neither restart the clip nor run
    // the callback again.
    controller->End();
    EXPECT_EQ(Playing(), "close");
    EXPECT_EQ(SectionOf(controller), Section::Closing);
    EXPECT_EQ(closings, 1);
}

TEST_F(VFXControllerTest, ALifeShorterThanOpeningAndClosingClosesRightAfterTheOpening)
{
    // 0.6 less 0.5 for the opening and 0.5 for the closing is -0.4, so no time is left for the
    // loop.
    auto controller = VFXController::AddVFXController(MakeShield(), 0.6f);
    Seconds(0.5f);
    Frames(3);
    EXPECT_EQ(SectionOf(controller), Section::Closing);
    EXPECT_EQ(Playing(), "close");
}

TEST_F(VFXControllerTest, AFinishHandlerKeepsTheInstanceOutOfThePool)
{
    auto controller = VFXController::AddVFXController(MakeShield({0.1f, 0.1f, 0.1f}), 0.3f);
    int finished = 0;
    // With a handler set, the end is reported once and the node is not parked; what becomes of it
    // is left to the handler.
    controller->OnFinish = [&] { ++finished; };
    Seconds(1.0f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Parked("Shield"), 0);
}

} // namespace
