/*
 * Edits a one-line value at a caret and mirrors it into the text, placeholder and caret
 * components. The value is kept as UTF-8 while the caret counts code points, so edits decode,
 * change and encode again. An edit that changes the value ends in Changed, which refreshes the
 * display before listeners run. Focus starts in OnSelect and ends in EndEdit or OnDisable; in
 * between, Update passes the frame's input to ProcessInput while the field is interactable.
 */
#include "engine/canvas/input_field.h"

#include "engine/base/utf8.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/text.h"
#include "engine/platform/input.h"
#include "engine/scene/rect_transform.h"

#include <SDL.h>

#include <algorithm>

namespace Engine {
namespace {

void SwitchTextInput(bool on)
{
    // Text events come from SDL only while text input is on; without a video subsystem there are none to switch.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return;
    }
    if (on) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

bool Accepts(InputContent type, char32_t c, bool atStart)
{
    if (c < 0x20 || c == 0x7F) {
        return false; // control characters: a one-line field takes no breaks or tabs
    }
    if (type == InputContent::IntegerNumber) {
        return (c >= U'0' && c <= U'9') || (atStart && c == U'-');
    }
    return true;
}

} // namespace

void InputField::SetValue(std::string value)
{
    std::u32string chars = Utf8::Decode(value);
    if (characterLimit > 0 && chars.size() > static_cast<std::size_t>(characterLimit)) {
        chars.resize(static_cast<std::size_t>(characterLimit));
    }
    std::string cut = Utf8::Encode(chars);
    // Compared after the cut, so an equal value fires nothing, and a listener may write the same
    // value back without a loop.
    if (cut == mValue) {
        return;
    }
    mValue = std::move(cut);
    mCaret = static_cast<int>(chars.size());
    Changed();
}

void InputField::SetCaretPosition(int position)
{
    mCaret = std::clamp(position, 0, static_cast<int>(Utf8::CodePointCount(mValue)));
}

void InputField::Insert(std::string_view utf8)
{
    std::u32string chars = Utf8::Decode(mValue);
    std::size_t at = static_cast<std::size_t>(std::clamp(mCaret, 0, static_cast<int>(chars.size())));
    bool changed = false;
    for (const char32_t c : Utf8::Decode(utf8)) {
        // Checked for each character, so a long paste is cut at the limit: with limit 5, inserting
        // xyz into abcd at caret 2 gives abxcd and caret 3.
        if (characterLimit > 0 && chars.size() >= static_cast<std::size_t>(characterLimit)) {
            break;
        }
        if (!Accepts(contentType, c, at == 0)) {
            continue;
        }
        chars.insert(chars.begin() + static_cast<std::ptrdiff_t>(at), c);
        ++at;
        changed = true;
    }
    // One signal for the whole insertion, and none when nothing was accepted.
    if (changed) {
        mValue = Utf8::Encode(chars);
        mCaret = static_cast<int>(at);
        Changed();
    }
}

void InputField::Backspace()
{
    if (mCaret <= 0) {
        return;
    }
    std::u32string chars = Utf8::Decode(mValue);
    chars.erase(chars.begin() + (mCaret - 1));
    mValue = Utf8::Encode(chars);
    --mCaret;
    Changed();
}

void InputField::Paste()
{
    char* clipboard = SDL_GetClipboardText();
    if (clipboard != nullptr) {
        Insert(clipboard);
        // SDL returns an allocated copy that the caller has to free.
        SDL_free(clipboard);
    }
}

void InputField::ProcessInput(const Input& input)
{
    // Typed text goes in before the keys are handled and Return comes last, so the value reported
    // by EndEdit holds this frame's edits.
    if (!input.Text().empty()) {
        Insert(input.Text());
    }
    const bool control = input.Key(Keys::LeftControl) || input.Key(Keys::RightControl);
    if (control && input.KeyDown('v')) {
        Paste();
    }
    if (input.KeyDown(Keys::Backspace)) {
        Backspace();
    }
    const int length = static_cast<int>(Utf8::CodePointCount(mValue));
    if (input.KeyDown(Keys::Delete) && mCaret < length) {
        // Delete is a backspace from one place further on: in abc with the caret at 1, the caret
        // steps to 2, b is erased and the caret returns to 1. The length is then one too high, but
        // SetCaretPosition clamps to the current value.
        ++mCaret;
        Backspace();
    }
    if (input.KeyDown(Keys::Left)) {
        SetCaretPosition(mCaret - 1);
    }
    if (input.KeyDown(Keys::Right)) {
        SetCaretPosition(mCaret + 1);
    }
    if (input.KeyDown(Keys::Home)) {
        SetCaretPosition(0);
    }
    if (input.KeyDown(Keys::End)) {
        SetCaretPosition(length);
    }
    if (input.KeyDown(Keys::Return)) {
        EndEdit();
    }
}

void InputField::Update()
{
    if (mFocused && IsInteractable()) {
        ProcessInput(Input::Main());
    }
}

void InputField::OnPointerClick(PointerEventData&)
{
    if (IsInteractable() && !mFocused) {
        if (const Handle<EventSystem> events = EventSystem::Current()) {
            events->SetSelected(Owner());
        }
        // Selecting may already have focused the field through OnSelect. This covers the other
        // case, such as when there is no current event system.
        if (!mFocused) {
            OnSelect();
        }
    }
}

void InputField::OnSelect()
{
    if (!IsInteractable() || mFocused) {
        return;
    }
    mFocused = true;
    mCaret = static_cast<int>(Utf8::CodePointCount(mValue));
    SwitchTextInput(true);
    ShowCaret();
}

void InputField::OnDeselect()
{
    if (mFocused) {
        EndEdit();
    }
}

void InputField::EndEdit()
{
    // Cleared before the selection is dropped: an OnDeselect arriving from that would otherwise
    // end the edit a second time.
    mFocused = false;
    SwitchTextInput(false);
    ShowCaret();
    if (const Handle<EventSystem> events = EventSystem::Current(); events && events->Selected() == Owner()) {
        events->SetSelected({});
    }
    onEndEdit.Fire(mValue);
}

void InputField::OnEnable()
{
    Selectable::OnEnable();
    Show();
}

void InputField::OnDisable()
{
    // Disabling a focused field stops text input without firing onEndEdit.
    if (mFocused) {
        mFocused = false;
        SwitchTextInput(false);
    }
    Selectable::OnDisable();
}

void InputField::Changed()
{
    Show();
    onValueChanged.Fire(mValue);
}

void InputField::Show()
{
    if (Text* text = textComponent.Get()) {
        if (contentType == InputContent::Password) {
            // One mask per code point, not per byte, so the caret position matches the masked text
            // too.
            text->SetContent(Utf8::Encode(std::u32string(Utf8::CodePointCount(mValue), maskCharacter)));
        } else {
            text->SetContent(mValue);
        }
        // Typed angle brackets are text, not tags.
        text->SetRichText(false);
    }
    if (Graphic* hint = placeholder.Get()) {
        hint->SetEnabled(mValue.empty());
    }
    ShowCaret();
}

void InputField::ShowCaret()
{
    RectTransform* mark = caret.Get();
    if (mark == nullptr) {
        return;
    }
    mark->GetNode().SetActive(mFocused);
    const Text* text = textComponent.Get();
    if (!mFocused || text == nullptr) {
        return;
    }
    // After the character before the caret, from the text's layout (its last build).
    const auto& characters = text->Generator().Characters();
    glm::vec2 at{text->Rect().GetRect().x, text->Rect().GetRect().y};
    if (mCaret > 0 && static_cast<std::size_t>(mCaret) <= characters.size()) {
        const TextCharacter& before = characters[static_cast<std::size_t>(mCaret - 1)];
        at = {before.cursorPos.x + before.advance, before.cursorPos.y};
    } else if (!characters.empty()) {
        at = characters.front().cursorPos;
    }
    // The text and the mark may have different parents, so the point goes through world space into
    // the space of the mark's parent. Only x is applied, as a shift from the mark's present place;
    // its height is left alone.
    const glm::vec3 world = text->GetNode().TransformPoint({at, 0.0f});
    const Handle<Node> parent = mark->GetNode().Parent();
    const glm::vec3 local = parent ? parent->InverseTransformPoint(world) : world;
    const glm::vec3 current = mark->GetNode().LocalPosition();
    mark->SetAnchoredPosition(mark->AnchoredPosition() + glm::vec2(local.x - current.x, 0.0f));
}

} // namespace Engine
