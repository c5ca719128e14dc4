/*
 * Builds the catalogue of assets by id from the table rows, and derives each asset's paths once at
 * construction. One process-wide map holds the entries: Load fills it, Clear empties it and the
 * lookups read it. Entries are shared pointers to const, so one that a caller holds outlives a
 * Clear.
 */
#include "assets/asset_info.h"

#include "assets/asset_path_define.h"
#include "core/debug.h"
#include "data/tables/rows/presentation_tables.h"
#include "engine/base/safe_join.h"

#include <algorithm>

namespace Hearth::AssetManager {

namespace {

// The map is created on first use, so code that runs during static initialisation can reach it
// too.
Engine::OrderedMap<int, std::shared_ptr<const AssetInfo>>& Catalogue()
{
    static Engine::OrderedMap<int, std::shared_ptr<const AssetInfo>> catalogue;
    return catalogue;
}

} // namespace

// The folder "base" is arbitrary; only whether the join succeeds matters.
bool IsInsideName(std::string_view name)
{
    return Engine::SafeJoin("base", name).has_value();
}

AssetInfo::AssetInfo(int id, std::string folderName, std::string assetName, std::string suffix, ResourceTypeEnum type)
    : m_Id(id),
      m_FolderName(std::move(folderName)),
      m_AssetName(std::move(assetName)),
      m_Suffix(std::move(suffix)),
      resourceType(type)
{
    // The paths are read on every load, so they are made once here rather than on first read.
    m_FolderPath = m_FolderName;
    // Folder "Model_Hero", name "Big_Knight" and suffix ".prefab" give "Model/Hero/Big_Knight" and
    // then "Assets/Res/Model/Hero/Big_Knight.prefab": underscores in the name stay.
    std::replace(m_FolderPath.begin(), m_FolderPath.end(), '_', '/');
    m_ResourcesPath = m_FolderPath + "/" + m_AssetName;
    m_AssetPath = std::string(AssetPathDefine::resFolder) + m_ResourcesPath + m_Suffix;
}

void AssetInfo::Load(bool force)
{
    if (!force && isInitialized()) {
        return;
    }
    Clear();
    // Without rows the catalogue stays empty, and isInitialized keeps answering false.
    const auto rows = CSVAssets::GetAllDic(false);
    if (rows == nullptr) {
        return;
    }
    for (const auto& [key, row] : *rows) {
        if (row == nullptr) {
            continue;
        }
        const int id = row->Id();
        // The first row of an id is kept, later ones are logged and skipped.
        if (Catalogue().contains(id)) {
            Debug::LogError("Asset 表中有相同Key = {}", id);
            continue;
        }
        // The folder is checked as it is joined: "_" becomes "/", so ".._x" would climb out. The resources
        // lookup drops leading separators, as it does for a row without a folder.
        std::string folder(row->Dir());
        std::replace(folder.begin(), folder.end(), '_', '/');
        // "_UI" turns into "/UI" and is checked as "UI". For an empty or all-separator folder the
        // search gives npos, which min cuts to the size, leaving an empty view instead of a
        // pointer past the end.
        const std::string_view relative(folder.c_str() + std::min(folder.find_first_not_of('/'), folder.size()));
        if ((!relative.empty() && !IsInsideName(relative)) || !IsInsideName(row->Name()) ||
            row->Name().find('/') != std::string::npos) {
            Debug::LogError("Asset {} leaves the content folder: {} {}", id, row->Dir(), row->Name());
            continue;
        }
        // The entry gets the row's own folder text, since the constructor does its own
        // replacement.
        Catalogue().try_emplace(id, std::make_shared<AssetInfo>(id, std::string(row->Dir()), std::string(row->Name()),
                                                                std::string(row->Suffix()),
                                                                static_cast<ResourceTypeEnum>(row->ResourceType())));
    }
}

void AssetInfo::Clear()
{
    Catalogue().clear();
}

bool AssetInfo::isInitialized()
{
    return !Catalogue().empty();
}

std::shared_ptr<const AssetInfo> AssetInfo::GetAssetInfo(int id)
{
    const auto found = Catalogue().find(id);
    if (found == Catalogue().end()) {
        Debug::LogError("找不到资源ID = {}", id);
        return nullptr;
    }
    return found->second;
}

std::vector<std::shared_ptr<const AssetInfo>> AssetInfo::GetAssetInfos_Suffix(std::string_view suffix)
{
    std::vector<std::shared_ptr<const AssetInfo>> found;
    for (const auto& [id, info] : Catalogue()) {
        if (info->suffix() == suffix) {
            found.push_back(info);
        }
    }
    return found;
}

const Engine::OrderedMap<int, std::shared_ptr<const AssetInfo>>& AssetInfo::GetEnumerator()
{
    // This is the live map, not a copy: Load(true) or Clear during a walk would invalidate the
    // iterators.
    return Catalogue();
}

std::string AssetInfo::ToString() const
{
    return fmt::format("id={}, assetPath={}", m_Id, m_AssetPath);
}

} // namespace Hearth::AssetManager
