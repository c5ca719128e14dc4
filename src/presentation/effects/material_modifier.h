#pragma once

#include "engine/base/handle.h"

#include <glm/vec4.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Engine {
class Material;
class Node;
class Renderer;
class Texture;
} // namespace Engine

/// Changes one renderer's own material: values are written only when they differ from the current ones, and every
/// change announces `OnActorMaterialChange`, which the shadow drawing follows. The factory picks the kind by shader.
class BaseMaterialModifier {
public:
    static constexpr std::string_view _SrcBlend = "_SrcBlend";
    static constexpr std::string_view _DstBlend = "_DstBlend";

    /// A toon modifier for the toon shaders, a plain one (with a note) for any other; none (with an error) for no
    /// renderer or no material.
    static std::unique_ptr<BaseMaterialModifier> Create(Engine::Handle<Engine::Renderer> renderer);

    explicit BaseMaterialModifier(Engine::Handle<Engine::Renderer> renderer);
    virtual ~BaseMaterialModifier() = default;

    /// The renderer still draws this material with the shader it had when the modifier was made.
    bool isSameMaterial() const;

    void SetColor(std::string_view name, const glm::vec4& colour);
    /// Writes only when the value moves by more than 0.005.
    void SetFloat(std::string_view name, float value);
    void SetTexture(std::string_view name, std::shared_ptr<Engine::Texture> texture);
    /// Announces the change even when the keyword already had that state.
    virtual void SetKeyWord(std::string_view key, bool enable);

    virtual void SetAlpha(float value) {}

    Engine::Handle<Engine::Renderer> Renderer() const { return mRenderer; }

    /// The material being modified: the renderer's own instance.
    const std::shared_ptr<Engine::Material>& EditorMaterial() const { return material; }

    const std::string& ShaderName() const { return shaderName; }

protected:
    virtual void OnSetValueBefore() {}

    virtual void OnSetValueAfter();

    virtual bool ValidateShader() const { return true; }

    Engine::Handle<Engine::Renderer> mRenderer;
    std::shared_ptr<Engine::Material> material;
    std::string shaderName;
};

/// A modifier that can move its material between the opaque and the transparent queue.
class IRenderQueueModifier {
public:
    virtual ~IRenderQueueModifier() = default;
    virtual void SetRenderQueue(int queue) = 0;
};

/// The modifier of the toon shaders: queue switches with their blend factors, and alpha.
class ToonMaterialModifier final : public BaseMaterialModifier, public IRenderQueueModifier {
public:
    static constexpr std::string_view ShaderName = "ZShader/Toon/ToonShaderV2";
    static constexpr std::string_view ShaderNameV3 = "ZShader/Toon/ToonShaderV3";

    using BaseMaterialModifier::BaseMaterialModifier;

    /// 3000 blends by source alpha, 2000 draws opaque; other queues and materials transparent of their own are left.
    void SetRenderQueue(int queue) override;

    void SetShaderUIMode(bool transparent) { SetRenderQueue(transparent ? 3000 : 2000); }

    /// Below 1 transparent, else opaque at 1; the alpha goes to the body and the outline.
    void SetAlpha(float value) override;
};

/// The cache of modifiers by renderer, kept for the whole run: one entry per renderer ever modified, replaced when
/// that renderer's material or shader changed.
class ToonShaderSEHelper {
public:
    /// The renderer's current modifier, made again when its material or shader changed; none when none can be made.
    static BaseMaterialModifier* GetRenderModifier(Engine::Handle<Engine::Renderer> renderer);

    static void SetShaderAlphaQueue(bool isAlpha, Engine::Handle<Engine::Node> node);
    static void SetShaderAlphaQueue(bool isAlpha, Engine::Handle<Engine::Renderer> renderer);
    static void SetAlpha(Engine::Handle<Engine::Node> node, float alpha);
    static void SetAlpha(Engine::Handle<Engine::Renderer> renderer, float alpha);

    /// Entries held now.
    static std::size_t Count();
    static void Clear();

private:
    static std::unordered_map<std::int64_t, std::unique_ptr<BaseMaterialModifier>>& Map();
};
