#pragma once

#include "core/global/singleton.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Material;
class Node;
class Shader;
} // namespace Engine

/// The named shaders the scene draws with, loaded on first read (a miss is tried again at the next read), and the
/// lower detail they draw at inside the planar reflection.
class ShaderManager : public Singleton<ShaderManager> {
public:
    static constexpr int kReflectionLod = 100;
    static constexpr int kFullLod = 200;

    std::shared_ptr<Engine::Shader> Toon_SceneObj();
    std::shared_ptr<Engine::Shader> EnvCubeMap();
    std::shared_ptr<Engine::Shader> EnvShader();
    std::shared_ptr<Engine::Shader> TwistShader();
    std::shared_ptr<Engine::Shader> UIDefault();
    std::shared_ptr<Engine::Shader> UISkeletonShader();

    void Init() {}

    /// Scene and distortion shaders draw at level 100 until `SetRefletionLowEnd`. Those that neither content nor
    /// the built-in ones have are skipped without a log.
    void SetReflectionLowStart();
    void SetRefletionLowEnd();

private:
    void SetSceneLod(int lod);

    std::shared_ptr<Engine::Shader> mToonSceneObj;
    std::shared_ptr<Engine::Shader> mEnvCubeMap;
    std::shared_ptr<Engine::Shader> mEnvShader;
    std::shared_ptr<Engine::Shader> mTwistShader;
    std::shared_ptr<Engine::Shader> mUIDefault;
    std::shared_ptr<Engine::Shader> mUISkeletonShader;
};

/// Animates one float property of the node's material (or of every material below that has it) from a start to an
/// end value over a length of time, then disables itself.
class ShaderPropertyEffect final : public Engine::Component {
public:
    void Play(float time, std::string propertyName, bool applyAll, float startValue, float endValue, float length,
              bool autoDestroy);
    void Play(std::string propertyName, bool applyAll, float startValue, float endValue, float length,
              bool autoDestroy);
    void Play(std::string propertyName, bool applyAll, float startValue, float endValue, float length);
    /// Resumes a play that is ready.
    void Play();

    void Pause() { mIsPlaying = false; }

    /// Jumps to `time` (clamped to the length) and applies it.
    void Seek(float time);

    float PlayedTime() const { return mPlayedTime; }

    bool IsPlaying() const { return mIsPlaying; }

    bool IsApplyAllSupportMaterial() const { return mApplyAll; }

    const std::string& PropertyName() const { return mPropertyName; }

    float StartValue() const { return mStartValue; }

    float EndValue() const { return mEndValue; }

    float Length() const { return mLength; }

    bool AutoDestroy() const { return mAutoDestroy; }

    int AffectMaterialCount() const { return static_cast<int>(mCachedMaterials.size()); }

protected:
    void Awake() override;
    void Update() override;

private:
    bool Collect();
    /// Writes the value at the played time; true at the end.
    bool ApplyEffect();

    float mPlayedTime = 0.0f;
    bool mIsPlaying = false;
    bool mApplyAll = false;
    std::string mPropertyName;
    float mStartValue = 0.0f;
    float mEndValue = 0.0f;
    float mLength = 0.0f;
    bool mAutoDestroy = false;
    std::vector<std::shared_ptr<Engine::Material>> mCachedMaterials;
    bool mReady = false;
};

/// Switches actor models between their normal and their dissolve shader.
namespace ShaderEffectUtils {

inline constexpr std::string_view SHADER_DISS_TEX_PROPERTY = "_DissTex";
inline constexpr std::string_view SHADER_DISS_PROGRESS = "_DissProgress";
inline constexpr std::string_view SHADER_DISS_TEX = "Texture/dissolve";

/// Not provided: changes nothing and answers false.
bool SetDissolveShader(Engine::Handle<Engine::Node> model);
/// Every material with "_DissProgress" on the model's layer gets the normal actor shader back.
void SetNormalShader(Engine::Handle<Engine::Node> model);

} // namespace ShaderEffectUtils
