#pragma once

#include "engine/canvas/image.h"
#include "engine/canvas/recycling_list.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_texture.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string>

namespace Testing {

/// The gallery's framed sprite: 16x16 texels, a 4-texel frame around a plain centre.
inline constexpr glm::ivec3 GalleryFrameColour{240, 240, 240};
inline constexpr glm::ivec3 GalleryCentreColour{40, 160, 200};
/// The raw image's 2x2 texture, bottom row first as UI textures store it.
inline constexpr glm::ivec3 GalleryRawColours[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}};
/// The recycling list's rows alternate these, even rows first.
inline constexpr glm::ivec3 GalleryRowColours[2] = {{60, 90, 150}, {150, 70, 90}};
inline constexpr int GalleryListRows = 100000;
/// The picture font's digits 0 to 3 are plain cells of these colours, 8x12 texels each.
inline constexpr glm::ivec3 GalleryDigitColours[4] = {{230, 80, 80}, {80, 200, 80}, {80, 120, 230}, {230, 200, 60}};
/// The native-size image shows the framed sprite at 25 texels per 100 units: 64x64 units.
inline constexpr float GalleryNativeSize = 64.0f;

inline std::shared_ptr<Engine::UiTexture> GalleryTexture(const char* name, int size, auto colourAt)
{
    auto texture = std::make_shared<Engine::UiTexture>(name, size, size);
    auto& pixels = texture->MutablePixels();
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const glm::ivec3 colour = colourAt(x, y);
            const auto at = static_cast<std::size_t>(y * size + x) * 4;
            pixels[at] = static_cast<std::uint8_t>(colour.x);
            pixels[at + 1] = static_cast<std::uint8_t>(colour.y);
            pixels[at + 2] = static_cast<std::uint8_t>(colour.z);
            pixels[at + 3] = 255;
        }
    }
    texture->Touch();
    return texture;
}

/// Gives the gallery what its prefab cannot hold: the sprites of the sliced and native-size images, the raw image's
/// texture, the number's picture font and the recycling list's rows.
inline void FurnishGallery(const Engine::Handle<Engine::Node>& gallery)
{
    const auto framed = GalleryTexture("framed", 16, [](int x, int y) {
        const bool frame = x < 4 || y < 4 || x >= 12 || y >= 12;
        return frame ? GalleryFrameColour : GalleryCentreColour;
    });
    gallery->Find("Images/Sliced")
        ->GetComponent<Engine::Image>()
        ->SetSprite(Engine::Sprite::WholeTexture(framed, glm::vec4(4.0f)));
    auto coarse = std::make_shared<Engine::Sprite>(*Engine::Sprite::WholeTexture(framed));
    coarse->pixelsPerUnit = 25.0f;
    auto native = gallery->Find("Native")->GetComponent<Engine::Image>();
    native->SetSprite(coarse);
    native->SetNativeSize();

    gallery->Find("Images/Raw")
        ->GetComponent<Engine::RawImage>()
        ->SetTexture(GalleryTexture("quadrants", 2, [](int x, int y) { return GalleryRawColours[y * 2 + x]; }));

    auto digits = std::make_shared<Engine::UiTexture>("digits", 32, 12);
    auto& pixels = digits->MutablePixels();
    for (std::size_t at = 0; at < pixels.size(); at += 4) {
        const glm::ivec3 colour = GalleryDigitColours[(at / 4) % 32 / 8];
        pixels[at] = static_cast<std::uint8_t>(colour.x);
        pixels[at + 1] = static_cast<std::uint8_t>(colour.y);
        pixels[at + 2] = static_cast<std::uint8_t>(colour.z);
        pixels[at + 3] = 255;
    }
    digits->Touch();
    auto font = std::make_shared<Engine::PictureFont>();
    for (int digit = 0; digit < 4; ++digit) {
        auto sprite = std::make_shared<Engine::Sprite>();
        sprite->texture = digits;
        sprite->rect = {digit * 8.0f, 0.0f, 8.0f, 12.0f};
        font->Add(static_cast<char32_t>(U'0' + digit), sprite);
    }
    gallery->Find("Number")->GetComponent<Engine::Text>()->SetPictureFont(font);

    auto list = gallery->Find("List")->GetComponent<Engine::RecyclingList>();
    list->makeCell = [](Engine::Handle<Engine::Node> content) {
        auto cell = Engine::Node::Create("Row", content);
        cell->AddComponent<Engine::RectTransform>();
        cell->AddComponent<Engine::Image>();
        auto label = Engine::Node::Create("Label", cell);
        auto labelRect = label->AddComponent<Engine::RectTransform>();
        labelRect->SetAnchorMin({0.0f, 0.0f});
        labelRect->SetAnchorMax({1.0f, 1.0f});
        labelRect->SetSizeDelta({0.0f, 0.0f});
        auto text = label->AddComponent<Engine::Text>();
        text->SetFontSize(18.0f);
        text->SetAlignment(Engine::TextAnchor::MiddleCenter);
        text->raycastTarget = false;
        return cell;
    };
    list->fillCell = [](Engine::Handle<Engine::Node> cell, int index) {
        const glm::vec3 colour = glm::vec3(GalleryRowColours[index % 2]) / 255.0f;
        cell->GetComponent<Engine::Image>()->SetColor(glm::vec4(colour, 1.0f));
        cell->Find("Label")->GetComponent<Engine::Text>()->SetContent("Row " + std::to_string(index) + " 行");
    };
    list->SetCount(GalleryListRows);
}

} // namespace Testing
