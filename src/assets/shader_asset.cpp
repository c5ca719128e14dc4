/*
 * Reads a JSON shader description into an asset and makes the engine shader when it is first asked
 * for. A description has to give either its own source or the name of a built-in program;
 * MakeShaderAsset refuses both together and neither. With a source the shader is made from the
 * description itself, otherwise from a copy of the built-in program's description under this
 * asset's name. The outcome is kept in the asset, so later calls share one shader or get the same
 * null.
 */
#include "assets/shader_asset.h"

#include "assets/description_reader.h"
#include "core/debug.h"
#include "engine/base/json.h"
#include "engine/render/shader.h"

#include <array>
#include <utility>

namespace Hearth::AssetManager {

namespace {

using Engine::BlendFactor;
using Engine::CullMode;

// Names match exactly, so "one" is not "One". The size has to follow the list: too many rows do
// not compile, while too few leave rows with an empty name that an empty text would match. The
// same holds for the cull modes below.
constexpr std::array<std::pair<std::string_view, BlendFactor>, 11> BlendFactors{{
    {"Zero", BlendFactor::Zero},
    {"One", BlendFactor::One},
    {"DstColor", BlendFactor::DstColor},
    {"SrcColor", BlendFactor::SrcColor},
    {"OneMinusDstColor", BlendFactor::OneMinusDstColor},
    {"SrcAlpha", BlendFactor::SrcAlpha},
    {"OneMinusSrcColor", BlendFactor::OneMinusSrcColor},
    {"DstAlpha", BlendFactor::DstAlpha},
    {"OneMinusDstAlpha", BlendFactor::OneMinusDstAlpha},
    {"SrcAlphaSaturate", BlendFactor::SrcAlphaSaturate},
    {"OneMinusSrcAlpha", BlendFactor::OneMinusSrcAlpha},
}};

constexpr std::array<std::pair<std::string_view, CullMode>, 3> CullModes{{
    {"Off", CullMode::Off},
    {"Front", CullMode::Front},
    {"Back", CullMode::Back},
}};

// On failure `out` keeps its value, whether the value was no text or the name is not in the table.
template <typename E, std::size_t N>
bool ReadName(const Engine::Value& value, const std::array<std::pair<std::string_view, E>, N>& names, E& out)
{
    const auto text = value.TryGet<std::string>();
    if (!text) {
        return false;
    }
    for (const auto& [name, member] : names) {
        if (name == *text) {
            out = member;
            return true;
        }
    }
    return false;
}

// A missing key counts as read and leaves the default in `out`; a key whose value gives no bool
// fails.
bool ReadFlag(const Engine::ValueMap& map, std::string_view key, bool& out)
{
    const Engine::Value* value = map.Find(key);
    if (value == nullptr) {
        return true;
    }
    const auto flag = value->TryGet<bool>();
    if (flag) {
        out = *flag;
    }
    return flag.has_value();
}

bool ReadPass(const Engine::ValueMap& map, Engine::ShaderPass& pass)
{
    DescriptionReader reader(map);
    const Engine::Value* cull = map.Find("cull");
    const Engine::Value* src = map.Find("src");
    const Engine::Value* dst = map.Find("dst");
    // Stops at the first member that fails, leaving those before it already written. That does no
    // harm, as the failure makes MakeShaderAsset drop the whole description.
    return reader.Text("define", pass.define) && (cull == nullptr || ReadName(*cull, CullModes, pass.cull)) &&
           (src == nullptr || ReadName(*src, BlendFactors, pass.src)) &&
           (dst == nullptr || ReadName(*dst, BlendFactors, pass.dst)) && ReadFlag(map, "blend", pass.blend) &&
           ReadFlag(map, "depthWrite", pass.depthWrite) && ReadFlag(map, "depthTest", pass.depthTest);
}

bool ReadPasses(const Engine::Value& value, std::vector<Engine::ShaderPass>& out)
{
    const Engine::ValueList* list = value.List();
    if (list == nullptr) {
        return false;
    }
    for (const Engine::Value& element : *list) {
        const Engine::ValueMap* map = element.Map();
        // The new pass starts with its defaults and is filled in place. An element that is no map
        // fails before a pass is added, and an empty list is accepted with no passes.
        if (map == nullptr || !ReadPass(*map, out.emplace_back())) {
            return false;
        }
    }
    return true;
}

} // namespace

// The description must not be null, because Shader() uses it without a test. An empty program
// means that the description carries the source.
ShaderAsset::ShaderAsset(std::string name, std::string bytes, std::shared_ptr<const Engine::ShaderDesc> desc,
                         std::string program)
    : Asset(std::move(name), std::move(bytes)), mDesc(std::move(desc)), mProgram(std::move(program))
{}

std::shared_ptr<Engine::Shader> ShaderAsset::Shader() const
{
    if (mMade) {
        return mShader;
    }
    // Set before the work, so a missing built-in program is looked up and logged once; later calls
    // return the null still in mShader.
    mMade = true;
    if (mProgram.empty()) {
        mShader = std::make_shared<Engine::Shader>(*mDesc);
        return mShader;
    }
    const std::shared_ptr<Engine::Shader> builtin = Engine::Shader::Find(mProgram);
    if (builtin == nullptr) {
        Debug::LogError("Shader {} names no built-in program {}", mDesc->name, mProgram);
        return nullptr;
    }
    // A copy, so the built-in shader keeps its own name. Nothing but the name comes from this
    // asset's description here: passes, queue and default values are those of the built-in
    // program.
    Engine::ShaderDesc desc = builtin->Desc();
    desc.name = mDesc->name;
    mShader = std::make_shared<Engine::Shader>(std::move(desc));
    return mShader;
}

bool ShaderAsset::PartsInUse() const
{
    // The asset's own pointer counts as 1, so 2 or more means that someone else holds the shader
    // too. Before the shader is made the count is 0, which gives false.
    return mShader.use_count() > 1;
}

std::shared_ptr<ShaderAsset> MakeShaderAsset(std::string name, std::string bytes, std::string_view source)
{
    std::string error;
    const std::optional<Engine::Value> json = Engine::ParseJson(bytes, &error);
    // Points into `json`, which therefore has to live until the last field has been read.
    const Engine::ValueMap* map = json ? json->Map() : nullptr;
    if (map == nullptr) {
        // The error is empty when the JSON parsed but its root is something else, such as a list.
        Debug::LogError("Shader {} does not read: {}", source, error.empty() ? "not a map" : error);
        return nullptr;
    }
    auto desc = std::make_shared<Engine::ShaderDesc>();
    // The name passed in stands unless the description gives its own. It is copied because the
    // asset takes the original below.
    desc->name = name;
    std::string program;
    DescriptionReader reader(*map);
    const bool read =
        reader.Text("name", desc->name) && reader.Text("program", program) && reader.Text("glsl", desc->source) &&
        reader.Member("passes", [&](const Engine::Value& value) { return ReadPasses(value, desc->passes); }) &&
        reader.Integer("queue", desc->queue) && reader.Texts("keywords", desc->keywords) &&
        reader.Text("renderType", desc->renderType) && reader.Integer("lod", desc->lod) &&
        reader.Text("fallback", desc->fallback) && reader.Table("floats", desc->floats, ReadFloat) &&
        reader.Table("vectors", desc->vectors, ReadVector) && reader.Table("textures", desc->textures, ReadText);
    if (!read) {
        Debug::LogError("Shader {} does not read: {}", source, reader.Error());
        return nullptr;
    }
    // Equal answers mean both are empty or both are filled: with a program and a source the test
    // is false == false, and the description is refused.
    if (program.empty() == desc->source.empty()) {
        Debug::LogError("Shader {} does not read: it needs either \"program\" or \"glsl\"", source);
        return nullptr;
    }
    // The asset takes the description as const, so it is filled completely before this point.
    return std::make_shared<ShaderAsset>(std::move(name), std::move(bytes), std::move(desc), std::move(program));
}

} // namespace Hearth::AssetManager
