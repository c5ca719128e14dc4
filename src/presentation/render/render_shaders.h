#pragma once

#include <memory>
#include <string_view>

namespace Engine {
class Shader;
}

/// Names of the shaders the render features load.
namespace RenderShaderNames {
inline constexpr std::string_view GaussianBlur = "Hidden/Post/GaussianBlur";
inline constexpr std::string_view ShadowReplace = "Hidden/ZShader/ShadowReplace";
inline constexpr std::string_view ShadowProjector = "ZShader/ShadowProjector";
inline constexpr std::string_view ToonShadow = "Hidden/ZShader/Toon/ToonShaderV2_Shadow";
inline constexpr std::string_view EnvReflection = "ZShader/Env/Env_RealtimeReflection";
inline constexpr std::string_view EnvWater = "ZShader/Env/Env_Water";
inline constexpr std::string_view UIBlurGlass = "ZShader/UI/UIBlurGlass";
} // namespace RenderShaderNames

/// A shader by name: one that the bundles bring or that content registered, else the render features' own form of
/// it, else null (no log: callers decide what a missing shader means).
std::shared_ptr<Engine::Shader> LoadRenderShader(std::string_view name);
