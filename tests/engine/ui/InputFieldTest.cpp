/*
 * Types, taps and posts keys at a text field in a small simulated scene, then compares the stored
 * text, the label on screen and the notices sent. The fixture builds the field with its two labels
 * and logs changed and ended values in two lists, so a test can check the number and order of
 * notices as well as the final text. Events posted straight to Input are followed by a step before
 * anything is checked.
 */
#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Input.h"
#include "engine/ui/Utf8.h"
#include "UiTestScene.h"

using namespace engine;
using namespace engine::uitest;
using engine::testing::Harness;

namespace {

class InputFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        MakeEventSystem();
        canvas = MakeCanvas("Canvas");
        Image* background = MakeImage("Field", canvas->transform(), {400, 80});
        field = background->gameObject()->AddComponent<InputField>();
        shown = MakeRect("Text", background->transform(), {380, 80})->AddComponent<Text>();
        // Both labels lie over the background, which holds the field, so they must not take the
        // pointer hits meant for it.
        shown->raycastTarget = false;
        field->textComponent = shown;
        placeholder = MakeRect("Placeholder", background->transform(), {380, 80})->AddComponent<Text>();
        placeholder->raycastTarget = false;
        field->placeholder = placeholder;
        field->onValueChanged.AddListener([this](const std::string& v) { changes.push_back(v); });
        field->onEndEdit.AddListener([this](const std::string& v) { ends.push_back(v); });
        MakeImage("Elsewhere", canvas->transform(), {100, 100}, {600, 0});
    }
    // Declared before the harness: ending the engine deselects the field, which still reports.
    std::vector<std::string> changes, ends;
    Harness h;
    Canvas* canvas = nullptr;
    InputField* field = nullptr;
    Text* shown = nullptr;
    Text* placeholder = nullptr;
};

}  // namespace

TEST_F(InputFieldTest, ContentTypesFilterWhatIsTyped) {
    struct Case {
        InputField::ContentType type;
        const char* typed;
        const char* kept;
    };
    // Some rules depend on what is already there: a minus counts only at the start, so "-12a-3.4"
    // gives "-1234", and an address drops a second @ and a dot that follows a dot.
    const Case cases[] = {
        {InputField::ContentType::Standard, "ㄅㄆ a1!", "ㄅㄆ a1!"},
        {InputField::ContentType::IntegerNumber, "-12a-3.4", "-1234"},
        {InputField::ContentType::DecimalNumber, "-1.2.3x", "-1.23"},
        {InputField::ContentType::Alphanumeric, "ab_1 ㄅ", "ab1"},
        {InputField::ContentType::Pin, "12-ab34", "1234"},
        {InputField::ContentType::EmailAddress, "a@b@c..d", "a@bc.d"},
        {InputField::ContentType::Name, "mei lin", "Mei Lin"},
    };
    for (const Case& c : cases) {
        // Typing adds to the text already in the field, so each case has to start from an empty
        // one.
        field->SetTextWithoutNotify("");
        field->contentType = c.type;
        h.TypeText("Canvas/Field", c.typed);
        EXPECT_EQ(field->text(), c.kept) << c.typed;
        // The tap lands on the "Elsewhere" image and ends the focus before the next case changes
        // the content type.
        h.TapAt(ScreenAt({600, 0}));
    }
}

TEST_F(InputFieldTest, CharacterLimitCountsCodePoints) {
    field->characterLimit = 4;
    h.TypeText("Canvas/Field", "注音符號練習");
    EXPECT_EQ(field->text(), "注音符號");
    EXPECT_EQ(utf8::Length(field->text()), 4u);
    field->SetText("ab");
    // The two characters set by code count towards the limit of 4, leaving room for "c" and "d"
    // only.
    h.TypeText("Canvas/Field", "cde");
    EXPECT_EQ(field->text(), "abcd");
}

TEST_F(InputFieldTest, PasswordIsMaskedOnScreenOnly) {
    field->contentType = InputField::ContentType::Password;
    h.TypeText("Canvas/Field", "密碼pw");
    EXPECT_EQ(field->text(), "密碼pw");
    h.Step();
    // One asterisk stands for each code point: four here, though the text is eight bytes of UTF-8.
    EXPECT_EQ(shown->text, "****");
}

TEST_F(InputFieldTest, ImeCompositionShowsUntilItIsCommitted) {
    h.TypeText("Canvas/Field", "我");
    Input::PostTextEditing("ㄉㄨˋ");
    h.Step();
    EXPECT_EQ(field->text(), "我");
    EXPECT_EQ(field->compositionString(), "ㄉㄨˋ");
    EXPECT_EQ(shown->text, "我ㄉㄨˋ");
    EXPECT_FALSE(placeholder->gameObject()->activeSelf());
    Input::PostKeyDown(KeyCode::Backspace);  // the IME owns the key while composing
    h.Step();
    EXPECT_EQ(field->text(), "我");
    Input::PostTextInput("讀");
    h.Step();
    EXPECT_EQ(field->text(), "我讀");
    EXPECT_EQ(field->compositionString(), "");
    EXPECT_EQ(shown->text, "我讀");
    // The composition was shown but never stored, so it raised no change notice; only the two
    // committed texts did.
    EXPECT_EQ(changes, (std::vector<std::string>{"我", "我讀"}));
}

TEST_F(InputFieldTest, EditingEndsOnReturnOrOnATapElsewhere) {
    EXPECT_TRUE(Input::textInputActive() == false);
    h.TypeText("Canvas/Field", "abc");
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(Input::textInputActive());
    h.PressKey(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "ab");
    h.PressKey(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(Input::textInputActive());
    EXPECT_EQ(ends, (std::vector<std::string>{"ab"}));
    Input::PostTextInput("zz");  // no focus: nothing enters
    h.Step();
    EXPECT_EQ(field->text(), "ab");

    h.TypeText("Canvas/Field", "c");
    h.Tap("Canvas/Elsewhere");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"ab", "abc"}));
    // Three letters typed in one go make one notice. The "zz" posted without focus adds none.
    EXPECT_EQ(changes, (std::vector<std::string>{"abc", "ab", "abc"}));
}

TEST_F(InputFieldTest, SettingTheTextFollowsTheRulesAndShowsThePlaceholderWhenEmpty) {
    field->contentType = InputField::ContentType::IntegerNumber;
    field->characterLimit = 3;
    // The filter runs before the limit: "12ab345" becomes "12345" and then "123". Cutting to three
    // first would leave just "12".
    field->SetText("12ab345");
    EXPECT_EQ(field->text(), "123");
    EXPECT_EQ(changes, (std::vector<std::string>{"123"}));
    field->SetText("123");
    EXPECT_EQ(changes.size(), 1u);  // no change, no notice
    EXPECT_FALSE(placeholder->gameObject()->activeSelf());
    field->SetText("");
    EXPECT_TRUE(placeholder->gameObject()->activeSelf());
}

TEST_F(InputFieldTest, NotInteractableFieldTakesNoFocus) {
    field->interactable = false;
    h.TypeText("Canvas/Field", "abc");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->text(), "");
}
