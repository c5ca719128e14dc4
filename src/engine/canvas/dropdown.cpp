/*
 * Keeps a chosen index inside the option list, mirrors it in the caption, and opens the list by
 * cloning the template and giving each option its own cell. The handle to that clone is the only
 * record that the list is open. A click on a cell goes through its owner handle to SetValue and
 * then Hide.
 */
#include "engine/canvas/dropdown.h"

#include "engine/canvas/text.h"
#include "engine/scene/node.h"
#include "engine/scene/prefab.h"

#include <algorithm>

namespace Engine {
namespace {

constexpr std::string_view ItemName = "Item";

Handle<Node> FindNamed(const Node& root, std::string_view name)
{
    Handle<Node> found;
    root.Walk(true, [&](const Node& node) {
        if (&node != &root && node.Name() == name) {
            found = node.Self();
            return false;
        }
        return true;
    });
    return found;
}

} // namespace

void Dropdown::SetOptions(std::vector<std::string> options)
{
    mOptions = std::move(options);
    // The size becomes an int before 1 is taken off, so an empty list gives max(0, -1) = 0 rather
    // than wrapping; with 3 options a value of 5 becomes 2. No signal fires here.
    mValue = std::clamp(mValue, 0, std::max(0, static_cast<int>(mOptions.size()) - 1));
    ShowCaption();
    if (IsExpanded()) {
        Hide();
        Show();
    }
}

void Dropdown::SetValue(int value, bool notify)
{
    const int clamped = std::clamp(value, 0, std::max(0, static_cast<int>(mOptions.size()) - 1));
    const bool changed = clamped != mValue;
    mValue = clamped;
    // The caption is refreshed even when the value stays the same, and before the signal, so
    // handlers find both up to date.
    ShowCaption();
    if (changed && notify) {
        onValueChanged.Fire(mValue);
    }
}

void Dropdown::ShowCaption()
{
    if (Text* caption = captionText.Get()) {
        caption->SetContent(mOptions.empty() ? std::string() : mOptions[static_cast<std::size_t>(mValue)]);
    }
}

void Dropdown::Show()
{
    if (IsExpanded() || !listTemplate || !IsInteractable()) {
        return;
    }
    mList = Clone(listTemplate, listTemplate->Parent());
    mList->SetName("Dropdown List");
    const Handle<Node> item = FindNamed(*mList, ItemName);
    if (!item) {
        return;
    }
    for (std::size_t i = 0; i < mOptions.size(); ++i) {
        // The found item serves option 0 and is the source for the rest: 3 options make 2 clones.
        const Handle<Node> cell = i == 0 ? item : Clone(item, item->Parent());
        cell->SetActive(true);
        // The copy stays inactive until it is filled, so its labels are looked for among inactive nodes too.
        if (const Handle<Text> label = cell->GetComponentInChildren<Text>(true)) {
            label->SetContent(mOptions[i]);
        }
        if (const Handle<Toggle> toggle = cell->GetComponent<Toggle>()) {
            toggle->SetIsOn(static_cast<int>(i) == mValue, false);
        }
        Handle<DropdownItem> choice = cell->GetComponent<DropdownItem>();
        if (!choice) {
            choice = cell->AddComponent<DropdownItem>();
        }
        choice->owner = SelfAs<Dropdown>();
        choice->index = static_cast<int>(i);
    }
    if (mOptions.empty()) {
        item->SetActive(false);
    }
    mList->SetActive(true);
}

void Dropdown::Hide()
{
    if (mList) {
        Destroy(mList);
        // Makes IsExpanded false at once, which SetOptions needs to reopen the list.
        mList.Reset();
    }
}

void Dropdown::OnPointerClick(PointerEventData&)
{
    if (IsExpanded()) {
        Hide();
    } else {
        Show();
    }
}

void Dropdown::OnDisable()
{
    Hide();
    Selectable::OnDisable();
}

void DropdownItem::OnPointerClick(PointerEventData&)
{
    if (Dropdown* dropdown = owner.Get()) {
        dropdown->SetValue(index);
        dropdown->Hide();
    }
}

} // namespace Engine
