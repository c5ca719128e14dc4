/*
 * Holds image helpers: switching an image between the default, grey and flat-colour materials,
 * fading grey, resizing, a mask with an alpha cut-off, and a bar drawn in three slices. The
 * UIImageExtens setters only mark the material dirty; Update or OnEnable then reaches
 * ApplyMaterial, which does the switch. ChildImage hooks in at FillMesh, where it replaces the
 * mesh built by the base class when the type is Sliced.
 */
#include "ui/widgets/ui_image_extens.h"

#include "engine/canvas/ui_texture.h"
#include "engine/render/material.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "ui/widgets/set_property_utils.h"

#include <algorithm>

namespace {

constexpr std::string_view kGrayKeyword = "VELT_UI_GRAY";
constexpr std::string_view kPureColorKeyword = "VELT_UI_PURECOLOR";
constexpr std::string_view kAlphaClipKeyword = "VELT_UI_ALPHACLIP";

std::shared_ptr<Engine::Material> DefaultMaterialWith(std::string_view keyword)
{
    // The keyword goes on a copy, so graphics that draw with the default material itself stay as
    // they are.
    auto material = std::make_shared<Engine::Material>(*Engine::Graphic::DefaultMaterial());
    material->EnableKeyword(keyword);
    return material;
}

} // namespace

void UIImageExtens::SetIsGray(bool gray)
{
    if (gray != _isGray) {
        isMaterialDirty = true;
    }
    _isGray = gray;
}

void UIImageExtens::SetIsPureColor(bool pure)
{
    if (pure != _isPureColor) {
        isMaterialDirty = true;
    }
    _isPureColor = pure;
}

std::shared_ptr<Engine::Material> UIImageExtens::GrayMaterial()
{
    // Built on the first call and kept, so each call returns the same pointer; ApplyMaterial
    // relies on that to tell whether the material is already set.
    static const std::shared_ptr<Engine::Material> material = DefaultMaterialWith(kGrayKeyword);
    return material;
}

std::shared_ptr<Engine::Material> UIImageExtens::PureColorMaterial()
{
    static const std::shared_ptr<Engine::Material> material = DefaultMaterialWith(kPureColorKeyword);
    return material;
}

std::shared_ptr<Engine::Material> UIImageExtens::DoGrayTween(bool toGray, float seconds, Engine::TweenHandle& tweener)
{
    auto material = DefaultMaterialWith(kGrayKeyword);
    material->SetFloat("_GrayLerp", toGray ? 0.0f : 1.0f);
    // The tween's callbacks hold only a weak reference, so they do not keep the material alive:
    // once its owners let go, the getter gives 0 and the setter does nothing.
    const std::weak_ptr<Engine::Material> weak = material;
    tweener = Engine::Tweener::Main().Float(
        [weak] {
            const auto held = weak.lock();
            return held ? held->GetFloat("_GrayLerp") : 0.0f;
        },
        [weak](float value) {
            if (const auto held = weak.lock()) {
                held->SetFloat("_GrayLerp", value);
            }
        },
        toGray ? 1.0f : 0.0f, seconds);
    return material;
}

void UIImageExtens::OnEnable()
{
    Engine::Image::OnEnable();
    ApplyMaterial();
}

void UIImageExtens::Update()
{
    if (isMaterialDirty) {
        isMaterialDirty = false;
        ApplyMaterial();
    }
}

void UIImageExtens::ApplyMaterial()
{
    const std::shared_ptr<Engine::Material> current = GetMaterial();
    if (_isPureColor) {
        if (current != PureColorMaterial()) {
            SetMaterial(PureColorMaterial());
        }
    } else if (_isGray) {
        if (current != GrayMaterial()) {
            SetMaterial(GrayMaterial());
        }
    } else {
        // Also removes a material set from outside, such as one from DoGrayTween, when neither
        // flag is set.
        SetMaterial(nullptr);
    }
}

void ImageExtendtions::nativeSizeSprite(Engine::Image& image, const std::shared_ptr<const Engine::Sprite>& sprite)
{
    std::shared_ptr<const Engine::Sprite> current = image.SpriteImage();
    if (UI::SetPropertyUtils::SetClass(current, sprite)) {
        image.SetSprite(sprite);
        image.SetNativeSize();
    }
}

void ImageExtendtions::SetSize(Engine::Image& image, float width, float height)
{
    SetSize(image, glm::vec2(width, height));
}

void ImageExtendtions::SetSize(Engine::Image& image, const glm::vec2& size)
{
    image.Rect().SetSizeDelta(size);
}

void MaskExten::OnEnable()
{
    Engine::Mask::OnEnable();
    const Engine::Handle<Engine::Graphic> graphic = GetNode().GetComponent<Engine::Graphic>();
    if (!graphic) {
        return;
    }
    if (!mTempMaterial) {
        // A private copy keeps the cut-off from reaching other graphics with the same material.
        // OnDisable drops this reference, so the next enable copies again from what the graphic
        // then has.
        mTempMaterial = std::make_shared<Engine::Material>(*graphic->GetMaterial());
    }
    // The mask graphic's own material is the one that writes the stencil here, so the cut-off goes on it.
    if (mTempMaterial->HasProperty("_alphaClip")) {
        mTempMaterial->SetFloat("_alphaClip", cutOff);
        mTempMaterial->EnableKeyword(kAlphaClipKeyword);
    }
    graphic->SetMaterial(mTempMaterial);
}

void MaskExten::OnDisable()
{
    Engine::Mask::OnDisable();
    mTempMaterial.reset();
}

void ChildImage::AddQuad(Engine::MeshBuilder& mesh, glm::vec2 min, glm::vec2 max, Engine::Color32 color,
                         glm::vec2 uvMin, glm::vec2 uvMax)
{
    // Indices count from the vertices already in the mesh: a second quad starts at 4 and gets
    // triangles (4, 5, 7) and (5, 6, 7).
    const int first = mesh.VertexCount();
    mesh.AddVert({min.x, min.y, 0.0f}, color, {uvMin.x, uvMin.y});
    mesh.AddVert({min.x, max.y, 0.0f}, color, {uvMin.x, uvMax.y});
    mesh.AddVert({max.x, max.y, 0.0f}, color, {uvMax.x, uvMax.y});
    mesh.AddVert({max.x, min.y, 0.0f}, color, {uvMax.x, uvMin.y});
    mesh.AddTriangle(first, first + 1, first + 3);
    mesh.AddTriangle(first + 1, first + 2, first + 3);
}

glm::vec4 ChildImage::GetAdjustedBorders(glm::vec4 border, const Engine::Rect& rect)
{
    const glm::vec2 size = rect.Size();
    for (int axis = 0; axis < 2; ++axis) {
        // Axis 0 pairs left with right, axis 1 bottom with top. Borders of 30 and 10 in a width of
        // 20 are scaled by 0.5 to 15 and 5, keeping their proportion.
        const float sum = border[axis] + border[axis + 2];
        if (sum != 0.0f && size[axis] < sum) {
            const float scale = size[axis] / sum;
            border[axis] *= scale;
            border[axis + 2] *= scale;
        }
    }
    return border;
}

void ChildImage::FillMesh(Engine::MeshBuilder& mesh)
{
    Engine::Image::FillMesh(mesh);
    if (!SpriteImage()) {
        return;
    }
    if (Type() == Engine::ImageType::Sliced) {
        FilledThreeSlice(mesh);
    }
}

void ChildImage::FilledThreeSlice(Engine::MeshBuilder& mesh) const
{
    // Discards the base class's mesh before the fill test, so an empty bar draws nothing.
    mesh.Clear();
    const float fill = FillAmount();
    if (fill <= 0.0f) {
        return;
    }
    const Engine::Sprite& sprite = *SpriteImage();
    const Engine::Rect rect = Rect().GetRect();
    const glm::vec4 outer = sprite.Uv();
    const glm::vec2 texture = sprite.texture ? sprite.texture->Size() : sprite.rect.Size();
    // Borders are in pixels, texture coordinates in fractions: 10 pixels on a texture 100 wide
    // move the inner edge 0.1 in from the outer one.
    const glm::vec4 inner{outer.x + sprite.border.x / texture.x, outer.y + sprite.border.y / texture.y,
                          outer.z - sprite.border.z / texture.x, outer.w - sprite.border.w / texture.y};
    const float unitsPerPixel = sprite.pixelsPerUnit > 0.0f ? 100.0f / sprite.pixelsPerUnit : 1.0f;
    const glm::vec4 border = GetAdjustedBorders(sprite.border * unitsPerPixel, rect);
    const float left = border.x;
    const float right = border.z;
    const float w = rect.width;
    const float x0 = rect.x;
    const float x1 = rect.x + left;
    // With x 0, width 100, fill 0.5 and caps of 10, the cuts lie at 0, 10, 40 and 50, so only the
    // middle stretches with the fill.
    const float x2 = rect.x + w * fill - right;
    const float x3 = rect.x + w * fill;
    const float y0 = rect.y;
    const float y1 = rect.y + rect.height;
    const Engine::Color32 color = Engine::ToColor32(Color());
    // Amounts to asking whether x1 is at or before x2; in that example 0.2 <= 0.5 holds.
    if ((left + right) / w <= fill) {
        AddQuad(mesh, {x0, y0}, {x1, y1}, color, {outer.x, outer.y}, {inner.x, outer.w});
        AddQuad(mesh, {x1, y0}, {x2, y1}, color, {inner.x, inner.y}, {inner.z, inner.w});
        AddQuad(mesh, {x2, y0}, {x3, y1}, color, {inner.z, inner.y}, {outer.z, outer.w});
        return;
    }
    // Narrower than both caps: each cap is a four-corner shape cut where the other begins.
    const auto shape = [&](const Engine::UiVertex(&corners)[4]) {
        const int first = mesh.VertexCount();
        for (const Engine::UiVertex& corner : corners) {
            mesh.AddVert(corner);
        }
        mesh.AddTriangle(first, first + 1, first + 3);
        mesh.AddTriangle(first + 1, first + 2, first + 3);
    };
    // With fill 0.15 in the same bar, x1 is 10, x2 is 5 and x3 is 15: the two shapes meet along a
    // slanted edge from 10 at y0 to 5 at y1.
    shape({{{x0, y0, 0.0f}, color, {outer.x, outer.y}},
           {{x0, y1, 0.0f}, color, {outer.x, inner.w}},
           {{std::max(x0, x2), y1, 0.0f}, color, {inner.x, outer.w}},
           {{x1, y0, 0.0f}, color, {inner.x, outer.y}}});
    shape({{{std::max(x2, x1), y0, 0.0f}, color, {inner.z, inner.y}},
           {{x2, y1, 0.0f}, color, {inner.z, outer.w}},
           {{x3, y1, 0.0f}, color, {outer.z, outer.w}},
           {{x3, y0, 0.0f}, color, {outer.z, inner.y}}});
}
