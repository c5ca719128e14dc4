#include "assets/update/app_info.h"
#include "assets/update/http_get.h"
#include "assets/update/hu_states.h"
#include "assets/update/hu_tool.h"
#include "assets/update/md5_tool.h"
#include "core/debug.h"
#include "core/files/file_util.h"
#include "core/global/routine_runner.h"
#include "core/settings/setting_manager.h"
#include "engine/base/clock.h"
#include "engine/base/json.h"
#include "engine/base/number_text.h"
#include "engine/base/safe_join.h"

#include <algorithm>
#include <map>
#include <system_error>

namespace Hearth::HotUpdate {
namespace {

void Signal(HURequestListState::OutState event)
{
    if (HURequestListState::outState) {
        HURequestListState::outState(event);
    }
}

/// An integer member given as a number or a decimal text; none when it is missing or no 32-bit integer.
std::optional<std::int32_t> ReadInt(const Engine::ValueMap& map, std::string_view name)
{
    const Engine::Value* value = map.Find(name);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (auto number = value->TryGet<std::int32_t>()) {
        return number;
    }
    if (auto text = value->TryGet<std::string>()) {
        return Engine::ParseInteger<std::int32_t>(*text);
    }
    return std::nullopt;
}

std::optional<std::string> ReadText(const Engine::ValueMap& map, std::string_view name)
{
    const Engine::Value* value = map.Find(name);
    return value != nullptr ? value->TryGet<std::string>() : std::nullopt;
}

/// Addresses are joined as text: a path type would treat the "//" of the scheme as a root.
std::string JoinUrl(const std::string& base, std::string path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    if (base.empty() || base.ends_with('/') || path.starts_with('/')) {
        return base + path;
    }
    return base + "/" + path;
}

/// Whether a package found in the zip cache may be unpacked instead of downloaded. Its digest says whether it is this
/// list's; without a digest only a download by this process for this target version does (the retry after a failed
/// download). A package of an earlier list under the same path, left by a process that ended after its unzip or
/// before it, would otherwise be unpacked under the new version.
bool CachedPackageFits(const std::filesystem::path& path, const std::string& md5, bool onDisk,
                       bool downloadedForThisList)
{
    if (!onDisk) {
        return false;
    }
    if (md5.empty()) {
        if (!downloadedForThisList) {
            HUTool::Log("缓存的包没有md5可校验，重新下载 {0}", path.filename().string());
        }
        return downloadedForThisList;
    }
    std::string expected = md5;
    std::transform(expected.begin(), expected.end(), expected.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (MD5Tool::GetFileMD5(path) == expected) {
        return true;
    }
    HUTool::Log("缓存的包md5不符，重新下载 {0}", path.filename().string());
    return false;
}

std::string LastElement(const std::string& url)
{
    const std::size_t slash = url.find_last_of('/');
    return slash == std::string::npos ? url : url.substr(slash + 1);
}

} // namespace

void HURequestListState::Enter()
{
    HUTool::Log("----------步骤3：向资源服请求热更信息");
    state = State::RequestList;
    errorCount = 0;
    Signal(OutState::Enter);
}

bool HURequestListState::Excute()
{
    if (!GameSetting::hotUpdateMode) {
        Signal(OutState::Finish);
        return true;
    }
    if (huMar.res_url.empty()) {
        Signal(OutState::Finish);
        Debug::LogWarning("比对版本号地址为空！跳过资源更新。");
        return true;
    }
    switch (state) {
    case State::RequestList:
        Signal(OutState::RequestResServer);
        StartRequest();
        return false;
    case State::None:
        return false;
    case State::Finish:
        Signal(OutState::Finish);
        return true;
    }
    return false;
}

std::string HURequestListState::RequestUrl() const
{
    return huMar.res_url + "?resVersion=" + std::to_string(huMar.resVersion) + "&phone=Android" +
           "&channel=" + std::to_string(AppInfo::channel()) + "&gameVersion=" + std::to_string(AppInfo::game_version());
}

void HURequestListState::StartRequest()
{
    state = State::None;
    RoutineRunner::Run(Request(std::static_pointer_cast<HURequestListState>(shared_from_this()), huMar.RunCancel()),
                       "HURequestListState");
}

Engine::Routine HURequestListState::Request(std::shared_ptr<HURequestListState> self, CancelFlag cancel)
{
    HUManager& manager = self->huMar;
    // Fresh lists rather than cleared ones: an unzip of an earlier run may still hold the old list.
    manager.downOneList = std::make_shared<DownJobs>();
    manager.unOneZipList = std::make_shared<UnZipJobs>();
    const std::string url = self->RequestUrl();
    HUTool::Log("请求资源列表url {0}", url);
    HttpGet request(url);
    float windowTime = 0.0f;
    std::int64_t windowBytes = 0;
    bool stalled = false;
    bool firstFrame = true;
    while (!request.Step()) {
        if (cancel->load()) {
            co_return;
        }
        if (request.ReceivedBytes() > windowBytes) {
            windowBytes = request.ReceivedBytes();
            windowTime = 0.0f;
        } else if (!firstFrame) {
            windowTime += Engine::Clock::Main().DeltaTime();
        }
        firstFrame = false;
        if (windowTime >= HUDownOneFile::StallSeconds) {
            stalled = true;
            break;
        }
        co_await Engine::NextFrame{};
    }
    if (cancel->load()) {
        co_return;
    }
    if (stalled || !request.Error().empty()) {
        self->OnNetworkFailure(stalled ? std::string("no answer") : request.Error());
        co_return;
    }
    std::int32_t result = 0;
    switch (self->ReadReply(request.Body(), result)) {
    case ReplyOutcome::Done:
        self->state = State::Finish;
        break;
    case ReplyOutcome::ServerFailure:
        self->OnServerFailure(result);
        break;
    case ReplyOutcome::Refused:
        Signal(OutState::RequestReturnFail);
        break;
    }
}

void HURequestListState::OnNetworkFailure(const std::string& error)
{
    if (errorCount < ERROR_COUNT) {
        errorCount += 1;
        StartRequest();
        return;
    }
    HUTool::LogError("请求资源服失败 {0}", error);
    Signal(OutState::RequestFail);
}

void HURequestListState::OnServerFailure(std::int32_t result)
{
    if (errorCount < ServerErrorCount) {
        StartRequest();
        errorCount += 1;
        return;
    }
    HUTool::LogError("资源服返回失败: result {0} url {1}", result, huMar.res_url);
    Signal(OutState::RequestReturnFail);
}

HURequestListState::ReplyOutcome HURequestListState::ReadReply(const std::string& body, std::int32_t& result)
{
    const std::optional<Engine::Value> reply = Engine::ParseJson(body);
    const Engine::ValueMap* map = reply ? reply->Map() : nullptr;
    const std::optional<std::int32_t> read = map != nullptr ? ReadInt(*map, "result") : std::nullopt;
    if (!read) {
        // A body that is no list is a failing server, and is asked again like one.
        result = -1;
        return ReplyOutcome::ServerFailure;
    }
    result = *read;
    if (result < 0) {
        return ReplyOutcome::ServerFailure;
    }
    if (result == 0) {
        return ReplyOutcome::Done;
    }
    if (result == 1) {
        HUTool::Log("###服务器要求全量更新");
    }
    return ReadList(*reply) ? ReplyOutcome::Done : ReplyOutcome::Refused;
}

bool HURequestListState::ReadList(const Engine::Value& reply)
{
    const Engine::ValueMap& map = *reply.Map();
    const std::optional<std::int32_t> newVersion = ReadInt(map, "version");
    const std::optional<std::int32_t> length = ReadInt(map, "length");
    const std::optional<std::string> packageUrl = ReadText(map, "clientPakeageUrl");
    const std::optional<std::string> cdnPath = ReadText(map, "cdnPath");
    const Engine::Value* datas = map.Find("datas");
    const Engine::ValueList* entries = datas != nullptr ? datas->List() : nullptr;
    if (!newVersion || !length || !packageUrl || !cdnPath || entries == nullptr) {
        HUTool::LogError("资源服返回的列表不完整: {0}", Engine::ToJson(reply));
        return false;
    }
    if (!HttpGet::IsHttpUrl(*cdnPath)) {
        HUTool::LogError("资源服返回的cdnPath不是http地址: {0}", *cdnPath);
        return false;
    }
    huMar.version = *newVersion;
    huMar.size = *length;
    huMar.client_pakeage_url = *packageUrl;
    huMar.cdn_url = *cdnPath;
    const std::int32_t updateType = ReadInt(map, "updateType").value_or(0);
    huMar.update_type = updateType == 1   ? HUManager::eClientUpdateType::Force
                        : updateType == 2 ? HUManager::eClientUpdateType::Option
                                          : HUManager::eClientUpdateType::None;
    huMar.file_count = static_cast<std::int32_t>(entries->size());
    HUTool::Log("最新版本号 {0} 文件总大小 {1} 文件个数 {2} 新包地址 {3} 新包更新类型 {4}", huMar.version, huMar.size,
                huMar.file_count, huMar.client_pakeage_url, updateType);
    ReadUnzipRecord();
    for (const std::string& name : unzip_success_list) {
        HUTool::Log("已解压成功记录 {0}", name);
    }

    struct Entry {
        std::string url;
        std::filesystem::path savePath;
        std::string name;
        std::string md5;
        std::int32_t length;
    };

    std::vector<Entry> accepted;
    std::map<std::string, int> nameUses;
    for (const Engine::Value& item : *entries) {
        const Engine::ValueMap* entry = item.Map();
        if (entry == nullptr) {
            HUTool::LogError("资源列表的条目不是对象");
            return false;
        }
        const std::string filePath = ReadText(*entry, "filePath").value_or("");
        const std::string resType = ReadText(*entry, "resType").value_or("");
        const std::string md5 = ReadText(*entry, "md5Str").value_or("");
        const std::int32_t entryLength = ReadInt(*entry, "length").value_or(0);
        if (entryLength <= 0) {
            continue;
        }
        // The path comes from the server: it must stay inside the zip cache, where the package is later deleted.
        const std::optional<std::filesystem::path> savePath = Engine::SafeJoin(huMar.ZipFilePath(), filePath);
        if (!savePath) {
            HUTool::LogError("资源列表的filePath不合法: {0}", filePath);
            return false;
        }
        Entry accept{JoinUrl(huMar.cdn_url, filePath), *savePath, {}, md5, entryLength};
        accept.name = LastElement(accept.url);
        HUTool::Log("更新资源列表 文件名字 {0} 文件大小 {1} 文件类型 {2}", accept.name, entryLength, resType);
        nameUses[accept.name] += 1;
        accepted.push_back(std::move(accept));
    }
    for (const Entry& entry : accepted) {
        // The record holds only names: a name that two entries share says nothing about either.
        const bool recorded =
            nameUses[entry.name] == 1 &&
            std::find(unzip_success_list.begin(), unzip_success_list.end(), entry.name) != unzip_success_list.end();
        std::error_code ignored;
        const bool onDisk = std::filesystem::is_regular_file(entry.savePath, ignored);
        if (recorded) {
            // A process that ended between the record and the deletion left the package, which nothing reads again.
            // The debug switch keeps unpacked packages on purpose.
            if (onDisk && !HUTool::isLog && std::filesystem::remove(entry.savePath, ignored)) {
                HUTool::Log("删除已解压的残留包 {0}", entry.name);
            }
            continue;
        }
        if (!CachedPackageFits(entry.savePath, entry.md5, onDisk, huMar.DownloadedFor(entry.savePath, huMar.version))) {
            huMar.downOneList->push_back(
                std::make_shared<HUDownOneFile>(entry.url, entry.savePath, entry.length, entry.md5));
        }
        huMar.unOneZipList->push_back(
            std::make_shared<HUUnOneZip>(entry.savePath, huMar.ExternalFilePath, entry.length));
    }
    HUTool::Log("资源版本号对比 记录 {0} 最新 {1} size {2} 服务器文件个数 {3}", huMar.resVersion, huMar.version,
                huMar.size, huMar.file_count);
    HUTool::Log("已解压成功记录个数 {0} 需下载个数 {1} 需解压个数 {2}", unzip_success_list.size(),
                huMar.downOneList->size(), huMar.unOneZipList->size());
    return true;
}

void HURequestListState::ReadUnzipRecord()
{
    const std::filesystem::path path = huMar.UnzipSuccessNameFilePath();
    std::error_code ignored;
    if (!std::filesystem::exists(path, ignored)) {
        return;
    }
    const std::optional<std::string> text = FileUtil::ReadAllText(path);
    if (!text) {
        HUTool::Log("!!!!!!!!!! ReadUnzipSuccessFile Exception {0}", path.string());
        HUTool::LogError("!!!!!!!!!! ReadUnzipSuccessFile Exception {0}", path.string());
        return;
    }
    unzip_success_list.clear();
    std::size_t start = 0;
    while (start <= text->size()) {
        std::size_t end = text->find('\n', start);
        if (end == std::string::npos) {
            end = text->size();
        }
        std::string line = text->substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty()) {
            unzip_success_list.push_back(std::move(line));
        }
        start = end + 1;
    }
}

} // namespace Hearth::HotUpdate
