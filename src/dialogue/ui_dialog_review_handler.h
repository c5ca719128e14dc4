#pragma once

#include "ui/ui_handler.h"

#include <memory>
#include <vector>

namespace Engine {
class LayoutElement;
class Node;
class RecyclingList;
class Text;
} // namespace Engine

namespace GDialog {
class OneDialog;
} // namespace GDialog

/// One row of the review: the line's prepared text, the row as high as the text needs plus its own margin.
class UIReviewDialogItemHandler : public UIHandler {
public:
    struct mTags {
        static constexpr const char* Name_txt = "Name_txt";
        static constexpr const char* Content = "Content";
    };

    void OnInit() override;
    void InitData(const std::shared_ptr<GDialog::OneDialog>& line);

    float DefaultHeight() const { return mDefaultHeight; }

private:
    Engine::Handle<Engine::LayoutElement> layoutElement;
    Engine::Handle<Engine::Text> nameText;
    Engine::Handle<Engine::Text> content;
    float mDefaultHeight = 0.0f;
};

/// The review of the lines played so far in a recycling list, scrolled to the newest.
class UIDialogReviewHandler : public UIHandler {
public:
    struct mTags {
        static constexpr const char* ReviewScrollRect = "ReviewScrollRect";
        static constexpr const char* UI_ReviewDialogItem = "UI_ReviewDialogItem";
        static constexpr const char* Content = "Content";
        static constexpr const char* CloseReviewBtn = "CloseReviewBtn";
    };

    void OnInit() override;
    void InitData(const std::vector<std::shared_ptr<GDialog::OneDialog>>& lines);
    void OnClickBtn(const std::string& tag, Engine::Handle<Engine::Node> node) override;

    const std::vector<std::shared_ptr<GDialog::OneDialog>>& Dialogs() const { return dialogs; }

    Engine::Handle<Engine::RecyclingList> ScrollList() const { return scrollRect; }

private:
    Engine::Handle<Engine::RecyclingList> scrollRect;
    std::shared_ptr<UIReviewDialogItemHandler> ui_reviewItemTemplate;
    Engine::Handle<Engine::Node> content;
    std::vector<std::shared_ptr<GDialog::OneDialog>> dialogs;
    std::vector<std::shared_ptr<UIReviewDialogItemHandler>> rows;
};
