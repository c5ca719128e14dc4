/*
 * Files the sprites of one atlas twice, by name in m_CollectionDict and in load order in
 * m_AllSprite, and answers lookups from either. The constructor fills both, and they share
 * ownership of the same images.
 */
#include "assets/sprite_collection.h"

#include "core/debug.h"

#include <stdexcept>

namespace Hearth::AssetManager {

SpriteCollection::SpriteCollection(std::vector<std::shared_ptr<ImageAsset>> sprites) : m_AllSprite(std::move(sprites))
{
    // Walks m_AllSprite because the move has taken the parameter's contents. emplace leaves the
    // first entry in place and reports false for a repeated name.
    for (const auto& sprite : m_AllSprite) {
        if (!m_CollectionDict.emplace(sprite->Name(), sprite).second) {
            throw std::runtime_error(fmt::format("图集中存在重复的spriteName:{}", sprite->Name()));
        }
    }
}

std::shared_ptr<ImageAsset> SpriteCollection::TryGetSprite(std::string_view name) const
{
    const auto found = m_CollectionDict.find(std::string(name));
    return found == m_CollectionDict.end() ? nullptr : found->second;
}

std::shared_ptr<ImageAsset> SpriteCollection::GetSingleSprite() const
{
    if (m_AllSprite.empty()) {
        Debug::LogError("集合中没有Sprite！");
        return nullptr;
    }
    return m_AllSprite.front();
}

std::shared_ptr<ImageAsset> SpriteCollection::GetSprite(std::string_view name) const
{
    auto sprite = TryGetSprite(name);
    if (sprite == nullptr) {
        throw std::out_of_range("no sprite " + std::string(name));
    }
    return sprite;
}

} // namespace Hearth::AssetManager
