/*
 * Keeps triangle meshes on the CPU and mirrors them into OpenGL ES vertex and index buffers for
 * drawing. Callers fill the public streams, then call Changed for the bounds and SetIndices for
 * the triangles; both raise mStale rather than touch OpenGL. Bind does the GPU work: it runs
 * Upload when the copy is stale, absent or from another context generation. DrawSubMesh then draws
 * from the vertex array that Bind left bound, so a draw goes Bind first, DrawSubMesh after.
 */
#include "engine/render/mesh.h"

#include "engine/render/render_device.h"

#include <GLES3/gl3.h>

#include <algorithm>

namespace Engine {

namespace {

enum Attribute : GLuint { Position = 0, Normal = 1, Uv = 2, Color = 3, Joints = 4, Weights = 5 };

// The buffer stays bound to the target on return, which the attribute pointer calls in Upload rely
// on. An empty vector still yields a buffer name, so index buffers and sub-meshes keep the same
// numbering.
template <typename T>
GLuint MakeBuffer(GLenum target, const std::vector<T>& data, GLenum usage = GL_STATIC_DRAW)
{
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(target, buffer);
    glBufferData(target, static_cast<GLsizeiptr>(data.size() * sizeof(T)), data.data(), usage);
    return buffer;
}

} // namespace

Mesh::Mesh(std::string name) : mName(std::move(name)) {}

Mesh::~Mesh()
{
    FreeGpu();
}

bool Mesh::SetIndices(std::size_t subMesh, std::vector<std::uint32_t> indices)
{
    // Both checks come before any member is touched, so a refused list leaves the old one in
    // place. Positions must be filled first: with none, only an empty list passes.
    if (indices.size() % 3 != 0) {
        return false;
    }
    const std::size_t count = positions.size();
    if (std::any_of(indices.begin(), indices.end(), [count](std::uint32_t index) { return index >= count; })) {
        return false;
    }
    // Setting sub-mesh 2 on a fresh mesh leaves 0 and 1 as empty lists, which DrawSubMesh skips.
    if (mSubMeshes.size() <= subMesh) {
        mSubMeshes.resize(subMesh + 1);
    }
    mSubMeshes[subMesh] = std::move(indices);
    mStale = true;
    return true;
}

void Mesh::Changed()
{
    mBounds = {};
    if (!positions.empty()) {
        // Starting from the first vertex rather than zero keeps the origin out of the bounds: x
        // values of 2 and 5 give 2 to 5, not 0 to 5.
        glm::vec3 low = positions.front();
        glm::vec3 high = positions.front();
        for (const auto& position : positions) {
            low = glm::min(low, position);
            high = glm::max(high, position);
        }
        mBounds = Bounds::FromMinMax(low, high);
    }
    mStale = true;
}

int Mesh::BlendShapeIndex(std::string_view name) const
{
    for (std::size_t i = 0; i < blendShapes.size(); ++i) {
        if (blendShapes[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::shared_ptr<Mesh> Mesh::Quad()
{
    auto mesh = std::make_shared<Mesh>("Quad");
    mesh->positions = {{-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}};
    mesh->normals.assign(4, glm::vec3(0.0f, 0.0f, -1.0f));
    mesh->uvs = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    mesh->Changed();
    mesh->SetIndices(0, {0, 1, 2, 0, 2, 3});
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Cube()
{
    auto mesh = std::make_shared<Mesh>("Cube");
    // Each face: its normal and two axes (right, up) as seen from outside, so that corners run counter-clockwise.
    const glm::vec3 faces[6][3] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    };
    std::vector<std::uint32_t> indices;
    for (const auto& face : faces) {
        const auto base = static_cast<std::uint32_t>(mesh->positions.size());
        const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const auto& corner : corners) {
            // In the first face, corner (-1, -1) gives (-1, -1, -1), halved to (-0.5, -0.5, -0.5),
            // with uv (0, 0). Faces share no vertices, as each needs its own normal: 24 vertices
            // and 36 indices in all.
            mesh->positions.push_back((face[0] + face[1] * corner.x + face[2] * corner.y) * 0.5f);
            mesh->normals.push_back(face[0]);
            mesh->uvs.push_back((corner + 1.0f) * 0.5f);
        }
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh->Changed();
    mesh->SetIndices(0, std::move(indices));
    return mesh;
}

void Mesh::FreeGpu()
{
    // Object names mean something only in the context that made them. In a newer one the same
    // numbers may belong to other objects, so here they are forgotten, not deleted.
    if (!RenderDevice::Instance().HasContext() || mGeneration != RenderDevice::Instance().Generation()) {
        mVao = 0;
        mBuffers.clear();
        mIndexBuffers.clear();
        mDynamicBuffer = 0;
        return;
    }
    if (mVao != 0) {
        glDeleteVertexArrays(1, &mVao);
    }
    glDeleteBuffers(static_cast<GLsizei>(mBuffers.size()), mBuffers.data());
    glDeleteBuffers(static_cast<GLsizei>(mIndexBuffers.size()), mIndexBuffers.data());
    if (mDynamicBuffer != 0) {
        glDeleteBuffers(1, &mDynamicBuffer);
    }
    mVao = 0;
    mDynamicBuffer = 0;
    mBuffers.clear();
    mIndexBuffers.clear();
}

void Mesh::Upload()
{
    FreeGpu();
    mGeneration = RenderDevice::Instance().Generation();
    glGenVertexArrays(1, &mVao);
    glBindVertexArray(mVao);
    const std::size_t count = positions.size();
    const auto stream = [&](GLuint attribute, const auto& data, GLint size, GLenum type, bool integer) {
        // A stream whose length differs from the position count is treated as missing, since a
        // draw could read past its end. With the array disabled the shader reads the attribute's
        // constant value.
        if (data.size() != count || count == 0) {
            glDisableVertexAttribArray(attribute);
            return;
        }
        mBuffers.push_back(MakeBuffer(GL_ARRAY_BUFFER, data));
        glEnableVertexAttribArray(attribute);
        // Joint numbers must reach the shader as integers; the plain pointer call would convert
        // them to floats.
        if (integer) {
            glVertexAttribIPointer(attribute, size, type, 0, nullptr);
        } else {
            glVertexAttribPointer(attribute, size, type, GL_FALSE, 0, nullptr);
        }
    };
    stream(Position, positions, 3, GL_FLOAT, false);
    stream(Normal, normals, 3, GL_FLOAT, false);
    stream(Uv, uvs, 2, GL_FLOAT, false);
    stream(Color, colors, 4, GL_FLOAT, false);
    stream(Joints, joints, 4, GL_UNSIGNED_SHORT, true);
    stream(Weights, weights, 4, GL_FLOAT, false);
    // Streams a mesh lacks read as constants: white vertex colour, an upward normal, no skinning weight.
    glVertexAttrib4f(Color, 1.0f, 1.0f, 1.0f, 1.0f);
    glVertexAttrib3f(Normal, 0.0f, 1.0f, 0.0f);
    glVertexAttrib4f(Weights, 0.0f, 0.0f, 0.0f, 0.0f);
    glVertexAttrib2f(Uv, 0.0f, 0.0f);
    for (const auto& indices : mSubMeshes) {
        mIndexBuffers.push_back(MakeBuffer(GL_ELEMENT_ARRAY_BUFFER, indices));
    }
    glBindVertexArray(0);
    mStale = false;
}

bool Mesh::Bind(const std::vector<glm::vec3>* positionOverride, const std::vector<glm::vec3>* normalOverride)
{
    if (!RenderDevice::Instance().HasContext()) {
        return false;
    }
    if (mStale || mVao == 0 || mGeneration != RenderDevice::Instance().Generation()) {
        Upload();
    }
    glBindVertexArray(mVao);
    const bool overridden = positionOverride != nullptr && positionOverride->size() == positions.size();
    if (overridden) {
        // Blended shapes: both streams, side by side, in one buffer refilled each draw.
        if (mDynamicBuffer == 0) {
            glGenBuffers(1, &mDynamicBuffer);
        }
        // With 4 vertices this is 48 bytes: positions fill bytes 0 to 47 and normals start at
        // offset 48.
        const auto bytes = static_cast<GLsizeiptr>(positions.size() * sizeof(glm::vec3));
        const bool normalsToo = normalOverride != nullptr && normalOverride->size() == positions.size();
        glBindBuffer(GL_ARRAY_BUFFER, mDynamicBuffer);
        glBufferData(GL_ARRAY_BUFFER, bytes * 2, nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, positionOverride->data());
        glVertexAttribPointer(Position, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
        if (normalsToo) {
            glBufferSubData(GL_ARRAY_BUFFER, bytes, bytes, normalOverride->data());
            glVertexAttribPointer(Normal, 3, GL_FLOAT, GL_FALSE, 0, reinterpret_cast<const void*>(bytes));
        }
        // The next plain draw must see the stored streams again.
        mStale = true;
    }
    return true;
}

void Mesh::DrawSubMesh(std::size_t subMesh) const
{
    if (subMesh >= mSubMeshes.size() || mSubMeshes[subMesh].empty()) {
        return;
    }
    // The element buffer binding belongs to the vertex array, so this mesh's own array must be
    // bound. Bind must also follow the last SetIndices, or mIndexBuffers may be shorter than
    // mSubMeshes.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndexBuffers[subMesh]);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mSubMeshes[subMesh].size()), GL_UNSIGNED_INT, nullptr);
    RenderDevice::Instance().CountDrawCall();
}

} // namespace Engine
