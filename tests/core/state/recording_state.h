#pragma once

#include "core/state/fade_screen.h"
#include "core/state/i_state.h"
#include "core/state/state_transform.h"

#include <string>
#include <vector>

namespace Testing {

/// The calls the recording states received, in order, as "LABEL.Operation(argument)".
inline std::vector<std::string>& StateJournal()
{
    static std::vector<std::string> journal;
    return journal;
}

/// A state that writes each operation it receives to the journal and reports its set-up done in `DoLevelAfter`.
class RecordingState : public Hearth::IState {
public:
    explicit RecordingState(std::string label) : mLabel(std::move(label)) {}

    /// Whether a fade was playing when `DoStart` ran.
    bool fadePlayingAtStart = false;
    int updates = 0;
    std::int32_t lastDelta = -1;

    void DoLevelBefore(Hearth::StateDefine preType, const Engine::Value*) override
    {
        Write("DoLevelBefore", static_cast<int>(preType));
    }

    void DoUpdateLoad() override { Write("DoUpdateLoad"); }

    void DoLevelAfter() override
    {
        Write("DoLevelAfter");
        Hearth::StateTransform::Instance().NotifyLoadOver();
    }

    void DoBeforeStart() override { Write("DoBeforeStart"); }

    bool DoStart(Hearth::StateDefine preType) override
    {
        fadePlayingAtStart = Hearth::FadeScreen::Current().IsFadeInOutPlaying();
        Write("DoStart", static_cast<int>(preType));
        return true;
    }

    void DoFixedUpdate() override { Write("DoFixedUpdate"); }

    void DoUpdate(std::int32_t deltaTime) override
    {
        ++updates;
        lastDelta = deltaTime;
    }

    void DoLateUpdate() override { Write("DoLateUpdate"); }

    void DoGUI() override { Write("DoGUI"); }

    bool DoExit(Hearth::StateDefine nextType) override
    {
        Write("DoExit", static_cast<int>(nextType));
        return true;
    }

private:
    void Write(const char* operation) { StateJournal().push_back(mLabel + "." + operation); }

    void Write(const char* operation, int argument)
    {
        StateJournal().push_back(mLabel + "." + operation + "(" + std::to_string(argument) + ")");
    }

    std::string mLabel;
};

/// A fade screen that plays for its duration, as the timed one does, and counts what it was asked.
class CountingFadeScreen final : public Hearth::FadeScreen {
public:
    struct Counts {
        int fadeIns = 0;
        int fadeOuts = 0;
        int cleans = 0;
    };

    explicit CountingFadeScreen(Counts& counts) : mCounts(counts) {}

    void Fade(const Hearth::FadeRequest& request) override
    {
        ++(request.isFadeIn ? mCounts.fadeIns : mCounts.fadeOuts);
        mTimed.Fade(request);
    }

    bool IsFadeInOutPlaying() const override { return mTimed.IsFadeInOutPlaying(); }

    void CleanFadeInOut() override
    {
        ++mCounts.cleans;
        mTimed.CleanFadeInOut();
    }

private:
    Counts& mCounts;
    Hearth::TimedFadeScreen mTimed;
};

} // namespace Testing
