#include "app/game.h"

#include "app/data_connections.h"
#include "app/main_manager.h"
#include "app/register_types.h"
#include "app/sound_connections.h"
#include "app/states/stage_state.h"
#include "assets/asset_reset.h"
#include "assets/update/app_info.h"
#include "core/global/global.h"
#include "core/global/singleton.h"
#include "core/settings/setting_manager.h"
#include "core/state/fade_screen.h"
#include "core/time/jtime.h"
#include "data/player/user_player.h"
#include "engine/base/clock.h"
#include "engine/base/json.h"
#include "engine/base/type_registry.h"
#include "engine/render/debug_lines.h"
#include "engine/render/render_settings.h"
#include "engine/scene/layers.h"
#include "engine/tween/tweener.h"

#include <string>

namespace Skyvault {
namespace {

constexpr std::string_view kStartSceneJson = R"({
  "nodes": [
    {"name": "Main Camera", "tag": "MainCamera",
     "components": [{"type": "Camera", "cullingMask": 4294967263}, {"type": "CameraFit", "referenceAspect": 1.77867},
       {"type": "PostProcessLayer"}]},
    {"name": "UI Camera", "tag": "MainUICamera",
     "components": [{"type": "Camera", "depth": 10, "clear": "DepthOnly", "cullingMask": 32}],
     "children": [
       {"name": "UIRoot", "layer": 5, "components": [{"type": "RectTransform"}, {"type": "Canvas"},
         {"type": "CanvasScaler", "scaleMode": "ScaleWithScreenSize", "referenceResolution": [1334, 750],
          "matchWidthOrHeight": 0.5}, {"type": "CanvasExpand"}]},
       {"name": "EventSystem", "components": [{"type": "EventSystem"}]}]},
    {"name": "Main", "components": [{"type": "Main"}, {"type": "CallbackManager"}]}
  ]
})";

} // namespace

Engine::Value StartScene()
{
    return *Engine::ParseJson(kStartSceneJson);
}

namespace {

/// What a run leaves in the engine's process-wide state: tweens that no ending killed (their callbacks would reach
/// objects gone with the world), lasting debug lines, the last stage's light, and time a driven clock was told to
/// pass that no frame took (the next start's first frame would take it all and run every time-out out at once).
void ResetEngineState()
{
    Engine::Tweener::ClearMain();
    Engine::DebugLines::Clear();
    Engine::RenderSettings::Reset();
    Engine::Clock::Main().DropPendingAdvance();
}

/// Undoes what `StartGame` connected. The types and what the core leaves to the application stay: they are
/// described once for the process.
void DisconnectWiring()
{
    DisconnectGameData();
    DisconnectTreeSounds();
}

/// The package switches as they stand before the settings are read.
void ResetPackageSwitches()
{
    Hearth::GameSetting::hotUpdateMode = false;
    Hearth::GameSetting::encrypt = false;
    Hearth::GameSetting::abEncry = false;
    Hearth::GameSetting::smallPackage = false;
}

/// The game's process-wide values, as a new process finds them.
void ResetStaticValues()
{
    ResetPackageSwitches();
    Hearth::AppInfo::Reset();
    Hearth::FadeScreen::Install(nullptr);
    Global::Reset();
    UserPlayer::ClearMyUserPlayer();
    UserPlayer::SetOfflineMode(false);
    JTime::Reset();
    MainManager::Reset();
    // A stop inside a stage exits no state, so the stage being played would still read as the one being entered.
    Hearth::StageState::SetStageData(nullptr);
    Engine::Clock::Main().SetTimeScale(1.0f);
}

void DefineLayers()
{
    // Templates and scenes store layer numbers; the game's code finds them by these names.
    static constexpr std::pair<int, const char*> Layers[] = {{5, "UI"},
                                                             {8, "Emitter"},
                                                             {9, "HurtDefine"},
                                                             {10, "MapBroken"},
                                                             {11, "ObstructCharacter"},
                                                             {12, "ObstructCollsion"},
                                                             {13, "SceneObj"},
                                                             {14, "Floor"},
                                                             {15, "NoReflectionVisable"},
                                                             {16, "Player"},
                                                             {17, "NPC"},
                                                             {18, "Item"},
                                                             {19, "MiniMapWall"},
                                                             {20, "ActorShadow"},
                                                             {21, "Hide"},
                                                             {22, "Actor"},
                                                             {23, "Particles"}};
    for (const auto& [layer, name] : Layers) {
        Engine::Layers::Define(layer, name);
    }
}

} // namespace

bool StartGame(Engine::World::SceneSource source)
{
    DefineLayers();
    RegisterTypes(Engine::TypeRegistry::Instance());
    ConnectGameData();
    ConnectTreeSounds();
    auto& world = Engine::World::Instance();
    world.SetSceneSource(
        [source = std::move(source)](std::string_view name, std::string* error) -> std::optional<Engine::Value> {
            std::optional<Engine::Value> found = source ? source(name, error) : std::nullopt;
            if (!found && name == kStartSceneName) {
                return StartScene();
            }
            return found;
        });
    return world.LoadScene(kStartSceneName) != nullptr;
}

int ExitCode()
{
    return MainManager::ExitCode();
}

void StopGame()
{
    // The components first, while every manager they reach still stands.
    Engine::World::Reset();
    ResetEngineState();
    Hearth::AssetManager::ResetAssetLayer();
    // Every manager, the event bus, the asset layer, the tables and the hot-fix host among them, the last made first.
    Singletons::DestroyAll();
    DisconnectWiring();
    ResetStaticValues();
}

} // namespace Skyvault
