#include "assets/material_restore.h"

#include "core/debug.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"

#include <vector>

namespace Hearth::AssetManager {

namespace {

struct Registry {
    std::unordered_map<std::int64_t, std::unique_ptr<MaterialRestore::TemplateData>> templates;
    std::vector<std::unique_ptr<MaterialRestore::TemplateData>> spare;
};

Registry& Templates()
{
    static Registry registry;
    return registry;
}

void CreateTemplateMaterial(Engine::Handle<Engine::Node> templateRoot, MaterialRestore::TemplateData& data)
{
    data.template_material.clear();
    // TODO(Engine::Material): file the shared material of every renderer of the template and its active
    // descendants under its hierarchy path (GetTransformHierarchyPath), a later one of a path replacing an earlier.
    (void)templateRoot;
}

} // namespace

void MaterialRestore::Init(Engine::Handle<Engine::Node> templateRoot)
{
    if (inited || !templateRoot) {
        return;
    }
    template_id = templateRoot->InstanceId();
    auto& registry = Templates();
    auto found = registry.templates.find(template_id);
    if (found == registry.templates.end()) {
        std::unique_ptr<TemplateData> data;
        if (!registry.spare.empty()) {
            data = std::move(registry.spare.back());
            registry.spare.pop_back();
        } else {
            data = std::make_unique<TemplateData>();
        }
        CreateTemplateMaterial(templateRoot, *data);
        found = registry.templates.emplace(template_id, std::move(data)).first;
    }
    ++found->second->ref_count;
    found->second->last_use_time = static_cast<float>(Engine::World::Instance().GetClock().RealTimeSinceStartup());
    inited = true;
}

void MaterialRestore::Recycled()
{
    if (!inited) {
        return;
    }
    // TODO(Engine::Material): find this instance's renderer at each template path once, then give each renderer's
    // material the template material's shader when it differs and copy every property of the template material.
}

void MaterialRestore::OnDestroy()
{
    if (!inited) {
        return;
    }
    const auto found = Templates().templates.find(template_id);
    if (found == Templates().templates.end()) {
        return;
    }
    if (found->second->ref_count < 1) {
        Debug::LogError("logic error");
        return;
    }
    --found->second->ref_count;
}

void MaterialRestore::UnloadUnusedTemplateData()
{
    auto& registry = Templates();
    std::vector<std::int64_t> unused;
    for (const auto& [id, data] : registry.templates) {
        if (data->ref_count <= 0) {
            unused.push_back(id);
        }
    }
    for (const std::int64_t id : unused) {
        auto& data = registry.templates.at(id);
        data->ref_count = 0;
        data->last_use_time = 0.0f;
        data->template_material.clear();
        registry.spare.push_back(std::move(data));
        registry.templates.erase(id);
    }
}

std::string MaterialRestore::GetTransformHierarchyPath(Engine::Handle<Engine::Node> root,
                                                       Engine::Handle<Engine::Node> target)
{
    std::string path;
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
    const auto found = Templates().templates.find(templateId);
    return found == Templates().templates.end() ? nullptr : found->second.get();
}

} // namespace Hearth::AssetManager
