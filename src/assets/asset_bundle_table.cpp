/*
 * Turns the JSON bundle table into a dictionary from key to bundle name and entry path, and
 * answers lookups from it. Init fills the dictionary row by row, then sets the flag that makes
 * later calls return at once; the name lookups all go through GetBundleTableInfo.
 * CleanAssetBundleTable drops rows and flag together, so the next Init reads the file again.
 */
#include "assets/asset_bundle_table.h"

#include "assets/asset.h"
#include "assets/asset_bundle_manager.h"
#include "assets/asset_info.h"
#include "assets/asset_path_define.h"
#include "core/debug.h"
#include "core/utility/hearth_util.h"
#include "engine/base/json.h"

#include <stdexcept>

namespace Hearth::AssetManager {

namespace {

/// A key or name member: a string as it is, a whole number as its decimal text.
std::optional<std::string> TextOf(const Engine::Value* value)
{
    if (value == nullptr) {
        return std::nullopt;
    }
    if (auto text = value->TryGet<std::string>()) {
        return text;
    }
    // An id written as the number 40001 becomes the key "40001", the same text that a load by
    // asset id builds with std::to_string.
    if (auto number = value->TryGet<std::int32_t>()) {
        return std::to_string(*number);
    }
    if (auto number = value->TryGet<std::int64_t>()) {
        return std::to_string(*number);
    }
    return std::nullopt;
}

} // namespace

bool AssetBundleTable::Init()
{
    if (m_IsInit) {
        return true;
    }
    const auto bytes = AssetBundleManager::LoadBundleFileData(AssetPathDefine::bundleTableFileName);
    if (!bytes) {
        throw std::runtime_error("加载BundleTable文件失败！");
    }
    const std::string text = Hearth::StringUtil::GetStringWithoutBOM(*bytes);
    if (text.empty()) {
        return false;
    }
    // From here a failed parse leaves the table empty and the flag unset, so a later call tries
    // again.
    m_AllBundleDict.clear();
    std::string error;
    const auto data = Engine::ParseJson(text, &error);
    const Engine::ValueList* elements = data ? data->List() : nullptr;
    if (elements == nullptr) {
        Debug::LogError("InItBundleTable datas is null, path == {}", AssetPathDefine::bundleTableFileName);
        return false;
    }
    for (const Engine::Value& element : *elements) {
        const Engine::ValueMap* members = element.Map();
        const auto id = members ? TextOf(members->Find("id")) : std::nullopt;
        const auto path = members ? TextOf(members->Find("path")) : std::nullopt;
        const auto abn = members ? TextOf(members->Find("abn")) : std::nullopt;
        // The packer writes all three; a row without them could only name the wrong bundle.
        if (!id || !path || !abn) {
            Debug::LogError("BundleTable row without id, path or abn: {}", element.ToString());
            continue;
        }
        // The separator test is stricter than IsInsideName: "ui/hero" stays inside the folder but
        // is still refused, as a bundle name has to be a plain file name.
        if (!IsInsideName(*abn) || abn->find_first_of("/\\") != std::string::npos) {
            Debug::LogError("BundleTable row {} names a bundle outside the bundle folder: {}", *id, *abn);
            continue;
        }
        // The first row of an id wins; later ones are logged and dropped.
        if (m_AllBundleDict.contains(*id)) {
            Debug::LogError("=====has the same key!!!=={}", *id);
            continue;
        }
        m_AllBundleDict.try_emplace(*id, BundleTableInfo{*abn, *path, *id});
    }
    // Skipped rows do not count as failure: the table is marked read even when no row was kept.
    m_IsInit = true;
    return true;
}

const AssetBundleTable::BundleTableInfo* AssetBundleTable::GetBundleTableInfo(std::string_view key) const
{
    // The pointer leads into the dictionary itself, so it must not be kept across
    // CleanAssetBundleTable.
    const auto found = m_AllBundleDict.find(std::string(key));
    return found == m_AllBundleDict.end() ? nullptr : &found->second;
}

std::optional<std::string> AssetBundleTable::GetAssetNameByID(std::string_view key) const
{
    const BundleTableInfo* row = GetBundleTableInfo(key);
    if (row == nullptr) {
        return std::nullopt;
    }
    return row->path;
}

std::optional<std::string> AssetBundleTable::GetAssetNameWithoutExtensionByID(std::string_view key) const
{
    const auto path = GetAssetNameByID(key);
    if (!path || path->empty()) {
        return std::nullopt;
    }
    return AssetNameOf(*path);
}

void AssetBundleTable::CleanAssetBundleTable()
{
    m_IsInit = false;
    m_AllBundleDict.clear();
}

} // namespace Hearth::AssetManager
