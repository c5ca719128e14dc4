/*
 * Describes a model as prefab data, a tree of nested value maps, and builds a simple animator
 * controller from its clips. PrefabWriter first gathers each node's children, then names the path
 * of every node reachable from the roots, and only then writes the nodes recursively with their
 * renderers. Skinned renderers refer to their bones by those paths. Meshes, materials and the
 * controller go into the data as objects, not as copied fields.
 */
#include "engine/animation/model_prefab.h"

#include "engine/animation/animator_controller.h"
#include "engine/animation/clip.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/model.h"
#include "engine/render/shader.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>

namespace Engine {

namespace {

Value Vector(float x, float y, float z)
{
    return Value(ValueList{Value(x), Value(y), Value(z)});
}

Value Reference(const std::string& path)
{
    ValueMap reference;
    reference.Set("$ref", Value(path));
    return Value(std::move(reference));
}

// Serves one call of ModelPrefabData. It keeps a reference to the model, which must outlive it,
// and `error` may be null.
class PrefabWriter {
public:
    PrefabWriter(const Model& model, std::string* error) : mModel(model), mError(error)
    {
        mPaths.resize(model.nodes.size());
        mChildren.resize(model.nodes.size());
        // The model stores only parents, so the child lists are derived here, in node order. A
        // node whose parent index is out of range lands in no list and is written only if it is
        // one of the roots.
        for (std::size_t n = 0; n < model.nodes.size(); ++n) {
            const int parent = model.nodes[n].parent;
            if (parent >= 0 && static_cast<std::size_t>(parent) < model.nodes.size()) {
                mChildren[static_cast<std::size_t>(parent)].push_back(static_cast<int>(n));
            }
        }
    }

    std::optional<Value> Write(std::shared_ptr<const AnimatorController> controller)
    {
        // The paths first: renderers refer to joints anywhere in the tree.
        if (!NamePaths(mModel.roots, "")) {
            return std::nullopt;
        }
        ValueMap root;
        root.Set("name", Value(mModel.Name()));
        if (controller != nullptr) {
            ValueMap animator;
            animator.Set("type", Value(std::string("Animator")));
            animator.Set("controller", Value::FromObject(std::move(controller)));
            root.Set("components", Value(ValueList{Value(std::move(animator))}));
        }
        ValueList children;
        for (int index : mModel.roots) {
            children.push_back(NodeData(index));
        }
        // The key is left out, rather than set to an empty list, when there are no children.
        if (!children.empty()) {
            root.Set("children", Value(std::move(children)));
        }
        return Value(std::move(root));
    }

private:
    // Fills mPaths depth first and stops at the first repeated name. Each call has its own name
    // set, so only siblings are compared: "ArmL/Hand" and "ArmR/Hand" may both exist, two "Hand"
    // nodes under "ArmL" may not. The roots count as siblings of each other.
    bool NamePaths(const std::vector<int>& nodes, const std::string& parentPath)
    {
        std::set<std::string> names;
        for (int index : nodes) {
            const ModelNode& source = mModel.nodes[static_cast<std::size_t>(index)];
            if (!names.insert(source.name).second) {
                if (mError != nullptr) {
                    *mError = mModel.Name() + ": two nodes named \"" + source.name + "\" under one parent";
                }
                return false;
            }
            // Paths start at the model's own root nodes and leave out the outer node that Write
            // names after the model, which is also how the tracks of ClipFromModel are addressed.
            const std::string path = parentPath.empty() ? source.name : parentPath + "/" + source.name;
            mPaths[static_cast<std::size_t>(index)] = path;
            if (!NamePaths(mChildren[static_cast<std::size_t>(index)], path)) {
                return false;
            }
        }
        return true;
    }

    Value NodeData(int index)
    {
        const ModelNode& source = mModel.nodes[static_cast<std::size_t>(index)];
        ValueMap node;
        node.Set("name", Value(source.name));
        node.Set("position", Vector(source.position.x, source.position.y, source.position.z));
        // Stored in the order x, y, z, w.
        node.Set("rotation", Value(ValueList{Value(source.rotation.x), Value(source.rotation.y),
                                             Value(source.rotation.z), Value(source.rotation.w)}));
        node.Set("scale", Vector(source.scale.x, source.scale.y, source.scale.z));
        if (ValueList components = Renderers(source); !components.empty()) {
            node.Set("components", Value(std::move(components)));
        }
        ValueList children;
        for (int child : mChildren[static_cast<std::size_t>(index)]) {
            children.push_back(NodeData(child));
        }
        if (!children.empty()) {
            node.Set("children", Value(std::move(children)));
        }
        return Value(std::move(node));
    }

    // The renderers `Model::Instantiate` gives the node.
    ValueList Renderers(const ModelNode& source) const
    {
        ValueList components;
        // A negative index means the node has no mesh; an index past the end is treated the same
        // way.
        if (source.mesh < 0 || static_cast<std::size_t>(source.mesh) >= mModel.meshes.size()) {
            return components;
        }
        const ModelMesh& mesh = mModel.meshes[static_cast<std::size_t>(source.mesh)];
        ValueList materials;
        for (int material : mesh.materials) {
            // Each slot gives exactly one entry, so the list stays in step with the mesh's slots.
            // A slot without a valid material gets a new default one instead of being skipped,
            // which would shift those after it.
            materials.push_back(material >= 0 && static_cast<std::size_t>(material) < mModel.materials.size()
                                    ? Value::FromObject(mModel.materials[static_cast<std::size_t>(material)])
                                    : Value::FromObject(std::make_shared<Material>(Shader::Find("Skyvault/Lit"))));
        }
        // A mesh with blend shapes takes this branch even without a skin; it then gets no bones.
        if (source.skin >= 0 || !mesh.mesh->blendShapes.empty()) {
            ValueMap renderer;
            renderer.Set("type", Value(std::string("SkinnedMeshRenderer")));
            renderer.Set("mesh", Value::FromObject(mesh.mesh));
            renderer.Set("sharedMaterials", Value(std::move(materials)));
            if (source.skin >= 0 && static_cast<std::size_t>(source.skin) < mModel.skins.size()) {
                const ModelSkin& skin = mModel.skins[static_cast<std::size_t>(source.skin)];
                ValueList bones;
                // The bones keep the order of the skin's joints, since skinning data addresses
                // joints by their position in that list.
                for (int joint : skin.joints) {
                    bones.push_back(Reference(mPaths[static_cast<std::size_t>(joint)]));
                }
                renderer.Set("bones", Value(std::move(bones)));
                // The skeleton root is optional: without a valid index the bones are still written
                // and only rootBone is left out.
                if (skin.skeleton >= 0 && static_cast<std::size_t>(skin.skeleton) < mPaths.size()) {
                    renderer.Set("rootBone", Reference(mPaths[static_cast<std::size_t>(skin.skeleton)]));
                }
            }
            components.push_back(Value(std::move(renderer)));
        } else {
            ValueMap filter;
            filter.Set("type", Value(std::string("MeshFilter")));
            filter.Set("mesh", Value::FromObject(mesh.mesh));
            ValueMap renderer;
            renderer.Set("type", Value(std::string("MeshRenderer")));
            renderer.Set("sharedMaterials", Value(std::move(materials)));
            components.push_back(Value(std::move(filter)));
            components.push_back(Value(std::move(renderer)));
        }
        return components;
    }

    const Model& mModel;
    std::string* mError;
    // By node index; an entry stays empty until NamePaths reaches its node.
    std::vector<std::string> mPaths;
    // Child indices by node index, filled by the constructor.
    std::vector<std::vector<int>> mChildren;
};

} // namespace

std::optional<Value> ModelPrefabData(const Model& model, std::shared_ptr<const AnimatorController> controller,
                                     std::string* error)
{
    return PrefabWriter(model, error).Write(std::move(controller));
}

std::shared_ptr<AnimatorController> ModelAnimatorController(const Model& model,
                                                            std::vector<std::shared_ptr<const Clip>> clips)
{
    if (clips.empty()) {
        return nullptr;
    }
    auto controller = std::make_shared<AnimatorController>();
    controller->name = model.Name();
    AnimatorLayer layer;
    layer.name = "Base Layer";
    for (const auto& clip : clips) {
        AnimatorState state;
        state.name = clip->name;
        // The state names its clip instead of pointing to it; the clip objects travel in the
        // controller's own list.
        state.clip = clip->name;
        // The match is exact, so "Idle" does not count. Without a match defaultState keeps its
        // initial value.
        if (state.name == "idle") {
            layer.defaultState = state.name;
        }
        layer.states.push_back(std::move(state));
    }
    controller->layers.push_back(std::move(layer));
    // Moved last, because the loop above still reads the clips.
    controller->clips = std::move(clips);
    return controller;
}

} // namespace Engine
