/*
 * Builds the quads and triangle fans of images and maps sprites to texture coordinates and canvas
 * units. The setters store a value and mark what depends on it; geometry is made only when a
 * rebuild calls FillMesh, which for an Image fits the rectangle and hands it to Simple, Sliced or
 * Filled. These append to the mesh they are given. Quads list their corners bottom left, top left,
 * top right, bottom right.
 */
#include "engine/canvas/image.h"

#include "engine/canvas/ui_texture.h"
#include "engine/scene/rect_transform.h"

#include <glm/common.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace Engine {
namespace {

// One fraction places both the position and the texture coordinate, so cutting a shape out of the
// rectangle crops the texture instead of squeezing it. At fraction 0.25, a rectangle with x 10 and
// width 200 gives x 60, and a texture span of 0.5 to 1 gives 0.625.
UiVertex At(const Engine::Rect& rect, const glm::vec4& uv, glm::vec2 fraction, Color32 color)
{
    return {{rect.x + rect.width * fraction.x, rect.y + rect.height * fraction.y, 0.0f},
            color,
            {uv.x + (uv.z - uv.x) * fraction.x, uv.y + (uv.w - uv.y) * fraction.y}};
}

/// The point where a ray from the centre at `angle` (radians, 0 pointing right, counter-clockwise) leaves the
/// unit square [0, 1]², as a fraction of the rectangle.
glm::vec2 SquareEdge(float angle)
{
    const glm::vec2 direction{std::cos(angle), std::sin(angle)};
    // Scales the larger component to 0.5, which puts the point on a side: 45° gives the corner (1,
    // 1), 0° gives (1, 0.5). The larger component is at least about 0.707, so the divisor is never
    // zero.
    const float reach = 0.5f / std::max(std::abs(direction.x), std::abs(direction.y));
    return glm::clamp(glm::vec2(0.5f) + direction * reach, 0.0f, 1.0f);
}

} // namespace

glm::vec4 Sprite::Uv() const
{
    if (!texture || texture->Width() == 0 || texture->Height() == 0) {
        return {0.0f, 0.0f, 1.0f, 1.0f};
    }
    const glm::vec2 size = texture->Size();
    return {rect.x / size.x, rect.y / size.y, (rect.x + rect.width) / size.x, (rect.y + rect.height) / size.y};
}

glm::vec2 Sprite::Size() const
{
    // At 200 pixels per unit the scale is 0.5, so a region 64 pixels wide takes 32 units. Zero or
    // less counts as one pixel per unit.
    const float scale = pixelsPerUnit > 0.0f ? 100.0f / pixelsPerUnit : 1.0f;
    return rect.Size() * scale;
}

std::shared_ptr<const Sprite> Sprite::WholeTexture(std::shared_ptr<const UiTexture> texture, glm::vec4 border)
{
    auto sprite = std::make_shared<Sprite>();
    sprite->name = texture ? texture->Name() : std::string();
    if (texture) {
        sprite->rect = {0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    }
    sprite->texture = std::move(texture);
    sprite->border = border;
    return sprite;
}

void SpriteCollection::Add(std::shared_ptr<const Sprite> sprite)
{
    if (sprite) {
        // A sprite whose name is already present replaces the earlier one.
        mSprites[sprite->name] = std::move(sprite);
    }
}

std::shared_ptr<const Sprite> SpriteCollection::Find(const std::string& name) const
{
    const auto it = mSprites.find(name);
    return it != mSprites.end() ? it->second : nullptr;
}

void Image::SetSprite(std::shared_ptr<const Sprite> sprite)
{
    if (mSprite == sprite) {
        return;
    }
    // Two sprites cut from one texture need a new mesh but no material change. Going to or from no
    // sprite counts as a change of texture.
    const bool sameTexture = mSprite && sprite && mSprite->texture == sprite->texture;
    mSprite = std::move(sprite);
    SetVerticesDirty();
    SetLayoutDirty();
    if (!sameTexture) {
        SetMaterialDirty();
    }
}

void Image::SetType(ImageType type)
{
    mType = type;
    SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod method)
{
    mFillMethod = method;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount)
{
    // Clamped before comparing, so setting a full image to 1.2 costs no rebuild.
    const float clamped = std::clamp(amount, 0.0f, 1.0f);
    if (clamped != mFillAmount) {
        mFillAmount = clamped;
        SetVerticesDirty();
    }
}

void Image::SetFillOrigin(int origin)
{
    mFillOrigin = origin;
    SetVerticesDirty();
}

void Image::SetNativeSize()
{
    if (!mSprite) {
        return;
    }
    RectTransform& rect = Rect();
    // With both anchors at one point, the size delta is the whole size rather than an addition to
    // the span between them.
    rect.SetAnchorMax(rect.AnchorMin());
    rect.SetSizeDelta(mSprite->Size());
}

std::shared_ptr<const UiTexture> Image::MainTexture() const
{
    return mSprite && mSprite->texture ? mSprite->texture : Graphic::MainTexture();
}

float Image::PreferredWidth() const
{
    if (!mSprite) {
        return 0.0f;
    }
    // A sliced image asks only for its two borders. The quotient turns pixels into canvas units:
    // borders of 10 and 10 at 200 pixels per unit ask for 10 units.
    return mType == ImageType::Sliced
               ? (mSprite->border.x + mSprite->border.z) * (mSprite->Size().x / mSprite->rect.width)
               : mSprite->Size().x;
}

float Image::PreferredHeight() const
{
    if (!mSprite) {
        return 0.0f;
    }
    return mType == ImageType::Sliced
               ? (mSprite->border.y + mSprite->border.w) * (mSprite->Size().y / mSprite->rect.height)
               : mSprite->Size().y;
}

void Image::FillMesh(MeshBuilder& mesh)
{
    Engine::Rect rect = Rect().GetRect();
    const Color32 color = ToColor32(Color());
    const glm::vec4 uv = mSprite ? mSprite->Uv() : glm::vec4(0.0f, 0.0f, 1.0f, 1.0f);
    // Shrinks one side to the sprite's aspect and centres the result: a 200 by 100 sprite in a 100
    // by 100 rectangle becomes 50 high, moved up by 25. The height checks guard the divisions.
    if (preserveAspect && mSprite && mSprite->rect.height > 0.0f && rect.height > 0.0f && mType != ImageType::Sliced) {
        const float spriteAspect = mSprite->rect.width / mSprite->rect.height;
        if (spriteAspect > rect.width / rect.height) {
            const float height = rect.width / spriteAspect;
            rect.y += (rect.height - height) * 0.5f;
            rect.height = height;
        } else {
            const float width = rect.height * spriteAspect;
            rect.x += (rect.width - width) * 0.5f;
            rect.width = width;
        }
    }
    // Sliced dereferences the sprite, so the null check has to come first. A sliced image with no
    // sprite or no borders is drawn by Simple.
    if (mType == ImageType::Sliced && mSprite && mSprite->HasBorder()) {
        Sliced(mesh, rect, color);
    } else if (mType == ImageType::Filled) {
        Filled(mesh, rect, uv, color);
    } else {
        Simple(mesh, rect, uv, color);
    }
}

void Image::Simple(MeshBuilder& mesh, const Engine::Rect& rect, const glm::vec4& uv, Color32 color) const
{
    mesh.AddQuad(At(rect, uv, {0, 0}, color), At(rect, uv, {0, 1}, color), At(rect, uv, {1, 1}, color),
                 At(rect, uv, {1, 0}, color));
}

void Image::Sliced(MeshBuilder& mesh, const Engine::Rect& rect, Color32 color) const
{
    const Sprite& sprite = *mSprite;
    const glm::vec4 uv = sprite.Uv();
    const glm::vec2 unitsPerPixel = sprite.Size() / sprite.rect.Size();
    // Borders in canvas units, shrunk evenly when the rectangle is smaller than both borders together.
    glm::vec4 border = sprite.border * glm::vec4(unitsPerPixel, unitsPerPixel);
    const float spanX = border.x + border.z;
    const float spanY = border.y + border.w;
    // Borders of 30 and 30 in a width of 40 become 20 and 20, leaving the middle column no width.
    // Unshrunk, the inner edges would cross.
    if (spanX > rect.width && spanX > 0.0f) {
        border.x *= rect.width / spanX;
        border.z *= rect.width / spanX;
    }
    if (spanY > rect.height && spanY > 0.0f) {
        border.y *= rect.height / spanY;
        border.w *= rect.height / spanY;
    }
    const glm::vec2 texture = sprite.texture ? sprite.texture->Size() : sprite.rect.Size();
    const std::array<float, 4> xs{rect.x, rect.x + border.x, rect.x + rect.width - border.z, rect.x + rect.width};
    const std::array<float, 4> ys{rect.y, rect.y + border.y, rect.y + rect.height - border.w, rect.y + rect.height};
    // The texture cuts use the unshrunk pixel borders, so a shrunken corner still shows its whole
    // piece of the texture.
    const std::array<float, 4> us{uv.x, uv.x + sprite.border.x / texture.x, uv.z - sprite.border.z / texture.x, uv.z};
    const std::array<float, 4> vs{uv.y, uv.y + sprite.border.y / texture.y, uv.w - sprite.border.w / texture.y, uv.w};
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            if (!fillCenter && column == 1 && row == 1) {
                continue;
            }
            const auto x0 = static_cast<std::size_t>(column);
            const auto y0 = static_cast<std::size_t>(row);
            if (xs[x0 + 1] - xs[x0] <= 0.0f || ys[y0 + 1] - ys[y0] <= 0.0f) {
                continue;
            }
            mesh.AddQuad({{xs[x0], ys[y0], 0.0f}, color, {us[x0], vs[y0]}},
                         {{xs[x0], ys[y0 + 1], 0.0f}, color, {us[x0], vs[y0 + 1]}},
                         {{xs[x0 + 1], ys[y0 + 1], 0.0f}, color, {us[x0 + 1], vs[y0 + 1]}},
                         {{xs[x0 + 1], ys[y0], 0.0f}, color, {us[x0 + 1], vs[y0]}});
        }
    }
}

void Image::Filled(MeshBuilder& mesh, const Engine::Rect& rect, const glm::vec4& uv, Color32 color) const
{
    if (mFillAmount <= 0.0f) {
        return;
    }
    if (mFillMethod == FillMethod::Horizontal || mFillMethod == FillMethod::Vertical) {
        const int axis = mFillMethod == FillMethod::Horizontal ? 0 : 1;
        glm::vec2 low{0.0f};
        glm::vec2 high{1.0f};
        // Origin 1 keeps the far end: at 0.3 a horizontal fill covers 0.7 to 1. Other values are
        // treated as 0.
        if (mFillOrigin == 1) {
            low[axis] = 1.0f - mFillAmount;
        } else {
            high[axis] = mFillAmount;
        }
        mesh.AddQuad(At(rect, uv, {low.x, low.y}, color), At(rect, uv, {low.x, high.y}, color),
                     At(rect, uv, {high.x, high.y}, color), At(rect, uv, {high.x, low.y}, color));
        return;
    }
    // A fan from the centre over the part of the perimeter that the sweep covers, through the corners it passes.
    constexpr float Pi = std::numbers::pi_v<float>;
    // Origins 0 to 3 start at the bottom, right, top and left: -90°, 0°, 90° and 180°.
    const float begin = -Pi * 0.5f + static_cast<float>(((mFillOrigin % 4) + 4) % 4) * Pi * 0.5f;
    const float step = fillClockwise ? -1.0f : 1.0f;
    const float end = begin + step * 2.0f * Pi * mFillAmount;
    // Taken before adding, since triangles index the whole mesh and it may already hold vertices.
    const int centre = mesh.VertexCount();
    mesh.AddVert(At(rect, uv, {0.5f, 0.5f}, color));
    const auto addEdge = [&](float angle) { mesh.AddVert(At(rect, uv, SquareEdge(angle), color)); };
    addEdge(begin);
    // The corners sit at 45° + k·90°; the fan passes through each one the sweep crosses.
    const float quarter = Pi * 0.5f;
    // Finds the first corner strictly past the start. For a quarter fill clockwise from the
    // bottom, begin is -90° and end -180°: k starts at -2, the corner at -135°, and the next at
    // -225° stops the loop. The rim is bottom middle, bottom left corner, left middle: two
    // triangles.
    float k = step > 0.0f ? std::floor((begin - Pi * 0.25f) / quarter) + 1.0f
                          : std::ceil((begin - Pi * 0.25f) / quarter) - 1.0f;
    for (;; k += step) {
        const float corner = Pi * 0.25f + k * quarter;
        if (step > 0.0f ? corner >= end : corner <= end) {
            break;
        }
        addEdge(corner);
    }
    addEdge(end);
    // Relies on the rim points being the last vertices in the mesh. A full fill ends on its
    // starting point, which closes the fan.
    for (int i = centre + 1; i + 1 < mesh.VertexCount(); ++i) {
        mesh.AddTriangle(centre, i, i + 1);
    }
}

void RawImage::SetTexture(std::shared_ptr<const UiTexture> texture)
{
    mTexture = std::move(texture);
    SetMaterialDirty();
    SetVerticesDirty();
}

std::shared_ptr<const UiTexture> RawImage::MainTexture() const
{
    return mTexture ? mTexture : Graphic::MainTexture();
}

void RawImage::FillMesh(MeshBuilder& mesh)
{
    const Engine::Rect rect = Rect().GetRect();
    // At expects the left, bottom, right and top edges, so the width and height are added to the
    // origin.
    const glm::vec4 uv{mUvRect.x, mUvRect.y, mUvRect.x + mUvRect.width, mUvRect.y + mUvRect.height};
    const Color32 color = ToColor32(Color());
    mesh.AddQuad(At(rect, uv, {0, 0}, color), At(rect, uv, {0, 1}, color), At(rect, uv, {1, 1}, color),
                 At(rect, uv, {1, 0}, color));
}

} // namespace Engine
