#pragma once

#include "assets/asset.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class Shader;
struct ShaderDesc;
} // namespace Engine

namespace Hearth::AssetManager {

/// A shader that content brings (".shader", JSON). Either a named form of a built-in program,
/// {"name": "ZShader/Effect/TwistEffect", "program": "Unlit/Texture"}, which draws with that program under its own
/// name and detail limit; or its own GLSL, {"name": ..., "glsl": "...", "passes": [...], "queue": 3000,
/// "renderType": "Transparent", "lod": 100, "fallback": ..., "keywords": [...], "floats": {...}, "vectors": {...},
/// "textures": {...}}, with `VERTEX` or `FRAGMENT` defined for each stage as in the built-in ones. A pass is
/// {"define", "cull" ("Off", "Front", "Back"), "blend", "src", "dst" (blend factor names), "depthWrite",
/// "depthTest"}. Without "name" the shader is called after the asset.
class ShaderAsset final : public Asset {
public:
    ShaderAsset(std::string name, std::string bytes, std::shared_ptr<const Engine::ShaderDesc> desc,
                std::string program);

    /// The shader (the same one on every call), or null after an error when the program it names is not built
    /// in.
    std::shared_ptr<Engine::Shader> Shader() const;

    bool PartsInUse() const override;

private:
    std::shared_ptr<const Engine::ShaderDesc> mDesc;
    std::string mProgram;
    mutable std::shared_ptr<Engine::Shader> mShader;
    mutable bool mMade = false;
};

/// The shader asset of a stored ".shader" file, or null after an error naming `source` when it does not read.
std::shared_ptr<ShaderAsset> MakeShaderAsset(std::string name, std::string bytes, std::string_view source);

} // namespace Hearth::AssetManager
