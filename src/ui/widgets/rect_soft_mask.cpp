/*
 * Both masks turn softness into reciprocals and write them to the materials of the graphics below.
 * `LateUpdate` calls `PerformClipping`, which collects those graphics in a pooled list, swaps
 * materials where needed and writes the softness. `RectSoftMask2D` hands out one material for all;
 * `RectSoftMask2D4Edge` keeps counted copies in `m_List` and remembers in `mOriginals` what it
 * replaced. Disabling either mask takes its own materials back from the graphics it walks.
 */
#include "ui/widgets/rect_soft_mask.h"

#include "core/debug.h"
#include "engine/canvas/graphic.h"
#include "engine/render/material.h"
#include "engine/scene/node.h"
#include "ui/tween/list_pool.h"

#include <glm/gtc/epsilon.hpp>

#include <algorithm>

namespace UI {
namespace {

constexpr std::string_view kSoftClip2 = "VELT_UI_SOFTCLIP_RECT_2";
constexpr std::string_view kSoftClip4 = "VELT_UI_SOFTCLIP_RECT_4";

// The engine's approximate vector equality: each component within a small tolerance.
template <int N>
bool Approximately(const glm::vec<N, float>& a, const glm::vec<N, float>& b)
{
    return glm::all(glm::epsilonEqual(a, b, 1.0e-5f));
}

/// Writes the softness and re-batches the graphics only when the value changed, so a steady mask costs nothing.
void WriteSoftness(Engine::Material& material, const glm::vec4& softness, Engine::Graphic& graphic)
{
    if (material.GetVector(SoftMaskMaterial::softnessID) != softness) {
        material.SetVector(SoftMaskMaterial::softnessID, softness);
        graphic.SetMaterialDirty();
    }
}

} // namespace

const std::shared_ptr<Engine::Material>& SoftMaskMaterial::defaultGraphicMaterial()
{
    // Built once, on the first call, and kept for the rest of the program. It is a copy because
    // enabling the keyword on the engine's default material would change every graphic that uses
    // it.
    static const std::shared_ptr<Engine::Material> material = [] {
        auto copy = std::make_shared<Engine::Material>(*Engine::Graphic::DefaultMaterial());
        copy->EnableKeyword(kSoftClip2);
        return copy;
    }();
    return material;
}

std::shared_ptr<Engine::Material> SoftMaskMaterial::CreateNewGraphicMaterial()
{
    // A mask needs a copy of its own, since the softness is stored in the material and two masks
    // sharing one would overwrite each other's value.
    return std::make_shared<Engine::Material>(*defaultGraphicMaterial());
}

std::shared_ptr<RectSoftMask2DBase::GraphicList> RectSoftMask2DBase::MaskedGraphics(bool includeInactive) const
{
    // A pooled list keeps its capacity, so a steady clipping pass allocates nothing.
    std::shared_ptr<GraphicList> graphics = ListPool<Engine::Handle<Engine::Graphic>>::Get();
    const Engine::Node& self = GetNode();
    self.Walk(includeInactive, [&](const Engine::Node& node) {
        // The mask's own node is passed over, but the walk has to go on to its children.
        if (&node == &self) {
            return true;
        }
        for (const Engine::Handle<Engine::Component>& component : node.ComponentSnapshot()) {
            if (auto graphic = component.As<Engine::Graphic>()) {
                graphics->push_back(graphic);
            }
        }
        return true;
    });
    return graphics;
}

// The list goes back to the pool, so the caller must not read it after this call.
void RectSoftMask2DBase::ReleaseGraphics(std::shared_ptr<GraphicList> graphics)
{
    ListPool<Engine::Handle<Engine::Graphic>>::Release(std::move(graphics));
}

void RectSoftMask2D::SetGraphicMaterial(std::shared_ptr<Engine::Material> material)
{
    if (material != m_GraphicMaterial) {
        m_GraphicMaterial = std::move(material);
        m_ForceRefreshSoftness = true;
    }
}

const std::shared_ptr<Engine::Material>& RectSoftMask2D::graphicMaterialForMaskable()
{
    // An assigned material takes precedence; the managed one is made only when none is set, and is
    // then reused.
    if (m_GraphicMaterial) {
        return m_GraphicMaterial;
    }
    if (!m_GraphicMaterialManaged) {
        m_GraphicMaterialManaged = SoftMaskMaterial::CreateNewGraphicMaterial();
    }
    return m_GraphicMaterialManaged;
}

void RectSoftMask2D::PerformClipping()
{
    // The flag is needed because softness and last softness both start at 0, so the comparison
    // alone would skip the first pass and leave the graphics without the material.
    if (!Approximately(m_Softness, m_LastSoftness) || m_ForceRefreshSoftness) {
        for (int axis = 0; axis < 2; ++axis) {
            // A softness of 20 becomes 0.05. Zero or less becomes 1, which avoids the division by
            // zero.
            m_PerformSoftness[axis] = m_Softness[axis] > 0.0f ? 1.0f / m_Softness[axis] : 1.0f;
        }
        const std::shared_ptr<Engine::Material> material = graphicMaterialForMaskable();
        const std::shared_ptr<Engine::Material>& fallback = Engine::Graphic::DefaultMaterial();
        const glm::vec4 softness{m_PerformSoftness.x, m_PerformSoftness.y, 0.0f, 0.0f};
        const std::shared_ptr<GraphicList> graphics = MaskedGraphics(true);
        for (const Engine::Handle<Engine::Graphic>& graphic : *graphics) {
            const std::shared_ptr<Engine::Material> current = graphic->GetMaterial();
            if (current != material) {
                // Only the default material is replaced. A graphic with any other material keeps
                // it and gets no softness, while one that already has the mask's material goes
                // straight to the softness write.
                if (current == fallback) {
                    graphic->SetMaterial(material);
                } else {
                    Debug::LogWarning("RectSoftMask2D can not replace material:" + current->Name());
                    continue;
                }
            }
            if (material) {
                WriteSoftness(*material, softness, *graphic);
            }
        }
        ReleaseGraphics(graphics);
        m_LastSoftness = m_Softness;
    }
}

void RectSoftMask2D::OnEnable()
{
    m_ForceRefreshSoftness = true;
    RectSoftMask2DBase::OnEnable();
}

void RectSoftMask2D::OnDisable()
{
    RectSoftMask2DBase::OnDisable();
    // Without a managed material there is nothing to take back; graphics showing an assigned
    // `m_GraphicMaterial` keep it.
    if (!m_GraphicMaterialManaged) {
        return;
    }
    // The managed material goes with the mask: whoever still shows it draws with the default material again.
    const std::shared_ptr<GraphicList> graphics = MaskedGraphics(true);
    for (const Engine::Handle<Engine::Graphic>& graphic : *graphics) {
        if (graphic->GetMaterial() == m_GraphicMaterialManaged) {
            graphic->SetMaterial(nullptr);
        }
    }
    ReleaseGraphics(graphics);
    m_GraphicMaterialManaged.reset();
}

void RectSoftMask2D4Edge::SetOverrideMultiplier(bool value)
{
    if (value != mOverrdieMultiplier) {
        mOverrdieMultiplier = value;
        // `PerformClipping` compares only `m_Softness`, so a changed multiplier has to ask for the
        // refresh itself. The same holds for the multiplier's value.
        RefreshClipable();
    }
}

void RectSoftMask2D4Edge::SetOverrideMultiplierValue(glm::vec4 value)
{
    if (!Approximately(value, mOverrdieMultiplierValue)) {
        mOverrdieMultiplierValue = value;
        RefreshClipable();
    }
}

void RectSoftMask2D4Edge::PerformClipping()
{
    if (!Approximately(m_Softness, mLastSoftness) || mForceRefreshSoftness) {
        for (int edge = 0; edge < 4; ++edge) {
            // A softness of 20 gives 1 / 20 = 0.05, or 1 / (20 * 2) = 0.025 with an override
            // multiplier of 2. Zero or less gives 1 and ignores the multiplier.
            if (m_Softness[edge] <= 0.0f) {
                mPerformSoftness[edge] = 1.0f;
            } else if (mOverrdieMultiplier) {
                mPerformSoftness[edge] = 1.0f / (m_Softness[edge] * mOverrdieMultiplierValue[edge]);
            } else {
                mPerformSoftness[edge] = 1.0f / m_Softness[edge];
            }
        }
        const std::shared_ptr<GraphicList> graphics = MaskedGraphics(false);
        for (const Engine::Handle<Engine::Graphic>& graphic : *graphics) {
            const std::shared_ptr<Engine::Material> current = graphic->GetMaterial();
            const bool isCopy =
                std::ranges::any_of(m_List, [&](const RectClipMat& e) { return e.customMat == current; });
            // Counted up before `RemoveMaterial` counts down. A graphic already on a copy with
            // count 1 goes to 2 and back to 1; the other way round the entry would reach 0 and be
            // erased, and a copy of the copy would be made. For a material that is not a copy, the
            // removal matches nothing and the new count stands.
            const std::shared_ptr<Engine::Material> copy = AddNewGraphicMaterial4Edge(current);
            RemoveMaterial(current);
            if (!isCopy && copy != current) {
                // Leaves at most one record per graphic and drops those whose graphic is gone, so
                // the list does not grow as graphics come and go.
                std::erase_if(mOriginals, [&](const Original& o) { return !o.graphic || o.graphic == graphic; });
                mOriginals.push_back({graphic, current});
            }
            if (copy != current) {
                graphic->SetMaterial(copy);
            }
            if (copy) {
                WriteSoftness(*copy, mPerformSoftness, *graphic);
            }
        }
        ReleaseGraphics(graphics);
        mLastSoftness = m_Softness;
    }
}

std::shared_ptr<Engine::Material>
RectSoftMask2D4Edge::AddNewGraphicMaterial4Edge(const std::shared_ptr<Engine::Material>& base)
{
    // Returned as it is and not counted, so the caller sees the same material and leaves the
    // graphic alone.
    if (!base || !base->HasProperty(ISUI)) {
        return base;
    }
    // The whole list is searched for `base` as a copy before any entry is tested for equivalence;
    // otherwise a copy could be matched to a different entry and its graphic switched over.
    for (RectClipMat& entry : m_List) {
        if (entry.customMat == base) {
            ++entry.count;
            return base;
        }
    }
    for (RectClipMat& entry : m_List) {
        // Materials found equivalent earlier are listed here, which spares them the keyword and
        // shader comparison.
        if (std::ranges::find(entry.whilteList, base) != entry.whilteList.end()) {
            ++entry.count;
            return entry.customMat;
        }
        const auto& keywords = base->Keywords();
        // The test runs one way: the copy must have each keyword of `base` but may have more. It
        // has the soft-clip keyword in addition, so demanding equal sets would turn away the very
        // material it was made from.
        const bool sameKeywords = std::ranges::all_of(
            keywords, [&](const std::string& keyword) { return entry.customMat->IsKeywordEnabled(keyword); });
        if (sameKeywords && base->GetShader()->Name() == entry.customMat->GetShader()->Name()) {
            entry.whilteList.push_back(base);
            ++entry.count;
            return entry.customMat;
        }
    }
    auto copy = std::make_shared<Engine::Material>(*base);
    copy->EnableKeyword(kSoftClip4);
    // Starts at 1 for the graphic that asked for it.
    m_List.push_back({.baseMat = base, .customMat = copy, .whilteList = {}, .count = 1});
    return copy;
}

std::shared_ptr<Engine::Material> RectSoftMask2D4Edge::RemoveMaterial(const std::shared_ptr<Engine::Material>& material)
{
    std::shared_ptr<Engine::Material> result;
    // Walks backwards so that erasing an entry does not shift those still to be visited. `result`
    // holds its own reference to the base material, so it outlives the erased entry.
    for (std::size_t i = m_List.size(); i-- > 0;) {
        RectClipMat& entry = m_List[i];
        if (entry.customMat == material) {
            --entry.count;
            result = entry.baseMat;
        }
        if (entry.count == 0) {
            m_List.erase(m_List.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    return result;
}

void RectSoftMask2D4Edge::OnEnable()
{
    mForceRefreshSoftness = true;
    RectSoftMask2DBase::OnEnable();
}

void RectSoftMask2D4Edge::OnDisable()
{
    RectSoftMask2DBase::OnDisable();
    const std::shared_ptr<GraphicList> graphics = MaskedGraphics(false);
    for (const Engine::Handle<Engine::Graphic>& graphic : *graphics) {
        const std::shared_ptr<Engine::Material> current = graphic->GetMaterial();
        const std::shared_ptr<Engine::Material> base = RemoveMaterial(current);
        if (!base) {
            // Not one of the mask's copies: the graphic keeps what it has.
            continue;
        }
        // The remembered material comes first because a copy may serve several materials while
        // `baseMat` names only the one it was made from. If A and B share a copy made from A, a
        // graphic that drew with B gets B back, not A.
        const auto original = std::ranges::find_if(mOriginals, [&](const Original& o) { return o.graphic == graphic; });
        graphic->SetMaterial(original != mOriginals.end() ? original->material : base);
    }
    ReleaseGraphics(graphics);
    // Lets go of the remembered materials; the next enable records them afresh.
    mOriginals.clear();
}

} // namespace UI
