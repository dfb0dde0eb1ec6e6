#pragma once
#include <cstdint>

#include "engine/core/Math.h"

union SDL_Event;
struct SDL_Window;

namespace engine {

class Letterbox;
enum class KeyCode;

// Turns SDL's input events into the engine's input: the left mouse button
// and touches as the pointer (in reference screen space; presses on the
// letterbox bars are ignored, a release anywhere ends the press; a lost
// focus, or a press while the mouse still seems down, first ends the press
// at its last position, as its release may never come), the mouse wheel as
// scrolling at the mouse's point (notches, up and right positive, turned
// as the user's scrolling setting turns them), Escape
// and the Android back key as the back key, the other editing keys, and
// committed text and IME compositions for the input field. Text input (and
// with it the IME and an on-screen keyboard) is on while an input field takes
// text, with the IME's window placed at the field.
class SdlInput {
public:
    // Handles the event when it is input; false for other events (a window's
    // lost focus included, though it ends a mouse press).
    // windowWidth and windowHeight convert window coordinates to drawn pixels.
    bool Handle(const SDL_Event& event, const Letterbox& box, int windowWidth, int windowHeight,
                int outputWidth, int outputHeight);
    // Follows the input fields' wish for text input; called once a frame.
    void SyncTextInput(SDL_Window* window, const Letterbox& box);

    // The key an SDL key code stands for; KeyCode::None for the others.
    static KeyCode KeyFor(std::int32_t sdlKey);
    // The pointer id a touch gets (the mouse is 0).
    static int PointerIdOf(std::int64_t fingerId);

private:
    // Posts the release a press that is still down never got.
    void EndLostPress();

    bool mouseDown_ = false;
    bool textInput_ = false;
};

}  // namespace engine
