#include "app/register_types.h"

#include "actor/register_types.h"
#include "app/core_wiring.h"
#include "app/main_component.h"
#include "assets/hotfix/register_types.h"
#include "assets/register_types.h"
#include "battle/register_types.h"
#include "behaviour_tree/register_types.h"
#include "core/global/routine_runner.h"
#include "core/language/register_types.h"
#include "core/register_types.h"
#include "core/utility/scene_utility.h"
#include "data/player/register_types.h"
#include "data/tables/register_types.h"
#include "dialogue/register_types.h"
#include "engine/base/type_registry.h"
#include "engine/scene/register_types.h"
#include "map/register_types.h"
#include "net/register_types.h"
#include "presentation/audio/register_audio_types.h"
#include "presentation/camera/register_camera_types.h"
#include "presentation/effects/register_types.h"
#include "presentation/render/register_render_feature_types.h"
#include "screens/register_types.h"
#include "timeline/register_types.h"
#include "timeline/tracks/register_types.h"
#include "ui/guide/register_types.h"
#include "ui/register_types.h"
#include "ui/tween/register_types.h"
#include "ui/utility/register_utility_types.h"
#include "ui/widgets/register_types.h"

namespace Skyvault {

void RegisterTypes(Engine::TypeRegistry& types)
{
    // A registry refuses a type twice; the test program describes the scene layer's types on its own.
    if (types.Find("Component") == nullptr) {
        Engine::RegisterSceneTypes(types);
    }
    if (types.Find("Main") == nullptr) {
        RegisterGameTypes(types);
    }
    RegisterCoreWiring();
}

void RegisterGameTypes(Engine::TypeRegistry& types)
{
    types.Add<Main, Engine::Component>("Main");
    RegisterUtilityTypes(types);
    RegisterCoreTypes(types);
    RegisterLanguageTypes(types);
    RegisterTableTypes(types);
    RegisterPlayerTypes(types);
    RegisterBehaviourTreeTypes(types);
    Hearth::AssetManager::RegisterTypes(types);
    RegisterHotfixTypes(types);
    types.Add<Hearth::RoutineRunner, Engine::Component>("RoutineRunner");
    RegisterSoundTypes(types);
    RegisterCameraTypes(types);
    RegisterActorTypes(types);
    RegisterNetTypes(types);
    RegisterBattleTypes(types);
    RegisterWidgetTypes(types);
    RegisterUiTweenTypes(types);
    RegisterRenderFeatureTypes(types);
    RegisterEffectTypes(types);
    RegisterUITypes(types);
    RegisterUIUtilityTypes(types);
    RegisterGuideTypes(types);
    RegisterScreenTypes(types);
    RegisterStoryTimelineTypes(types);
    RegisterTimelineTrackTypes(types);
    RegisterMapTypes(types);
    RegisterDialogueTypes(types);
}

} // namespace Skyvault
