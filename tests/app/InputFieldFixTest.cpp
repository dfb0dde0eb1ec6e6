/*
 * Drives InputFieldFix on a real engine input field and checks when an emptied text comes back.
 * Each test starts from a canvas with one field, then types, taps or sets the text and reads the
 * field again. Emptying the field brings the last text back once, and the next emptying stays
 * unless another edit has ended in between.
 */
#include <gtest/gtest.h>

#include "app/components/InputFieldFix.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

using engine::GameObject;
using engine::KeyCode;
using engine::testing::Harness;

namespace {

class InputFieldFixTest : public ::testing::Test {
protected:
    Harness h;
    engine::InputField* field = nullptr;
    InputFieldFix* fix = nullptr;

    void SetUp() override {
        GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        GameObject* g = GameObject::Create("InputField", canvas->transform());
        g->transform()->sizeDelta = {600, 100};
        g->AddComponent<engine::Image>();
        GameObject* label = GameObject::Create("Text", g->transform());
        field = g->AddComponent<engine::InputField>();
        field->textComponent = label->AddComponent<engine::Text>();
        fix = g->AddComponent<InputFieldFix>();
        // A frame passes with the whole tree in place before a test body types or taps.
        h.Step();
    }
};

// Return ends the edit with "abc" in the field. The first emptying is undone, the second goes
// through.
TEST_F(InputFieldFixTest, AWipeRightAfterEditingComesBackOnceAndAClearingByHandStays) {
    h.TypeText("Canvas/InputField", "abc");
    h.PressKey(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    field->SetText("");  // the keyboard's wipe at the end of the edit
    EXPECT_EQ(field->text(), "abc");
    field->SetText("");
    EXPECT_EQ(field->text(), "");
}

// The one undo is available from the start, with no Return needed: the first Backspace leaves "a",
// the second empties the field.
TEST_F(InputFieldFixTest, BeforeAnyEditEndedTheFirstDeletionToEmptyIsUndone) {
    h.TypeText("Canvas/InputField", "a");
    h.PressKey(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "a");
    h.PressKey(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "");
}

// Nothing is typed in the second edit, so the "abc" that comes back last is the text restored by
// the first undo.
TEST_F(InputFieldFixTest, TheRestoredTextIsKeptForTheNextWipe) {
    h.TypeText("Canvas/InputField", "abc");
    h.PressKey(KeyCode::Return);
    field->SetText("");
    h.Tap("Canvas/InputField");
    h.PressKey(KeyCode::Return);
    field->SetText("");
    EXPECT_EQ(field->text(), "abc");
}

TEST_F(InputFieldFixTest, SetTextSetsTheBackupToo) {
    fix->setText("xyz");
    EXPECT_EQ(field->text(), "xyz");
    EXPECT_EQ(fix->backUpString, "xyz");
    field->SetText("");
    EXPECT_EQ(field->text(), "xyz");
}

// Only the component is destroyed, the field lives on. The count of 2 is one call for "q" and one
// for the emptying; a restore would put "q" back.
TEST_F(InputFieldFixTest, DestroyedItStopsListeningAndLeavesOtherListeners) {
    int heard = 0;
    field->onValueChanged.AddListener([&](const std::string&) { ++heard; });
    GameObject::DestroyImmediate(fix);
    field->SetText("q");
    field->SetText("");
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(heard, 2);
}

}  // namespace
