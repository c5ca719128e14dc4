#pragma once

#include "engine/base/geometry.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/layout.h"

#include <glm/vec4.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace Engine {

class UiTexture;

/// A region of a texture with nine-slice borders (left, bottom, right, top, in pixels).
struct Sprite {
    std::string name;
    std::shared_ptr<const UiTexture> texture;
    /// The region in texture pixels, origin at the bottom left.
    Engine::Rect rect;
    glm::vec4 border{0.0f};
    /// Texture pixels per canvas unit times 100; 100 draws one pixel per unit.
    float pixelsPerUnit = 100.0f;

    /// The region as texture coordinates: left, bottom, right, top.
    glm::vec4 Uv() const;
    /// The size in canvas units.
    glm::vec2 Size() const;

    bool HasBorder() const { return border != glm::vec4(0.0f); }

    /// A sprite covering a whole texture.
    static std::shared_ptr<const Sprite> WholeTexture(std::shared_ptr<const UiTexture> texture,
                                                      glm::vec4 border = glm::vec4(0.0f));
};

/// Sprites of one texture by name.
class SpriteCollection {
public:
    void Add(std::shared_ptr<const Sprite> sprite);
    /// The sprite of that name, or null.
    std::shared_ptr<const Sprite> Find(const std::string& name) const;

    std::size_t Count() const { return mSprites.size(); }

private:
    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> mSprites;
};

enum class ImageType : std::uint8_t { Simple, Sliced, Filled };
enum class FillMethod : std::uint8_t { Horizontal, Vertical, Radial360 };

/// Draws a sprite over its rectangle: stretched (simple, optionally keeping its aspect), nine-sliced (corners
/// unscaled, edges and centre stretched) or filled (a part of it by `fillAmount`, cut from `fillOrigin`: for
/// horizontal 0 is left and 1 right, for vertical 0 bottom and 1 top, for radial the start is 0 bottom, 1 right,
/// 2 top, 3 left). With no sprite it is a plain rectangle in its colour.
class Image : public Graphic, public LayoutSource {
public:
    std::shared_ptr<const Sprite> SpriteImage() const { return mSprite; }

    void SetSprite(std::shared_ptr<const Sprite> sprite);

    ImageType Type() const { return mType; }

    void SetType(ImageType type);

    FillMethod Method() const { return mFillMethod; }

    void SetFillMethod(FillMethod method);

    float FillAmount() const { return mFillAmount; }

    /// Clamped to 0 to 1.
    void SetFillAmount(float amount);

    int FillOrigin() const { return mFillOrigin; }

    void SetFillOrigin(int origin);
    bool fillClockwise = true;
    bool fillCenter = true;
    bool preserveAspect = false;

    /// Sizes the rectangle to the sprite's size.
    void SetNativeSize();

    std::shared_ptr<const UiTexture> MainTexture() const override;

    float PreferredWidth() const override;
    float PreferredHeight() const override;

protected:
    void FillMesh(MeshBuilder& mesh) override;

private:
    void Simple(MeshBuilder& mesh, const Engine::Rect& rect, const glm::vec4& uv, Color32 color) const;
    void Sliced(MeshBuilder& mesh, const Engine::Rect& rect, Color32 color) const;
    void Filled(MeshBuilder& mesh, const Engine::Rect& rect, const glm::vec4& uv, Color32 color) const;

    std::shared_ptr<const Sprite> mSprite;
    ImageType mType = ImageType::Simple;
    FillMethod mFillMethod = FillMethod::Radial360;
    float mFillAmount = 1.0f;
    int mFillOrigin = 0;
};

/// Draws a texture over its rectangle, the part of it given by `mUvRect` (x, y, width, height in texture units).
class RawImage : public Graphic {
public:
    std::shared_ptr<const UiTexture> Texture() const { return mTexture; }

    void SetTexture(std::shared_ptr<const UiTexture> texture);

    std::shared_ptr<const UiTexture> MainTexture() const override;

protected:
    void FillMesh(MeshBuilder& mesh) override;

private:
    std::shared_ptr<const UiTexture> mTexture;
    Engine::Rect mUvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

} // namespace Engine
