#pragma once

#include <memory>
#include <string_view>

namespace Engine {
class Shader;
}

/// The shaders the effects draw with, found by their content names ("ZShader/..."). The effects' own shaders are
/// registered on first use (again after the shader registry was reset).
namespace EffectShaders {

inline constexpr std::string_view kToonV2 = "ZShader/Toon/ToonShaderV2";
inline constexpr std::string_view kToonV3 = "ZShader/Toon/ToonShaderV3";
inline constexpr std::string_view kActorNormal = "ZShader/Actor/Normal";
inline constexpr std::string_view kActorDissolve = "ZShader/Actor/Dissolve";
inline constexpr std::string_view kActorInvisible = "ZShader/Actor/Invisible";
inline constexpr std::string_view kToonSceneObj = "ZShader/Toon/Toon_SceneObj";
inline constexpr std::string_view kEnvCubeMap = "ZShader/Env/Env_SceneObj_CubeMap";
inline constexpr std::string_view kEnvSceneObj = "ZShader/Env/Env_SceneObj";
inline constexpr std::string_view kScreenDissolve = "ZShader/UI/DissolveScreen";
inline constexpr std::string_view kBrush = "ZShader/UI/BrushStamp";
inline constexpr std::string_view kBrushBlend = "ZShader/UI/BrushBlend";
inline constexpr std::string_view kParticleClip = "ZShader/Particles/UIClip";

/// Registers the effects' shaders that are missing.
void EnsureRegistered();

/// The shader of that name: the one content brings in its bundles, else the registered one; null without a log.
std::shared_ptr<Engine::Shader> Find(std::string_view name);

/// The same, with one error log for a name that is missing (later misses stay quiet).
std::shared_ptr<Engine::Shader> Load(std::string_view name);

/// Forgets which misses were logged (tests).
void ResetMissLog();

} // namespace EffectShaders
