/*
 * Checks how the rename and icon dialogs react to clicks. Both templates share the same nodes and
 * bindings, so a difference in behaviour comes from the handler class alone. The test shows each
 * dialog, sends it button clicks that must leave it open, and then a mask click that closes just
 * the rename dialog.
 */
#include "engine/canvas/input_field.h"
#include "screens/player/ui_change_player.h"
#include "ui/screen_fixture.h"
#include "ui/ui_manager.h"

#include <gtest/gtest.h>

namespace {

constexpr int kRename = 20701;
constexpr int kIcon = 20702;

class ChangePlayerTest : public Testing::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        const std::string binds = R"(, "isSetMaskCollider": true, "bindObjectList": [
            {"tag": "NameInput", "path": "Input"}, {"tag": "ComfireBtn", "path": "Confirm"},
            {"tag": "CancelBtn", "path": "Cancel"}])";
        const std::string input = R"({"name": "Input", "components": [{"type": "RectTransform"},
            {"type": "InputField"}]})";
        const std::string buttons = ButtonNode("Confirm") + "," + ButtonNode("Cancel");
        Templates({
            {kRename, Screen("Rename", "UIChangePlayerName", binds, "[" + input + "," + buttons + "]")},
            {kIcon, Screen("Icon", "UIChangePlayerIcon", binds, "[" + input + "," + buttons + "]")},
        });
        MakeUIRoot();
    }
};

TEST_F(ChangePlayerTest, OnlyTheRenameDialogsMaskClosesIt)
{
    struct Case {
        int type;
        bool maskCloses;
    };

    // Neither dialog's buttons do anything; the rename dialog's mask closes it, the icon dialog's does not.
    for (const Case& c : {Case{kRename, true}, Case{kIcon, false}}) {
        // The rename dialog is opened through its own ShowUI, which must lead to screen 20701. The
        // icon dialog is created through the manager by its id.
        if (c.type == kRename) {
            UIChangePlayerName::ShowUI();
        } else {
            Manager().CreateAndShowUI(static_cast<eUIType>(c.type));
        }
        const UIHandler::Ptr dialog = Manager().GetUI(static_cast<eUIType>(c.type));
        ASSERT_NE(dialog, nullptr) << c.type;
        for (const char* tag : {"ComfireBtn", "CancelBtn", "Other", ""}) {
            const auto bound = dialog->GetBindObject(tag);
            // A tag without a bound node, such as "Other", falls back to the dialog's own object,
            // so the handler always gets a real node.
            dialog->OnClickBtn(tag, bound ? bound : dialog->GetUIObject());
            EXPECT_FALSE(dialog->IsClose()) << c.type << " " << tag;
        }
        // This click comes last, because it needs a dialog that the earlier clicks have left open.
        dialog->OnClickBtn("UITag_Mask", dialog->GetUIObject());
        EXPECT_EQ(dialog->IsClose(), c.maskCloses) << c.type;
        Frame();
    }
}

TEST_F(ChangePlayerTest, TheRenameDialogKeepsItsNameInput)
{
    UIChangePlayerName::ShowUI();
    const auto dialog = std::dynamic_pointer_cast<UIChangePlayerName>(Manager().GetUI(static_cast<eUIType>(kRename)));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->NameInput());
    // The accessor must return the very component on the bound node, not another input field.
    EXPECT_EQ(dialog->NameInput(), dialog->GetBindObject("NameInput")->GetComponent<Engine::InputField>());
}

} // namespace
