#pragma once

#include <glm/vec4.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// Blend factors, numbered as materials store them in "_SrcBlend" and "_DstBlend".
enum class BlendFactor : std::uint8_t {
    Zero = 0,
    One = 1,
    DstColor = 2,
    SrcColor = 3,
    OneMinusDstColor = 4,
    SrcAlpha = 5,
    OneMinusSrcColor = 6,
    DstAlpha = 7,
    OneMinusDstAlpha = 8,
    SrcAlphaSaturate = 9,
    OneMinusSrcAlpha = 10,
};

/// Faces left out, numbered as materials store them in "_Cull".
enum class CullMode : std::uint8_t { Off = 0, Front = 1, Back = 2 };

/// The render queues the draw list sorts by.
namespace RenderQueue {
inline constexpr int Background = 1000;
inline constexpr int Geometry = 2000;
inline constexpr int AlphaTest = 2450;
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
} // namespace RenderQueue

/// One draw of a shader: the define that selects its code, and its fixed state. Blend factors and depth writes may
/// instead come from material properties (e.g. "_SrcBlend"), so that one material switches between opaque and blended.
struct ShaderPass {
    std::string define;
    CullMode cull = CullMode::Back;
    std::string cullProperty;
    bool blend = false;
    BlendFactor src = BlendFactor::One;
    BlendFactor dst = BlendFactor::Zero;
    std::string srcProperty;
    std::string dstProperty;
    bool depthWrite = true;
    std::string depthWriteProperty;
    bool depthTest = true;
};

/// What a shader is: its GLSL source (one file; `VERTEX` or `FRAGMENT` is defined for each stage), its passes, its
/// queue, the keywords it compiles variants for, its "RenderType" tag (for replacement shaders), its detail level and
/// the shader used above the maximum level, and the defaults of its properties.
struct ShaderDesc {
    std::string name;
    std::string source;
    std::vector<ShaderPass> passes;
    int queue = 2000;
    std::vector<std::string> keywords;
    std::string renderType = "Opaque";
    int lod = 100;
    std::string fallback;
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, glm::vec4, std::less<>> vectors;
    /// Texture properties and the built-in texture ("white" or "placeholder") used when a material sets none.
    std::map<std::string, std::string, std::less<>> textures;
};

struct ShaderProgram;

/// A named shader. Found by name among the built-in ones and those the game registers; each set of enabled keywords
/// compiles its own program variant on first use (none with no GL context, where shaders still hold their state).
class Shader {
public:
    explicit Shader(ShaderDesc desc);
    ~Shader();

    /// The registered shader, or null (no log: the caller decides).
    static std::shared_ptr<Shader> Find(std::string_view name);
    /// Adds or replaces a shader by its name.
    static std::shared_ptr<Shader> Register(ShaderDesc desc);
    /// The magenta checker shader drawn in place of a missing or broken one.
    static std::shared_ptr<Shader> Placeholder();
    /// Forgets registered shaders and compiled programs and registers the built-in ones again (for tests, and
    /// before a GL context goes).
    static void ResetAll();

    const std::string& Name() const { return mDesc.name; }

    const ShaderDesc& Desc() const { return mDesc; }

    int RenderQueue() const { return mDesc.queue; }

    /// The most detailed level this shader may draw at; above it the fallback draws. 0 means no limit of its own.
    int MaximumLod() const { return mMaximumLod; }

    void SetMaximumLod(int lod) { mMaximumLod = lod; }

    /// The level every shader is held to (0: no limit).
    static int GlobalMaximumLod();
    static void SetGlobalMaximumLod(int lod);

    /// The shader that draws in this one's place under the detail limits: itself, its fallback chain, or null when
    /// nothing may draw.
    const Shader* Effective() const;

    /// A shader-wide keyword, seen by every material whose shader declares it.
    static void EnableGlobalKeyword(std::string_view keyword);
    static void DisableGlobalKeyword(std::string_view keyword);
    static bool IsGlobalKeywordEnabled(std::string_view keyword);

    /// The program for a pass and a set of the shader's declared keywords, bit i standing for `Desc().keywords[i]`
    /// (sorted); null with no context or when it does not compile (which logs once, naming the shader). Finding a
    /// compiled program allocates nothing.
    ShaderProgram* Program(std::size_t pass, std::uint64_t keywordMask);

    /// At most this many keywords a shader; later ones are never defined.
    static constexpr std::size_t kMaxKeywords = 64;

private:
    ShaderDesc mDesc;
    int mMaximumLod = 0;
    int mGeneration = -1;

    struct VariantKey {
        std::size_t pass;
        int tier;
        std::uint64_t keywords;

        auto operator<=>(const VariantKey&) const = default;
    };

    std::map<VariantKey, std::unique_ptr<ShaderProgram>> mPrograms;
};

/// The graphics tier picked for the device: shaders see `TIER_1`, `TIER_2` or `TIER_3`.
enum class GraphicsTier : std::uint8_t { Tier1 = 1, Tier2 = 2, Tier3 = 3 };

GraphicsTier CurrentGraphicsTier();
/// Changes the tier; programs compile afresh for it.
void SetGraphicsTier(GraphicsTier tier);

} // namespace Engine
