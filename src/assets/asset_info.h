#pragma once

#include "engine/base/ordered_map.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Hearth::AssetManager {

/// What kind of resource an asset is; carried for tools and readers, no load path branches on it.
enum class ResourceTypeEnum : std::int32_t {
    Invalid = 0,
    HeroModelTemplate = 1,
    NPCModelTemplate = 2,
    Scene = 3,
    Audio = 4,
    Image = 5,
    UITemplate = 6,
    ParticleTemplate = 7,
    TimeLineAsset = 8,
    CameraShakeAnimator = 9,
    Material = 10,
};

/// One asset of the catalogue: its folder, name, suffix and kind, and the paths derived from them.
class AssetInfo {
public:
    AssetInfo(int id, std::string folderName, std::string assetName, std::string suffix, ResourceTypeEnum type);

    /// Fills the catalogue from the `Assets` table, unless it holds entries and `force` is false. Rows whose
    /// folder or name leaves the content folder are logged and left out.
    static void Load(bool force);
    static void Clear();
    /// True when the catalogue holds at least one entry.
    static bool isInitialized();
    /// The entry of the id, or null after the error "找不到资源ID = " + id.
    static std::shared_ptr<const AssetInfo> GetAssetInfo(int id);
    /// Every entry whose suffix is exactly the text.
    static std::vector<std::shared_ptr<const AssetInfo>> GetAssetInfos_Suffix(std::string_view suffix);
    /// The catalogue in table order, for walking it.
    static const Engine::OrderedMap<int, std::shared_ptr<const AssetInfo>>& GetEnumerator();

    int id() const { return m_Id; }

    const std::string& assetName() const { return m_AssetName; }

    const std::string& suffix() const { return m_Suffix; }

    ResourceTypeEnum ResourceType() const { return resourceType; }

    /// The folder with "_" as "/": Model_Hero is Model/Hero.
    const std::string& folderPath() const { return m_FolderPath; }

    /// Folder path and name: the asset's path in the packaged resources.
    const std::string& resourcesPath() const { return m_ResourcesPath; }

    /// "Assets/Res/", resources path and suffix: the bundle key of a load by path.
    const std::string& assetPath() const { return m_AssetPath; }

    std::string ToString() const;

private:
    int m_Id;
    std::string m_FolderName;
    std::string m_AssetName;
    std::string m_Suffix;
    ResourceTypeEnum resourceType;
    std::string m_FolderPath;
    std::string m_ResourcesPath;
    std::string m_AssetPath;
};

/// Whether a name from a downloaded file stays inside the folder it is joined to: no parent-folder part, not
/// rooted, no drive, no NUL byte.
bool IsInsideName(std::string_view name);

} // namespace Hearth::AssetManager
