/*
 * Keeps the run settings in one function-local object that the getters and setters reach through
 * Current, with no lock. Setters store what they are given, except that a frame rate below 1 is
 * refused. Quit and quitRequested keep nothing here and go straight to the running engine.
 */
#include "engine/platform/Application.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

struct Settings {
    int targetFrameRate = 60;
    bool runInBackground = false;
    int sleepTimeout = Application::kSystemSetting;
    bool multiTouch = true;
};

// The first call creates the settings and registers the shutdown hook once. The hook assigns
// defaults into the same object, so the returned reference stays valid across engine runs.
Settings& Current() {
    static Settings& settings = [] () -> Settings& {
        static Settings s;
        Engine::AddShutdownHook([] { s = Settings{}; });
        return s;
    }();
    return settings;
}

}  // namespace

std::string Application::version() { return ZG_APP_VERSION; }
std::string Application::productName() { return ZG_PRODUCT_NAME; }

int Application::targetFrameRate() { return Current().targetFrameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) {
    if (framesPerSecond < 1) {
        Log::Warning("Application: target frame rate " + std::to_string(framesPerSecond) + " refused; kept " +
                     std::to_string(Current().targetFrameRate));
        return;
    }
    Current().targetFrameRate = framesPerSecond;
}

bool Application::runInBackground() { return Current().runInBackground; }
void Application::SetRunInBackground(bool run) { Current().runInBackground = run; }

int Application::sleepTimeout() { return Current().sleepTimeout; }
void Application::SetSleepTimeout(int timeout) { Current().sleepTimeout = timeout; }

bool Application::multiTouchEnabled() { return Current().multiTouch; }
void Application::SetMultiTouchEnabled(bool enabled) { Current().multiTouch = enabled; }

void Application::Quit() {
    if (Engine* engine = Engine::Current()) engine->Quit();
    else Log::Warning("Application: quit asked with no engine running");
}

bool Application::quitRequested() {
    // With no engine running, the answer is false.
    Engine* engine = Engine::Current();
    return engine && engine->quitRequested();
}

}  // namespace engine
