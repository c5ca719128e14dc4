/*
 * Builds the choice menu of a dialogue and reports a click as the option's position in the menu's
 * list. The menu creates an item per option and hands it a closure holding that position; the item
 * looks up its text by dialogue ID and runs the closure when clicked. Items can also be filled
 * from a generic value list, which ends in the same setup. Filling the menu again first closes the
 * items of the previous one.
 */
#include "dialogue/ui_dialog_option.h"

#include "core/debug.h"
#include "data/tables/rows/story_tables.h"
#include "dialogue/dialog_group.h"
#include "engine/canvas/text.h"
#include "engine/scene/node.h"
#include "ui/utility/ui_utility.h"

using namespace GDialog;

void UIDialogOptionItem::OnInit()
{
    content = GetComByTag<Engine::Text>(mTags::OptionContent, false);
}

void UIDialogOptionItem::InitData(const std::shared_ptr<DialogOptionsData>& choice, std::function<void()> click)
{
    // Stored before the early return, so an item without a text node or a choice still answers
    // clicks.
    callBack = std::move(click);
    if (!content || choice == nullptr) {
        return;
    }
    // The text as authored: a choice names no player, so nothing is substituted.
    const auto row = CSVDialog::GetDialog(choice->DialogID);
    // An ID with no table row blanks the text, so no earlier text stays visible.
    content->SetContent(row != nullptr ? row->StrDialog() : std::string());
}

void UIDialogOptionItem::SetUIData(const Engine::ValueList& data)
{
    // Expects the choice, then the click function; a shorter list leaves the item as it was.
    if (data.size() < 2) {
        return;
    }
    const auto choice = data[0].TryGet<std::shared_ptr<DialogOptionsData>>();
    std::function<void()> call;
    if (const auto click = data[1].TryGet<Engine::ValueFunction>()) {
        call = [click = *click]() { click(Engine::ValueList{}); };
    }
    // A first value of another type becomes a null choice, and a second one an empty call, which
    // makes clicks do nothing.
    InitData(choice.value_or(nullptr), std::move(call));
}

void UIDialogOptionItem::OnClickBtn(const std::string& tag, Engine::Handle<Engine::Node> /*node*/)
{
    if (tag == mTags::UI_OptionItem && callBack) {
        // A copy: the call may close the menu, which clears this item.
        const std::function<void()> call = callBack;
        call();
    }
}

void UIDialogOption::OnInit()
{
    dialogItemsContent = GetBindObject(mTags::DialogOptionsContent);
}

void UIDialogOption::InitData(const std::shared_ptr<OptionDialog>& menu, std::function<void(int)> select)
{
    Clear();
    if (menu == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < menu->option_list.size(); ++i) {
        const auto item = AddUIItem<UIDialogOptionItem>(UIDialogOptionItem::ScreenId, dialogItemsContent);
        if (item == nullptr) {
            continue;
        }
        UIUtility::ResetTransform(item->GetUIObject(), true);
        // The position in option_list, not in optionItems: if the second of three items cannot be
        // created, the third still reports 2.
        const int index = static_cast<int>(i);
        item->InitData(menu->option_list[i], [select, index]() {
            if (select) {
                select(index);
            }
        });
        item->Show();
        optionItems.push_back(item);
    }
}

void UIDialogOption::Clear()
{
    // Moved to a local first, so the loop stays valid and the items stay alive even if closing one
    // changes optionItems.
    const std::vector<std::shared_ptr<UIDialogOptionItem>> items = std::move(optionItems);
    optionItems.clear();
    for (const auto& item : items) {
        if (item != nullptr && !item->IsClose()) {
            item->Close();
        }
    }
}
