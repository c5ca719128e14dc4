#pragma once

#include "core/state/i_state.h"
#include "core/state/state_manager.h"
#include "screen_fixture.h"

#include <map>
#include <string>

namespace Testing {

/// A game state that does nothing, so that tests can stand in any state.
class IdleState final : public Hearth::IState {
public:
    void DoLevelBefore(Hearth::StateDefine, const Engine::Value*) override {}

    void DoUpdateLoad() override {}

    void DoLevelAfter() override {}

    void DoBeforeStart() override {}

    bool DoStart(Hearth::StateDefine) override { return true; }

    void DoFixedUpdate() override {}

    void DoUpdate(std::int32_t) override {}

    void DoLateUpdate() override {}

    void DoGUI() override {}

    bool DoExit(Hearth::StateDefine) override { return true; }
};

/// The sample's own templates of the message screens (box, toasts, waiting box, fade, tip, notice) with the
/// sample's pictures, a message table of the given rows, and the screen manager on them.
class MessageScreenTest : public ScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// The message table ("MsgId,Content,Title,MessageBoxType,Confirm,Cancel" rows, header added).
    void Messages(const std::string& rows);
    /// The sample's template of that screen type, with `extra` templates beside it.
    void SampleTemplates(std::map<int, std::string> extra = {});
    /// The current state becomes `state` (registered as an idle state).
    static void Enter(Hearth::StateDefine state);

    static std::string SampleTemplate(const std::string& name);
};

} // namespace Testing
