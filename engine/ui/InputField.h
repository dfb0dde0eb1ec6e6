#pragma once
#include <string>

#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

// A one-line (or multi-line) text field. Tapping it selects and focuses it;
// focus ends when the selection moves elsewhere, on Return (one line) or
// Escape, and then onEndEdit hears the text. Typed and IME-committed text
// enters at the end, character by character, through the content type's
// rule and the character limit (counted in code points); the IME's
// composition shows after the text until it is committed. Backspace removes
// the last character. Setting the text applies the same rules.
class InputField : public Selectable, public IPointerClickHandler, public ITextInputHandler {
public:
    ZG_CLONEABLE(InputField)

    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Name, EmailAddress, Password, Pin };
    enum class LineType { SingleLine, MultiLineNewline };

    ContentType contentType = ContentType::Standard;
    LineType lineType = LineType::SingleLine;
    // 0 for no limit.
    int characterLimit = 0;
    char32_t asteriskChar = U'*';
    // Shows the text (masked for Password and Pin) and the composition.
    Ref<Text> textComponent;
    // Shown while there is neither text nor composition.
    Ref<Graphic> placeholder;

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(const std::string& text) { Assign(text, true); }
    void SetTextWithoutNotify(const std::string& text) { Assign(text, false); }
    const std::string& compositionString() const { return composition_; }
    bool isFocused() const { return focused_; }

    void ActivateInputField();
    void DeactivateInputField();

    // Whether a character may enter at the end of text under the content type.
    static bool Accepts(ContentType type, const std::u32string& text, char32_t c, bool multiLine);

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override {}
    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(const std::string& committed) override;
    void OnTextComposition(const std::string& composition) override;
    void OnKey(KeyCode key) override;
    void OnDisable() override;
    void LateUpdate() override { UpdateDisplay(); }
    void RemapReferences(const CloneMap& map) override;

private:
    void Assign(const std::string& text, bool notify);
    // Appends what the rules let through; true when the text changed.
    bool Append(const std::u32string& chars);
    void UpdateDisplay();
    bool masked() const { return contentType == ContentType::Password || contentType == ContentType::Pin; }

    std::string text_;
    std::string composition_;
    bool focused_ = false;
};

}  // namespace engine
