#pragma once

#include "engine/base/handle.h"
#include "engine/canvas/mask.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <string_view>
#include <vector>

namespace Engine {
class Graphic;
class Material;
} // namespace Engine

namespace UI {

/// The materials the soft masks hand to the graphics below them.
struct SoftMaskMaterial {
    static constexpr std::string_view DEFAULT_SOFTMASK_SHADER_NAME = "UI Extend/Default_SoftClip";
    static constexpr std::string_view DEFAULT_SOFTMASK_4EDGE_SHADER_NAME = "UI Extend/Default_SoftClip4Edge";
    /// The shader property holding the reciprocal soft widths.
    static constexpr std::string_view softnessID = "_Softness";

    /// A copy of the default UI material with the per-axis soft clip, shared; made on first use.
    static const std::shared_ptr<Engine::Material>& defaultGraphicMaterial();
    /// A new copy of `defaultGraphicMaterial`.
    static std::shared_ptr<Engine::Material> CreateNewGraphicMaterial();
};

/// A rectangular mask whose edges fade out instead of cutting hard: the graphics below draw through a soft-clip
/// material that it keeps up to date on each clipping pass (once a frame, after the updates).
class RectSoftMask2DBase : public Engine::RectMask {
public:
    /// Rebuilds the soft-clip state at the next clipping pass.
    virtual void RefreshClipable() = 0;
    /// Hands the soft-clip material and the softness to the graphics below.
    virtual void PerformClipping() = 0;

protected:
    void LateUpdate() override { PerformClipping(); }

    using GraphicList = std::vector<Engine::Handle<Engine::Graphic>>;

    /// The graphics below the mask (not on its own node), inactive ones with `includeInactive`, in a list taken
    /// from the UI list pool; hand it back with `ReleaseGraphics`.
    std::shared_ptr<GraphicList> MaskedGraphics(bool includeInactive) const;
    static void ReleaseGraphics(std::shared_ptr<GraphicList> graphics);
};

/// A soft mask with one softness per axis (x for the left and right edges, y for the bottom and top), in canvas
/// units; every graphic below that uses the default material gets one shared soft-clip material.
class RectSoftMask2D : public RectSoftMask2DBase {
public:
    glm::vec2 m_Softness{0.0f};
    std::shared_ptr<Engine::Material> m_GraphicMaterial;
    glm::vec2 m_LastSoftness{0.0f};
    bool m_ForceRefreshSoftness = false;
    std::shared_ptr<Engine::Material> m_GraphicMaterialManaged;
    glm::vec2 m_PerformSoftness{1.0f};

    glm::vec2 softness() const { return m_Softness; }

    void SetSoftness(glm::vec2 value) { m_Softness = value; }

    const std::shared_ptr<Engine::Material>& graphicMaterial() const { return m_GraphicMaterial; }

    void SetGraphicMaterial(std::shared_ptr<Engine::Material> material);
    /// The template's material, or one the mask makes for itself on first use.
    const std::shared_ptr<Engine::Material>& graphicMaterialForMaskable();

    void RefreshClipable() override { m_ForceRefreshSoftness = true; }

    void PerformClipping() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// A soft mask with one softness per edge (left, bottom, right, top, in canvas units), optionally multiplied per
/// edge. Each distinct material below gets a soft-clip copy, shared by equivalent materials and counted, and every
/// graphic gets its own material back when the mask is disabled.
class RectSoftMask2D4Edge : public RectSoftMask2DBase {
public:
    struct RectClipMat {
        std::shared_ptr<Engine::Material> baseMat;
        std::shared_ptr<Engine::Material> customMat;
        std::vector<std::shared_ptr<Engine::Material>> whilteList;
        int count = 0;
    };

    glm::vec4 m_Softness{0.0f};
    bool mOverrdieMultiplier = false;
    glm::vec4 mOverrdieMultiplierValue{1.0f};
    glm::vec4 mLastSoftness{0.0f};
    bool mForceRefreshSoftness = false;
    glm::vec4 mPerformSoftness{1.0f};
    std::vector<RectClipMat> m_List;
    /// The property a material must have to take the per-edge soft clip.
    static constexpr std::string_view ISUI = "_ISUI";

    glm::vec4 Softness() const { return m_Softness; }

    void SetSoftness(glm::vec4 value) { m_Softness = value; }

    bool OverrideMultiplier() const { return mOverrdieMultiplier; }

    void SetOverrideMultiplier(bool value);

    glm::vec4 OverrideMultiplierValue() const { return mOverrdieMultiplierValue; }

    void SetOverrideMultiplierValue(glm::vec4 value);

    void RefreshClipable() override { mForceRefreshSoftness = true; }

    void PerformClipping() override;

    /// The soft-clip copy for `base` (made, or shared with an equivalent material), counted once more; `base`
    /// itself when it cannot take the soft clip or already is a copy.
    std::shared_ptr<Engine::Material> AddNewGraphicMaterial4Edge(const std::shared_ptr<Engine::Material>& base);
    /// Counts one use of the copy `material` less and returns the material it was made from (none when it is no
    /// copy); copies no longer used are dropped.
    std::shared_ptr<Engine::Material> RemoveMaterial(const std::shared_ptr<Engine::Material>& material);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// What each graphic drew with before the mask gave it a copy, given back when the mask is disabled.
    struct Original {
        Engine::Handle<Engine::Graphic> graphic;
        std::shared_ptr<Engine::Material> material;
    };

    std::vector<Original> mOriginals;
};

} // namespace UI
