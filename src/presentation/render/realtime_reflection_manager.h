#pragma once

#include "engine/base/handle.h"

#include <memory>
#include <vector>

namespace Engine {
class Shader;
}

class ReflectionRTMaker;

/// Switches every registered reflecting surface on or off from the player's reflection setting, and holds the
/// environment shaders at detail 400 with reflections and 200 without.
class RealTimeReflectionManager {
public:
    static constexpr int kLodWithReflection = 400;
    static constexpr int kLodWithoutReflection = 200;

    bool isEnable() const { return _isEnable; }

    void SetIsEnable(bool on);

    /// Registers a surface and gives it the current setting.
    void AddReflection(Engine::Handle<ReflectionRTMaker> surface);
    void RemoveReflection(Engine::Handle<ReflectionRTMaker> surface);

    void UpdateSetting();

    void CleanData() { reflectionList.clear(); }

    void Init() {}

    const std::shared_ptr<Engine::Shader>& Env_Shader();
    const std::shared_ptr<Engine::Shader>& Env_Water();

    const std::vector<Engine::Handle<ReflectionRTMaker>>& Reflections() const { return reflectionList; }

private:
    std::vector<Engine::Handle<ReflectionRTMaker>> reflectionList;
    std::shared_ptr<Engine::Shader> env_Shader;
    std::shared_ptr<Engine::Shader> env_Water;
    bool _isEnable = true;
};
