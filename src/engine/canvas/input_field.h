#pragma once

#include "engine/base/signal.h"
#include "engine/canvas/selectable.h"

#include <string>
#include <string_view>

namespace Engine {

class Input;
class Text;

enum class InputContent : std::uint8_t { Standard, Password, IntegerNumber };

/// A one-line text field: a click focuses it (SDL's text input starts, so that an input method works), typed text
/// and pastes go in at the caret up to `characterLimit` characters (0 for none), backspace and delete take one
/// character, the arrows, Home and End move the caret, Return ends the edit. A password shows `maskCharacter`s.
/// `textComponent` shows the value, `placeholder` shows while it is empty, `caret` sits at the caret.
class InputField : public Selectable, public PointerClickHandler, public SelectHandler {
public:
    Handle<Text> textComponent;
    Handle<Graphic> placeholder;
    Handle<RectTransform> caret;
    int characterLimit = 0;
    InputContent contentType = InputContent::Standard;
    char32_t maskCharacter = U'*';
    Signal<const std::string&> onValueChanged;
    Signal<const std::string&> onEndEdit;

    const std::string& Value() const { return mValue; }

    /// Sets the value (cut to the limit) and puts the caret at its end.
    void SetValue(std::string value);

    bool IsFocused() const { return mFocused; }

    /// The caret, as a count of characters before it.
    int CaretPosition() const { return mCaret; }

    void SetCaretPosition(int position);

    /// Inserts text at the caret as typing would (characters the content type refuses are dropped).
    void Insert(std::string_view utf8);
    /// Takes the character before the caret.
    void Backspace();
    /// Inserts the system clipboard's text.
    void Paste();
    /// Reads this frame's typed text and keys (the frame does it while focused).
    void ProcessInput(const Input& input);

    void OnPointerClick(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void LateUpdate() override { ShowCaret(); }

private:
    void Show();
    void ShowCaret();
    void Changed();
    void EndEdit();

    std::string mValue;
    int mCaret = 0;
    bool mFocused = false;
};

} // namespace Engine
