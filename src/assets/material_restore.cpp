/*
 * Puts the materials of pooled instances back to their template's shader and values. Init joins
 * the template's record in a static table keyed by instance id, building it from the template's
 * renderers when the id is new, and counts one more user. Recycled then matches the instance's
 * renderers to that record by hierarchy path and copies the values over, and OnDestroy gives the
 * count back. A record without users stays in the table until UnloadUnusedTemplateData empties it
 * into a pool for the next new template. Table and pool are static and have no lock, so calls must
 * not overlap across threads.
 */
#include "assets/material_restore.h"

#include "core/debug.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"

#include <vector>

namespace Hearth::AssetManager {

void MaterialRestore::Init(Engine::Handle<Engine::Node> templateRoot)
{
    // A null template leaves `inited` false, so a later call can still bind; once bound, further
    // calls change nothing.
    if (inited || !templateRoot) {
        return;
    }
    template_id = templateRoot->InstanceId();
    template_material_dict = NewTemplateMaterial(templateRoot, template_id);
    inited = true;
}

std::shared_ptr<const MaterialRestore::MaterialMap>
MaterialRestore::NewTemplateMaterial(Engine::Handle<Engine::Node> templateRoot, std::int64_t templateId)
{
    // For a new id operator[] inserts a null pointer, and the reference lets the assignment below
    // fill that same slot.
    std::shared_ptr<TemplateData>& data = s_CacheTemplateMaterial[templateId];
    if (data == nullptr) {
        data = RequireTemplateData();
        CreateTemplateMaterial(templateRoot, data->template_material);
    }
    ++data->ref_count;
    data->last_use_time = static_cast<float>(Engine::World::Instance().GetClock().RealTimeSinceStartup());
    // This shared pointer points at the map but owns the whole record, so the map lives as long as
    // a component holds it, even after the table has dropped the record.
    return {data, &data->template_material};
}

std::shared_ptr<MaterialRestore::TemplateData> MaterialRestore::RequireTemplateData()
{
    if (s_template_data_pool.empty()) {
        return std::make_shared<TemplateData>();
    }
    std::shared_ptr<TemplateData> data = std::move(s_template_data_pool.back());
    s_template_data_pool.pop_back();
    return data;
}

void MaterialRestore::CreateTemplateMaterial(Engine::Handle<Engine::Node> templateRoot, MaterialMap& map)
{
    map.clear();
    for (const auto& renderer : templateRoot->GetComponentsInChildren<Engine::Renderer>(false)) {
        if (auto material = renderer->SharedMaterial()) {
            // The map holds the template's own material, not a copy. Renderers with equal paths,
            // such as siblings of one name, share one entry and the last one stays.
            map[GetTransformHierarchyPath(templateRoot, renderer->Owner())] = std::move(material);
        }
    }
}

void MaterialRestore::Recycled()
{
    if (!inited) {
        return;
    }
    CacheRenderer();
    if (template_material_dict == nullptr || !cache_renderer) {
        return;
    }
    for (const auto& [path, renderer] : *cache_renderer) {
        const auto found = template_material_dict->find(path);
        if (!renderer || found == template_material_dict->end() || found->second == nullptr) {
            continue;
        }
        const std::shared_ptr<Engine::Material>& original = found->second;
        const std::shared_ptr<Engine::Material> used = renderer->SharedMaterial();
        // A renderer that still shows the template's own material has nothing to restore, and
        // writing to it would write to the template.
        if (used == nullptr || used == original) {
            continue;
        }
        if (used->GetShader() != original->GetShader()) {
            used->SetShader(original->GetShader());
        }
        for (const auto& [name, value] : original->Properties().Entries()) {
            std::visit(
                [&used, &name](const auto& held) {
                    using Held = std::decay_t<decltype(held)>;
                    // The branches are chosen at compile time, so each setter is compiled only for
                    // its own type. What is neither a float nor a vector goes to SetTexture.
                    if constexpr (std::is_same_v<Held, float>) {
                        used->SetFloat(name, held);
                    } else if constexpr (std::is_same_v<Held, glm::vec4>) {
                        used->SetVector(name, held);
                    } else {
                        used->SetTexture(name, held);
                    }
                },
                value);
        }
    }
}

void MaterialRestore::CacheRenderer()
{
    // The optional doubles as the "already built" mark: the paths are looked up once, at the first
    // recycling, and even an empty result is kept.
    if (template_material_dict == nullptr || cache_renderer) {
        return;
    }
    cache_renderer.emplace();
    for (const auto& [path, material] : *template_material_dict) {
        const Engine::Handle<Engine::Node> node = Owner()->Find(path);
        if (!node) {
            continue;
        }
        if (auto renderer = node->GetComponent<Engine::Renderer>()) {
            cache_renderer->emplace(path, renderer);
        }
    }
}

void MaterialRestore::OnDestroy()
{
    // Only a bound component has added to the count, so only a bound one may take from it.
    if (inited) {
        ReleaseTemplateMaterial(template_id);
    }
}

void MaterialRestore::ReleaseTemplateMaterial(std::int64_t templateId)
{
    const auto found = s_CacheTemplateMaterial.find(templateId);
    if (found == s_CacheTemplateMaterial.end()) {
        return;
    }
    if (found->second->ref_count < 1) {
        Debug::LogError("logic error");
        return;
    }
    // At zero the record stays in the table, so a new instance of the same template binds without
    // walking the template again.
    --found->second->ref_count;
}

void MaterialRestore::UnloadUnusedTemplateData()
{
    // The ids are gathered first because erasing inside the range loop would invalidate its
    // iterator.
    std::vector<std::int64_t> unused;
    for (const auto& [id, data] : s_CacheTemplateMaterial) {
        if (data->ref_count <= 0) {
            unused.push_back(id);
        }
    }
    for (const std::int64_t id : unused) {
        CollectTemplateData(std::move(s_CacheTemplateMaterial.at(id)));
        s_CacheTemplateMaterial.erase(id);
    }
}

void MaterialRestore::CollectTemplateData(std::shared_ptr<TemplateData> data)
{
    data->ref_count = 0;
    data->last_use_time = 0.0f;
    // Clearing lets go of the materials, so a parked record keeps none of them alive.
    data->template_material.clear();
    s_template_data_pool.push_back(std::move(data));
}

std::string MaterialRestore::GetTransformHierarchyPath(Engine::Handle<Engine::Node> root,
                                                       Engine::Handle<Engine::Node> target)
{
    std::string path;
    // Walks upwards and puts each name in front: for an "Arm" under "Body" under the root, the
    // path is "Arm", then "Body/Arm". If `root` is no ancestor, the walk ends at the topmost node.
    for (Engine::Handle<Engine::Node> node = target; node && node != root; node = node->Parent()) {
        const std::string& name = node->Name();
        if (name.empty()) {
            continue;
        }
        path = path.empty() ? name : name + "/" + path;
    }
    return path;
}

const MaterialRestore::TemplateData* MaterialRestore::FindTemplateData(std::int64_t templateId)
{
    const auto found = s_CacheTemplateMaterial.find(templateId);
    return found == s_CacheTemplateMaterial.end() ? nullptr : found->second.get();
}

} // namespace Hearth::AssetManager
