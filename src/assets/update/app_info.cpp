/*
 * Keeps two sets of static version numbers: the build's, filled by Setup, and the recorded ones,
 * read from record.txt by Init and replaced by SaveAll. Writing and reading use the same member
 * names and path, so a saved record gives back the same three numbers. The sets are only stored
 * here; comparing them is left to the callers.
 */
#include "assets/update/app_info.h"

#include "assets/asset_path_define.h"
#include "core/debug.h"
#include "core/files/file_util.h"
#include "engine/base/json.h"
#include "engine/base/number_text.h"
#include "engine/base/value.h"

#include <string>

namespace Hearth {

void AppInfo::Setup(std::int32_t gameVersion, std::int32_t resVersion, std::int32_t allRemoveRes,
                    std::int32_t gameChannel)
{
    sGameVersion = gameVersion;
    sBuildResVersion = resVersion;
    sBuildAllRemoveRes = allRemoveRes;
    sChannel = gameChannel;
}

std::filesystem::path AppInfo::RecordFilePath()
{
    return AssetPathDefine::webBasePath() / "record.txt";
}

void AppInfo::Init()
{
    const std::optional<std::string> text = FileUtil::ReadAllText(RecordFilePath());
    if (!text || text->empty()) {
        return;
    }
    std::string error;
    const std::optional<Engine::Value> data = Engine::ParseJson(*text, &error);
    if (!data || data->Map() == nullptr) {
        // A damaged record must not stop the start: the update then runs as on a new installation.
        Debug::LogError("The version record is no JSON object ({}); it is ignored.", error);
        return;
    }
    // From here on the record counts as read: a member it lacks becomes 0 and replaces the current
    // value, unlike the early returns above.
    sAllRemoveRes = GetIntDataByJson(AllRemoveRes, &*data);
    sAppVersion = GetIntDataByJson(AppVersion, &*data);
    sResVersion = GetIntDataByJson(ResVersion, &*data);
}

std::string AppInfo::RecordText(std::int32_t appVersion, std::int32_t resVersion, std::int32_t allRemoveRes)
{
    // Doubled braces are the format library's escape for a literal one. RecordText(3, 12, 1) gives
    // {"all_remove_res":"1","app_version":"3","res_version":"12"}.
    return fmt::format(R"({{"{}":"{}","{}":"{}","{}":"{}"}})", AllRemoveRes, allRemoveRes, AppVersion, appVersion,
                       ResVersion, resVersion);
}

void AppInfo::SaveAll(std::int32_t appVersion, std::int32_t resVersion, std::int32_t allRemoveRes)
{
    sAppVersion = appVersion;
    sResVersion = resVersion;
    sAllRemoveRes = allRemoveRes;
    FileUtil::WriteAllText(RecordFilePath(), RecordText(appVersion, resVersion, allRemoveRes));
}

std::int32_t AppInfo::GetIntDataByJson(std::string_view member, const Engine::Value* data)
{
    const Engine::ValueMap* map = data != nullptr ? data->Map() : nullptr;
    const Engine::Value* value = map != nullptr ? map->Find(member) : nullptr;
    if (value == nullptr) {
        return 0;
    }
    if (auto number = value->TryGet<std::int32_t>()) {
        return *number;
    }
    // RecordText writes its values as strings, so a saved record depends on this branch. Text that
    // does not parse counts as 0.
    if (auto text = value->TryGet<std::string>()) {
        return Engine::ParseInteger<std::int32_t>(*text).value_or(0);
    }
    return 0;
}

void AppInfo::Reset()
{
    sAppVersion = sResVersion = sAllRemoveRes = 0;
    sGameVersion = sBuildResVersion = sBuildAllRemoveRes = sChannel = 0;
}

} // namespace Hearth
