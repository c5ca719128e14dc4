#include "assets/hotfix/hotfix_fixture.h"

#include "app/game.h"
#include "assets/hotfix/register_types.h"
#include "core/global/singleton.h"
#include "engine/base/type_registry.h"
#include "support/types.h"

namespace Testing {

namespace {

std::function<std::optional<std::string>(std::string_view)> Reader(std::map<std::string, std::string>& files)
{
    return [&files](std::string_view name) -> std::optional<std::string> {
        const auto found = files.find(std::string(name));
        if (found == files.end()) {
            return std::nullopt;
        }
        return found->second;
    };
}

void RegisterStandIns()
{
    // The game's types once for the whole program, so that later tests do not describe them twice.
    Testing::EnsureTypesRegistered();
    auto& registry = Engine::TypeRegistry::Instance();
    if (registry.Find("ScreenStandIn") == nullptr) {
        registry.Add<ScreenStandIn>("ScreenStandIn")
            .Field("hideListenerRuns", &ScreenStandIn::hideListenerRuns)
            .Method("OnShow", &ScreenStandIn::OnShow)
            .Method("OnHide", &ScreenStandIn::OnHide)
            .Method("OnClickBtn", &ScreenStandIn::OnClickBtn);
        registry.Add<ScreenStandInProxy, ScreenStandIn>("ScreenStandInProxy");
    }
    // The adaptors go with the host at every reset.
    ScriptAdaptors::Instance().Register<ScreenStandInProxy>("ScreenStandIn");
}

} // namespace

void HotfixTest::SetUp()
{
    Skyvault::StopGame();
    RegisterStandIns();
    keys = ModuleSignature::Generate();
    HotfixMgr& host = HotfixMgr::Instance();
    host.SetModuleSource({Reader(update), Reader(packaged)});
    host.SetPublicKey(keys.publicKeyHex);
    host.SetLimits({});
}

void HotfixTest::TearDown()
{
    // The module's readers point into this fixture; the stop disconnects them.
    Skyvault::StopGame();
}

void HotfixTest::SignedUpdate(std::string source)
{
    const std::string name(HotfixMgr::kModuleFile);
    update[name + std::string(HotfixMgr::kSignatureSuffix)] = *ModuleSignature::Sign(source, keys.privateKeyHex);
    update[name] = std::move(source);
}

} // namespace Testing
