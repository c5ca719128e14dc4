#pragma once

#include "engine/base/handle.h"
#include "engine/base/value.h"
#include "ui/ui_handler.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class BattleActor;

namespace Engine {
class Image;
class RectTransform;
} // namespace Engine

/// Small reads and writes the HUD parts share: actors out of screen data, sprites by name, and table descriptions.
namespace HudData {

/// The battle actor a data value carries, whether it was stored as a battle actor, a base actor or a subclass.
std::shared_ptr<BattleActor> ActorOf(const Engine::Value& value);

/// Gives the image the picture of that name: an asset id ("40001"), an atlas id and one of its sprites
/// ("40014/battle_bar_empty") or a resources path. False, and the image unchanged, when there is no such picture.
bool SetImage(Engine::Handle<Engine::Image> image, std::string_view name);
bool SetImage(Engine::Handle<Engine::Image> image, std::int32_t assetId, std::string_view spriteName = {});

/// Moves a rectangle so that its pivot lands on the world point, through its anchored position (which places it).
void SetWorldPosition(Engine::RectTransform& rect, const glm::vec3& world);

/// A table description with its numbers put in for {0}, {1}, ...; the text as it stands when it cannot be read.
std::string FormatDescription(const std::string& text, const std::vector<std::string>& numbers);

/// Sorts stably in place without allocating, for the short lists of the HUD.
template <typename T, typename Less>
void InsertionSort(std::vector<T>& items, Less&& less)
{
    for (std::size_t i = 1; i < items.size(); ++i) {
        std::size_t j = i;
        while (j > 0 && less(items[j], items[j - 1])) {
            std::swap(items[j], items[j - 1]);
            --j;
        }
    }
}

/// Fills `items` with `count` inner screens cloned from `sample` under `parent` (the sample itself serves as the
/// first when the list is empty), shows each and calls `init` (index, screen); screens beyond `count` are hidden.
template <typename T, typename Init>
void FillClones(const std::shared_ptr<T>& sample, Engine::Handle<Engine::Node> parent, std::size_t count,
                std::vector<std::shared_ptr<T>>& items, Init&& init)
{
    if (sample == nullptr) {
        return;
    }
    if (items.empty()) {
        items.push_back(sample);
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (i >= items.size()) {
            std::shared_ptr<T> made = sample->template CloneUIHandler<T>(parent);
            if (made == nullptr) {
                return;
            }
            items.push_back(std::move(made));
        }
        items[i]->Show();
        init(i, *items[i]);
    }
    for (std::size_t i = count; i < items.size(); ++i) {
        items[i]->Hide();
    }
}

} // namespace HudData
