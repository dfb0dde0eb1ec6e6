/*
 * Drives the engine one frame at a time, so that a test decides when time passes, and keeps the
 * log for it to search. The waiting calls all go through Step and differ in the time they measure:
 * Advance reads the engine's clock, RunUntil sums frame deltas, and PumpRealTime follows the
 * steady clock.
 */
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/Guid.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"

namespace engine::testing {

// As a member, store_ is built before this body runs, so the engine starts with the test's own
// folder and settings.
Harness::Harness(uint32_t seed) {
    Log::SetEcho(std::getenv("ZG_TEST_LOG") != nullptr);
    // Seeded before the engine is made, so that random numbers and GUIDs drawn while it starts
    // repeat too.
    Random::InitState(seed);
    Guid::SetSeed(seed);
    engine_ = std::make_unique<Engine>();
    subscription_ = Log::Subscribe(
        [this](const std::string& text, const std::string&, LogType type) { logged_.push_back({type, text}); },
        false);
}

Harness::~Harness() {
    // The engine goes while the listener is still subscribed, so what it logs on shutdown is
    // recorded.
    engine_.reset();
    Log::Unsubscribe(subscription_);
    Guid::SetSeed(0);
}

void Harness::Step(double dt) { engine_->Frame(dt); }

// Whole frames only, so the clock may overshoot: at time scale 1, 0.05 s in steps of 0.02 takes
// three frames.
void Harness::Advance(double seconds, double dt) {
    // A small slack so that a sum of float steps lands on the requested time.
    double end = engine_->clock().time + seconds - 1e-9;
    while (engine_->clock().time < end) {
        // Checked each frame: the game may pause itself on the way.
        if (engine_->clock().timeScale <= 0) {
            ADD_FAILURE() << "Advance waits for game time, which stands still at time scale 0";
            return;
        }
        Step(dt);
    }
}

bool Harness::RunUntil(const std::function<bool()>& predicate, double limitSeconds, double dt) {
    double waited = 0;
    // The predicate is tested before the limit, so a condition met by the last frame counts, and
    // one that holds already costs no frame.
    while (!predicate()) {
        if (waited >= limitSeconds) {
            ADD_FAILURE() << "condition not met within " << limitSeconds << " s of game time";
            return false;
        }
        Step(dt);
        // A frame in which game time stands still (time scale 0) counts its real time.
        const Clock& clock = engine_->clock();
        waited += clock.deltaTime > 0 ? clock.deltaTime : clock.unscaledDeltaTime;
    }
    return true;
}

void Harness::LoadScene(const std::string& name, LoadSceneMode mode) {
    SceneManager::LoadSceneAsync(name, mode);
    Step();
}

// Unlike RunUntil, a timeout records no test failure, so the caller must check the result.
bool Harness::PumpRealTime(const std::function<bool()>& predicate, double boundSeconds) {
    using Clock = std::chrono::steady_clock;
    auto deadline = Clock::now() + std::chrono::duration<double>(boundSeconds);
    auto last = Clock::now();
    while (!predicate()) {
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        auto now = Clock::now();
        // A stall of 2 s becomes a single frame of 0.1 s; the game clock then lags behind the wall
        // clock.
        Step(std::clamp(std::chrono::duration<double>(now - last).count(), 0.001, 0.1));
        last = now;
    }
    return true;
}

// An empty fragment is found in every text, so the default counts all messages of the type.
int Harness::CountLogged(LogType type, const std::string& fragment) const {
    int n = 0;
    for (auto& m : logged_)
        if (m.type == type && m.text.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace engine::testing
