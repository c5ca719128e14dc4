/*
 * Draws a message box over two toasts, and a scrolling notice with a tip, into offscreen pictures.
 * Each test sends its messages through MessageManager, runs frames so the screens can move, then
 * draws and compares a pixel in the middle with one near a corner.
 */
#include "message_screens_fixture.h"
#include "screens/messages/ui_message_box_muti_shot.h"
#include "ui/message_manager.h"

namespace {

/// The sample's message screens drawn offscreen at the reference size, saved under build/pictures.
class MessagePictures : public Testing::MessagePictureTest {
protected:
    void SetUp() override
    {
        MessagePictureTest::SetUp();
        // A skip in the base SetUp returns from that function alone, so this one has to stop by
        // itself before it builds any screens.
        if (IsSkipped()) {
            return;
        }
        Messages("3,你确定要离开吗？,提示,3,确定,取消\n");
        SampleTemplates();
    }
};

TEST_F(MessagePictures, ABoxWithTwoButtonsOverToasts)
{
    MessageManager::Instance().ShowMultiShotMessage("金币不足");
    MessageManager::Instance().ShowMultiShotMessage("体力已满");
    for (int i = 0; i < 30; ++i) {
        Frame(1.0f / 60.0f);
    }
    MessageManager::Instance().ShowMessage(3, {}, {}, MessageManager::FormatParams{});
    Frame();
    const auto image = Draw("message_box");
    const glm::ivec4 clear = Pixel(image, 5, 5);
    // The middle of the 1334 x 750 picture.
    const glm::ivec4 panel = Pixel(image, 667, 375);
    EXPECT_NE(panel, clear) << "the box covers the middle";
    EXPECT_LT(clear.x, 0.2f * 255) << "the box's mask darkens the rest";
}

} // namespace

namespace {

TEST_F(MessagePictures, ANoticeScrollsAboveATip)
{
    MessageManager::Instance().ShowScrollNotice("服务器将于今晚十点维护，请提前下线", 1);
    for (int i = 0; i < 40; ++i) {
        Frame(0.1f);
    }
    MessageManager::Instance().ShowCommonDescribe("金币", "用来购买道具和升级英雄。", {}, 0.0f, false);
    Frame();
    const auto image = Draw("notice_and_tip");
    EXPECT_NE(Pixel(image, 667, 375), Pixel(image, 5, 740)) << "the tip's panel is drawn";
}

} // namespace
