#pragma once

#include <memory>

namespace Engine {
class CrashReporter;
class Device;
class SecretStore;
} // namespace Engine

/// The platform services the settings and preferences reach: the device, the crash reporter and the password
/// store. The application sets the real ones at start; tests set fakes. Unset services fall back to the desktop's
/// forms, made on first use. Main thread only.
class GamePlatform {
public:
    static const Engine::Device& Device();
    static Engine::CrashReporter& CrashReporter();
    static Engine::SecretStore& Secrets();

    /// The objects must outlive their use; null restores the fallback.
    static void SetDevice(const Engine::Device* device);
    static void SetCrashReporter(Engine::CrashReporter* reporter);
    static void SetSecrets(Engine::SecretStore* secrets);
};
