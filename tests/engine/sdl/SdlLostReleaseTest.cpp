#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <string>

#include "SdlInputScene.h"
#include "engine/ui/Input.h"

using namespace engine;
using namespace engine::sdltest;

namespace {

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

class SdlLostReleaseTest : public ButtonUnderInput<::testing::TestWithParam<LostRelease>> {
protected:
    void Feed(const SDL_Event& e) { Handle(e); }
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
                                      EXPECT_FALSE(input.Handle(FocusLost(), kInputBox, 500, 500, 1000, 1000));
                                  },
                                  true}),
    [](const ::testing::TestParamInfo<LostRelease>& info) { return info.param.name; });
