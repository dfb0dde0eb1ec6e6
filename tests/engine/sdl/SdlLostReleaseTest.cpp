#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <string>

#include "SdlTestScene.h"
#include "engine/sdl/Letterbox.h"
#include "engine/sdl/SdlInput.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"

using namespace engine;
using namespace engine::sdltest;
using engine::testing::Harness;

namespace {

// A 1000x1000 window reported as 500x500 units; the button sits at its middle, (250, 250).
const Letterbox kBox(1920, 1080, 1000, 1000);

SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event FocusLost() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    return e;
}

struct LostRelease {
    std::string name;
    // What happens to the press off the button instead of its release.
    std::function<void(SdlInput&)> lose;
    // Whether the press ends at once rather than at the next press.
    bool endsAtOnce;
};

class SdlLostReleaseTest : public ::testing::TestWithParam<LostRelease> {
protected:
    void SetUp() override {
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        Canvas* canvas = MakeCanvas("Canvas");
        button = MakePanel("Button", canvas->transform(), {200, 200}, {}, {1, 1, 1, 1})->gameObject()->AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
        h.Step();
    }
    void Feed(const SDL_Event& e) { input.Handle(e, kBox, 500, 500, 1000, 1000); }

    Harness h;
    SdlInput input;
    Button* button = nullptr;
    int clicks = 0;
};

}  // namespace

// A press whose release never came (the window lost focus, say by alt-tab) ends
// before the next press, so the next click is a whole click of its own.
TEST_P(SdlLostReleaseTest, TheNextClickAfterALostReleaseStillClicks) {
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 100, 250));
    h.Step();
    ASSERT_TRUE(Input::GetPointer());
    GetParam().lose(input);
    h.Step();
    EXPECT_EQ(Input::GetPointer(), !GetParam().endsAtOnce);

    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 250, 250));
    h.Step();
    EXPECT_TRUE(Input::GetPointerDown());
    Feed(Mouse(SDL_MOUSEBUTTONUP, 250, 250));
    h.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(Input::GetPointer());
}

// The made-up release lands nowhere: a press lost over a button does not click
// it (on a phone the focus goes when the app goes to the background).
TEST_P(SdlLostReleaseTest, ALostPressOverAButtonDoesNotClickIt) {
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 250, 250));
    h.Step();
    GetParam().lose(input);
    h.Step();
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 100, 250));
    h.Step();
    Feed(Mouse(SDL_MOUSEBUTTONUP, 100, 250));
    h.Step();
    EXPECT_EQ(clicks, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SdlLostReleaseTest,
    ::testing::Values(LostRelease{"ReleaseJustMissing", [](SdlInput&) {}, false},
                      LostRelease{"FocusLost",
                                  [](SdlInput& input) {
                                      // Not input: the runner still handles the window event.
                                      EXPECT_FALSE(input.Handle(FocusLost(), kBox, 500, 500, 1000, 1000));
                                  },
                                  true}),
    [](const ::testing::TestParamInfo<LostRelease>& info) { return info.param.name; });
