#pragma once

#include "core/state/state_manager.h"
#include "screen_fixture.h"
#include "support/quiet_state.h"

#include <map>
#include <string>

namespace Testing {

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
