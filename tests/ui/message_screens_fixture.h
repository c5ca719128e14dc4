#pragma once

#include "core/state/state_manager.h"
#include "screen_fixture.h"
#include "support/offscreen_picture.h"
#include "support/quiet_state.h"

#include <map>
#include <string>

namespace Testing {

/// The sample's own templates of the message screens (box, toasts, waiting box, fade, tip, notice) with the
/// sample's pictures, a message table of the given rows, and the screen manager on them.
class MessageScreenTest : public ScreenTest {
protected:
    void SetUp() override;

    /// The message table ("MsgId,Content,Title,MessageBoxType,Confirm,Cancel" rows, header added).
    void Messages(const std::string& rows);
    /// The sample's template of that screen type, with `extra` templates beside it.
    void SampleTemplates(std::map<int, std::string> extra = {});
    /// The current state becomes `state` (registered as an idle state).
    static void Enter(Hearth::StateDefine state);

    static std::string SampleTemplate(const std::string& name);
};

/// The same screens drawn into an offscreen window at the reference size of 1334 x 750; skipped where no GL context
/// can be made. `Draw` saves each picture under build/pictures.
class MessagePictureTest : public MessageScreenTest {
protected:
    void SetUp() override
    {
        MessageScreenTest::SetUp();
        std::string error;
        if (!picture.Open(1334, 750, &error)) {
            GTEST_SKIP() << "No GL context here: " << error;
        }
    }

    void TearDown() override
    {
        MessageScreenTest::TearDown();
        picture.Close();
    }

    Engine::FrameImage Draw(const std::string& name) { return picture.DrawCanvases(name); }

    /// The pixel at column x and row y, counted from the top left.
    static glm::ivec4 Pixel(const Engine::FrameImage& image, int x, int y)
    {
        return OffscreenPicture::Pixel(image, x, y);
    }

    OffscreenPicture picture;
};

} // namespace Testing
