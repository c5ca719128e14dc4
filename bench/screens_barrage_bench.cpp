#include "app/register_types.h"
#include "engine/base/clock.h"
#include "engine/base/type_registry.h"
#include "engine/scene/screen.h"
#include "engine/scene/world.h"
#include "screens/barrage/ui_real_time_comment.h"
#include "support/content_folder.h"
#include "ui/ui_manager.h"

#include <benchmark/benchmark.h>

#include <deque>
#include <optional>
#include <vector>

namespace {

constexpr int kBarrage = 22176;
constexpr float kFrame = 1.0f / 60.0f;
/// A comment falls due every this many frames (six a second).
constexpr int kDueEvery = 10;

std::string BarrageScreen()
{
    const auto key = [](const char* name, int value) {
        return std::string(R"({"cfgKey": ")") + name + R"(", "type": 0, "rawValue": "{\"Value\": )" +
               std::to_string(value) + R"(}"})";
    };
    return R"({"name": "Barrage", "components": [
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]}, {"type": "Canvas", "overrideSorting": true},
    {"type": "UIConfigBehaviour", "handleName": "UIRealTimeComment",
     "bindObjectList": [{"tag": "TextSample", "path": "Zone/Sample"}, {"tag": "ContentZone", "path": "Zone"}],
     "configList": [)" +
           key("CommentSpeed", 400) + "," + key("PositiveMinValue", 0) + "," + key("PositiveMaxValue", 5) + "," +
           key("NegativeMinValue", 0) + "," + key("NegativeMaxValue", 5) + R"(]}],
  "children": [{"name": "Zone", "components": [{"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1],
      "pivot": [0, 1]}],
    "children": [{"name": "Sample", "components": [{"type": "RectTransform", "anchorMin": [0, 1],
      "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [300, 48]}, {"type": "Text", "fontSize": 30},
      {"type": "NFTweenPosition", "mSpeed": 400}]}]}]})";
}

/// The comment screen on a UI root, fed from a stored list of a cut-scene's comments.
class BarrageScene {
public:
    BarrageScene()
    {
        Skyvault::RegisterTypes(Engine::TypeRegistry::Instance());
        Engine::Screen::SetSize(1334, 750);
        Engine::Clock::Main().SetDriven(kFrame);
        mContent.emplace(
            "barrage",
            std::vector<Bench::PackagedResource>{
                {.id = kBarrage, .folder = "UI", .name = "Barrage", .extension = ".prefab", .text = BarrageScreen()}});
        Bench::MakeUIRoot();
        UIManager::Instance().CreateUI(
            static_cast<eUIType>(kBarrage), nullptr,
            [this](const UIHandler::Ptr& made) { screen = std::dynamic_pointer_cast<UIRealTimeComment>(made); }, true,
            {});
    }

    ~BarrageScene()
    {
        screen.reset();
        UIManager::DestroyInstance();
        Engine::World::Reset();
    }

    BarrageScene(const BarrageScene&) = delete;
    BarrageScene& operator=(const BarrageScene&) = delete;

    /// `count` comments written near the end of a long cut-scene: none falls due while the benchmark plays.
    void Store(int count)
    {
        stored.clear();
        for (int i = 0; i < count; ++i) {
            RealTimeCommentData comment;
            comment.RelativeTime = 5000.0f + static_cast<float>(i % 600);
            comment.ContentStr = "comment " + std::to_string(i);
            stored.push_back(std::move(comment));
        }
    }

    /// One frame: a comment written at this moment arrives at the front of the stored list every few frames; then
    /// the screen schedules and the engine moves the texts.
    void Frame(int frame)
    {
        const float played = static_cast<float>(frame) * kFrame;
        if (frame % kDueEvery == 0) {
            RealTimeCommentData comment;
            comment.RelativeTime = played;
            comment.ContentStr = "now";
            stored.push_front(std::move(comment));
        }
        screen->Schedule(played, &stored);
        UIManager::Instance().Update(kFrame);
        UIManager::Instance().LateUpdate(kFrame);
        Engine::World::Instance().RunFrame();
    }

    std::shared_ptr<UIRealTimeComment> screen;
    std::deque<RealTimeCommentData> stored;

private:
    std::optional<Bench::ContentFolder> mContent;
};

// A long cut-scene's stored comments (the argument) cost a frame no more than a short one's: at most 256 are
// looked at, and one taken near the front of the list moves only those before it.
void BarrageFrame(benchmark::State& state)
{
    BarrageScene scene;
    if (scene.screen == nullptr) {
        state.SkipWithError("the barrage screen did not open");
        return;
    }
    scene.Store(static_cast<int>(state.range(0)));
    int frame = 0;
    // Long enough for the tracks to fill and the first texts to cross and return to the pool.
    for (; frame < 900; ++frame) {
        scene.Frame(frame);
    }
    for (auto _ : state) {
        scene.Frame(frame++);
    }
    state.counters["on screen"] = static_cast<double>(scene.screen->WorkingDisplays().size());
    state.counters["pooled"] = static_cast<double>(scene.screen->IdleDisplayCount());
}

BENCHMARK(BarrageFrame)->Arg(300)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
