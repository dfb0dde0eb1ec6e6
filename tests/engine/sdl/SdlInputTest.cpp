/*
 * Feeds hand-made SDL events through SdlInput and checks what comes out at the other end: pointer
 * state, clicks, wheel turns, keys and text in a field. The fixture's tests hand over events first
 * and then step the harness, and read the results after that step. Several events may share one
 * step, which is how the tests check that their order is kept. The key mapping is checked
 * directly, without a scene.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "SdlInputScene.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"

using namespace engine;
using namespace engine::sdltest;

namespace {

// SDL gives finger positions as fractions of the window from 0 to 1, unlike the mouse's window
// units, so (0.5, 0.5) is the middle.
SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID finger) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.fingerId = finger;
    return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// Only the precise turn is filled in; the whole-number x and y stay 0, so a reader of those would
// see no scrolling.
SDL_Event Wheel(int x, int y, float turnX, float turnY, bool flipped = false) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.mouseX = x;
    e.wheel.mouseY = y;
    e.wheel.preciseX = turnX;
    e.wheel.preciseY = turnY;
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    return e;
}

// Hears the wheel over its object.
struct WheelHeard : Component, IScrollHandler {
    // Filled together with points, so the same index in both belongs to the same scroll.
    std::vector<Vector2> turns;
    std::vector<Vector2> points;
    void OnScroll(PointerEventData& data) override {
        turns.push_back(data.scrollDelta);
        points.push_back(data.position);
    }
};

class SdlInputTest : public ButtonUnderInput<::testing::Test> {
protected:
    // A true result means the event counted as input, not that it had an effect: ignored presses
    // on the bars are expected to return true as well.
    void Feed(const SDL_Event& e) { EXPECT_TRUE(Handle(e)); }
};

}  // namespace

// The window reports points in its own units: a window of 500 drawn at 1000 pixels doubles them.
TEST_F(SdlInputTest, AMouseClickOnTheDrawnAreaTapsWhatLiesThere) {
    // 250 units are 500 pixels. Across, 500 / 1000 * 1920 = 960; down, (500 - 218.75) / 562.5 *
    // 1080 = 540.
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 250, 250));
    h.Step();
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_NEAR(Input::pointerPosition().x, 960, 1);
    EXPECT_NEAR(Input::pointerPosition().y, 540, 1);
    Feed(Mouse(SDL_MOUSEBUTTONUP, 250, 250));
    h.Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(SdlInputTest, PressesOnTheBarsAreIgnoredAndOtherButtonsToo) {
    // 50 units down is pixel 100, above the drawn band that starts at 218.75.
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 250, 50));
    h.Step();
    EXPECT_FALSE(Input::GetPointer());
    SDL_Event right = Mouse(SDL_MOUSEBUTTONDOWN, 250, 250);
    right.button.button = SDL_BUTTON_RIGHT;
    Feed(right);
    h.Step();
    EXPECT_FALSE(Input::GetPointer());
    // A left release over the button, with no accepted press before it, must not count as a click.
    Feed(Mouse(SDL_MOUSEBUTTONUP, 250, 250));
    h.Step();
    EXPECT_EQ(clicks, 0);
}

TEST_F(SdlInputTest, ATouchTapsAndMouseEventsMadeFromTouchesAreIgnored) {
    // SDL marks the mouse events it makes from touches with this id. If they counted too, one tap
    // would arrive twice.
    SDL_Event fake = Mouse(SDL_MOUSEBUTTONDOWN, 250, 250);
    fake.button.which = SDL_TOUCH_MOUSEID;
    Feed(fake);
    h.Step();
    EXPECT_FALSE(Input::GetPointer());
    Feed(Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 7));
    h.Step();
    Feed(Finger(SDL_FINGERUP, 0.5f, 0.5f, 7));
    h.Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(SdlInputTest, TheWheelScrollsAtTheMouseInNotchesWithTheUsersDirectionSetting) {
    auto* heard = button->gameObject()->AddComponent<WheelHeard>();
    // All four turns go in before a single step, so the check below also shows that turns are
    // delivered one by one and not summed.
    Feed(Wheel(250, 250, 0.5f, -2));
    Feed(Wheel(250, 250, 0, 1, true));  // "natural" scrolling: SDL's turn already follows the user's setting
    Feed(Wheel(250, 50, 0, 1));          // over the letterbox bar
    SDL_Event fromTouch = Wheel(250, 250, 0, 1);
    fromTouch.wheel.which = SDL_TOUCH_MOUSEID;
    Feed(fromTouch);
    h.Step();
    EXPECT_EQ(heard->turns, (std::vector<Vector2>{{0.5f, -2}, {0, 1}}));
    ASSERT_EQ(heard->points.size(), 2u);
    EXPECT_NEAR(heard->points[0].x, 960, 1);
    EXPECT_NEAR(heard->points[0].y, 540, 1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(SdlInputTest, EscapeAndTheAndroidBackKeyAreTheBackKeyAndAHeldOneGoesBackOnce) {
    Feed(Key(SDL_KEYDOWN, SDLK_AC_BACK));
    h.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    // The release of one key and the press of the other fall in the same step, and the press must
    // still count as a new one.
    Feed(Key(SDL_KEYUP, SDLK_AC_BACK));
    Feed(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    h.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    // A repeat leaves the key held but must not report it as pressed again, or holding it would go
    // back many times.
    Feed(Key(SDL_KEYDOWN, SDLK_ESCAPE, true));
    h.Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
}

TEST_F(SdlInputTest, TypedTextAndImeCompositionsReachTheFocusedField) {
    Canvas* canvas = GameObject::Find("Canvas")->GetComponent<Canvas>();
    // The field covers y 260 to 340 and the button -100 to 100, so the tap below can only meet the
    // field.
    GameObject* fieldObject = MakePanel("Field", canvas->transform(), {400, 80}, {0, 300}, {1, 1, 1, 1})->gameObject();
    auto* field = fieldObject->AddComponent<InputField>();
    field->textComponent = MakeRect("Text", fieldObject->transform(), {380, 80})->AddComponent<Text>();
    h.Step();
    ASSERT_TRUE(h.Tap("Canvas/Field"));
    ASSERT_TRUE(field->isFocused());
    EXPECT_TRUE(Input::textInputActive());

    SDL_Event editing{};
    editing.type = SDL_TEXTEDITING;
    // The copy has no bounds check, so the text must fit SDL's fixed array: 3 + 3 + 2 bytes of
    // UTF-8 and the closing zero make 9.
    std::strcpy(editing.edit.text, "ㄓㄨˋ");
    Feed(editing);
    h.Step();
    EXPECT_EQ(field->compositionString(), "ㄓㄨˋ");

    SDL_Event committed{};
    committed.type = SDL_TEXTINPUT;
    std::strcpy(committed.text.text, "注音");
    Feed(committed);
    // Handled in the same step as the text and after it: the key removes one whole character, not
    // one byte, and leaves the first.
    Feed(Key(SDL_KEYDOWN, SDLK_BACKSPACE));
    h.Step();
    EXPECT_EQ(field->text(), "注");
}

TEST(SdlInputKeys, EditingKeysMapAndOthersAreNone) {
    EXPECT_EQ(SdlInput::KeyFor(SDLK_KP_ENTER), KeyCode::Return);
    EXPECT_EQ(SdlInput::KeyFor(SDLK_DELETE), KeyCode::Delete);
    EXPECT_EQ(SdlInput::KeyFor(SDLK_HOME), KeyCode::Home);
    // A letter has no key code of its own here; typed letters arrive as text events.
    EXPECT_EQ(SdlInput::KeyFor(SDLK_a), KeyCode::None);
    // SDL may number a finger 0, but its pointer id must still differ from 0.
    EXPECT_NE(SdlInput::PointerIdOf(0), 0);
}
