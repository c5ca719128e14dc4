#pragma once

#include "assets/asset.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Hearth::AssetManager {

/// The sprites of one atlas by name, in load order. Until the renderer cuts atlases, a sprite is an image.
class SpriteCollection {
public:
    /// How many references a collection holds to each of its sprites: one filed by name, one in load order.
    static constexpr long ReferencesPerSprite = 2;

    /// Throws `std::runtime_error` "图集中存在重复的spriteName:{name}" when two sprites share a name.
    explicit SpriteCollection(std::vector<std::shared_ptr<ImageAsset>> sprites);

    /// The sprite of that name, or null.
    std::shared_ptr<ImageAsset> TryGetSprite(std::string_view name) const;
    /// The first sprite, or null after the error "集合中没有Sprite！".
    std::shared_ptr<ImageAsset> GetSingleSprite() const;
    /// The sprite of that name; throws `std::out_of_range` when there is none.
    std::shared_ptr<ImageAsset> GetSprite(std::string_view name) const;

    const std::vector<std::shared_ptr<ImageAsset>>& GetAllSprite() const { return m_AllSprite; }

private:
    std::unordered_map<std::string, std::shared_ptr<ImageAsset>> m_CollectionDict;
    std::vector<std::shared_ptr<ImageAsset>> m_AllSprite;
};

} // namespace Hearth::AssetManager
