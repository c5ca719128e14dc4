#pragma once

#include "engine/base/routine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class FormPoster;

/// Reports each installation's progress through its first minutes of play, one signed form post per step and
/// installation. A post never blocks or changes the game; its outcome is only logged. Main thread only.
class MorvelLogRecord {
public:
    enum class LogRecordStepType : std::int32_t {
        None = 0,
        StartGame = 1,
        CheckState = 2,
        LoginState = 3,
        LoginSucceed = 4,
        CreateRole = 5,
        CreateSucceed = 6,
        WorldState = 7,
        FirstActStart = 8,
        WorldviewOver = 9,
        FirstActEnd = 10,
        TwoActStart = 11,
        TwoActEnd = 12,
        Battle_1_1_Start = 13,
        Battle_1_1_End = 14,
    };

    /// The statistics endpoint and the key shared with it; without an address nothing is posted.
    struct Settings {
        /// "http(s)://host"; the form goes to "/openapi.php" of that host.
        std::string address;
        std::string signingKey;
    };

    static constexpr std::string_view DoneMaskKey = "MorvelLogRecordStep";
    static constexpr std::int32_t Cmd = 105005;

    static void SetSettings(Settings settings);
    /// The poster of the uploads; libcurl's unless a test replaces it.
    static void SetPoster(std::shared_ptr<FormPoster> poster);

    /// Starts the upload of a step not recorded before on this installation and marks it done, whether or not the
    /// post later succeeds.
    static void SetMorvelLogRecord(LogRecordStepType step);

    /// Records the start step of the first three stages of chapter 1.
    static void EnterBattleRoom(std::int32_t stageId);
    /// Records the end step of the first three stages of chapter 1.
    static void BattleEnd(std::int32_t stageId);

    /// The platform code of the application, channel and media ids.
    static std::int32_t GetPlayForm(std::int32_t appId, std::int32_t channelId, std::int32_t mediaId);
    /// The MD5 digest of the text's bytes, as 32 lower-case hexadecimal digits.
    static std::string EncryptWithMD5(std::string_view text);

    /// The done mask of the preference store; bit (step & 31) is set once the step was recorded.
    static std::int32_t MorvelLogRecordStep();
    static void SetMorvelLogRecordStep(std::int32_t mask);

    static std::string_view StepName(LogRecordStepType step);

    /// The signed form of one step, fields in the service's order.
    static std::string BuildForm(LogRecordStepType step, std::int32_t randnum);

    /// The routine that posts one step.
    static Engine::Routine Upload(LogRecordStepType step);
};
