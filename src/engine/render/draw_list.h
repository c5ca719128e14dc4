#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class Material;
class MaterialPropertyBlock;
class Mesh;
class Shader;

/// What one camera sees with: matrices, its position, and the scene's light and fog at the time it draws.
struct DrawView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    /// Flips the front face, for views drawn mirrored (reflections).
    bool invertCulling = false;
    /// Draws every item with this shader instead of its material's where their "RenderType" tags agree.
    const Shader* replacement = nullptr;
    /// World to the clip space of the projector being drawn, read by projector shaders as `uProjector`.
    glm::mat4 projector{1.0f};
};

/// How a draw uses the stencil buffer, for the UI's shaped masks: a mask's graphic raises the stencil from
/// `reference - 1` to `reference` where it covers (`Increment`), the graphics inside it draw only where the stencil
/// equals `reference` (`Test`), and the mask's graphic drawn again lowers it back (`Decrement`).
struct StencilUse {
    enum class Op : std::uint8_t { Off, Test, Increment, Decrement };

    Op op = Op::Off;
    int reference = 0;
    /// False for a mask that is not shown: it writes the stencil only.
    bool colorWrite = true;

    friend bool operator==(const StencilUse&, const StencilUse&) = default;
};

/// One mesh draw. Lower keys draw first: queue, then (for queues above 2500, the transparent ones) sorting layer,
/// sorting order and distance far to near; opaque items go near to far after their sorting layer and order.
struct DrawItem {
    int queue = 2000;
    int sortingLayer = 0;
    int sortingOrder = 0;
    float distance = 0.0f;
    /// The scene layer of what drew it, and whether projectors may cast onto it.
    int layer = 0;
    bool receiveShadows = true;
    const Mesh* mesh = nullptr;
    std::size_t subMesh = 0;
    const Material* material = nullptr;
    const MaterialPropertyBlock* properties = nullptr;
    glm::mat4 matrix{1.0f};
    /// Joint matrices (model space, bind pose applied) for a skinned mesh; null otherwise.
    const std::vector<glm::mat4>* joints = nullptr;
    /// Blended positions and normals, when the mesh's blend shapes are weighted.
    const std::vector<glm::vec3>* positions = nullptr;
    const std::vector<glm::vec3>* normals = nullptr;
    /// Only this pass of the shader, or every pass with -1.
    int pass = -1;
    StencilUse stencil;
    /// Kept in the list for ties, so that equal keys draw in the order they were added.
    std::uint32_t sequence = 0;
};

/// Items of one view, sorted and drawn. The canvas adds its batches here as well as renderers do, so that sorting
/// layers and orders are shared. Building a list allocates only while it grows beyond earlier frames.
class DrawList {
public:
    /// Adds an item; its distance is taken from the view when `Sort` runs. A null mesh or material is dropped.
    void Add(const DrawItem& item);
    void Clear();

    /// Sorts by the key described on `DrawItem`, measuring distances from `view`.
    void Sort(const DrawView& view);
    /// Draws the items whose queue lies in [minQueue, maxQueue], in order. Returns the number of draw calls.
    int Draw(const DrawView& view, int minQueue = 0, int maxQueue = 1 << 30) const;

    std::size_t Size() const { return mItems.size(); }

    const std::vector<DrawItem>& Items() const { return mItems; }

private:
    std::vector<DrawItem> mItems;
};

/// Draws one item at once (the command lists and blits use it). Returns the draw calls made.
int DrawNow(const DrawItem& item, const DrawView& view);

} // namespace Engine
