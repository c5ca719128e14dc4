/*
 * Turns a glTF model, text or binary, into an engine Model and spawns copies of it as node trees.
 * Load checks the JSON, lets tinygltf parse it with file access refused, and hands the result to
 * ModelBuilder, whose steps run in a fixed order because later ones index what earlier ones made.
 * AccessorReader gives them bounds-checked numbers, and geometry, bind matrices and animation keys
 * are mirrored into the engine's axes on the way. Broken geometry, nodes, skins or clips fail the
 * load with a message; a bad picture or missing shader is logged. Instantiate only reads the
 * finished Model.
 */
#include "engine/render/model.h"

#include "engine/base/files.h"
#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace Engine {

namespace {

// glTF is right-handed; the engine is left-handed. Turning z around is a mirror: vectors flip z, quaternions flip
// x and y, and matrices are conjugated by the mirror. Front faces stay counter-clockwise on screen, since the
// camera's view flips z once more.
glm::vec3 FlipZ(const glm::vec3& v)
{
    // Serves points, normals and morph offsets alike, since the mirror has no translation: (1, 2,
    // 3) becomes (1, 2, -3).
    return {v.x, v.y, -v.z};
}

glm::quat FlipRotation(const glm::quat& q)
{
    // A turn about z looks the same after the mirror, while turns about x and y reverse. A quarter
    // turn about y, w 0.707 and y 0.707, becomes w 0.707 and y -0.707. The constructor takes w
    // first.
    return {q.w, -q.x, -q.y, q.z};
}

glm::mat4 FlipMatrix(const glm::mat4& m)
{
    // Multiplying on both sides negates the third row and the third column; the element they share
    // is negated twice and keeps its sign. A translation of (1, 2, 3) becomes (1, 2, -3), and a
    // pure scale is unchanged.
    const glm::mat4 mirror = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
    return mirror * m * mirror;
}

/// Reads accessors with every index, offset and length checked against the file.
class AccessorReader {
public:
    // The reader keeps a reference to the parsed model, which must outlive it.
    AccessorReader(const tinygltf::Model& model, std::string modelName) : mModel(model), mName(std::move(modelName)) {}

    // The message of the latest failed read, empty until one fails. ModelBuilder::Build falls back
    // on it when the builder has set no message of its own.
    const std::string& Error() const { return mError; }

    /// The accessor's elements as floats, `components` a vertex (normalised integers scaled to 0..1).
    bool Floats(int index, int components, std::vector<float>* out) { return Read(index, components, out, true); }

    /// The accessor's elements as unsigned integers (indices, joints).
    bool Integers(int index, int components, std::vector<std::uint32_t>* out)
    {
        std::vector<float> unused;
        // With asFloat false, Read writes through this pointer and leaves its float output alone.
        // It is cleared after the call so that no pointer to the caller's vector lingers. After a
        // failure the vector may be resized and partly filled.
        mIntegers = out;
        const bool ok = Read(index, components, &unused, false);
        mIntegers = nullptr;
        return ok;
    }

private:
    bool Fail(std::string what)
    {
        mError = fmt::format("{}: {}", mName, what);
        return false;
    }

    bool Read(int index, int components, std::vector<float>* out, bool asFloat)
    {
        if (index < 0 || static_cast<std::size_t>(index) >= mModel.accessors.size()) {
            return Fail(fmt::format("accessor {} does not exist", index));
        }
        const tinygltf::Accessor& accessor = mModel.accessors[static_cast<std::size_t>(index)];
        if (accessor.sparse.isSparse) {
            return Fail(fmt::format("accessor {} is sparse, which is not supported", index));
        }
        // Both helpers answer -1 for a type they do not know, so the test below refuses it before
        // a negative size can enter the element size.
        const int have = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type));
        const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor.componentType));
        if (have != components || size <= 0) {
            return Fail(fmt::format("accessor {} has {} components of type {}, expected {}", index, have,
                                    accessor.componentType, components));
        }
        const std::size_t count = accessor.count;
        const std::size_t element = static_cast<std::size_t>(have) * static_cast<std::size_t>(size);
        if (accessor.bufferView < 0 || static_cast<std::size_t>(accessor.bufferView) >= mModel.bufferViews.size()) {
            return Fail(fmt::format("accessor {} has no valid buffer view", index));
        }
        const tinygltf::BufferView& view = mModel.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
        if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= mModel.buffers.size()) {
            return Fail(fmt::format("buffer view {} has no valid buffer", accessor.bufferView));
        }
        const std::vector<unsigned char>& data = mModel.buffers[static_cast<std::size_t>(view.buffer)].data;
        // A stride of 0 means tightly packed elements. In a view that interleaves 12-byte
        // positions with 12-byte normals the stride is 24, and each accessor starts at its own
        // byteOffset.
        const std::size_t stride = view.byteStride != 0 ? view.byteStride : element;
        // Every byte read must lie in the view, and the view in the buffer; the sums cannot overflow as each part is
        // checked against the buffer's size first.
        const std::size_t viewEnd = view.byteOffset + view.byteLength;
        if (view.byteOffset > data.size() || view.byteLength > data.size() || viewEnd > data.size() ||
            stride < element || accessor.byteOffset > view.byteLength) {
            return Fail(fmt::format("accessor {} lies outside its buffer", index));
        }
        if (count > 0) {
            // The last element needs only its own bytes, not a full stride. With span 44, element
            // 12 and stride 16, (44 - 12) / 16 = 2, so 3 elements fit, the last in bytes 32 to 43.
            // Dividing avoids the overflow that count * stride could have, and the min keeps the
            // subtraction from wrapping below zero.
            const std::size_t span = view.byteLength - accessor.byteOffset;
            if ((count - 1) > (span - std::min(span, element)) / stride || span < element) {
                return Fail(fmt::format("accessor {} reads past the end of its buffer view", index));
            }
        }
        const unsigned char* base = data.data() + view.byteOffset + accessor.byteOffset;
        // Resizing waits until count is proven to fit the view, so a made-up count in the file
        // cannot ask for a huge allocation. A count of 0 gives an empty result and success.
        if (asFloat) {
            out->resize(count * static_cast<std::size_t>(components));
        } else {
            mIntegers->resize(count * static_cast<std::size_t>(components));
        }
        for (std::size_t i = 0; i < count; ++i) {
            for (int c = 0; c < components; ++c) {
                // Offsets and strides come from the file and need not suit the alignment of the
                // type, hence the memcpy calls below. A double holds the values of all types read
                // here exactly, 32-bit integers included.
                const unsigned char* at = base + i * stride + static_cast<std::size_t>(c * size);
                double value = 0.0;
                double scale = 1.0;
                switch (accessor.componentType) {
                case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                    float f = 0.0f;
                    std::memcpy(&f, at, 4);
                    value = f;
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                    value = *at;
                    // The divisor is the type's largest value and matters only for normalised
                    // accessors: a byte of 51 reads as 51 / 255 = 0.2. Signed types come out
                    // between -1 and 1.
                    scale = 255.0;
                    break;
                case TINYGLTF_COMPONENT_TYPE_BYTE:
                    value = static_cast<signed char>(*at);
                    scale = 127.0;
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    std::uint16_t u = 0;
                    std::memcpy(&u, at, 2);
                    value = u;
                    scale = 65535.0;
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_SHORT: {
                    std::int16_t s = 0;
                    std::memcpy(&s, at, 2);
                    value = s;
                    scale = 32767.0;
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                    std::uint32_t u = 0;
                    std::memcpy(&u, at, 4);
                    value = u;
                    break;
                }
                // Reached by component types that have a size but no case here, such as doubles.
                default:
                    return Fail(fmt::format("accessor {} has an unknown component type", index));
                }
                // The output is packed whatever the stride of the input: component 1 of element 2
                // in a three-component accessor lands in slot 2 * 3 + 1 = 7.
                const std::size_t slot = i * static_cast<std::size_t>(components) + static_cast<std::size_t>(c);
                if (asFloat) {
                    // Signed types reach one step further below zero than above, so -128 / 127 is
                    // about -1.008 and is raised to -1. Floats ignore the normalised flag.
                    const bool normalised =
                        accessor.normalized && accessor.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT;
                    (*out)[slot] = static_cast<float>(normalised ? std::max(value / scale, -1.0) : value);
                } else {
                    // Indices and joints read from floats must fit the integer they become; NaN fits nothing.
                    if (!(value <= static_cast<double>(std::numeric_limits<std::uint32_t>::max()))) {
                        // Converting a double that does not fit has no defined result, so
                        // 4294967296 is refused here. Negative values pass the test and become 0
                        // below, and 2.7 is cut to 2.
                        return Fail(fmt::format("accessor {} holds {} where an index belongs", index, value));
                    }
                    (*mIntegers)[slot] = static_cast<std::uint32_t>(std::max(value, 0.0));
                }
            }
        }
        return true;
    }

    const tinygltf::Model& mModel;
    std::string mName;
    std::string mError;
    // Borrowed from the caller of Integers and set only while that call runs.
    std::vector<std::uint32_t>* mIntegers = nullptr;
};

// Groups flat floats into vectors: 12 floats make four vec3, the second from floats 3 to 5. Floats
// that do not fill a vector are dropped, so the accessor must have been read with the vector's own
// component count.
template <typename Vec>
std::vector<Vec> Pack(const std::vector<float>& floats)
{
    constexpr int n = Vec::length();
    std::vector<Vec> out(floats.size() / n);
    for (std::size_t i = 0; i < out.size(); ++i) {
        for (int c = 0; c < n; ++c) {
            out[i][c] = floats[i * n + static_cast<std::size_t>(c)];
        }
    }
    return out;
}

// Replaces tinygltf's own decoder and stores the still encoded bytes in image->image, where
// ModelBuilder::Textures picks them up. Returning true means that a damaged picture does not fail
// the parse.
bool KeepImageBytes(tinygltf::Image* image, const int, std::string*, std::string*, int, int, const unsigned char* bytes,
                    int size, void*)
{
    // Decoding waits for the texture step, where a bad image is reported with its model's name.
    image->image.assign(bytes, bytes + std::max(0, size));
    image->width = -1;
    return true;
}

// Answers no for any path. Together with RefuseRead it limits a model to the data it carries
// itself, in its binary chunk or in data URIs.
bool RefuseFileExists(const std::string&, void*)
{
    return false;
}

// Hands the path back as it stands, so nothing in it, such as a variable or home directory, is
// expanded.
std::string KeepPath(const std::string& path, void*)
{
    return path;
}

bool RefuseRead(std::vector<unsigned char>*, std::string* error, const std::string& path, void*)
{
    *error = fmt::format("refusing to read the external file {}", path);
    return false;
}

bool RefuseWrite(std::string* error, const std::string&, const std::vector<unsigned char>&, void*)
{
    *error = "models are never written";
    return false;
}

// Meant for one Build call on a fresh Model. A failed step leaves that Model partly filled, so the
// caller must discard it, as Load does.
class ModelBuilder {
public:
    // Members are initialised in the order of their declaration, and mName is declared before
    // mReader, which needs it. Moving mReader above mName would hand it a string that does not
    // exist yet. Source and model are held by reference and must outlive the builder.
    ModelBuilder(const tinygltf::Model& source, Model& model, std::string name, const ModelOptions& options)
        : mSource(source), mModel(model), mName(std::move(name)), mOptions(options), mReader(source, mName)
    {}

    bool Build(std::string* error)
    {
        // The order matters: materials look up textures, meshes check material indices, skins need
        // nodes and meshes, and clips need nodes and the meshes' blend shapes. The first step that
        // fails stops the chain, so the later ones can trust the lists before them.
        const bool ok = Textures() && Materials() && Nodes() && Meshes() && Skins() && Clips();
        if (!ok) {
            *error = mError.empty() ? mReader.Error() : mError;
        }
        return ok;
    }

private:
    bool Fail(std::string what)
    {
        mError = fmt::format("{}: {}", mName, what);
        return false;
    }

    bool Textures()
    {
        // Holds one entry for each image of the file, placeholders included, so that a texture's
        // source number can index it directly.
        std::vector<std::shared_ptr<Texture>> images;
        for (std::size_t i = 0; i < mSource.images.size(); ++i) {
            const tinygltf::Image& image = mSource.images[i];
            std::string imageName = fmt::format("{} image {}{}", mName, i, image.name.empty() ? "" : " " + image.name);
            std::string bytes(image.image.begin(), image.image.end());
            if (image.bufferView >= 0) {
                if (static_cast<std::size_t>(image.bufferView) >= mSource.bufferViews.size()) {
                    return Fail(fmt::format("image {} has no valid buffer view", i));
                }
            }
            std::string why;
            // The bytes are what KeepImageBytes stored. When decoding yields nothing the reason is
            // logged and a placeholder takes the slot, so the model still loads. The name in the
            // message reads like "crate image 0 wood".
            auto texture = Texture::Decode(bytes, std::move(imageName), &why);
            if (texture == nullptr) {
                Log::Error("{}", why);
                texture = Texture::Placeholder();
            }
            images.push_back(std::move(texture));
        }
        // Each pass adds exactly one texture, even for a missing source, because materials refer
        // to textures by position in this list.
        for (const tinygltf::Texture& texture : mSource.textures) {
            if (texture.source < 0 || static_cast<std::size_t>(texture.source) >= images.size()) {
                mModel.textures.push_back(Texture::Placeholder());
                continue;
            }
            auto chosen = images[static_cast<std::size_t>(texture.source)];
            // The sampler writes into the texture object itself. The placeholder is left out so
            // that one model's sampler settings do not land on it. Without a valid sampler the
            // texture keeps its own settings.
            if (texture.sampler >= 0 && static_cast<std::size_t>(texture.sampler) < mSource.samplers.size() &&
                chosen != Texture::Placeholder()) {
                const tinygltf::Sampler& sampler = mSource.samplers[static_cast<std::size_t>(texture.sampler)];
                chosen->wrap = sampler.wrapS == TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE     ? TextureWrap::Clamp
                               : sampler.wrapS == TINYGLTF_TEXTURE_WRAP_MIRRORED_REPEAT ? TextureWrap::Mirror
                                                                                        : TextureWrap::Repeat;
                if (sampler.magFilter == TINYGLTF_TEXTURE_FILTER_NEAREST) {
                    chosen->filter = TextureFilter::Point;
                }
            }
            mModel.textures.push_back(std::move(chosen));
        }
        return true;
    }

    bool Materials()
    {
        auto shader = Shader::Find(mOptions.shader);
        if (shader == nullptr) {
            Log::Error("{}: no shader named {}: drawing with the placeholder", mName, mOptions.shader);
        }
        // One material is added for each in the file, in order, since primitives name them by
        // index. A null shader does not stop this: the materials are still made and the load goes
        // on.
        for (const tinygltf::Material& source : mSource.materials) {
            auto material = std::make_shared<Material>(shader, source.name);
            const auto& pbr = source.pbrMetallicRoughness;
            if (pbr.baseColorFactor.size() == 4) {
                material->SetColor("_Color", glm::vec4(pbr.baseColorFactor[0], pbr.baseColorFactor[1],
                                                       pbr.baseColorFactor[2], pbr.baseColorFactor[3]));
            }
            // A negative index means no texture and leaves _MainTex unset, while an index beyond
            // the list gets the placeholder.
            const int texture = pbr.baseColorTexture.index;
            if (texture >= 0) {
                material->SetTexture("_MainTex", static_cast<std::size_t>(texture) < mModel.textures.size()
                                                     ? mModel.textures[static_cast<std::size_t>(texture)]
                                                     : Texture::Placeholder());
            }
            // An alpha of 0.25 mixes a quarter of this surface with three quarters of what is
            // already drawn. Depth writes go off so that a see-through surface does not hide
            // things drawn after it from behind.
            if (source.alphaMode == "BLEND") {
                material->SetRenderQueue(RenderQueue::Transparent);
                material->SetInt("_SrcBlend", static_cast<int>(BlendFactor::SrcAlpha));
                material->SetInt("_DstBlend", static_cast<int>(BlendFactor::OneMinusSrcAlpha));
                material->SetInt("_ZWrite", 0);
            } else if (source.alphaMode == "MASK") {
                material->EnableKeyword("ALPHA_TEST");
                material->SetRenderQueue(RenderQueue::AlphaTest);
            }
            // Both sides are visible only if culling is off, as the back faces would otherwise be
            // dropped.
            if (source.doubleSided) {
                material->SetInt("_Cull", static_cast<int>(CullMode::Off));
            }
            mModel.materials.push_back(std::move(material));
        }
        return true;
    }

    bool Nodes()
    {
        const std::size_t count = mSource.nodes.size();
        // Sizing the list up front lets the later loops refer to a child by index whether or not
        // it comes after its parent in the file.
        mModel.nodes.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            const tinygltf::Node& source = mSource.nodes[i];
            ModelNode& node = mModel.nodes[i];
            node.name = source.name.empty() ? fmt::format("node {}", i) : source.name;
            if (source.matrix.size() == 16) {
                glm::mat4 matrix;
                for (int k = 0; k < 16; ++k) {
                    // glTF and glm both store matrices by column, so the sixteen numbers copy
                    // straight across.
                    glm::value_ptr(matrix)[k] = static_cast<float>(source.matrix[static_cast<std::size_t>(k)]);
                }
                // The mirror is applied to the whole matrix before it is taken apart, so position,
                // scale and rotation all come out in engine axes. A first column of (0, 2, 0)
                // gives a scale.x of 2 and a rotation column of (0, 1, 0).
                matrix = FlipMatrix(matrix);
                node.position = glm::vec3(matrix[3]);
                node.scale = {glm::length(glm::vec3(matrix[0])), glm::length(glm::vec3(matrix[1])),
                              glm::length(glm::vec3(matrix[2]))};
                const glm::mat3 rotation(glm::vec3(matrix[0]) / node.scale.x, glm::vec3(matrix[1]) / node.scale.y,
                                         glm::vec3(matrix[2]) / node.scale.z);
                node.rotation = glm::quat_cast(rotation);
            } else {
                if (source.translation.size() == 3) {
                    node.position =
                        FlipZ(glm::vec3(source.translation[0], source.translation[1], source.translation[2]));
                }
                // glTF stores quaternions as x, y, z, w, whereas the glm constructor takes w
                // first, hence index 3 in front. Parts the file leaves out keep the defaults of
                // ModelNode.
                if (source.rotation.size() == 4) {
                    node.rotation = FlipRotation(
                        glm::quat(static_cast<float>(source.rotation[3]), static_cast<float>(source.rotation[0]),
                                  static_cast<float>(source.rotation[1]), static_cast<float>(source.rotation[2])));
                }
                // Scale needs no flip: mirroring a pure scale on both sides gives the same scale.
                if (source.scale.size() == 3) {
                    node.scale = glm::vec3(source.scale[0], source.scale[1], source.scale[2]);
                }
            }
            // The sizes are cast to int so that -1, which means none, compares as less. Against an
            // unsigned size it would become a huge number and each node without a mesh would be
            // refused.
            if (source.mesh >= static_cast<int>(mSource.meshes.size()) ||
                source.skin >= static_cast<int>(mSource.skins.size())) {
                return Fail(fmt::format("node {} names a mesh or skin that does not exist", i));
            }
            node.mesh = source.mesh;
            node.skin = source.skin;
        }
        for (std::size_t i = 0; i < count; ++i) {
            // A parent of -1 means that no node has claimed the child yet, so a second claim is
            // caught here, as is a node that lists itself. The result is a single parent for each
            // node, which the walk in Instantiate depends on.
            for (int child : mSource.nodes[i].children) {
                if (child < 0 || static_cast<std::size_t>(child) >= count ||
                    mModel.nodes[static_cast<std::size_t>(child)].parent != -1 ||
                    static_cast<std::size_t>(child) == i) {
                    return Fail(fmt::format("node {} has a child {} that is missing or has two parents", i, child));
                }
                mModel.nodes[static_cast<std::size_t>(child)].parent = static_cast<int>(i);
            }
        }
        // A cycle leaves nodes whose ancestry never reaches a root.
        for (std::size_t i = 0; i < count; ++i) {
            int at = static_cast<int>(i);
            // Nodes 0 and 1 that name each other as child pass the single-parent test, but
            // climbing from either never reaches -1. A chain without a cycle ends within count
            // steps, so going beyond that proves one. Such nodes would hang below no root and
            // Instantiate would never make them.
            for (std::size_t steps = 0; at != -1; ++steps) {
                if (steps > count) {
                    return Fail("the node tree has a cycle");
                }
                at = mModel.nodes[static_cast<std::size_t>(at)].parent;
            }
            // Roots are the nodes without a parent; the file's scene lists are not consulted.
            if (mModel.nodes[i].parent == -1) {
                mModel.roots.push_back(static_cast<int>(i));
            }
        }
        return true;
    }

    bool Primitive(const tinygltf::Primitive& primitive, Mesh& mesh, std::vector<std::uint32_t>* indices,
                   std::vector<std::vector<glm::vec3>>* targetPositions,
                   std::vector<std::vector<glm::vec3>>* targetNormals)
    {
        // Success without indices leaves an empty sub-mesh in this slot, so sub-meshes and
        // materials keep the same numbering. A mode of -1 is treated as triangles, the glTF
        // default.
        if (primitive.mode != TINYGLTF_MODE_TRIANGLES && primitive.mode != -1) {
            return true; // points and lines are not drawn
        }
        // Gives the accessor number, or -1 when the primitive lacks the attribute.
        const auto attribute = [&](const char* name) {
            const auto found = primitive.attributes.find(name);
            return found != primitive.attributes.end() ? found->second : -1;
        };
        const int positionAccessor = attribute("POSITION");
        if (positionAccessor < 0) {
            return Fail("a primitive has no positions");
        }
        std::vector<float> floats;
        if (!mReader.Floats(positionAccessor, 3, &floats)) {
            return false;
        }
        // All primitives of a mesh share one set of streams. base is the number of vertices
        // already there and is taken before this primitive's are added; it shifts the indices and
        // tells how far the other streams must reach.
        const auto base = static_cast<std::uint32_t>(mesh.positions.size());
        const std::vector<glm::vec3> positions = Pack<glm::vec3>(floats);
        const std::size_t count = positions.size();
        for (const auto& p : positions) {
            mesh.positions.push_back(FlipZ(p));
        }
        // Appends one attribute, converted to engine form, or the fallback for each vertex when
        // the attribute is absent and the mesh already has that stream. If neither holds, the
        // stream stays empty and the renderer uses its constant. A count unlike the positions' is
        // refused, as the streams would no longer line up.
        const auto stream = [&](const char* name, int components, auto& out, auto convert, auto fallback) -> bool {
            using Element = typename std::decay_t<decltype(out)>::value_type;
            const int accessor = attribute(name);
            if (accessor >= 0) {
                std::vector<float> values;
                if (!mReader.Floats(accessor, components, &values)) {
                    return false;
                }
                if (values.size() / static_cast<std::size_t>(components) != count) {
                    return Fail(fmt::format("{} has a different count than the positions", name));
                }
                for (const auto& value : Pack<Element>(values)) {
                    out.push_back(convert(value));
                }
            } else if (!out.empty()) {
                out.insert(out.end(), count, fallback);
            }
            return true;
        };
        // A stream that one primitive lacks and another has is filled so that all stay the same length.
        const auto align = [&](auto& out, auto fallback) {
            // Brings a stream up to base before this primitive adds to it. If the first primitive
            // has 4 vertices without uvs and the second has 3 with them, this adds 4 zeros and the
            // stream call then adds 3, giving 7. For the first primitive base is 0 and nothing
            // happens.
            if (out.size() < mesh.positions.size() - count && !out.empty()) {
                out.resize(mesh.positions.size() - count, fallback);
            } else if (out.empty() && base > 0) {
                out.resize(base, fallback);
            }
        };
        align(mesh.normals, glm::vec3(0, 1, 0));
        align(mesh.uvs, glm::vec2(0.0f));
        align(mesh.colors, glm::vec4(1.0f));
        align(mesh.weights, glm::vec4(0.0f));
        align(mesh.joints, glm::u16vec4(0));
        // Missing normals are not filled with the fallback here, because FlatNormals computes them
        // once the indices are known.
        const bool hasNormals = attribute("NORMAL") >= 0;
        // Image rows start at the top in glTF, so v is turned over: 0.25 becomes 0.75. The first
        // stream that fails ends the chain, and its message is already set.
        if ((hasNormals && !stream("NORMAL", 3, mesh.normals, FlipZ, glm::vec3(0, 1, 0))) ||
            !stream(
                "TEXCOORD_0", 2, mesh.uvs, [](glm::vec2 uv) { return glm::vec2(uv.x, 1.0f - uv.y); },
                glm::vec2(0.0f)) ||
            !stream(
                "COLOR_0", 4, mesh.colors, [](glm::vec4 c) { return c; }, glm::vec4(1.0f)) ||
            !stream("WEIGHTS_0", 4, mesh.weights, [](glm::vec4 w) { return w; }, glm::vec4(0.0f))) {
            return false;
        }
        if (const int joints = attribute("JOINTS_0"); joints >= 0) {
            std::vector<std::uint32_t> values;
            if (!mReader.Integers(joints, 4, &values)) {
                return false;
            }
            if (values.size() / 4 != count) {
                return Fail("JOINTS_0 has a different count than the positions");
            }
            for (std::size_t i = 0; i < count; ++i) {
                glm::u16vec4 joint;
                for (int c = 0; c < 4; ++c) {
                    // Clamping keeps a number beyond 16 bits from wrapping round to a valid joint:
                    // 65536 would become 0, but as 65535 it fails the joint count check in Skins.
                    joint[c] = static_cast<std::uint16_t>(
                        std::min<std::uint32_t>(values[i * 4 + static_cast<std::size_t>(c)], 0xFFFF));
                }
                mesh.joints.push_back(joint);
            }
        } else if (!mesh.joints.empty()) {
            mesh.joints.insert(mesh.joints.end(), count, glm::u16vec4(0));
        }
        if (primitive.indices >= 0) {
            std::vector<std::uint32_t> values;
            if (!mReader.Integers(primitive.indices, 1, &values)) {
                return false;
            }
            for (std::uint32_t index : values) {
                // The index is compared with this primitive's own count before base is added.
                // Checked afterwards, a wrong index could pass by landing on a vertex of another
                // primitive. With base 4, index 2 becomes 6.
                if (index >= count) {
                    return Fail(fmt::format("index {} is beyond the {} vertices of its primitive", index, count));
                }
                indices->push_back(base + index);
            }
        } else {
            // Without an index list the vertices form triangles in the order in which they are
            // stored.
            for (std::uint32_t i = 0; i < count; ++i) {
                indices->push_back(base + i);
            }
        }
        // Drops the one or two indices that do not complete a triangle, so 8 become 6. SetIndices
        // would refuse the whole list otherwise.
        indices->resize(indices->size() - indices->size() % 3);
        // Must come after the positions and indices are in, since the normals are computed from
        // both.
        if (!hasNormals) {
            FlatNormals(mesh, base, count, *indices);
        }
        // The lists of targets are shared by all primitives of the mesh and grow to the largest
        // number of targets seen so far.
        targetPositions->resize(std::max(targetPositions->size(), primitive.targets.size()));
        targetNormals->resize(std::max(targetNormals->size(), primitive.targets.size()));
        for (std::size_t t = 0; t < primitive.targets.size(); ++t) {
            auto& shapePositions = (*targetPositions)[t];
            auto& shapeNormals = (*targetNormals)[t];
            // Vertices of earlier primitives that lacked this target get zero offsets, so that
            // offset n still belongs to vertex n. After 4 such vertices, a primitive of 3 adds its
            // offsets at 4 to 6.
            shapePositions.resize(base, glm::vec3(0.0f));
            shapeNormals.resize(base, glm::vec3(0.0f));
            for (const auto& [name, out] :
                 {std::pair<const char*, std::vector<glm::vec3>*>{"POSITION", &shapePositions},
                  {"NORMAL", &shapeNormals}}) {
                const auto found = primitive.targets[t].find(name);
                if (found == primitive.targets[t].end()) {
                    // A target may move positions without touching normals, or the reverse; the
                    // missing half becomes zero offsets.
                    out->resize(base + count, glm::vec3(0.0f));
                    continue;
                }
                std::vector<float> values;
                if (!mReader.Floats(found->second, 3, &values)) {
                    return false;
                }
                if (values.size() / 3 != count) {
                    return Fail("a morph target has a different count than the positions");
                }
                for (const auto& delta : Pack<glm::vec3>(values)) {
                    out->push_back(FlipZ(delta));
                }
            }
        }
        return true;
    }

    /// Normals for a primitive that has none: each vertex takes the normal of a triangle that uses it.
    static void FlatNormals(Mesh& mesh, std::uint32_t base, std::size_t count,
                            const std::vector<std::uint32_t>& indices)
    {
        // Covers this primitive's vertices with an upward normal, which stays on those that no
        // triangle uses.
        mesh.normals.resize(base + count, glm::vec3(0, 1, 0));
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            // Triangles of earlier primitives keep the normals they have.
            if (indices[i] < base) {
                continue;
            }
            const glm::vec3& a = mesh.positions[indices[i]];
            const glm::vec3& b = mesh.positions[indices[i + 1]];
            const glm::vec3& c = mesh.positions[indices[i + 2]];
            // For corners (-0.5, -0.5, 0), (0.5, -0.5, 0) and (0.5, 0.5, 0) the cross product is
            // (0, 0, 1), turned round to (0, 0, -1), the normal that Mesh::Quad uses. A triangle
            // without area has a zero cross product, which cannot be normalised, so it gets the
            // upward normal.
            glm::vec3 normal = glm::cross(b - a, c - a);
            // Counter-clockwise on screen in a left-handed world faces the viewer: the cross product points away
            // from it, so turn it round.
            normal = glm::length(normal) > 0.0f ? -glm::normalize(normal) : glm::vec3(0, 1, 0);
            // A vertex shared by several triangles ends up with the normal of the last one in the
            // list.
            for (int k = 0; k < 3; ++k) {
                mesh.normals[indices[i + static_cast<std::size_t>(k)]] = normal;
            }
        }
    }

    bool Meshes()
    {
        for (std::size_t m = 0; m < mSource.meshes.size(); ++m) {
            const tinygltf::Mesh& source = mSource.meshes[m];
            auto mesh = std::make_shared<Mesh>(source.name.empty() ? fmt::format("{} mesh {}", mName, m) : source.name);
            ModelMesh entry{.mesh = mesh};
            std::vector<std::vector<glm::vec3>> targetPositions;
            std::vector<std::vector<glm::vec3>> targetNormals;
            // Index lists wait here until all primitives are read, because SetIndices checks them
            // against the mesh's final positions.
            std::vector<std::vector<std::uint32_t>> subMeshes;
            for (const tinygltf::Primitive& primitive : source.primitives) {
                std::vector<std::uint32_t> indices;
                if (!Primitive(primitive, *mesh, &indices, &targetPositions, &targetNormals)) {
                    return false;
                }
                subMeshes.push_back(std::move(indices));
                const int material = primitive.material;
                // One entry for each primitive, matching the sub-mesh of the same number. An
                // absent or invalid material becomes -1, for which Instantiate makes a material of
                // its own.
                entry.materials.push_back(
                    material >= 0 && static_cast<std::size_t>(material) < mModel.materials.size() ? material : -1);
            }
            const std::size_t count = mesh->positions.size();
            // Mesh::Upload ignores a stream whose length differs from the positions, so those in
            // use are brought to exactly count. An empty stream stays empty and costs no buffer.
            const auto finish = [count](auto& stream) {
                if (!stream.empty()) {
                    stream.resize(count, typename std::decay_t<decltype(stream)>::value_type{});
                }
            };
            finish(mesh->normals);
            finish(mesh->uvs);
            finish(mesh->colors);
            finish(mesh->weights);
            finish(mesh->joints);
            for (std::size_t t = 0; t < targetPositions.size(); ++t) {
                BlendShape shape;
                // The number serves as the name when the file gives none: two targets with
                // targetNames of just "smile" become "smile" and "1".
                shape.name = fmt::format("{}", t);
                // The names are a convention of exporters, kept in the mesh's free-form extras.
                if (source.extras.IsObject() && source.extras.Has("targetNames")) {
                    const auto& names = source.extras.Get("targetNames");
                    if (names.IsArray() && t < names.ArrayLen() && names.Get(static_cast<int>(t)).IsString()) {
                        shape.name = names.Get(static_cast<int>(t)).Get<std::string>();
                    }
                }
                shape.positions = std::move(targetPositions[t]);
                shape.normals = std::move(targetNormals[t]);
                // Primitives after the last one with this target added no offsets, so the tail is
                // filled with zeros up to the full vertex count.
                shape.positions.resize(count, glm::vec3(0.0f));
                shape.normals.resize(count, glm::vec3(0.0f));
                mesh->blendShapes.push_back(std::move(shape));
            }
            // Computes the bounds, which needs all positions in place.
            mesh->Changed();
            for (std::size_t s = 0; s < subMeshes.size(); ++s) {
                if (!mesh->SetIndices(s, std::move(subMeshes[s]))) {
                    return Fail(fmt::format("mesh {} has indices beyond its vertices", m));
                }
            }
            mModel.meshes.push_back(std::move(entry));
        }
        return true;
    }

    bool Skins()
    {
        for (std::size_t s = 0; s < mSource.skins.size(); ++s) {
            const tinygltf::Skin& source = mSource.skins[s];
            ModelSkin skin;
            // Taken over unchecked; Instantiate tests the range before it uses the number.
            skin.skeleton = source.skeleton;
            for (int joint : source.joints) {
                if (joint < 0 || static_cast<std::size_t>(joint) >= mModel.nodes.size()) {
                    return Fail(fmt::format("skin {} names a joint node {} that does not exist", s, joint));
                }
                skin.joints.push_back(joint);
            }
            // Identity matrices stand in when the file has no inverse bind matrices, as glTF
            // prescribes.
            std::vector<glm::mat4> bindPoses(skin.joints.size(), glm::mat4(1.0f));
            if (source.inverseBindMatrices >= 0) {
                std::vector<float> values;
                if (!mReader.Floats(source.inverseBindMatrices, 16, &values)) {
                    return false;
                }
                // Surplus matrices are accepted and ignored; too few would make the copy below
                // read past the end of the values.
                if (values.size() / 16 < skin.joints.size()) {
                    return Fail(fmt::format("skin {} has fewer bind matrices than joints", s));
                }
                for (std::size_t j = 0; j < skin.joints.size(); ++j) {
                    glm::mat4 matrix;
                    // Both sides store by column, so matrix j is the 16 floats from j * 16 on. It
                    // is mirrored like the vertices and nodes, since skinning multiplies all three
                    // together.
                    std::memcpy(glm::value_ptr(matrix), values.data() + j * 16, sizeof(matrix));
                    bindPoses[j] = FlipMatrix(matrix);
                }
            }
            mBindPoses.push_back(std::move(bindPoses));
            mModel.skins.push_back(std::move(skin));
        }
        // A skinned mesh keeps its bind poses; a mesh used with two skins takes the first one's.
        for (const ModelNode& node : mModel.nodes) {
            if (node.mesh >= 0 && node.skin >= 0) {
                auto& mesh = *mModel.meshes[static_cast<std::size_t>(node.mesh)].mesh;
                // Runs once all skins are read, as a node may name any of them. Bind poses already
                // present are left alone.
                if (mesh.bindPoses.empty()) {
                    mesh.bindPoses = mBindPoses[static_cast<std::size_t>(node.skin)];
                }
                const std::size_t jointCount = mesh.bindPoses.size();
                for (const auto& joint : mesh.joints) {
                    for (int c = 0; c < 4; ++c) {
                        // Vertex joints are positions in the skin's joint list, not node numbers:
                        // with 20 joints, 19 passes and 20 fails. All four are checked, even those
                        // whose weight is zero.
                        if (joint[c] >= jointCount) {
                            return Fail(fmt::format("mesh {} uses joint {} of a skin of {}", mesh.Name(), joint[c],
                                                    jointCount));
                        }
                    }
                }
                if (jointCount > 64) {
                    return Fail(
                        fmt::format("skin of mesh {} has {} joints; at most 64 are drawn", mesh.Name(), jointCount));
                }
            }
        }
        return true;
    }

    bool Clips()
    {
        for (std::size_t a = 0; a < mSource.animations.size(); ++a) {
            const tinygltf::Animation& source = mSource.animations[a];
            ModelClip clip;
            clip.name = source.name.empty() ? fmt::format("clip {}", a) : source.name;
            for (const tinygltf::AnimationChannel& channel : source.channels) {
                // Nodes were filled earlier, so the target can be checked against the finished
                // list.
                if (channel.sampler < 0 || static_cast<std::size_t>(channel.sampler) >= source.samplers.size() ||
                    channel.target_node < 0 || static_cast<std::size_t>(channel.target_node) >= mModel.nodes.size()) {
                    return Fail(fmt::format("clip {} has a channel with no valid sampler or node", clip.name));
                }
                const tinygltf::AnimationSampler& sampler = source.samplers[static_cast<std::size_t>(channel.sampler)];
                ClipChannel out;
                out.node = channel.target_node;
                out.interpolation = sampler.interpolation == "STEP"          ? KeyInterpolation::Step
                                    : sampler.interpolation == "CUBICSPLINE" ? KeyInterpolation::CubicSpline
                                                                             : KeyInterpolation::Linear;
                const std::string& path = channel.target_path;
                if (path == "translation") {
                    out.target = ChannelTarget::Position;
                    out.stride = 3;
                } else if (path == "rotation") {
                    out.target = ChannelTarget::Rotation;
                    out.stride = 4;
                } else if (path == "scale") {
                    out.target = ChannelTarget::Scale;
                    out.stride = 3;
                } else if (path == "weights") {
                    out.target = ChannelTarget::Weights;
                    // A weights key holds one number for each blend shape of the node's mesh, so
                    // the stride is known only from that mesh, which Meshes has already built.
                    const int mesh = mModel.nodes[static_cast<std::size_t>(out.node)].mesh;
                    out.stride =
                        mesh >= 0
                            ? static_cast<int>(mModel.meshes[static_cast<std::size_t>(mesh)].mesh->blendShapes.size())
                            : 0;
                    // A stride of 0 must not get further, as the loop in Convert advances by the
                    // stride and would never end.
                    if (out.stride == 0) {
                        return Fail(fmt::format("clip {} animates weights of a node without blend shapes", clip.name));
                    }
                } else {
                    // Unknown paths are skipped without an error, so the clip keeps its other
                    // channels.
                    continue;
                }
                if (!mReader.Floats(sampler.input, 1, &out.times)) {
                    return false;
                }
                // glTF stores morph weights as single numbers, keys times shapes of them, so they
                // are read one component at a time. Other channels read one vector or quaternion
                // for each element.
                const int components = out.target == ChannelTarget::Weights ? 1 : out.stride;
                if (!mReader.Floats(sampler.output, components, &out.values)) {
                    return false;
                }
                // A cubic key stores an incoming tangent, the value and an outgoing tangent, three
                // times the stride. Five rotation keys need 5 * 4 = 20 floats when linear and 60
                // when cubic. Whoever samples the channel can then index by key without running
                // out of values.
                const std::size_t perKey =
                    static_cast<std::size_t>(out.stride) * (out.interpolation == KeyInterpolation::CubicSpline ? 3 : 1);
                if (out.values.size() != out.times.size() * perKey) {
                    return Fail(fmt::format("clip {} has {} values for {} keys", clip.name, out.values.size(),
                                            out.times.size()));
                }
                Convert(out);
                for (float time : out.times) {
                    // The clip lasts until the latest key of its longest channel.
                    clip.length = std::max(clip.length, time);
                }
                clip.channels.push_back(std::move(out));
            }
            mModel.clips.push_back(std::move(clip));
        }
        return true;
    }

    /// Values, and cubic-spline tangents alike (the mirror is linear), into the engine's axes.
    static void Convert(ClipChannel& channel)
    {
        // Applies the same sign changes as FlipZ and FlipRotation, but in place on the flat
        // floats. Rotations are still in the file's x, y, z, w order, so the first two are x and
        // y. Scales and weights pass through unchanged.
        const auto stride = static_cast<std::size_t>(channel.stride);
        for (std::size_t i = 0; i + stride <= channel.values.size(); i += stride) {
            if (channel.target == ChannelTarget::Position) {
                channel.values[i + 2] = -channel.values[i + 2];
            } else if (channel.target == ChannelTarget::Rotation) {
                channel.values[i] = -channel.values[i];
                channel.values[i + 1] = -channel.values[i + 1];
            }
        }
    }

    const tinygltf::Model& mSource;
    Model& mModel;
    std::string mName;
    ModelOptions mOptions;
    AccessorReader mReader;
    std::string mError;
    // Runs parallel to mModel.skins, one list of matrices for each skin, until Skins copies them
    // into the meshes.
    std::vector<std::vector<glm::mat4>> mBindPoses;
};

/// The JSON chunk of a binary model, without the padding that some writers make of NUL bytes; empty when the
/// header names none.
std::string_view GlbJson(std::string_view bytes)
{
    // A binary file opens with a 12-byte header; the first chunk's length is at byte 12, its type
    // at 16 and its content from 20 on. Anything shorter than 20 bytes cannot hold these fields.
    constexpr std::size_t kChunkStart = 20;
    constexpr std::uint32_t kJsonChunk = 0x4E4F534A;
    if (bytes.size() < kChunkStart) {
        return {};
    }
    std::uint32_t length = 0;
    std::uint32_t type = 0;
    std::memcpy(&length, bytes.data() + 12, sizeof length);
    std::memcpy(&type, bytes.data() + 16, sizeof type);
    if (type != kJsonChunk) {
        return {};
    }
    // substr stops at the end of the input, so a chunk length larger than the file gives a shorter
    // view rather than a read past the end.
    std::string_view json = bytes.substr(kChunkStart, length);
    while (!json.empty() && (json.back() == '\0' || json.back() == ' ')) {
        json.remove_suffix(1);
    }
    return json;
}

} // namespace

// Error must not be null, since each failure writes to it; a failure returns null. The bytes are
// read only during this call.
std::shared_ptr<Model> Model::Load(std::string_view bytes, std::string name, std::string* error,
                                   const ModelOptions& options)
{
    // The loader takes its length as an unsigned int, so a larger size would be cut down by the
    // cast further on.
    if (bytes.size() > std::numeric_limits<unsigned int>::max()) {
        *error = fmt::format("{}: too large", name);
        return nullptr;
    }
    const bool binary = bytes.size() >= 4 && bytes.substr(0, 4) == "glTF";
    // The glTF reader converts "extras" and "extensions" recursively and stops at the first NUL byte of a text.
    if (const auto broken = JsonBoundsBroken(binary ? GlbJson(bytes) : bytes)) {
        *error = fmt::format("{}: not a readable glTF model ({})", name, *broken);
        return nullptr;
    }
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(KeepImageBytes, nullptr);
    // The callbacks are matched by position: exists, expand, read, write and user data. They must
    // be set before parsing, which is when the loader would reach for files.
    loader.SetFsCallbacks({RefuseFileExists, KeepPath, RefuseRead, RefuseWrite, nullptr});
    tinygltf::Model source;
    std::string problem;
    std::string warning;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto length = static_cast<unsigned int>(bytes.size());
    // The empty last argument is the base directory for external files, of which there are none.
    // The length is passed along, so the text needs no terminating NUL.
    const bool read = binary ? loader.LoadBinaryFromMemory(&source, &problem, &warning, data, length, "")
                             : loader.LoadASCIIFromString(&source, &problem, &warning, bytes.data(), length, "");
    if (!read) {
        *error = fmt::format("{}: not a readable glTF model ({})", name, problem.empty() ? warning : problem);
        return nullptr;
    }
    auto model = std::make_shared<Model>();
    // Copies the name before the next line moves it away.
    model->mName = name;
    ModelBuilder builder(source, *model, std::move(name), options);
    // Returning null here drops the partly filled model, as nothing else holds it.
    if (!builder.Build(error)) {
        return nullptr;
    }
    return model;
}

std::shared_ptr<Model> Model::LoadFile(const std::filesystem::path& file, std::string* error,
                                       const ModelOptions& options)
{
    std::string why;
    const auto bytes = Files::Read(file, &why);
    if (!bytes) {
        *error = fmt::format("{}: {}", file.filename().string(), why);
        return nullptr;
    }
    // Only the file name goes on, as the model's name and the prefix of its messages:
    // models/crate.glb is reported as crate.glb.
    return Load(*bytes, file.filename().string(), error, options);
}

Handle<Node> Model::Instantiate(Handle<Node> parent, std::vector<Handle<Node>>* instanceNodes) const
{
    Handle<Node> root = Node::Create(mName, parent);
    // Indexed by node number, not by the order of creation, so parents, joints and clip channels
    // can all be looked up with the numbers stored in the Model.
    std::vector<Handle<Node>> made(nodes.size());
    // Parents come before children in this walk, so that each node finds its parent made.
    std::vector<int> order(roots.begin(), roots.end());
    // The list grows while it is walked, so it is indexed rather than iterated: a push_back may
    // move its storage. If 2 is the root, 0 its child and 1 the child of 0, the order becomes 2,
    // 0, 1. The walk ends because Nodes ruled out cycles and second parents.
    for (std::size_t i = 0; i < order.size(); ++i) {
        for (std::size_t n = 0; n < nodes.size(); ++n) {
            if (nodes[n].parent == order[i]) {
                order.push_back(static_cast<int>(n));
            }
        }
    }
    for (int index : order) {
        const ModelNode& source = nodes[static_cast<std::size_t>(index)];
        Handle<Node> under = source.parent >= 0 ? made[static_cast<std::size_t>(source.parent)] : root;
        Handle<Node> node = Node::Create(source.name, under);
        // The placement is relative to the parent, which is how glTF stores it.
        node->SetLocalPlacement(source.position, source.rotation, source.scale);
        made[static_cast<std::size_t>(index)] = node;
    }
    // Components come in a second pass because a skin may name joints anywhere in the tree, and
    // all of them must exist by then.
    for (std::size_t n = 0; n < nodes.size(); ++n) {
        const ModelNode& source = nodes[n];
        if (source.mesh < 0) {
            continue;
        }
        const ModelMesh& mesh = meshes[static_cast<std::size_t>(source.mesh)];
        std::vector<std::shared_ptr<Material>> chosen;
        for (int material : mesh.materials) {
            // Materials of the model are shared between its instances; an entry of -1 gets a new
            // one here each time.
            chosen.push_back(material >= 0 ? materials[static_cast<std::size_t>(material)]
                                           : std::make_shared<Material>(Shader::Find("Skyvault/Lit")));
        }
        Node& node = *made[n];
        // Blend shapes need this renderer even without a skin; in that case it simply gets no
        // bones.
        if (source.skin >= 0 || !mesh.mesh->blendShapes.empty()) {
            auto renderer = node.AddComponent<SkinnedMeshRenderer>();
            renderer->mesh = mesh.mesh;
            if (source.skin >= 0) {
                const ModelSkin& skin = skins[static_cast<std::size_t>(source.skin)];
                // The order of the bones must stay that of skin.joints, since vertex joint numbers
                // and bind poses both count along it.
                for (int joint : skin.joints) {
                    renderer->bones.push_back(made[static_cast<std::size_t>(joint)]);
                }
                if (skin.skeleton >= 0 && static_cast<std::size_t>(skin.skeleton) < made.size()) {
                    renderer->rootBone = made[static_cast<std::size_t>(skin.skeleton)];
                }
            }
            renderer->SetSharedMaterials(std::move(chosen));
        } else {
            node.AddComponent<MeshFilter>()->mesh = mesh.mesh;
            node.AddComponent<MeshRenderer>()->SetSharedMaterials(std::move(chosen));
        }
    }
    // The caller receives the nodes in the Model's numbering, so the node of a clip channel can be
    // used as an index. The extra root made above is not in this list but is the return value.
    if (instanceNodes != nullptr) {
        *instanceNodes = std::move(made);
    }
    return root;
}

} // namespace Engine
