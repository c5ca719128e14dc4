#pragma once

#include "core/global/singleton.h"
#include "engine/base/ordered_map.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Hearth::AssetManager {

/// The bundle table: which bundle holds an asset, and under which entry name, by bundle key (an asset id in
/// decimal, an asset path, a scene or a shader name).
class AssetBundleTable : public Singleton<AssetBundleTable> {
public:
    struct BundleTableInfo {
        std::string abn;
        std::string path;
        std::string id;
    };

    /// Reads "BundleTable.json" once; true when read now or before. Throws `std::runtime_error`
    /// "加载BundleTable文件失败！" when neither bundle folder has the file.
    bool Init();

    /// The row of the key, or null (no log: the callers log).
    const BundleTableInfo* GetBundleTableInfo(std::string_view key) const;
    /// The row's entry name, or nothing.
    std::optional<std::string> GetAssetNameByID(std::string_view key) const;
    /// That entry's file name without folder and suffix, or nothing when there is none or it is empty.
    std::optional<std::string> GetAssetNameWithoutExtensionByID(std::string_view key) const;

    /// Marks the table unread and empties it, before new resources are installed.
    void CleanAssetBundleTable();

    bool IsInit() const { return m_IsInit; }

private:
    Engine::OrderedMap<std::string, BundleTableInfo> m_AllBundleDict;
    bool m_IsInit = false;
};

} // namespace Hearth::AssetManager
