#pragma once
#include <SDL.h>

#include "SdlTestScene.h"
#include "engine/sdl/Letterbox.h"
#include "engine/sdl/SdlInput.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

namespace engine::sdltest {

// A 1000x1000 window reported as 500x500 units: the reference screen fills a
// band 562.5 high from y 218.75, and its middle is the window's (250, 250).
inline const Letterbox kInputBox(1920, 1080, 1000, 1000);

inline SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// A button of 200x200 in the middle of the screen, fed SDL events through SdlInput.
template <class TestBase>
class ButtonUnderInput : public TestBase {
protected:
    void SetUp() override {
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        Canvas* canvas = MakeCanvas("Canvas");
        button = MakePanel("Button", canvas->transform(), {200, 200}, {}, {1, 1, 1, 1})->gameObject()->AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
        h.Step();
    }
    bool Handle(const SDL_Event& e) { return input.Handle(e, kInputBox, 500, 500, 1000, 1000); }

    testing::Harness h;
    SdlInput input;
    Button* button = nullptr;
    int clicks = 0;
};

}  // namespace engine::sdltest
