#pragma once

#include "engine/canvas/image.h"
#include "engine/canvas/mask.h"
#include "engine/tween/tweener.h"

#include <glm/vec2.hpp>

#include <memory>

namespace Engine {
class Material;
}

/// An image that draws grey or in one flat colour (the texture's alpha in the image's colour) by switching to
/// materials shared by every such image. Flat colour wins over grey; a change shows from the next frame.
class UIImageExtens : public Engine::Image {
public:
    bool IsGray() const { return _isGray; }

    void SetIsGray(bool gray);

    bool IsPureColor() const { return _isPureColor; }

    void SetIsPureColor(bool pure);

    void SetCustomMaterialDirty() { isMaterialDirty = true; }

    /// The shared grey material (the default UI material with "VELT_UI_GRAY").
    static std::shared_ptr<Engine::Material> GrayMaterial();
    /// The shared flat-colour material (the default UI material with "VELT_UI_PURECOLOR").
    static std::shared_ptr<Engine::Material> PureColorMaterial();

    /// A new grey material whose "_GrayLerp" starts at 0 (to grey) or 1 (back to colour) and is tweened to the other
    /// end over `seconds`. The caller puts it on its graphic and owns it.
    static std::shared_ptr<Engine::Material> DoGrayTween(bool toGray, float seconds, Engine::TweenHandle& tweener);

    bool _isGray = false;
    bool _isPureColor = false;
    bool isMaterialDirty = true;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void ApplyMaterial();
};

/// Operations on images that screens use for sprites and sizes.
struct ImageExtendtions {
    /// Shows `sprite` at its native size; nothing when the image already shows it.
    static void nativeSizeSprite(Engine::Image& image, const std::shared_ptr<const Engine::Sprite>& sprite);
    static void SetSize(Engine::Image& image, float width, float height);
    static void SetSize(Engine::Image& image, const glm::vec2& size);
};

/// A stencil mask whose graphic draws through its own copy of its material, cut off below the alpha `cutOff`, so
/// that soft-edged mask pictures clip where they are visible.
class MaskExten : public Engine::Mask {
public:
    float cutOff = 0.001f;
    std::shared_ptr<Engine::Material> mTempMaterial;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// An image whose sliced mode is a horizontal three-slice filled from the left by the fill amount (for bars): the
/// caps keep their width until the filled part is narrower than both together, and then share it.
class ChildImage : public Engine::Image {
public:
    /// Four vertices in the colour, (min x, min y), (min x, max y), (max x, max y), (max x, min y), and the
    /// triangles (0, 1, 3) and (1, 2, 3).
    static void AddQuad(Engine::MeshBuilder& mesh, glm::vec2 min, glm::vec2 max, Engine::Color32 color, glm::vec2 uvMin,
                        glm::vec2 uvMax);

    /// The borders (left, bottom, right, top) scaled down on each axis whose two borders together exceed the
    /// rectangle.
    static glm::vec4 GetAdjustedBorders(glm::vec4 border, const Engine::Rect& rect);

protected:
    void FillMesh(Engine::MeshBuilder& mesh) override;

private:
    void FilledThreeSlice(Engine::MeshBuilder& mesh) const;
};
