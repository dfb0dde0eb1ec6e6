#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/testing/TempStore.h"
#include "engine/ui/Input.h"

namespace engine::testing {

// A log message as a test saw it.
struct LoggedMessage {
    LogType type;
    std::string text;
};

// The headless engine every test runs on: a stepped clock (1/60 s a frame
// unless told otherwise), seeded random and GUIDs, the log recorded, and a
// data folder and settings store of its own.
class Harness {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit Harness(uint32_t seed = 12345);
    ~Harness();

    Engine& engine() { return *engine_; }
    // The test's own data folder and settings store.
    TempStore& store() { return store_; }

    // One frame after dt seconds.
    void Step(double dt = kFrame);
    // Frames of dt until at least seconds have passed.
    void Advance(double seconds, double dt = kFrame);
    // Steps until the predicate holds; records a test failure and returns
    // false when limitSeconds of game time pass first (a frame at time scale
    // 0 counts its real time, so a paused game cannot hang the test).
    bool RunUntil(const std::function<bool()>& predicate, double limitSeconds = 10, double dt = kFrame);
    // For tests that wait on real I/O (a loopback server, a worker thread): steps
    // frames with the game clock following the wall clock until the predicate
    // holds; false when boundSeconds of wall-clock time pass first.
    bool PumpRealTime(const std::function<bool()>& predicate, double boundSeconds = 20);

    // Loads a registered scene and steps the frame that builds it.
    void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);

    // Input through the event system, so every rule of hits, drags, locks
    // and selection applies. Paths are as GameObject::Find takes them; a
    // missing or inactive object records a test failure. Each press, move
    // and release takes a frame. The taps and drags return whether the
    // object (or something inside it) was on top at the press.
    bool Tap(const std::string& path);
    bool TapAt(Vector2 screen);
    bool Drag(const std::string& path, const std::string& toPath, int moves = 6);
    bool Drag(const std::string& path, Vector2 to, int moves = 6);
    // Turns the mouse wheel by notches over the object's centre (up and right
    // positive) for a frame; true when the object (or something inside it) is on top there.
    bool Scroll(const std::string& path, Vector2 notches);
    // Taps the field (focusing it), then commits the text as the keyboard or IME would.
    bool TypeText(const std::string& path, const std::string& text);
    // A key goes down for a frame, then up.
    void PressKey(KeyCode key);
    // The screen point at the centre of an active object's rectangle.
    std::optional<Vector2> ScreenPointOf(const std::string& path);

    const std::vector<LoggedMessage>& logged() const { return logged_; }
    // Messages of a type whose text contains the fragment.
    int CountLogged(LogType type, const std::string& fragment = "") const;
    void ClearLogged() { logged_.clear(); }

private:
    TempStore store_;
    std::unique_ptr<Engine> engine_;
    std::vector<LoggedMessage> logged_;
    int subscription_ = 0;
};

}  // namespace engine::testing
