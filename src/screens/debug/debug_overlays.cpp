/*
 * Attaches the chosen debug components to the main script's node, checking for each one first so
 * that a repeated call does not add a second copy.
 */
#include "screens/debug/debug_overlays.h"

#include "core/global/global.h"
#include "core/settings/setting_manager.h"
#include "engine/scene/node.h"
#include "screens/debug/show_fps.h"
#include "screens/debug/test_debugger.h"

namespace {

template <typename T>
void AddOnce(Engine::Node& node)
{
    if (!node.GetComponent<T>()) {
        node.AddComponent<T>();
    }
}

} // namespace

void InstallDebugOverlays()
{
    const SettingManager& settings = SettingManager::Instance();
    // The public flag outranks both overlay switches, which are not read when it is set.
    if (settings.Public()) {
        return;
    }
    const Engine::Handle<Engine::Component> script = Global::MainScript();
    if (!script) {
        return;
    }
    Engine::Node& node = script->GetNode();
    if (settings.IsShowFPS()) {
        AddOnce<ShowFPS>(node);
    }
    if (settings.IsOpenDebbuger()) {
        AddOnce<TestDebugger::Debugger>(node);
    }
}
