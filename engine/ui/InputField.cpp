/*
 * Holds a field's text, focus and unfinished IME composition, and mirrors them into the text
 * component and placeholder. Edits work on whole code points, refresh the display and only then
 * tell listeners, who thus find text and display in step. Several paths can gain or end focus for
 * the same user action, so focused_ makes repeated activation or deactivation do nothing.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

std::u32string ToU32(const std::string& utf8) {
    auto cps = utf8::Decode(utf8);
    return {cps.begin(), cps.end()};
}

std::string ToUtf8(const std::u32string& s) { return utf8::Encode(std::vector<char32_t>(s.begin(), s.end())); }

}  // namespace

// Judges c as the next character after text. Since input is only ever appended, an empty text
// means c would come first, which is where a minus sign is allowed.
bool InputField::Accepts(ContentType type, const std::u32string& text, char32_t c, bool multiLine) {
    // Decided before the control character test, which would reject every newline.
    if (c == U'\n') return multiLine && type == ContentType::Standard;
    if (c < 0x20 || c == 0x7F) return false;
    switch (type) {
        case ContentType::Standard:
        case ContentType::Password: return true;
        case ContentType::Pin: return IsDigit(c);
        case ContentType::IntegerNumber: return IsDigit(c) || (c == U'-' && text.empty());
        case ContentType::DecimalNumber:
            return IsDigit(c) || (c == U'-' && text.empty()) || (c == U'.' && text.find(U'.') == std::u32string::npos);
        case ContentType::Alphanumeric: return IsDigit(c) || IsAsciiLetter(c);
        // Everything beyond ASCII passes, so accented and non-Latin names can be entered; ASCII
        // digits can't.
        case ContentType::Name: return c >= 0x80 || IsAsciiLetter(c) || c == U' ' || c == U'\'';
        case ContentType::EmailAddress: {
            static const std::u32string symbols = U"!#$%&'*+-/=?^_`{|}~.@";
            if (c == U'@') return text.find(U'@') == std::u32string::npos;
            // No leading dot and no two in a row: "a..b" becomes "a.b".
            if (c == U'.') return !text.empty() && text.back() != U'.';
            return IsDigit(c) || IsAsciiLetter(c) || symbols.find(c) != std::u32string::npos;
        }
    }
    return false;
}

// Skips refused characters instead of rejecting the whole input, and returns whether any got in.
// Each is checked against the text including those just added, so "1.2.3" in a decimal field
// becomes "1.23".
bool InputField::Append(const std::u32string& chars) {
    std::u32string now = ToU32(text_);
    size_t before = now.size();
    bool multiLine = lineType == LineType::MultiLineNewline;
    for (char32_t c : chars) {
        // Counts code points, not UTF-8 bytes; 0 or less means no limit.
        if (characterLimit > 0 && now.size() >= static_cast<size_t>(characterLimit)) break;
        if (!Accepts(contentType, now, c, multiLine)) continue;
        // Names start each word with a capital.
        if (contentType == ContentType::Name && c >= U'a' && c <= U'z' && (now.empty() || now.back() == U' '))
            c = c - U'a' + U'A';
        now.push_back(c);
    }
    if (now.size() == before) return false;
    text_ = ToUtf8(now);
    return true;
}

// Text set from code passes the same filter and limit as typed text. It is cleared first so that
// the rules see it from its start, and listeners hear only if the filtered result differs from the
// old text.
void InputField::Assign(const std::string& text, bool notify) {
    std::string old = text_;
    text_.clear();
    Append(ToU32(text));
    UpdateDisplay();
    if (notify && text_ != old) onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
    if (focused_ || !isActiveAndEnabled() || !IsInteractable()) return;
    focused_ = true;
    composition_.clear();
    Input::SetTextInputActive(true);
    UpdateDisplay();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    composition_.clear();
    Input::SetTextInputActive(false);
    UpdateDisplay();
    // Comes last because a listener may destroy the field; no member is touched afterwards.
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    // Does nothing if the base call has already led to activation through OnSelect.
    ActivateInputField();
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect() {
    Ref<InputField> self(this);
    DeactivateInputField();
    // An end-edit listener may have destroyed the field at once.
    if (self) Selectable::OnDeselect();
}

void InputField::OnTextInput(const std::string& committed) {
    if (!focused_) return;
    // The committed text replaces the composition; keeping both would show it twice.
    composition_.clear();
    bool changed = Append(ToU32(committed));
    UpdateDisplay();
    if (changed) onValueChanged.Invoke(text_);
}

void InputField::OnTextComposition(const std::string& composition) {
    if (!focused_) return;
    composition_ = composition;
    UpdateDisplay();
}

void InputField::OnKey(KeyCode key) {
    if (!focused_) return;
    // During a composition Backspace leaves the committed text alone.
    if (key == KeyCode::Backspace && composition_.empty() && !text_.empty()) {
        std::u32string now = ToU32(text_);
        // Removes a whole code point, so a multi-byte character is never cut in half.
        now.pop_back();
        text_ = ToUtf8(now);
        UpdateDisplay();
        onValueChanged.Invoke(text_);
    } else if (key == KeyCode::Return) {
        if (lineType == LineType::MultiLineNewline) {
            // Passes through Accepts, so content types other than Standard still refuse the
            // newline.
            OnTextInput("\n");
        } else if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject()) {
            // Deselecting ends the editing by way of OnDeselect, so the field isn't deactivated
            // here as well.
            es->SetSelectedGameObject(nullptr);
        } else {
            DeactivateInputField();
        }
    } else if (key == KeyCode::Escape) {
        // Keeps what was typed and still fires onEndEdit; the selection is not changed here.
        DeactivateInputField();
    }
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::UpdateDisplay() {
    if (Text* t = textComponent.Get()) {
        std::string shown = text_ + composition_;
        // Applied after joining, so an unfinished composition is masked too.
        if (masked()) shown = ToUtf8(std::u32string(utf8::Length(shown), asteriskChar));
        t->text = shown;
    }
    if (Graphic* p = placeholder.Get())
        if (p->gameObject()) p->gameObject()->SetActive(text_.empty() && composition_.empty());
}

// Points a cloned field at its own text and placeholder instead of those of the field it was
// cloned from.
void InputField::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    textComponent = map.Map(textComponent.Get());
    placeholder = map.Map(placeholder.Get());
}

}  // namespace engine
