#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/testing/TempStore.h"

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
    // false when limitSeconds of game time pass first.
    bool RunUntil(const std::function<bool()>& predicate, double limitSeconds = 10, double dt = kFrame);

    // Loads a registered scene and steps the frame that builds it.
    void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);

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
