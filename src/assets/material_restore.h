#pragma once

#include "assets/pool_manager.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {
class Material;
class Node;
class Renderer;
} // namespace Engine

namespace Hearth::AssetManager {

/// Remembers the materials of the template its instance was made from and puts them back when the instance is
/// returned to the pool, so that a tint or shader change made while it was used does not reach its next use. The
/// template's record is shared by every instance of it.
class MaterialRestore final : public Engine::Component, public IRecycle {
public:
    /// What is kept of one template: how many bound components still exist, when one last bound, and the shared
    /// material of each of its renderers by hierarchy path.
    struct TemplateData {
        int ref_count = 0;
        float last_use_time = 0.0f;
        std::unordered_map<std::string, std::shared_ptr<Engine::Material>> template_material;
    };

    /// Binds this component to its template, once.
    void Init(Engine::Handle<Engine::Node> templateRoot);

    void RecycleInit() override {}

    /// Resets, in place, the material of each renderer at a template path to the template's shader and values.
    void Recycled() override;

    /// Recycles the template records that no component uses any more.
    static void UnloadUnusedTemplateData();

    /// The names from below `root` down to `target`, joined by "/"; nodes without a name are skipped and the
    /// root's own name is left out, so the root itself has the empty path.
    static std::string GetTransformHierarchyPath(Engine::Handle<Engine::Node> root,
                                                 Engine::Handle<Engine::Node> target);

    /// The record of a template by its instance id, or null (tests and tools).
    static const TemplateData* FindTemplateData(std::int64_t templateId);

protected:
    void OnDestroy() override;

private:
    using MaterialMap = std::unordered_map<std::string, std::shared_ptr<Engine::Material>>;

    /// The template's shared map, its record registered first when it has none; counts one more user.
    static std::shared_ptr<const MaterialMap> NewTemplateMaterial(Engine::Handle<Engine::Node> templateRoot,
                                                                  std::int64_t templateId);
    /// A spare record, or a new one.
    static std::shared_ptr<TemplateData> RequireTemplateData();
    /// Fills the map with the shared material of each renderer of the template, by hierarchy path.
    static void CreateTemplateMaterial(Engine::Handle<Engine::Node> templateRoot, MaterialMap& map);
    /// One user less; a record already at no users logs.
    static void ReleaseTemplateMaterial(std::int64_t templateId);
    /// Empties the record and parks it for reuse.
    static void CollectTemplateData(std::shared_ptr<TemplateData> data);

    void CacheRenderer();

    static inline std::unordered_map<std::int64_t, std::shared_ptr<TemplateData>> s_CacheTemplateMaterial;
    static inline std::vector<std::shared_ptr<TemplateData>> s_template_data_pool;

    bool inited = false;
    std::int64_t template_id = 0;
    std::shared_ptr<const MaterialMap> template_material_dict;
    std::optional<std::unordered_map<std::string, Engine::Handle<Engine::Renderer>>> cache_renderer;
};

} // namespace Hearth::AssetManager
