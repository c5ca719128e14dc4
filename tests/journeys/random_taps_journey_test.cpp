#include "actor/base_actor.h"
#include "battle/stage_manager.h"
#include "battle/stage_turn_based.h"
#include "core/global/global.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/selectable.h"
#include "engine/platform/window.h"
#include "engine/scene/camera.h"
#include "journeys/journey.h"
#include "support/environment_count.h"
#include "support/log_watch.h"
#include "timeline/timeline_manager.h"

#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <sstream>

namespace {

using Testing::Journey;

/// A small generator of its own, so that one seed plays one game with every standard library.
class Dice {
public:
    explicit Dice(std::uint64_t seed) : mState(seed * 2654435761u + 1) {}

    /// 0 to `count` - 1.
    int Below(int count)
    {
        mState ^= mState << 13;
        mState ^= mState >> 7;
        mState ^= mState << 17;
        return static_cast<int>(mState % static_cast<std::uint64_t>(count));
    }

    float Unit() { return static_cast<float>(Below(10000)) / 10000.0f; }

private:
    std::uint64_t mState;
};

/// A control a tap can act on, named by its node and the first text it shows.
struct Control {
    std::string name;
    glm::vec2 centre;
};

/// Whether a tap at `point` reaches `node`: the top-most graphic there is the node's own or one of its children's.
bool Reaches(glm::vec2 point, const Engine::Node& node)
{
    const std::vector<Engine::RaycastResult> hits = Engine::EventSystem::RaycastAll(point);
    if (hits.empty()) {
        return false;
    }
    for (Engine::Handle<Engine::Node> at = hits.front().node; at; at = at->Parent()) {
        if (at.Get() == &node) {
            return true;
        }
    }
    return false;
}

/// The name of what the top-most graphic at `point` belongs to, with its parents, for a report.
std::string TopAt(glm::vec2 point)
{
    const std::vector<Engine::RaycastResult> hits = Engine::EventSystem::RaycastAll(point);
    if (hits.empty()) {
        return "nothing";
    }
    std::string path;
    for (Engine::Handle<Engine::Node> at = hits.front().node; at; at = at->Parent()) {
        path = "/" + at->Name() + path;
    }
    return path;
}

/// Every shown, interactable control that a tap at its centre reaches.
std::vector<Control> Controls(glm::vec2 screen)
{
    std::vector<Control> controls;
    for (Engine::Scene* scene : Testing::ShownScenes()) {
        for (const Engine::Handle<Engine::Node>& root : scene->RootNodes()) {
            for (const auto& control : root->GetComponentsInChildren<Engine::Selectable>()) {
                if (!control->IsInteractable() || !control->GetNode().ActiveInHierarchy()) {
                    continue;
                }
                const auto rect = control->GetNode().GetComponent<Engine::RectTransform>();
                if (!rect) {
                    continue;
                }
                const auto corners = rect->WorldCorners();
                const glm::vec2 centre((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
                if (centre.x < 0.0f || centre.y < 0.0f || centre.x > screen.x || centre.y > screen.y ||
                    !Reaches(centre, control->GetNode())) {
                    continue;
                }
                std::string name = control->GetNode().Name();
                for (const auto& text : control->GetNode().GetComponentsInChildren<Engine::Text>()) {
                    if (!text->Content().empty()) {
                        name += " \"" + text->Content() + "\"";
                        break;
                    }
                }
                controls.push_back({std::move(name), centre});
            }
        }
    }
    return controls;
}

/// What the player sees, folded into one number: the state, where the main camera and the player's hero stand (on
/// a map that the player walks) and every shown text with where it stands.
std::uint64_t ScreenPrint()
{
    std::uint64_t hash = 14695981039346656037ull;
    const auto fold = [&hash](std::string_view piece) {
        for (const char c : piece) {
            hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        }
    };
    fold(Hearth::StateName(Hearth::StateManager::Instance().GetCurrentState()));
    if (const auto& stage = Global::GlobalStageManager()) {
        if (const BaseActor* hero = stage->ControlActor()) {
            fold(std::to_string(hero->Position().x) + "," + std::to_string(hero->Position().z));
        }
    }
    if (const auto camera = Engine::Camera::Main()) {
        const glm::vec3 at = camera->GetNode().Position() * 100.0f;
        fold(std::to_string(static_cast<int>(at.x)) + "," + std::to_string(static_cast<int>(at.y)) + "," +
             std::to_string(static_cast<int>(at.z)));
    }
    for (Engine::Scene* scene : Testing::ShownScenes()) {
        for (const Engine::Handle<Engine::Node>& root : scene->RootNodes()) {
            for (const auto& text : root->GetComponentsInChildren<Engine::Text>()) {
                if (!text->Enabled() || !text->GetNode().ActiveInHierarchy()) {
                    continue;
                }
                fold(text->Content());
                if (const auto rect = text->GetNode().GetComponent<Engine::RectTransform>()) {
                    const auto corners = rect->WorldCorners();
                    fold(std::to_string(static_cast<int>(corners[0].x)) + "," +
                         std::to_string(static_cast<int>(corners[0].y)));
                }
            }
        }
    }
    return hash;
}

/// Keys a player may press anywhere: back, confirm, the arrows, movement and a few letters, digits and F-keys.
constexpr int kKeys[] = {Engine::Keys::Escape,
                         Engine::Keys::Return,
                         Engine::Keys::Space,
                         Engine::Keys::Up,
                         Engine::Keys::Down,
                         Engine::Keys::Left,
                         Engine::Keys::Right,
                         'w',
                         'a',
                         's',
                         'd',
                         'q',
                         'e',
                         '1',
                         '2',
                         Engine::Keys::Tab,
                         Engine::Keys::F1,
                         Engine::Keys::F1 + 1,
                         Engine::Keys::Backspace};

/// A screen that no tap has changed for this long, with nothing moving on it, is a dead end.
constexpr float kDeadEndSeconds = 240.0f;

/// Random play of the sample: seeded taps on the shown controls (those tapped least are picked most), taps on any
/// point, drags, keys and pauses. The game never crashes, never logs an error and never leaves the player on a
/// screen that nothing changes. SKYVAULT_RANDOM_TAPS sets the number of steps, SKYVAULT_RANDOM_SEED the seed.
TEST_F(Journey, RandomTaps)
{
    const int steps = Testing::CountFromEnvironment("SKYVAULT_RANDOM_TAPS", 250);
    const int seed = Testing::CountFromEnvironment("SKYVAULT_RANDOM_SEED", 16);
    Dice dice(static_cast<std::uint64_t>(seed));
    const glm::ivec2 size = application.Window().DrawableSize();
    const glm::vec2 screen(static_cast<float>(size.x), static_cast<float>(size.y));
    ASSERT_GT(screen.x, 0.0f);
    // The debug tools' level-up screen shows whatever level is left in its fields (keys edit them) and reports
    // each level that the sample's tables lack.
    Testing::LogWatch::Current().Expect("HeroLevel 表 key1 4101 key2");
    Testing::LogWatch::Current().Expect("PlayerLevel 表 key");

    std::deque<std::string> recent;
    std::map<std::string, int> tapped;
    std::set<std::string> statesSeen;
    int restarts = 0;
    std::uint64_t print = ScreenPrint();
    int framesSinceChange = 0;

    const auto note = [&recent](std::string what) {
        recent.push_back(std::move(what));
        if (recent.size() > 80) {
            recent.pop_front();
        }
    };
    // One frame of play; a game that quits (a player may choose to) is started again, as the player would.
    const auto frame = [&](const std::function<void(Engine::Input&)>& feed = {}) {
        if (!application.Frame(feed)) {
            ++restarts;
            note("the game quit and starts again");
            EXPECT_TRUE(StartOn(SKYVAULT_SAMPLE_DIR));
        }
        statesSeen.insert(std::string(Hearth::StateName(Hearth::StateManager::Instance().GetCurrentState())));
        const std::uint64_t now = ScreenPrint();
        framesSinceChange = now == print ? framesSinceChange + 1 : 0;
        print = now;
    };
    const auto point = [&] { return glm::vec2(dice.Unit() * screen.x, dice.Unit() * screen.y); };

    for (int step = 0; step < steps && !HasFatalFailure(); ++step) {
        const int roll = dice.Below(100);
        const std::vector<Control> controls = Controls(screen);
        if (roll < 60 && !controls.empty()) {
            // The least tapped control is likelier: 1 / (1 + taps) of each.
            std::vector<int> weights;
            int total = 0;
            for (const Control& control : controls) {
                weights.push_back(1000 / (1 + tapped[control.name]));
                total += weights.back();
            }
            int pick = dice.Below(total);
            std::size_t chosen = 0;
            while (pick >= weights[chosen]) {
                pick -= weights[chosen++];
            }
            const Control& control = controls[chosen];
            ++tapped[control.name];
            note("step " + std::to_string(step) + ": tap " + control.name);
            const glm::vec2 at = control.centre;
            frame([at](Engine::Input& input) { input.PressMouse(Engine::MouseButton::Left, at); });
            frame([at](Engine::Input& input) { input.ReleaseMouse(Engine::MouseButton::Left, at); });
        } else if (roll < 70) {
            const glm::vec2 at = point();
            note("step " + std::to_string(step) + ": tap at " + std::to_string(int(at.x)) + "," +
                 std::to_string(int(at.y)));
            frame([at](Engine::Input& input) { input.PressMouse(Engine::MouseButton::Left, at); });
            frame([at](Engine::Input& input) { input.ReleaseMouse(Engine::MouseButton::Left, at); });
        } else if (roll < 80) {
            const glm::vec2 from = point();
            const glm::vec2 to = point();
            const int moves = 2 + dice.Below(10);
            note("step " + std::to_string(step) + ": drag in " + std::to_string(moves) + " moves");
            frame([from](Engine::Input& input) { input.PressMouse(Engine::MouseButton::Left, from); });
            for (int move = 1; move <= moves; ++move) {
                const glm::vec2 at = from + (to - from) * (static_cast<float>(move) / static_cast<float>(moves));
                frame([at](Engine::Input& input) { input.MoveMouse(at); });
            }
            frame([to](Engine::Input& input) { input.ReleaseMouse(Engine::MouseButton::Left, to); });
        } else if (roll < 90) {
            const int key = kKeys[dice.Below(static_cast<int>(std::size(kKeys)))];
            const int held = 1 + dice.Below(20);
            note("step " + std::to_string(step) + ": key " + std::to_string(key) + " for " + std::to_string(held));
            frame([key](Engine::Input& input) { input.PressKey(key); });
            for (int hold = 0; hold < held; ++hold) {
                frame();
            }
            frame([key](Engine::Input& input) { input.ReleaseKey(key); });
        } else {
            note("step " + std::to_string(step) + ": wait");
        }
        // A player looks before the next tap: a few frames, now and then seconds.
        const int pause = dice.Below(4) == 0 ? 30 + dice.Below(150) : 1 + dice.Below(12);
        for (int wait = 0; wait < pause; ++wait) {
            frame();
        }
        if (framesSinceChange > static_cast<int>(kDeadEndSeconds * 60.0f)) {
            std::ostringstream seen;
            for (const Control& control : Controls(screen)) {
                seen << "\n  " << control.name;
            }
            for (Engine::Scene* scene : Testing::ShownScenes()) {
                for (const Engine::Handle<Engine::Node>& root : scene->RootNodes()) {
                    for (const auto& text : root->GetComponentsInChildren<Engine::Text>()) {
                        seen << "\n  text " << text->GetNode().Name() << ": " << text->Content();
                    }
                }
            }
            if (const auto& stage = Global::GlobalStageManager()) {
                if (stage->CurrentStageData()) {
                    seen << "\n  stage " << stage->CurrentStageData()->StageId;
                }
                if (const BaseActor* hero = stage->ControlActor()) {
                    seen << "\n  hero at " << hero->Position().x << "," << hero->Position().z;
                }
                seen << "\n  stage step " << static_cast<int>(stage->CurrentStep()) << ", battle state "
                     << (stage->TurnBased() ? static_cast<int>(stage->TurnBased()->CurrentBattleState) : -1)
                     << ", cut-scene " << TimeLineManager::Instance().CurrentTimelineID() << " playing "
                     << TimeLineManager::Instance().IsPlay();
            }
            ADD_FAILURE() << "a dead end: nothing shown changed for " << kDeadEndSeconds << " s in "
                          << Hearth::StateName(Hearth::StateManager::Instance().GetCurrentState())
                          << ", with the controls:" << seen.str() << "\nand at the centre " << TopAt(screen * 0.5f);
            break;
        }
        // The first error stops the play while its steps are still among the last ones.
        if (step % 10 == 9 && !Testing::LogWatch::Current().Unexpected().empty()) {
            ADD_FAILURE() << "an error in the log by step " << step;
            break;
        }
    }

    std::ostringstream story;
    story << "seed " << seed << ", " << steps << " steps, " << restarts << " restarts, states:";
    for (const std::string& state : statesSeen) {
        story << " " << state;
    }
    story << "\ncontrols tapped:";
    for (const auto& [name, count] : tapped) {
        story << "\n  " << count << " x " << name;
    }
    std::cout << story.str() << "\n";
    if (HasFailure()) {
        std::ostringstream last;
        for (const std::string& line : recent) {
            last << "\n  " << line;
        }
        ADD_FAILURE() << "the last steps:" << last.str();
    }
    EXPECT_TRUE(statesSeen.contains("STATE_WORLD")) << story.str();
}

} // namespace
