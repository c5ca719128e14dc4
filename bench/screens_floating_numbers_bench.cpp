#include "actor/actor_data.h"
#include "actor/base_actor.h"
#include "app/register_types.h"
#include "core/global/global.h"
#include "engine/base/clock.h"
#include "engine/base/type_registry.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/screen.h"
#include "engine/scene/world.h"
#include "screens/battle/blood_value_ui_manager.h"
#include "screens/battle/kw_hud_text.h"
#include "support/allocation_count.h"
#include "support/content_folder.h"
#include "ui/ui_manager.h"

#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kNumbers = 10008;
constexpr float kFrame = 1.0f / 60.0f;

constexpr int kActors = 60;
constexpr int kBurstActors = 4;

/// The number screen; without `drawn` its text template has no text element, so that only the queues, the pool and
/// the animation run.
std::string NumberScreen(bool drawn)
{
    const std::string text = drawn ? R"(, {"type": "Text", "fontSize": 30})" : "";
    const std::string link = drawn ? R"(, "m_Text": {"$ref": "Text", "component": "Text"})" : "";
    return R"({"name": "Numbers", "components": [
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]}, {"type": "Canvas", "overrideSorting": true},
    {"type": "UIConfigBehaviour", "handleName": "UIHpValue"},
    {"type": "kw_HUDText", "TextTemplate": {"$ref": "Text"}, "beginFadeTime": 0.3, "AppearSpeed": 500,
     "FadeSpeed": 150, "delayFloatTime": 0.1, "FloatingSpeed": 1, "HideDistance": 100, "MaxViewAngle": 60,
     "minRandomPos": -0.5, "maxRandomPos": 0.5, "isUseScale": false}],
  "children": [{"name": "Text", "components": [{"type": "RectTransform", "sizeDelta": [120, 40]},
    {"type": "CanvasGroup"})" +
           text + R"(, {"type": "kw_Text", "LayoutRoot": {"$ref": "Text", "component": "CanvasGroup"})" + link +
           R"(, "Rect": {"$ref": "Text", "component": "RectTransform"}}]}]})";
}

/// The number screen on a UI root and a scene camera, with monsters standing in front of it.
class NumberScene {
public:
    explicit NumberScene(bool drawn)
    {
        Skyvault::RegisterTypes(Engine::TypeRegistry::Instance());
        Engine::Screen::SetSize(1334, 750);
        Engine::Clock::Main().SetDriven(kFrame);
        mContent.emplace("numbers", std::vector<Bench::PackagedResource>{{.id = kNumbers,
                                                                          .folder = "UI",
                                                                          .name = "Numbers",
                                                                          .extension = ".prefab",
                                                                          .text = NumberScreen(drawn)}});
        Bench::MakeUIRoot();
        auto eye = Engine::Node::Create("SceneCamera");
        eye->SetPosition(glm::vec3(0.0f, 1.0f, -10.0f));
        Global::SetMainCamera(eye->AddComponent<Engine::Camera>());
        BloodValueUIManager::Instance().Init({});

        for (int i = 0; i < kActors; ++i) {
            auto monster = std::make_shared<BattleMonster>();
            monster->Data = std::make_shared<BattleMonsterData>(i + 1, 2);
            monster->UniqueId = i + 1;
            monster->ActorType = EActorType::Monster;
            monster->TransformAgent = Engine::Node::Create("Monster");
            monster->TransformAgent->SetPosition(glm::vec3(static_cast<float>(i % 10) - 4.5f, 0.0f, 0.0f));
            actors.push_back(std::move(monster));
        }
    }

    ~NumberScene()
    {
        actors.clear();
        BloodValueUIManager::DestroyInstance();
        UIManager::DestroyInstance();
        Global::SetMainCamera({});
        Engine::World::Reset();
    }

    NumberScene(const NumberScene&) = delete;
    NumberScene& operator=(const NumberScene&) = delete;

    /// One frame: a burst of three numbers (a hit, a critical, a heal) on each of four monsters, the next four
    /// in turn, so that each monster is hit every quarter of a second; then the queues and the texts' animation.
    void Frame(int frame)
    {
        for (int k = 0; k < kBurstActors; ++k) {
            BattleMonster* actor = actors[static_cast<std::size_t>((frame * kBurstActors + k) % kActors)].get();
            BloodValueUIManager::Instance().ShowBloodValueUI(actor, -(100 + frame % 900), true, BloodValueType::Normal);
            BloodValueUIManager::Instance().ShowBloodValueUI(actor, -2500, true, BloodValueType::Crit);
            BloodValueUIManager::Instance().ShowBloodValueUI(actor, 40 + k, true, BloodValueType::Normal);
        }
        UIManager::Instance().Update(kFrame);
        UIManager::Instance().LateUpdate(kFrame);
        Engine::World::Instance().RunFrame();
    }

    std::vector<std::shared_ptr<BattleMonster>> actors;

private:
    std::optional<Bench::ContentFolder> mContent;
};

// Twelve numbers a frame, steadily: every queue and the text pool have reached their sizes, so queueing, draining,
// placing and fading allocate nothing of their own; a frame with no numbers at all counts 3 allocations, those of
// the screen manager and the world. Arg 1 draws the texts; arg 0 has no text elements, which leaves out what the
// engine spends on rebuilding the meshes of texts that fade.
void ManyHitsPerFrame(benchmark::State& state)
{
    NumberScene scene(state.range(0) != 0);
    int frame = 0;
    // Long enough for the queues and the pool to reach their steady sizes (a text lives about a second).
    for (; frame < 600; ++frame) {
        scene.Frame(frame);
    }
    const std::uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        scene.Frame(frame++);
    }
    Bench::ReportAllocations(state, before, "allocs/frame");
    state.counters["live texts"] = static_cast<double>(kw_HUDText::Texts().size());
    state.counters["pooled texts"] = static_cast<double>(kw_HUDText::UnusedTexts().size());
}

BENCHMARK(ManyHitsPerFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
