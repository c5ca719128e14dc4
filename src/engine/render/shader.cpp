/*
 * Keeps the process-wide table of shaders by name and compiles their GL programs on demand. A
 * lookup first fills the table with the built-in shaders, and `Effective` follows fallbacks
 * through the same table. `Program` turns a pass, the current tier and a keyword mask into GLSL,
 * links it and caches the result in the shader. Failures are cached too, so a broken variant is
 * tried once per GL context. Nothing here locks, so calls must not overlap across threads.
 */
#include "engine/render/shader.h"

#include "engine/base/log.h"
#include "engine/render/render_device.h"
#include "engine/render/shader_program.h"
#include "engine/render/shader_sources.h"

#include <GLES3/gl3.h>
#include <fmt/format.h>

#include <algorithm>
#include <unordered_map>

namespace Engine {

namespace {

struct Registry {
    std::unordered_map<std::string, std::shared_ptr<Shader>> shaders;
    std::vector<std::string> globalKeywords;
    int globalMaximumLod = 0;
    GraphicsTier tier = GraphicsTier::Tier3;
    bool builtinsRegistered = false;
};

Registry& TheRegistry()
{
    // Built on the first call, so static initialisers elsewhere may already use it.
    static Registry registry;
    return registry;
}

void EnsureBuiltins()
{
    Registry& registry = TheRegistry();
    if (!registry.builtinsRegistered) {
        // Set before registering, so a `Find` made during registration would return at once
        // instead of recursing.
        registry.builtinsRegistered = true;
        RegisterBuiltinShaders();
    }
}

// Returns 0 on failure with the GL message, cut to 1023 bytes, in `log`; on success `log` is left
// alone.
GLuint CompileStage(GLenum stage, const std::string& text, std::string* log)
{
    const GLuint shader = glCreateShader(stage);
    const char* source = text.c_str();
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char buffer[1024] = {};
        glGetShaderInfoLog(shader, sizeof(buffer) - 1, nullptr, buffer);
        *log = buffer;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Puts the defines ahead of the shared and the shader's own code, so both can branch on stage,
// tier, pass and keywords. The `#version` line has to stay first, or GLSL ES falls back to version
// 1.00.
std::string StageSource(const ShaderDesc& desc, std::string_view stage, const std::string& passDefine,
                        const std::vector<std::string>& keywords, GraphicsTier tier)
{
    std::string text = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    text += fmt::format("#define {} 1\n#define TIER_{} 1\n", stage, static_cast<int>(tier));
    if (!passDefine.empty()) {
        text += fmt::format("#define {} 1\n", passDefine);
    }
    for (const auto& keyword : keywords) {
        text += fmt::format("#define {} 1\n", keyword);
    }
    text += EmbeddedShaderSource("common.glsl");
    // Restarts line counting, so line numbers in compile errors match the shader's own source.
    text += "#line 1\n";
    text += desc.source;
    return text;
}

void ReadUniforms(ShaderProgram& program)
{
    GLint count = 0;
    glGetProgramiv(program.program, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[128] = {};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program.program, static_cast<GLuint>(i), sizeof(name) - 1, nullptr, &size, &type, name);
        std::string uniformName = name;
        // GL reports an array as its first element: a `uName[0]` is stored as `uName`, with `size`
        // holding the element count. The location is still asked for with the full reported name.
        if (const auto bracket = uniformName.find('['); bracket != std::string::npos) {
            uniformName.resize(bracket);
        }
        const GLint location = glGetUniformLocation(program.program, name);
        program.uniforms.push_back({std::move(uniformName), location, type, size});
    }
}

} // namespace

ShaderProgram::~ShaderProgram()
{
    // A program name from an earlier context may by now belong to another object, so it is deleted
    // only in the generation that made it.
    if (program != 0 && RenderDevice::Instance().HasContext() && generation == RenderDevice::Instance().Generation()) {
        glDeleteProgram(program);
    }
}

Shader::Shader(ShaderDesc desc) : mDesc(std::move(desc))
{
    if (mDesc.passes.empty()) {
        mDesc.passes.emplace_back();
    }
    // Sorting fixes what each mask bit means. For example, ALPHA_TEST, _USE_BULLET_FOG_NORMAL,
    // _USE_BULLET_FOG_CAM sorts CAM before NORMAL, so mask 5 (bits 0 and 2) selects ALPHA_TEST and
    // NORMAL.
    std::sort(mDesc.keywords.begin(), mDesc.keywords.end());
}

Shader::~Shader() = default;

std::shared_ptr<Shader> Shader::Find(std::string_view name)
{
    EnsureBuiltins();
    const auto& shaders = TheRegistry().shaders;
    const auto found = shaders.find(std::string(name));
    return found != shaders.end() ? found->second : nullptr;
}

std::shared_ptr<Shader> Shader::Register(ShaderDesc desc)
{
    auto shader = std::make_shared<Shader>(std::move(desc));
    // A replaced shader lives on for whoever still holds it; only later lookups see the new one.
    TheRegistry().shaders[shader->Name()] = shader;
    return shader;
}

std::shared_ptr<Shader> Shader::Placeholder()
{
    auto shader = Find("Hidden/Placeholder");
    return shader;
}

// Clears the built-in flag, so the built-in shaders return at the next `Find`. The graphics tier
// is kept.
void Shader::ResetAll()
{
    Registry& registry = TheRegistry();
    registry.shaders.clear();
    registry.globalKeywords.clear();
    registry.globalMaximumLod = 0;
    registry.builtinsRegistered = false;
}

int Shader::GlobalMaximumLod()
{
    return TheRegistry().globalMaximumLod;
}

void Shader::SetGlobalMaximumLod(int lod)
{
    TheRegistry().globalMaximumLod = lod;
}

// Checks each shader in the chain against its own limit and the global one. With a global limit of
// 150, a shader of level 200 falling back to one of level 100 yields the second; with 50, both are
// refused and the result is null. An unknown fallback name also gives null. The result is not
// owned: the table keeps a fallback alive, so don't hold the pointer across `Register` or
// `ResetAll`.
const Shader* Shader::Effective() const
{
    const Shader* shader = this;
    // A fallback chain is content: a loop in it must end rather than hang the frame.
    for (int depth = 0; shader != nullptr && depth < 8; ++depth) {
        const int global = GlobalMaximumLod();
        const bool allowed = (shader->mMaximumLod <= 0 || shader->mDesc.lod <= shader->mMaximumLod) &&
                             (global <= 0 || shader->mDesc.lod <= global);
        if (allowed) {
            return shader;
        }
        if (shader->mDesc.fallback.empty()) {
            return nullptr;
        }
        const auto next = Find(shader->mDesc.fallback);
        shader = next.get();
    }
    return nullptr;
}

// Keywords are not counted: enabling twice and disabling once leaves one off. `Program` does not
// read this list, so a global keyword takes effect only through the mask a caller passes.
void Shader::EnableGlobalKeyword(std::string_view keyword)
{
    auto& keywords = TheRegistry().globalKeywords;
    if (std::find(keywords.begin(), keywords.end(), keyword) == keywords.end()) {
        keywords.emplace_back(keyword);
    }
}

void Shader::DisableGlobalKeyword(std::string_view keyword)
{
    auto& keywords = TheRegistry().globalKeywords;
    std::erase(keywords, keyword);
}

bool Shader::IsGlobalKeywordEnabled(std::string_view keyword)
{
    const auto& keywords = TheRegistry().globalKeywords;
    return std::find(keywords.begin(), keywords.end(), keyword) != keywords.end();
}

ShaderProgram* Shader::Program(std::size_t pass, std::uint64_t keywordMask)
{
    if (!RenderDevice::Instance().HasContext() || pass >= mDesc.passes.size()) {
        return nullptr;
    }
    // Clearing runs the program destructors, which see an older generation and make no GL call.
    if (mGeneration != RenderDevice::Instance().Generation()) {
        // The programs belonged to a context that is gone; GL freed them with it.
        mPrograms.clear();
        mGeneration = RenderDevice::Instance().Generation();
    }
    const GraphicsTier tier = CurrentGraphicsTier();
    // The tier is part of the key, so returning to an earlier tier finds its programs again.
    const VariantKey key{pass, static_cast<int>(tier), keywordMask};
    if (const auto found = mPrograms.find(key); found != mPrograms.end()) {
        return found->second->failed ? nullptr : found->second.get();
    }
    // The entry exists before compiling, so each failure below only has to mark it `failed` for
    // later calls to return null without compiling or logging again.
    auto& slot = mPrograms[key];
    slot = std::make_unique<ShaderProgram>();
    std::vector<std::string> keywords;
    // The bound also keeps the shift below 64, past which it would be undefined.
    for (std::size_t i = 0; i < mDesc.keywords.size() && i < kMaxKeywords; ++i) {
        if ((keywordMask >> i) & 1u) {
            keywords.push_back(mDesc.keywords[i]);
        }
    }
    const std::string& passDefine = mDesc.passes[pass].define;
    std::string log;
    const GLuint vertex =
        CompileStage(GL_VERTEX_SHADER, StageSource(mDesc, "VERTEX", passDefine, keywords, tier), &log);
    // Skipped when the vertex stage failed, which leaves that stage's message in `log`.
    const GLuint fragment =
        vertex == 0
            ? 0
            : CompileStage(GL_FRAGMENT_SHADER, StageSource(mDesc, "FRAGMENT", passDefine, keywords, tier), &log);
    if (vertex == 0 || fragment == 0) {
        Log::Error("Shader {} does not compile: {}", mDesc.name, log);
        if (vertex != 0) {
            glDeleteShader(vertex);
        }
        slot->failed = true;
        return nullptr;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    const char* attributes[] = {"aPosition", "aNormal", "aUv", "aColor", "aJoints", "aWeights"};
    // Gives every program the same attribute slots, from aPosition at 0 to aWeights at 5, so one
    // vertex layout serves them all. Bindings only count if made before linking.
    for (GLuint i = 0; i < 6; ++i) {
        glBindAttribLocation(program, i, attributes[i]);
    }
    glLinkProgram(program);
    // The stages are still attached, so GL only marks them here and frees them with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        char buffer[1024] = {};
        glGetProgramInfoLog(program, sizeof(buffer) - 1, nullptr, buffer);
        Log::Error("Shader {} does not link: {}", mDesc.name, buffer);
        glDeleteProgram(program);
        slot->failed = true;
        return nullptr;
    }
    slot->program = program;
    slot->generation = RenderDevice::Instance().Generation();
    ReadUniforms(*slot);
    return slot.get();
}

GraphicsTier CurrentGraphicsTier()
{
    return TheRegistry().tier;
}

void SetGraphicsTier(GraphicsTier tier)
{
    TheRegistry().tier = tier;
}

} // namespace Engine
