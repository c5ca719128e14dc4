#pragma once

#include "ui/ui_handler.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {
class Node;
class Text;
} // namespace Engine

namespace GDialog {
class DialogOptionsData;
class OptionDialog;
} // namespace GDialog

/// One choice of a menu: its text from the `Dialog` table, and a click that calls back.
class UIDialogOptionItem : public UIHandler {
public:
    static constexpr std::int32_t ScreenId = static_cast<std::int32_t>(eUIType::Dialog_OptionItem_01);

    struct mTags {
        static constexpr const char* OptionContent = "OptionContent";
        static constexpr const char* UI_OptionItem = "UI_OptionItem";
    };

    void OnInit() override;
    void InitData(const std::shared_ptr<GDialog::DialogOptionsData>& choice, std::function<void()> click);
    /// [choice, click callback] as values; the same as `InitData`.
    void SetUIData(const Engine::ValueList& data) override;
    void OnClickBtn(const std::string& tag, Engine::Handle<Engine::Node> node) override;

private:
    Engine::Handle<Engine::Text> content;
    std::function<void()> callBack;
};

/// The choice menu of the dialogue screen: one item screen per choice under its content, the choice's index
/// handed to the select callback.
class UIDialogOption : public UIHandler {
public:
    struct mTags {
        static constexpr const char* DialogOptionsContent = "DialogOptionsContent";
    };

    void OnInit() override;
    void InitData(const std::shared_ptr<GDialog::OptionDialog>& menu, std::function<void(int)> select);
    /// Closes every item shown.
    void Clear();

    void SetUIData(const Engine::ValueList& /*data*/) override {}

    const std::vector<std::shared_ptr<UIDialogOptionItem>>& Items() const { return optionItems; }

private:
    Engine::Handle<Engine::Node> dialogItemsContent;
    std::vector<std::shared_ptr<UIDialogOptionItem>> optionItems;
};
