#include "net/funnel/morvel_log_record.h"

#include "core/debug.h"
#include "core/global/global.h"
#include "core/time/jtime.h"
#include "data/player/user_player.h"
#include "engine/base/random.h"
#include "engine/platform/device.h"
#include "engine/platform/preferences.h"
#include "net/funnel/form_poster.h"
#include "net/sdk/sdk_manager.h"

#include <openssl/evp.h>

#include <array>
#include <charconv>
#include <string>

namespace {

using Step = MorvelLogRecord::LogRecordStepType;

constexpr std::string_view FormPath = "/openapi.php";
constexpr std::int32_t MediaWithChannel = 200000;
constexpr int RandNumBound = 1000000;

MorvelLogRecord::Settings& CurrentSettings()
{
    static MorvelLogRecord::Settings settings;
    return settings;
}

std::shared_ptr<FormPoster>& CurrentPoster()
{
    static std::shared_ptr<FormPoster> poster;
    return poster;
}

struct SdkParams {
    std::int32_t appId = 0;
    std::int32_t channelId = 0;
    std::int32_t mediaId = 0;
};

SdkParams ReadSdkParams()
{
    const MoSDKBase::MOSDKInfo info = SDKManager::Instance().GETSDKParam();
    std::int32_t appId = 0;
    const auto [end, error] = std::from_chars(info.app_id.data(), info.app_id.data() + info.app_id.size(), appId);
    if (error != std::errc() || end != info.app_id.data() + info.app_id.size()) {
        appId = 0;
    }
    return SdkParams{appId, info.cch_id, info.md_id};
}

std::string UrlEncode(std::string_view text)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
            byte == '-' || byte == '_' || byte == '.' || byte == '~') {
            encoded += c;
        } else if (byte == ' ') {
            encoded += '+';
        } else {
            encoded += '%';
            encoded += Hex[byte >> 4];
            encoded += Hex[byte & 0x0F];
        }
    }
    return encoded;
}

void AddField(std::string& form, std::string_view name, std::string_view value)
{
    if (!form.empty()) {
        form += '&';
    }
    form += name;
    form += '=';
    form += UrlEncode(value);
}

std::int32_t StepBit(Step step)
{
    return static_cast<std::int32_t>(1u << (static_cast<std::uint32_t>(step) & 31u));
}

void RecordStageStep(std::int32_t stageId, std::array<Step, 3> steps)
{
    const auto& me = UserPlayer::MyUserPlayer();
    if (!me) {
        return;
    }
    const Proto::Chapter* chapter = me->GetChapterDataManager().GetChapterData(1, true);
    if (chapter == nullptr || chapter->stageids_size() < 4) {
        return;
    }
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (chapter->stageids(static_cast<int>(i)) == stageId) {
            MorvelLogRecord::SetMorvelLogRecord(steps[i]);
            return;
        }
    }
}

} // namespace

void MorvelLogRecord::SetSettings(Settings settings)
{
    CurrentSettings() = std::move(settings);
}

void MorvelLogRecord::SetPoster(std::shared_ptr<FormPoster> poster)
{
    CurrentPoster() = std::move(poster);
}

void MorvelLogRecord::SetMorvelLogRecord(LogRecordStepType step)
{
    const std::int32_t mask = MorvelLogRecordStep();
    if ((mask & StepBit(step)) != 0) {
        return;
    }
    Global::StartRoutine(Upload(step), "MorvelLogRecord");
    Debug::Log("记录玩家打点信息：step={}", StepName(step));
    SetMorvelLogRecordStep(mask | StepBit(step));
}

void MorvelLogRecord::EnterBattleRoom(std::int32_t stageId)
{
    RecordStageStep(stageId, {Step::FirstActStart, Step::TwoActStart, Step::Battle_1_1_Start});
}

void MorvelLogRecord::BattleEnd(std::int32_t stageId)
{
    RecordStageStep(stageId, {Step::FirstActEnd, Step::TwoActEnd, Step::Battle_1_1_End});
}

std::int32_t MorvelLogRecord::GetPlayForm(std::int32_t appId, std::int32_t channelId, std::int32_t mediaId)
{
    // Wrapping int32 arithmetic, as the service computes it; C++ remainders take the dividend's sign too.
    const auto wrap = [](std::int64_t value) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(value)); };
    const std::int64_t a = appId % 10000;
    if (mediaId == MediaWithChannel) {
        return wrap(channelId + a * 1000);
    }
    return wrap(mediaId % 100000 + a * 100000);
}

std::string MorvelLogRecord::EncryptWithMD5(std::string_view text)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_md5(), nullptr);
    static constexpr char Hex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        hex += Hex[digest[i] >> 4];
        hex += Hex[digest[i] & 0x0F];
    }
    return hex;
}

std::int32_t MorvelLogRecord::MorvelLogRecordStep()
{
    return Engine::PreferenceStore::Shared().Int(DoneMaskKey, 0);
}

void MorvelLogRecord::SetMorvelLogRecordStep(std::int32_t mask)
{
    auto& store = Engine::PreferenceStore::Shared();
    store.SetInt(DoneMaskKey, mask);
    store.Save();
}

std::string_view MorvelLogRecord::StepName(LogRecordStepType step)
{
    static constexpr std::array<std::string_view, 15> Names = {
        "None",        "StartGame",     "CheckState", "LoginState",       "LoginSucceed",
        "CreateRole",  "CreateSucceed", "WorldState", "FirstActStart",    "WorldviewOver",
        "FirstActEnd", "TwoActStart",   "TwoActEnd",  "Battle_1_1_Start", "Battle_1_1_End"};
    const auto index = static_cast<std::size_t>(step);
    return index < Names.size() ? Names[index] : "Unknown";
}

std::string MorvelLogRecord::BuildForm(LogRecordStepType step, std::int32_t randnum)
{
    const SdkParams sdk = ReadSdkParams();
    const std::string cmd = std::to_string(Cmd);
    const std::string key = EncryptWithMD5(cmd + CurrentSettings().signingKey + std::to_string(randnum));
    const Engine::Device& device = Engine::Device::Main();
    std::string form;
    AddField(form, "key", key);
    AddField(form, "randnum", std::to_string(randnum));
    AddField(form, "cmd", cmd);
    AddField(form, "mod", "mobilesync");
    AddField(form, "op", "loginRecord");
    AddField(form, "step", std::to_string(static_cast<std::int32_t>(step)));
    AddField(form, "pf", std::to_string(GetPlayForm(sdk.appId, sdk.channelId, sdk.mediaId)));
    AddField(form, "device", device.UniqueId());
    AddField(form, "time", JTime::GetTimeStamp());
    AddField(form, "devicemodel", device.Model());
    return form;
}

Engine::Routine MorvelLogRecord::Upload(LogRecordStepType step)
{
    const Settings settings = CurrentSettings();
    if (settings.address.empty()) {
        co_return;
    }
    std::shared_ptr<FormPoster> poster = CurrentPoster();
    if (!poster) {
        poster = MakeCurlFormPoster();
        CurrentPoster() = poster;
    }
    const std::int32_t randnum = Engine::Random::Main().Range(0, RandNumBound);
    FormPostResult result;
    co_await poster->Post(settings.address + std::string(FormPath), BuildForm(step, randnum), result);
    if (!result.ok) {
        Debug::LogError("MorvelLogRecord: {}", result.error);
        co_return;
    }
    Debug::Log("Form upload complete! {}", result.body);
}
