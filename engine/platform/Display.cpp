/*
 * Holds one refresh rate for the process, 60/1 until set, and ignores a rate with a zero part so
 * that the last usable one stays in force.
 */
#include "engine/platform/Display.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// The shutdown hook, registered on first use, resets the object in place, so the returned
// reference stays valid.
RefreshRate& Current() {
    static RefreshRate& rate = [] () -> RefreshRate& {
        static RefreshRate r;
        Engine::AddShutdownHook([] { r = RefreshRate{}; });
        return r;
    }();
    return rate;
}

}  // namespace

RefreshRate Display::refreshRate() { return Current(); }

void Display::SetRefreshRate(RefreshRate rate) {
    if (rate.numerator == 0 || rate.denominator == 0) {
        Log::Warning("Display: refresh rate " + std::to_string(rate.numerator) + "/" +
                     std::to_string(rate.denominator) + " ignored");
        return;
    }
    Current() = rate;
}

}  // namespace engine
