#pragma once
#include <string>

#include "engine/core/Math.h"

namespace engine {

enum class KeyCode { None, Escape, Return, Backspace, Delete, Tab, LeftArrow, RightArrow, UpArrow, DownArrow, Home, End };

// Input from the platform (window, touch screen, keyboard, IME) and its
// state for the game. The platform posts events from the main thread; they
// take effect in the next frame's input pass, in order: keys set the
// per-frame key state, pointer, wheel and text events go to the current event
// system (none, or a disabled one, drops them: the input lock). One pointer
// is followed at a time; other touches are ignored until it lifts.
class Input {
public:
    static void PostPointerDown(Vector2 screen, int pointerId = 0);
    static void PostPointerMove(Vector2 screen, int pointerId = 0);
    static void PostPointerUp(Vector2 screen, int pointerId = 0);
    // The mouse wheel turned over a screen point, in notches (see PointerEventData::scrollDelta).
    static void PostScroll(Vector2 screen, Vector2 delta);
    static void PostKeyDown(KeyCode key);
    static void PostKeyUp(KeyCode key);
    // Text the IME (or keyboard) committed, UTF-8.
    static void PostTextInput(const std::string& committed);
    // The IME's composition in progress; empty when it ends.
    static void PostTextEditing(const std::string& composition);

    // During the frame whose input pass saw the key go down or up.
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetKey(KeyCode key);
    // The followed pointer: pressed this frame, held, released this frame.
    static bool GetPointerDown();
    static bool GetPointer();
    static bool GetPointerUp();
    static Vector2 pointerPosition();

    // Whether an input field takes text now (the platform then shows the keyboard and IME).
    static bool textInputActive();
    static void SetTextInputActive(bool active);

    // The frame's input pass; the UI installs it on each engine.
    static void ProcessFrame();
    // Forgets queued events and state (a new engine starts clean).
    static void Reset();
};

}  // namespace engine
