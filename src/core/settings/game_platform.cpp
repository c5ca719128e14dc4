/*
 * Each getter returns the object registered in one shared set of pointers or, while that pointer
 * is null, a fallback built on the first such call and kept until the program ends. The setters
 * only swap the pointer, so nothing here owns a registered object, and the next getter call sees
 * the change at once.
 */
#include "core/settings/game_platform.h"

#include "engine/platform/device.h"
#include "engine/platform/secret_store.h"
#include "engine/platform/services.h"

namespace {

struct Slots {
    const Engine::Device* device = nullptr;
    Engine::CrashReporter* crashReporter = nullptr;
    Engine::SecretStore* secrets = nullptr;
};

Slots& Current()
{
    static Slots slots;
    return slots;
}

} // namespace

const Engine::Device& GamePlatform::Device()
{
    if (Current().device != nullptr) {
        return *Current().device;
    }
    // Only the language is filled in, from the environment; the other facts keep the defaults of
    // `DeviceFacts`.
    static const Engine::Device fallback([] {
        Engine::DeviceFacts facts;
        facts.language = Engine::SystemLanguageFromEnvironment();
        return facts;
    }());
    return fallback;
}

Engine::CrashReporter& GamePlatform::CrashReporter()
{
    if (Current().crashReporter != nullptr) {
        return *Current().crashReporter;
    }
    static Engine::DesktopCrashReporter fallback;
    return fallback;
}

Engine::SecretStore& GamePlatform::Secrets()
{
    if (Current().secrets != nullptr) {
        return *Current().secrets;
    }
    static const std::unique_ptr<Engine::SecretStore> fallback = Engine::SecretStore::CreateDesktop();
    return *fallback;
}

void GamePlatform::SetDevice(const Engine::Device* device)
{
    Current().device = device;
}

void GamePlatform::SetCrashReporter(Engine::CrashReporter* reporter)
{
    Current().crashReporter = reporter;
}

void GamePlatform::SetSecrets(Engine::SecretStore* secrets)
{
    Current().secrets = secrets;
}
