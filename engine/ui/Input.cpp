/*
 * Queues platform input and replays it once per frame. Post calls append to one shared state;
 * ProcessFrame clears the previous frame's edges, takes the queue and passes each event to the
 * Handle overload for its type. Pointer and key handlers update the polled state before they
 * forward to the current event system, so polling works even when the UI receives nothing.
 */
#include "engine/ui/Input.h"

#include <set>
#include <variant>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
    PointerPhase phase;
    Vector2 position;
    int id;
};
struct ScrollEvent {
    Vector2 position;
    Vector2 delta;
};
struct KeyEvent {
    KeyCode key;
    bool down;
};
struct TextEvent {
    std::string text;
    bool composition;
};
using InputEvent = std::variant<PointerEvent, ScrollEvent, KeyEvent, TextEvent>;

struct State {
    std::vector<InputEvent> queue;
    // A key pressed and released within one pass ends up in both down and up, but not in held.
    std::set<KeyCode> held, down, up;
    bool pointerHeld = false, pointerDown = false, pointerUp = false;
    // Meaningful only while pointerHeld; a release leaves the old value in place.
    int pointerId = -1;
    Vector2 pointerPosition;
    bool textInput = false;
};

State& S() {
    static State state;
    return state;
}

void Post(InputEvent event) {
    UiSystem::Ensure();
    S().queue.push_back(std::move(event));
}

void Handle(const PointerEvent& e) {
    State& s = S();
    if (e.phase == PointerPhase::Down) {
        if (s.pointerHeld) return;  // a second finger
        s.pointerHeld = true;
        s.pointerDown = true;
        s.pointerId = e.id;
    } else if (!s.pointerHeld || e.id != s.pointerId) {
        // Other pointers stop here, and so does a move with nothing pressed, so pointerPosition
        // doesn't follow a hovering mouse.
        return;
    }
    s.pointerPosition = e.position;
    if (e.phase == PointerPhase::Up) {
        s.pointerHeld = false;
        s.pointerUp = true;
    }
    // The state is already settled here, so a UI handler that polls Input sees this event counted.
    EventSystem* es = EventSystem::current();
    if (!es) return;
    switch (e.phase) {
        case PointerPhase::Down: es->ProcessPointerDown(e.position); break;
        case PointerPhase::Move: es->ProcessPointerMove(e.position); break;
        case PointerPhase::Up: es->ProcessPointerUp(e.position); break;
    }
}

void Handle(const ScrollEvent& e) {
    if (EventSystem* es = EventSystem::current()) es->ProcessScroll(e.position, e.delta);
}

void Handle(const KeyEvent& e) {
    State& s = S();
    if (e.down) {
        // A repeated down for a held key is not a new press for GetKeyDown, yet it still reaches
        // ProcessKey, so holding Backspace can go on deleting.
        if (s.held.insert(e.key).second) s.down.insert(e.key);
        if (EventSystem* es = EventSystem::current()) es->ProcessKey(e.key);
    } else if (s.held.erase(e.key)) {
        // A release without a known press, for instance after Reset, leaves no edge.
        s.up.insert(e.key);
    }
}

void Handle(const TextEvent& e) {
    if (EventSystem* es = EventSystem::current()) es->ProcessText(e.text, e.composition);
}

}  // namespace

void Input::PostPointerDown(Vector2 screen, int id) { Post(PointerEvent{PointerPhase::Down, screen, id}); }
void Input::PostPointerMove(Vector2 screen, int id) { Post(PointerEvent{PointerPhase::Move, screen, id}); }
void Input::PostPointerUp(Vector2 screen, int id) { Post(PointerEvent{PointerPhase::Up, screen, id}); }
void Input::PostScroll(Vector2 screen, Vector2 delta) { Post(ScrollEvent{screen, delta}); }
void Input::PostKeyDown(KeyCode key) { Post(KeyEvent{key, true}); }
void Input::PostKeyUp(KeyCode key) { Post(KeyEvent{key, false}); }
void Input::PostTextInput(const std::string& committed) { Post(TextEvent{committed, false}); }
void Input::PostTextEditing(const std::string& composition) { Post(TextEvent{composition, true}); }

bool Input::GetKeyDown(KeyCode key) { return S().down.count(key) > 0; }
bool Input::GetKeyUp(KeyCode key) { return S().up.count(key) > 0; }
bool Input::GetKey(KeyCode key) { return S().held.count(key) > 0; }
bool Input::GetPointerDown() { return S().pointerDown; }
bool Input::GetPointer() { return S().pointerHeld; }
bool Input::GetPointerUp() { return S().pointerUp; }
Vector2 Input::pointerPosition() { return S().pointerPosition; }

bool Input::textInputActive() { return S().textInput; }
void Input::SetTextInputActive(bool active) { S().textInput = active; }

void Input::ProcessFrame() {
    State& s = S();
    s.down.clear();
    s.up.clear();
    s.pointerDown = s.pointerUp = false;
    // The queue is taken before any handler runs. An event posted by a handler then waits for the
    // next pass and can't invalidate the loop below.
    auto events = std::move(s.queue);
    s.queue.clear();
    if (!events.empty()) Engine::NoteChange();
    for (auto& event : events) std::visit([](auto& e) { Handle(e); }, event);
}

// Held keys are forgotten too: one still physically down counts again only after another down
// event.
void Input::Reset() { S() = State{}; }

}  // namespace engine
