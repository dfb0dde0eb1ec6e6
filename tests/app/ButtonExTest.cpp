/*
 * Checks that ButtonEx tints the images below it together with its own. The fixture builds a card
 * with a nested picture and badge, then each test changes the button's state, lets the harness run
 * past the fade and reads the tints.
 */
#include <gtest/gtest.h>

#include "app/components/ButtonEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"

using engine::Color;
using engine::GameObject;
using engine::testing::Harness;

namespace {

constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr Color kDisabled{0.6f, 0.6f, 0.6f, 0.4f};

class ButtonExTest : public ::testing::Test {
protected:
    Harness h;
    ButtonEx* button = nullptr;
    engine::Image* face = nullptr;
    engine::Image* picture = nullptr;
    engine::Image* badge = nullptr;

    // The badge sits under the picture, not directly under the card, so the tests cover images
    // deeper than the first level.
    void SetUp() override {
        GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        GameObject* card = GameObject::Create("Card", canvas->transform());
        card->transform()->sizeDelta = {300, 300};
        face = card->AddComponent<engine::Image>();
        picture = Child("Picture", card->transform());
        badge = Child("Badge", picture->transform());
        button = card->AddComponent<ButtonEx>();
        button->colors.normalColor = Color::White();
        button->colors.pressedColor = kGrey;
        button->colors.disabledColor = kDisabled;
        button->colors.colorMultiplier = 1;
        button->colors.fadeDuration = 0.2f;
        h.Step();
    }

    static engine::Image* Child(const std::string& name, engine::Transform* parent) {
        GameObject* g = GameObject::Create(name, parent);
        g->transform()->sizeDelta = {100, 100};
        auto* image = g->AddComponent<engine::Image>();
        // The child images let the pointer through, so a press at the centre lands on the card's
        // own image.
        image->raycastTarget = false;
        return image;
    }

    // The tolerance absorbs rounding in the faded values.
    void ExpectAll(Color expected) const {
        for (const engine::Image* image : {face, picture, badge}) {
            Color tint = image->tint();
            EXPECT_NEAR(tint.r, expected.r, 1e-4) << image->name();
            EXPECT_NEAR(tint.g, expected.g, 1e-4) << image->name();
            EXPECT_NEAR(tint.a, expected.a, 1e-4) << image->name();
        }
    }
};

TEST_F(ButtonExTest, PressingFadesEveryImageToThePressedColour) {
    engine::Input::PostPointerDown({960, 540});
    h.Step();
    // After one step red must still be above 0.55, which shows that the children fade instead of
    // jumping to 0.5.
    EXPECT_GT(picture->tint().r, kGrey.r + 0.05f);  // still on the way
    // 0.25 seconds is longer than the 0.2 second fade, so the tint has reached its target.
    h.Advance(0.25);
    ExpectAll(kGrey);
    engine::Input::PostPointerUp({960, 540});
    h.Advance(0.25);
    ExpectAll(Color::White());
}

TEST_F(ButtonExTest, ADisabledButtonShowsTheDisabledColourEverywhere) {
    button->interactable = false;
    h.Advance(0.25);
    ExpectAll(kDisabled);
}

TEST_F(ButtonExTest, TheMultiplierScalesEveryComponent) {
    button->colors.colorMultiplier = 0.5f;
    button->interactable = false;
    h.Advance(0.25);
    // The multiplier applies to alpha as well: 0.6 becomes 0.3 and 0.4 becomes 0.2.
    ExpectAll({kDisabled.r * 0.5f, kDisabled.g * 0.5f, kDisabled.b * 0.5f, kDisabled.a * 0.5f});
}

TEST_F(ButtonExTest, OtherTransitionsLeaveTheChildImagesAlone) {
    button->transition = engine::Selectable::Transition::None;
    button->interactable = false;
    h.Advance(0.25);
    // Only the children are checked: without the colour transition they must keep their white tint
    // even though the button is disabled.
    for (const engine::Image* image : {picture, badge}) EXPECT_EQ(image->tint(), Color::White());
}

}  // namespace
