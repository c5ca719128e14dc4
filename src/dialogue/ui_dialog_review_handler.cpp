/*
 * Fills a recycling list with past dialogue lines. InitData stores the lines and gives the list
 * two callbacks: one clones the template row found in OnInit, the other finds a cell's row by its
 * node and passes it the line at the asked index. OnInit has to run first, since it looks up both
 * the list and the template.
 */
#include "dialogue/ui_dialog_review_handler.h"

#include "dialogue/dialog_group.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/recycling_list.h"
#include "engine/canvas/text.h"
#include "engine/scene/node.h"
#include "ui/utility/ui_utility.h"

#include <algorithm>

using namespace GDialog;

void UIReviewDialogItemHandler::OnInit()
{
    nameText = GetComByTag<Engine::Text>(mTags::Name_txt, false);
    content = GetComByTag<Engine::Text>(mTags::Content, false);
    if (const Engine::Handle<Engine::Node> root = GetUIObject()) {
        layoutElement = root->GetComponent<Engine::LayoutElement>();
    }
    // Read before InitData writes to the same field; from then on it is the margin added to the
    // text's height.
    if (layoutElement) {
        mDefaultHeight = layoutElement->preferredHeight;
    }
}

void UIReviewDialogItemHandler::InitData(const std::shared_ptr<OneDialog>& line)
{
    if (line == nullptr || !content) {
        return;
    }
    // The text goes in first because PreferredHeight is asked of the new content. The sum starts
    // from the stored margin, not from the current height, so refilling a row does not make it
    // grow: margin 20 and text 60 give 80 on the first fill and on the second.
    content->SetContent(line->dialogText);
    if (layoutElement) {
        layoutElement->preferredHeight = content->PreferredHeight() + mDefaultHeight;
    }
}

void UIDialogReviewHandler::OnInit()
{
    scrollRect = GetComByTag<Engine::RecyclingList>(mTags::ReviewScrollRect, false);
    content = GetBindObject(mTags::Content);
    if (IsBindObjectExist(mTags::UI_ReviewDialogItem)) {
        ui_reviewItemTemplate = GetUIHandlerByTag<UIReviewDialogItemHandler>(mTags::UI_ReviewDialogItem);
    }
    if (ui_reviewItemTemplate != nullptr && ui_reviewItemTemplate->GetUIObject()) {
        // The template only lends its shape to the rows.
        ui_reviewItemTemplate->GetUIObject()->SetActive(false);
    }
}

void UIDialogReviewHandler::InitData(const std::vector<std::shared_ptr<OneDialog>>& lines)
{
    dialogs = lines;
    if (!scrollRect) {
        return;
    }
    // Weak, because the list keeps both callbacks and a strong pointer in them would keep the
    // screen alive.
    const std::weak_ptr<UIHandler> self = weak_from_this();
    scrollRect->makeCell = [self](Engine::Handle<Engine::Node> /*listContent*/) -> Engine::Handle<Engine::Node> {
        const auto review = std::static_pointer_cast<UIDialogReviewHandler>(self.lock());
        if (review == nullptr || review->ui_reviewItemTemplate == nullptr) {
            return {};
        }
        const auto row = review->ui_reviewItemTemplate->CloneUIHandler<UIReviewDialogItemHandler>(review->content);
        if (row == nullptr) {
            return {};
        }
        row->GetUIObject()->SetActive(true);
        // Held here so that fillCell can get from a node back to its handler.
        review->rows.push_back(row);
        return row->GetUIObject();
    };
    scrollRect->fillCell = [self](Engine::Handle<Engine::Node> cell, int index) {
        const auto review = std::static_pointer_cast<UIDialogReviewHandler>(self.lock());
        if (review == nullptr || index < 0 || static_cast<std::size_t>(index) >= review->dialogs.size()) {
            return;
        }
        const auto row = std::find_if(review->rows.begin(), review->rows.end(),
                                      [&](const auto& held) { return held->GetUIObject() == cell; });
        if (row != review->rows.end()) {
            (*row)->InitData(review->dialogs[static_cast<std::size_t>(index)]);
        }
    };
    // Comes after the lines and both callbacks are in place, as the cells are made and filled
    // through them.
    scrollRect->SetCount(static_cast<int>(dialogs.size()), true);
}

void UIDialogReviewHandler::OnClickBtn(const std::string& tag, Engine::Handle<Engine::Node> /*node*/)
{
    if (tag == mTags::CloseReviewBtn) {
        Hide();
    }
}
