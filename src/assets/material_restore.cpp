#include "assets/material_restore.h"

#include "core/debug.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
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
    for (const auto& renderer : templateRoot->GetComponentsInChildren<Engine::Renderer>(false)) {
        if (auto material = renderer->SharedMaterial()) {
            data.template_material[MaterialRestore::GetTransformHierarchyPath(templateRoot, renderer->Owner())] =
                std::move(material);
        }
    }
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
    CacheRenderer();
    const TemplateData* data = FindTemplateData(template_id);
    if (data == nullptr || !cache_renderer) {
        return;
    }
    for (const auto& [path, renderer] : *cache_renderer) {
        const auto found = data->template_material.find(path);
        if (!renderer || found == data->template_material.end() || found->second == nullptr) {
            continue;
        }
        const std::shared_ptr<Engine::Material>& original = found->second;
        const std::shared_ptr<Engine::Material> used = renderer->SharedMaterial();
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
    const TemplateData* data = FindTemplateData(template_id);
    if (data == nullptr || cache_renderer) {
        return;
    }
    cache_renderer.emplace();
    for (const auto& [path, material] : data->template_material) {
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
