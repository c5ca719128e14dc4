#include "actor/base_actor.h"
#include "actor/motion/obstruct_agent.h"
#include "assets/asset.h"
#include "assets/asset_manager.h"
#include "battle/combat/battle_skill.h"
#include "battle/stage_base.h"
#include "battle/stage_manager.h"
#include "core/global/global.h"
#include "data/player/user_player.h"
#include "dialogue/dialog_group_manager.h"
#include "dialogue/ui_dialog_group_handler.h"
#include "engine/animation/animator.h"
#include "engine/base/files.h"
#include "engine/canvas/image.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/character_controller.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine/scene/camera.h"
#include "journeys/journey.h"
#include "protocol/Stage.pb.h"
#include "support/log_watch.h"
#include "timeline/stage_drama.h"
#include "timeline/timeline_manager.h"

#include <cmath>
#include <string>

namespace {

using Testing::Journey;
using Pause = TimeLineManager::PauseTypeEnum;

constexpr int kStoryStage = 4;
constexpr int kElderModel = 100301;
constexpr int kGreeting = 900101;
constexpr int kTrial = 900102;
/// The gatekeeper's own face beside his lines.
constexpr int kGatekeeperPortrait = 41110;
/// The trial's battle clip ends here; the cut-scene goes on from this time after the battle.
constexpr double kAfterBattle = 3.4;
/// The trial's cut-scene leaves for the camp gate here.
constexpr double kChangeToTheGate = 4.0;
constexpr float kBattlePatience = 240.0f;
constexpr std::string_view kUpload = "###收到消息 - 战斗结算请求回应";

constexpr std::string_view kGreetingLine = "旅人，你终于来了。先去和守门人谈谈吧。";
constexpr std::string_view kTrialLine = "守门人说你想证明自己。打败那只史莱姆吧！";
constexpr std::string_view kGateLine = "干得好。回城去吧，城里的人们在等你。";

TimeLineManager& CutScene()
{
    return TimeLineManager::Instance();
}

StageManager* Stage()
{
    return Global::GlobalStageManager().get();
}

BaseActor* Hero()
{
    return Stage() != nullptr ? Stage()->ControlActor() : nullptr;
}

/// The dialogue screen of a group, once its current line is the one the player reads.
std::shared_ptr<UIDialogGroupHandler> GroupScreen()
{
    return GDialog::DialogGroupManager::Instance().DialogHandler();
}

/// The first node of that name below `node`, at any depth; empty when there is none.
Engine::Handle<Engine::Node> FindBelow(const Engine::Node& node, std::string_view name)
{
    for (const Engine::Handle<Engine::Node>& child : node.Children()) {
        if (child->Name() == name) {
            return child;
        }
        if (const Engine::Handle<Engine::Node> found = FindBelow(*child, name)) {
            return found;
        }
    }
    return {};
}

/// The elder of the loaded cut-scene stands at rest: idle, breathing on his own clock rather than held on one pose,
/// both hands below his head. A clip that ends leaves an actor where its last frame put him, so a cut-scene that
/// moves him brings him back to idle itself.
void ExpectTheElderAtRest(std::string_view when)
{
    const Engine::Handle<Engine::Node> elder = CutScene().GetAsset(kElderModel, 1);
    ASSERT_TRUE(elder) << when;
    const auto animator = elder->GetComponentInChildren<Engine::Animator>();
    ASSERT_TRUE(animator) << when;
    EXPECT_EQ(animator->CurrentState(0).name, "idle") << when;
    EXPECT_GT(animator->Speed(), 0.0f) << when;
    const Engine::Handle<Engine::Node> head = FindBelow(*elder, "Head");
    ASSERT_TRUE(head) << when;
    for (const std::string_view hand : {"Hand.L", "Hand.R"}) {
        const Engine::Handle<Engine::Node> bone = FindBelow(*elder, hand);
        ASSERT_TRUE(bone) << when << ": " << hand;
        EXPECT_LT(bone->Position().y, head->Position().y) << when << ": " << hand << " is raised";
    }
}

/// Once a battle has led back to the story, its heroes wait unseen for the next one, as they did before it: none is
/// drawn and none stands in the way of the player's hero; once the battle is over, none takes part in the story's
/// logic either.
void ExpectTheBattleHeroesGone(std::string_view when, bool battleOver)
{
    ASSERT_NE(Stage(), nullptr) << when;
    ASSERT_NE(Stage()->ControlUser(), nullptr) << when;
    const ActorList& heroes = Stage()->ControlUser()->BattleHeroList;
    ASSERT_FALSE(heroes.empty()) << when;
    for (std::size_t i = 0; i < heroes.size(); ++i) {
        BaseActor* hero = heroes[i];
        ASSERT_NE(hero, nullptr) << when;
        EXPECT_FALSE(hero->IsVisible()) << when << ": hero " << i;
        if (battleOver) {
            EXPECT_FALSE(hero->IsValid()) << when << ": hero " << i;
        }
        if (const auto controller = hero->AgentObstruct ? hero->AgentObstruct->CharacterController() : nullptr) {
            EXPECT_FALSE(controller->Enabled()) << when << ": hero " << i << " blocks the way";
        }
        ASSERT_TRUE(hero->TransformAgent) << when;
        // An effect that has played out keeps its renderer on but has nothing left to draw.
        for (const auto& renderer : hero->TransformAgent->GetComponentsInChildren<Engine::Renderer>()) {
            const auto particles = renderer->GetNode().GetComponent<Engine::ParticleSystem>();
            EXPECT_TRUE(!renderer->Enabled() || (particles && particles->ParticleCount() == 0))
                << when << ": hero " << i << " draws " << renderer->GetNode().Name();
        }
    }
}

/// What the story steps need of a journey: its waits, taps, look-ups and frames.
struct Player {
    std::function<bool(const std::function<bool()>&, const std::string&, float)> waitFor;
    std::function<bool(Hearth::StateDefine, float)> waitForState;
    std::function<bool(std::string_view)> tap;
    std::function<std::optional<glm::vec2>(std::string_view)> findText;
    std::function<bool(const std::function<void(Engine::Input&)>&)> frame;
};

/// The steps of the story stage, as a player takes them.
class StorySteps {
public:
    explicit StorySteps(Player player) : play(std::move(player)) {}

    bool WaitFor(const std::function<bool()>& done, const std::string& what, float seconds = 30.0f)
    {
        return play.waitFor(done, what, seconds);
    }

    bool WaitForState(Hearth::StateDefine state, float seconds = 30.0f) { return play.waitForState(state, seconds); }

    bool Tap(std::string_view label) { return play.tap(label); }

    std::optional<glm::vec2> FindText(std::string_view label) const { return play.findText(label); }

    void Frame(const std::function<void(Engine::Input&)>& input = {}) { play.frame(input); }

    /// A tap at a point of the screen: a press in one frame, the release in the next.
    void TapAt(glm::vec2 point)
    {
        Frame([point](Engine::Input& input) { input.PressMouse(Engine::MouseButton::Left, point); });
        Frame([point](Engine::Input& input) { input.ReleaseMouse(Engine::MouseButton::Left, point); });
    }

    /// Waits for a shown line and taps where it is, as a player taps the dialogue to go on.
    bool TapLine(std::string_view line)
    {
        std::optional<glm::vec2> at;
        if (!WaitFor([&] { return (at = FindText(line)).has_value(); }, "the line " + std::string(line))) {
            return false;
        }
        TapAt(*at);
        return true;
    }

    void EnterStoryStage()
    {
        ASSERT_TRUE(Tap("Battle"));
        ASSERT_TRUE(Tap("The Elder's Trial"));
        ASSERT_TRUE(Tap("Enter"));
        ASSERT_TRUE(WaitForState(Hearth::StateDefine::STATE_STAGE, 60.0f));
    }

    /// The greeting: the elder speaks with a moving mouth, the cut-scene waits at the end of his line for a tap,
    /// then plays to its end and leaves the map to the player.
    void WatchTheGreeting()
    {
        ASSERT_TRUE(WaitFor([] { return CutScene().CurrentTimelineID() == kGreeting && CutScene().IsPlay(); },
                            "the greeting cut-scene"));
        float widestMouth = 0.0f;
        ASSERT_TRUE(WaitFor(
            [&] {
                if (const auto elder = CutScene().GetAsset(kElderModel, 1)) {
                    if (const auto face = elder->Find("Face")) {
                        if (const auto skin = face->GetComponent<Engine::SkinnedMeshRenderer>()) {
                            for (const char* vowel : {"MTH_a", "MTH_o", "MTH_u", "MTH_i", "MTH_e"}) {
                                const int index = skin->BlendShapeIndex(vowel);
                                if (index >= 0) {
                                    widestMouth = std::max(widestMouth, skin->BlendShapeWeight(index));
                                }
                            }
                        }
                    }
                }
                return CutScene().IsPauseSet(Pause::DialogPause);
            },
            "the pause at the end of the elder's line"));
        EXPECT_GT(widestMouth, 0.0f) << "the elder's mouth moves while he speaks";
        const double held = CutScene().CurrentTime();
        for (int frame = 0; frame < 30; ++frame) {
            Frame();
        }
        EXPECT_EQ(CutScene().CurrentTime(), held) << "the cut-scene waits for the tap";
        ASSERT_TRUE(TapLine(kGreetingLine));
        ASSERT_TRUE(WaitFor([] { return !CutScene().IsPlay(); }, "the end of the greeting"));
        for (int frame = 0; frame < 30; ++frame) {
            Frame();
        }
        ExpectTheElderAtRest("after the greeting");
    }

    /// Taps the gatekeeper's button: the hero walks to him and the talk starts.
    void WalkToTheGatekeeper()
    {
        const VInt3 start = Hero()->Position();
        ASSERT_TRUE(Tap("Talk"));
        ASSERT_TRUE(WaitFor([] { return GroupScreen() != nullptr; }, "the gatekeeper's talk"));
        const VInt3 end = Hero()->Position();
        EXPECT_GT(std::abs(end.z - start.z) + std::abs(end.x - start.x), 3000) << "the hero walked over";
        EXPECT_TRUE(Stage()->GetStageDrama()->IsPauseAI) << "the talk turns the actors' AI off";
        ExpectTheElderAtRest("during the gatekeeper's talk");
    }

    /// The line on screen is the gatekeeper's: his own portrait stands beside it, not an empty slot or a hero's face.
    static void ExpectTheGatekeepersFace()
    {
        const auto screen = GroupScreen();
        ASSERT_NE(screen, nullptr);
        const UIHandler::Ptr& frame = screen->GetCurrentDialogFrameHandler();
        ASSERT_NE(frame, nullptr);
        const auto icon = frame->GetComByTag<Engine::RawImage>("HeadIcon");
        ASSERT_TRUE(icon);
        EXPECT_TRUE(icon->GetNode().ActiveInHierarchy()) << "the portrait beside the line is shown";
        const auto portrait =
            Hearth::AssetManager::AssetManager::Instance().LoadAsset<Hearth::AssetManager::ImageAsset>(
                kGatekeeperPortrait);
        ASSERT_NE(portrait, nullptr);
        ASSERT_NE(portrait->UiSprite(), nullptr);
        EXPECT_EQ(icon->Texture(), portrait->UiSprite()->texture) << "the portrait is the gatekeeper's";
    }

    /// After the talk: the trigger hears the end once (it is spent, and the trial cut-scene that follows the talk
    /// starts once), the AI runs again and the stage time goes on.
    void ExpectTheTalkEnded()
    {
        ASSERT_TRUE(WaitFor([] { return GroupScreen() == nullptr; }, "the end of the talk"));
        EXPECT_TRUE(WaitFor([this] { return !FindText("Talk").has_value(); }, "the spent talk's button to go", 1.0f));
        EXPECT_FALSE(Stage()->GetStageDrama()->IsPauseAI) << "the actors' AI runs again";
        EXPECT_FALSE(Stage()->GetStageDrama()->IsBattleTimePause());
        ASSERT_TRUE(WaitFor([] { return CutScene().CurrentTimelineID() == kTrial && CutScene().IsPlay(); },
                            "the trial cut-scene", 5.0f));
    }

    /// The trial from the battle clip on: the cut-scene goes on at the clip's end, with or without the battle,
    /// changes to the camp gate and goes back to the town.
    void FinishTheTrial(bool fought)
    {
        bool battle = false;
        ASSERT_TRUE(WaitFor(
            [&] {
                battle = battle || (Stage() != nullptr && Stage()->TurnBased() != nullptr);
                return CutScene().CurrentTimelineID() == kTrial && CutScene().IsPlay() &&
                       CutScene().CurrentTime() >= kAfterBattle - 0.001 && CutScene().PauseBits() == 0;
            },
            "the trial going on after the battle clip", kBattlePatience));
        EXPECT_EQ(battle, fought);
        EXPECT_NEAR(CutScene().CurrentTime(), kAfterBattle, 0.1) << "it goes on at the battle clip's end";
        ExpectTheElderAtRest("after the trial's battle clip");
        if (fought) {
            // The cut-scene goes on under the closing fade, before the battle ends.
            ExpectTheBattleHeroesGone("as the story comes back", false);
            ASSERT_TRUE(WaitFor([] { return Stage()->TurnBased() == nullptr; }, "the end of the battle", 5.0f));
            ExpectTheBattleHeroesGone("after the battle", true);
        }
        ExpectNoFigureBeforeTheCamera();
        ASSERT_TRUE(WaitFor([] { return Engine::World::Instance().ActiveScene().Name() == "CampGate"; },
                            "the camp gate scene"));
        if (fought) {
            ExpectTheBattleHeroesGone("at the camp gate", true);
        }
        // The elder says the last line at the gate, so he stands there; the party's own cleric has no double.
        ASSERT_TRUE(WaitFor([this] { return FindText(kGateLine).has_value(); }, "the elder's line at the gate"));
        EXPECT_TRUE(GateShowsTheElder());
        ASSERT_TRUE(WaitForState(Hearth::StateDefine::STATE_WORLD, 60.0f));
        EXPECT_TRUE(WaitFor([this] { return FindText("Town").has_value(); }, "the town's title"));
    }

private:
    /// Until the change to the camp gate, no actor stands so close before the camera that he fills the view, as the
    /// party's heroes would in front of the elder's close-up.
    void ExpectNoFigureBeforeTheCamera()
    {
        constexpr float kNearest = 4.0f;
        constexpr glm::vec3 kHead{0.0f, 1.6f, 0.0f};
        while (CutScene().CurrentTimelineID() == kTrial && CutScene().CurrentTime() < kChangeToTheGate) {
            const auto camera = Global::MainCamera();
            ASSERT_TRUE(camera);
            const glm::vec4 view = camera->PixelRect();
            for (BaseActor* actor : Stage()->CurrentStage()->GetAllObjects()) {
                if (actor == nullptr || !actor->TransformAgent || !actor->TransformAgent->ActiveInHierarchy()) {
                    continue;
                }
                const glm::vec3 head = camera->WorldToScreenPoint(actor->TransformAgent->Position() + kHead);
                const bool seen = head.z > 0.0f && head.x >= view.x && head.x <= view.x + view.z && head.y >= view.y &&
                                  head.y <= view.y + view.w;
                ASSERT_FALSE(seen && head.z < kNearest)
                    << "a head " << head.z << " units before the camera at " << CutScene().CurrentTime() << " s";
            }
            Frame();
        }
    }

    /// Whether a figure with a speaking face, which only the elder has, stands in the scene.
    static bool GateShowsTheElder()
    {
        for (const Engine::Handle<Engine::Node>& root : Engine::World::Instance().ActiveScene().RootNodes()) {
            for (const auto& skin : root->GetComponentsInChildren<Engine::SkinnedMeshRenderer>()) {
                if (skin->GetNode().Name() == "Face" && skin->GetNode().ActiveInHierarchy()) {
                    return true;
                }
            }
        }
        return false;
    }

    Player play;
};

// A story stage played from the town: the greeting cut-scene with the elder's lip-synced line that waits for a tap;
// the hero walks to the gatekeeper when his button is tapped and they talk, the gatekeeper's own portrait beside his
// lines, with a choice that jumps to another group; the trial cut-scene's battle, after which the cut-scene goes on
// at the battle clip's end and the battle's heroes are hidden again; the change to the camp gate and the way back to
// the town, uploaded once. Played again by a player whose record holds the stage as fought, the talk is skipped and
// the battle is offered as skipped (message 301007), and confirming skips it.
TEST_F(Journey, StoryStage)
{
    StorySteps steps(Player{
        [this](const std::function<bool()>& done, const std::string& what, float seconds) {
            return WaitFor(done, what, seconds);
        },
        [this](Hearth::StateDefine state, float seconds) { return WaitForState(state, seconds); },
        [this](std::string_view label) { return Tap(label); }, [](std::string_view label) { return FindText(label); },
        [this](const std::function<void(Engine::Input&)>& feed) { return application.Frame(feed); }});
    ASSERT_TRUE(EnterTown());

    steps.EnterStoryStage();
    steps.WatchTheGreeting();
    steps.WalkToTheGatekeeper();
    ASSERT_TRUE(steps.TapLine("长者在篝火旁等你很久了。"));
    StorySteps::ExpectTheGatekeepersFace();
    // The first tap shows the whole line, the next moves on.
    ASSERT_TRUE(steps.TapLine("长者在篝火旁等你很久了。"));
    ASSERT_TRUE(steps.TapLine("你现在就去见他吗？"));
    ASSERT_TRUE(steps.TapLine("你现在就去见他吗？"));
    ASSERT_TRUE(Tap("先告诉我他是谁。"));
    // The answer to the question asked follows it; the way to the campfire answers the other choice.
    ASSERT_TRUE(steps.TapLine("他是营地里最年长的人，亲眼见过天穹堡建成。去见他吧。"));
    StorySteps::ExpectTheGatekeepersFace();
    ASSERT_TRUE(steps.TapLine("他是营地里最年长的人，亲眼见过天穹堡建成。去见他吧。"));
    steps.ExpectTheTalkEnded();

    ASSERT_TRUE(WaitFor([] { return CutScene().IsPauseSet(Pause::DialogPause); }, "the end of the elder's order"));
    ASSERT_TRUE(steps.TapLine(kTrialLine));
    steps.FinishTheTrial(true);
    EXPECT_EQ(Testing::LogWatch::Current().Count(std::string(kUpload), Engine::LogChannel::Warning), 1) << "one upload";

    // The offline server keeps no records: the player's record of the fought stage is given here.
    Proto::Stage fought;
    fought.set_stageid(kStoryStage);
    fought.set_status(1);
    UserPlayer::MyUserPlayer()->GetStageDataManager().RefreshSingleData(&fought, false);
    ASSERT_TRUE(UserPlayer::MyUserPlayer()->GetStageDataManager().IsStageFighted(kStoryStage));

    steps.EnterStoryStage();
    steps.WatchTheGreeting();
    steps.WalkToTheGatekeeper();
    // The screen's skip button goes to the choice; after the choice the next skip ends the talk.
    ASSERT_TRUE(Tap("Skip"));
    for (int frame = 0; frame < 10; ++frame) {
        application.Frame();
    }
    ASSERT_TRUE(Tap("这就去。"));
    ASSERT_TRUE(
        WaitFor([] { return FindText("篝火就在前面，不会错过的。").has_value(); }, "the line after the choice"));
    ASSERT_TRUE(Tap("Skip"));
    steps.ExpectTheTalkEnded();

    ASSERT_TRUE(WaitFor([] { return CutScene().IsPauseSet(Pause::DialogPause); }, "the end of the elder's order"));
    ASSERT_TRUE(steps.TapLine(kTrialLine));
    ASSERT_TRUE(WaitFor([] { return FindText("这场战斗已经打过了，是否跳过？").has_value(); },
                        "the question whether to skip the battle"));
    // The box's confirm button reads the message row's confirm text.
    const auto box = UIManager::Instance().GetUI(static_cast<eUIType>(10003));
    ASSERT_NE(box, nullptr);
    const auto confirm = box->GetBindObject("btn_sure");
    ASSERT_TRUE(confirm);
    const auto corners = confirm->GetComponent<Engine::RectTransform>()->WorldCorners();
    steps.TapAt(glm::vec2((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f));
    steps.FinishTheTrial(false);
    EXPECT_EQ(Testing::LogWatch::Current().Count(std::string(kUpload), Engine::LogChannel::Warning), 2)
        << "one upload a stage";
}

} // namespace

namespace {

/// The story stage drawn on an offscreen window, for pictures of what the player sees.
class DrawnStoryJourney : public Testing::DrawnJourney {
protected:
    void Save(const std::string& name) { SavePicture("pictures/" + name + ".png"); }
};

TEST_F(DrawnStoryJourney, TheElderSpeaksAndTheGatekeeperTalks)
{
    StorySteps steps(Player{
        [this](const std::function<bool()>& done, const std::string& what, float seconds) {
            return WaitFor(done, what, seconds);
        },
        [this](Hearth::StateDefine state, float seconds) { return WaitForState(state, seconds); },
        [this](std::string_view label) { return Tap(label); }, [](std::string_view label) { return FindText(label); },
        [this](const std::function<void(Engine::Input&)>& feed) { return application.Frame(feed); }});
    ASSERT_TRUE(EnterTown());
    steps.EnterStoryStage();
    ASSERT_TRUE(WaitFor([] { return CutScene().IsPauseSet(Pause::DialogPause); }, "the end of the elder's line"));
    Save("story_greeting");
    ASSERT_TRUE(steps.TapLine(kGreetingLine));
    ASSERT_TRUE(WaitFor([] { return !CutScene().IsPlay(); }, "the end of the greeting"));
    application.Frame();
    Save("story_map");
    steps.WalkToTheGatekeeper();
    ASSERT_TRUE(steps.TapLine("长者在篝火旁等你很久了。"));
    application.Frame();
    Save("story_talk");
}

} // namespace
