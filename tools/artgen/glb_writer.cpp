/*
 * Turns a ModelData into the bytes of a binary glTF 2.0 file: a JSON document followed by one
 * block of raw vertex, index, skin and animation data. Buffer owns that block and, for each array
 * it takes in, adds a view and an accessor to the shared document and returns the accessor's index
 * for the JSON to refer to. WriteGlb handles meshes, nodes, skin and clips in turn and joins
 * header and chunks last, when both sizes are final. Mismatched blend shapes or channels throw, so
 * the caller never gets half a file.
 */
#include "glb_writer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include <cstring>
#include <stdexcept>

namespace ArtGen {

namespace {

using Json = nlohmann::ordered_json;

// The numeric codes glTF takes over from OpenGL for component types and buffer targets; readers
// match on the values, so they can't be renumbered.
constexpr int Float = 5126;
constexpr int UnsignedByte = 5121;
constexpr int UnsignedInt = 5125;
constexpr int ArrayBuffer = 34962;
constexpr int ElementArrayBuffer = 34963;

/// The binary chunk and the views and accessors over it.
class Buffer {
public:
    explicit Buffer(Json& document) : mDocument(document) {}

    // Copies the items to the end of the block and returns the index of the new accessor. T must
    // be tightly packed and match componentType and type, since its raw memory is written. A
    // target of 0 leaves the field out, as suits data that is neither vertices nor indices. Pass
    // min and max together: only min is tested.
    template <typename T>
    int Accessor(const std::vector<T>& items, int componentType, const char* type, int target,
                 const Json& min = nullptr, const Json& max = nullptr)
    {
        // glTF wants an accessor's offset to be a multiple of its component size, and four covers
        // every type here. A block of 5 bytes would grow to 8 first.
        while (mBytes.size() % 4 != 0) {
            mBytes.push_back(0);
        }
        const std::size_t offset = mBytes.size();
        mBytes.resize(offset + items.size() * sizeof(T));
        if (!items.empty()) {
            std::memcpy(mBytes.data() + offset, items.data(), items.size() * sizeof(T));
        }
        Json view{{"buffer", 0}, {"byteOffset", offset}, {"byteLength", items.size() * sizeof(T)}};
        if (target != 0) {
            view["target"] = target;
        }
        mDocument["bufferViews"].push_back(view);
        // The count is in elements, not bytes: two vec3 take 24 bytes, and 24 / 4 / 3 gives 2. The
        // view's index is its position after the push just above.
        Json accessor{{"bufferView", mDocument["bufferViews"].size() - 1},
                      {"componentType", componentType},
                      {"count", items.size() * sizeof(T) / ComponentBytes(componentType) / Components(type)},
                      {"type", type}};
        if (!min.is_null()) {
            accessor["min"] = min;
            accessor["max"] = max;
        }
        mDocument["accessors"].push_back(accessor);
        return static_cast<int>(mDocument["accessors"].size() - 1);
    }

    const std::vector<std::uint8_t>& Bytes() const { return mBytes; }

private:
    static std::size_t ComponentBytes(int componentType) { return componentType == UnsignedByte ? 1 : 4; }

    static std::size_t Components(const std::string& type)
    {
        // Anything not listed counts as 16 components, which is right for MAT4.
        return type == "SCALAR" ? 1 : type == "VEC2" ? 2 : type == "VEC3" ? 3 : type == "VEC4" ? 4 : 16;
    }

    // Held by reference, so the document must outlive the Buffer.
    Json& mDocument;
    std::vector<std::uint8_t> mBytes;
};

// Scales first, then rotates, then translates, the order glTF prescribes for a node's own
// transform.
glm::mat4 Local(const NodeData& node)
{
    return glm::translate(glm::mat4(1.0f), node.translation) * glm::mat4_cast(node.rotation) *
           glm::scale(glm::mat4(1.0f), node.scale);
}

// Walks from the node up to its root, putting each parent's transform on the left. The parent
// links must end in a negative index, or the loop never does.
glm::mat4 Global(const ModelData& model, int index)
{
    glm::mat4 m(1.0f);
    for (int at = index; at >= 0; at = model.nodes[static_cast<std::size_t>(at)].parent) {
        m = Local(model.nodes[static_cast<std::size_t>(at)]) * m;
    }
    return m;
}

// Writes the lowest byte first whatever the machine's own byte order, as the GLB container
// demands.
void AppendU32(std::string& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

} // namespace

std::string WriteGlb(const ModelData& model)
{
    Json document{{"asset", {{"version", "2.0"}, {"generator", "skyvault-artgen"}}},
                  {"scene", 0},
                  {"scenes", Json::array()},
                  {"nodes", Json::array()},
                  {"meshes", Json::array()},
                  {"materials", Json::array()},
                  {"accessors", Json::array()},
                  {"bufferViews", Json::array()},
                  {"buffers", Json::array()}};
    // Vertex colours are multiplied by the base colour, so a white factor leaves them as they are.
    // Every primitive uses this one material, index 0.
    document["materials"].push_back(
        {{"name", "VertexColour"},
         {"pbrMetallicRoughness",
          {{"baseColorFactor", {1, 1, 1, 1}}, {"metallicFactor", 0}, {"roughnessFactor", 0.9}}}});
    Buffer buffer(document);

    for (const MeshData& mesh : model.meshes) {
        std::vector<glm::vec3> positions;
        std::vector<glm::vec3> normals;
        std::vector<glm::vec4> colors;
        std::vector<std::array<std::uint8_t, 4>> joints;
        std::vector<glm::vec4> weights;
        // Start values beyond any real coordinate, so the first vertex replaces both. glTF
        // requires these bounds on POSITION.
        glm::vec3 low(1e30f);
        glm::vec3 high(-1e30f);
        for (const Vertex& v : mesh.vertices) {
            positions.push_back(v.position);
            normals.push_back(v.normal);
            colors.push_back(v.color);
            joints.push_back(v.joints);
            weights.push_back(v.weights);
            low = glm::min(low, v.position);
            high = glm::max(high, v.position);
        }
        Json attributes{{"POSITION", buffer.Accessor(positions, Float, "VEC3", ArrayBuffer, Json{low.x, low.y, low.z},
                                                     Json{high.x, high.y, high.z})},
                        {"NORMAL", buffer.Accessor(normals, Float, "VEC3", ArrayBuffer)},
                        {"COLOR_0", buffer.Accessor(colors, Float, "VEC4", ArrayBuffer)}};
        // Joints and weights only mean something with a skin, so a model without joints leaves
        // them out.
        if (!model.joints.empty()) {
            attributes["JOINTS_0"] = buffer.Accessor(joints, UnsignedByte, "VEC4", ArrayBuffer);
            attributes["WEIGHTS_0"] = buffer.Accessor(weights, Float, "VEC4", ArrayBuffer);
        }
        const int indices = buffer.Accessor(mesh.indices, UnsignedInt, "SCALAR", ElementArrayBuffer);
        Json primitive{{"attributes", attributes}, {"indices", indices}, {"material", 0}};
        Json out;
        if (!mesh.targets.empty()) {
            Json targets = Json::array();
            Json names = Json::array();
            for (const MorphTarget& target : mesh.targets) {
                // Offsets are matched to vertices by position in the list, so a differing length
                // can't be written.
                if (target.offsets.size() != mesh.vertices.size()) {
                    throw std::logic_error(target.name + ": a blend shape needs one offset per vertex");
                }
                glm::vec3 least(1e30f);
                glm::vec3 most(-1e30f);
                for (const glm::vec3& offset : target.offsets) {
                    least = glm::min(least, offset);
                    most = glm::max(most, offset);
                }
                targets.push_back(
                    {{"POSITION", buffer.Accessor(target.offsets, Float, "VEC3", ArrayBuffer,
                                                  Json{least.x, least.y, least.z}, Json{most.x, most.y, most.z})}});
                names.push_back(target.name);
            }
            primitive["targets"] = targets;
            // Readers find blend shapes by name through this exporters' convention.
            out["extras"] = {{"targetNames", names}};
        }
        out["primitives"] = Json::array({primitive});
        document["meshes"].push_back(out);
    }

    // Nodes are built in a list of full size, so a child can add itself to a parent that comes
    // later. Their order is kept, which keeps the indices in parents, joints and channels valid.
    std::vector<Json> nodes(model.nodes.size());
    Json roots = Json::array();
    for (std::size_t n = 0; n < model.nodes.size(); ++n) {
        const NodeData& node = model.nodes[n];
        Json& out = nodes[n];
        out["name"] = node.name;
        out["translation"] = {node.translation.x, node.translation.y, node.translation.z};
        // glTF stores a quaternion as x, y, z, w, whereas NodeData's initialiser gives w first.
        out["rotation"] = {node.rotation.x, node.rotation.y, node.rotation.z, node.rotation.w};
        out["scale"] = {node.scale.x, node.scale.y, node.scale.z};
        if (node.mesh >= 0) {
            out["mesh"] = node.mesh;
            if (node.skinned) {
                out["skin"] = 0;
            }
        }
        if (node.parent < 0) {
            roots.push_back(n);
        } else {
            // The "children" array comes into being with the first child, so leaves have no such
            // key; glTF doesn't allow an empty one.
            nodes[static_cast<std::size_t>(node.parent)]["children"].push_back(n);
        }
    }
    for (Json& node : nodes) {
        document["nodes"].push_back(std::move(node));
    }
    document["scenes"].push_back({{"nodes", roots}});

    if (!model.joints.empty()) {
        std::vector<glm::mat4> inverseBinds;
        for (int joint : model.joints) {
            // Takes a vertex from model space into the joint's space at rest. Multiplied by the
            // joint's unchanged global transform it gives the identity, so the rest pose leaves
            // the mesh undeformed.
            inverseBinds.push_back(glm::inverse(Global(model, joint)));
        }
        const int binds = buffer.Accessor(inverseBinds, Float, "MAT4", 0);
        document["skins"] = Json::array({{{"joints", model.joints}, {"inverseBindMatrices", binds}}});
    }

    for (const AnimationData& animation : model.animations) {
        Json samplers = Json::array();
        Json channels = Json::array();
        for (const ChannelData& channel : animation.channels) {
            if (channel.times.empty() || channel.times.size() != channel.values.size()) {
                throw std::logic_error(animation.name + ": a channel needs one value per key");
            }
            // The first and last times serve as the minimum and maximum, so the keys must be in
            // ascending order.
            const int input = buffer.Accessor(channel.times, Float, "SCALAR", 0, Json{channel.times.front()},
                                              Json{channel.times.back()});
            int output = 0;
            const char* path = "rotation";
            if (channel.path == ChannelData::Path::Rotation) {
                output = buffer.Accessor(channel.values, Float, "VEC4", 0);
            } else {
                // Translation and scale are VEC3 in glTF, so the unused w of each key is dropped.
                std::vector<glm::vec3> values;
                for (const glm::vec4& v : channel.values) {
                    values.emplace_back(v);
                }
                output = buffer.Accessor(values, Float, "VEC3", 0);
                path = channel.path == ChannelData::Path::Translation ? "translation" : "scale";
            }
            samplers.push_back({{"input", input}, {"output", output}, {"interpolation", "LINEAR"}});
            // The sampler was pushed just before, so its index is the current size less one.
            channels.push_back(
                {{"sampler", samplers.size() - 1}, {"target", {{"node", channel.node}, {"path", path}}}});
        }
        document["animations"].push_back({{"name", animation.name}, {"samplers", samplers}, {"channels", channels}});
    }

    // Taken only after the last Accessor call; data added later would be missing from the file.
    std::vector<std::uint8_t> bin = buffer.Bytes();
    while (bin.size() % 4 != 0) {
        bin.push_back(0);
    }
    document["buffers"].push_back({{"byteLength", bin.size()}});
    std::string json = document.dump();
    // Chunk lengths must be multiples of four. JSON is padded with spaces, which parsers ignore,
    // and the binary part with zeros.
    while (json.size() % 4 != 0) {
        json.push_back(' ');
    }

    std::string out;
    AppendU32(out, 0x46546C67); // "glTF"
    AppendU32(out, 2);
    // The total covers the 12-byte header and an 8-byte head per chunk: 100 bytes of JSON and 40
    // of data give 168.
    AppendU32(out, static_cast<std::uint32_t>(12 + 8 + json.size() + 8 + bin.size()));
    AppendU32(out, static_cast<std::uint32_t>(json.size()));
    AppendU32(out, 0x4E4F534A); // "JSON"
    out += json;
    AppendU32(out, static_cast<std::uint32_t>(bin.size()));
    AppendU32(out, 0x004E4942); // "BIN"
    out.append(reinterpret_cast<const char*>(bin.data()), bin.size());
    return out;
}

} // namespace ArtGen
