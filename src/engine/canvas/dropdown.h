#pragma once

#include "engine/base/signal.h"
#include "engine/canvas/selectable.h"

#include <string>
#include <vector>

namespace Engine {

class Text;

/// A button that opens a list of options made from `listTemplate` (an inactive node): the list is a copy of it in
/// which the descendant named "Item" is repeated once per option, its first text showing the option. Clicking an
/// item chooses it and closes the list; `captionText` shows the chosen option.
class Dropdown : public Selectable, public PointerClickHandler {
public:
    Handle<Node> listTemplate;
    Handle<Text> captionText;
    Signal<int> onValueChanged;

    const std::vector<std::string>& Options() const { return mOptions; }

    void SetOptions(std::vector<std::string> options);

    int Value() const { return mValue; }

    /// Chooses an option (clamped to the list); fires `onValueChanged` when it changed and `notify` is set.
    void SetValue(int value, bool notify = true);

    bool IsExpanded() const { return mList.IsAlive(); }

    void Show();
    void Hide();

    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnDisable() override;

private:
    void ShowCaption();
    std::vector<std::string> mOptions;
    int mValue = 0;
    Handle<Node> mList;
};

/// One option of an open drop-down list.
class DropdownItem : public Component, public PointerClickHandler {
public:
    Handle<Dropdown> owner;
    int index = 0;

    void OnPointerClick(PointerEventData& data) override;
};

} // namespace Engine
