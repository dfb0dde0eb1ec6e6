/*
 * Checks the static state of Application and Display across engine runs. Each Harness stands for
 * one run: settings changed while it lives must read back, and after it is gone the next run must
 * see the defaults again. Quitting follows the same pattern, with the request reaching components
 * once and being forgotten when the run ends.
 */
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include <regex>

#include "engine/core/GameObject.h"
#include "engine/platform/Display.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

using testing::Harness;

// The values are settings of the build (ZG_APP_VERSION, ZG_PRODUCT_NAME).
TEST(Application, IdentityComesFromTheBuild) {
    // regex_match must cover the whole string, so "1.4.2-rc1" passes while "v1.4" and an empty
    // version fail.
    EXPECT_TRUE(std::regex_match(Application::version(), std::regex(R"([0-9]+(\.[0-9]+)*([-+.][0-9A-Za-z.]+)?)")))
        << Application::version();
    EXPECT_FALSE(Application::productName().empty());
}

TEST(Application, SettingsHoldForTheRunAndThenGoBackToDefaults) {
    {
        // The inner scope ends this run before the next Harness is made, since the settings are
        // static and would otherwise still hold the changed values.
        Harness h;
        EXPECT_EQ(Application::targetFrameRate(), 60);
        EXPECT_FALSE(Application::runInBackground());
        EXPECT_EQ(Application::sleepTimeout(), Application::kSystemSetting);
        EXPECT_TRUE(Application::multiTouchEnabled());
        EXPECT_EQ(Display::refreshRate(), (RefreshRate{60, 1}));

        Application::SetTargetFrameRate(90);
        Application::SetRunInBackground(true);
        Application::SetSleepTimeout(Application::kNeverSleep);
        Application::SetMultiTouchEnabled(false);
        // The rate is a fraction, so 120000 / 1001 = 119.8801 can be given exactly; the check
        // below allows 0.001 for the rounded 119.88.
        Display::SetRefreshRate({120000, 1001});
        EXPECT_EQ(Application::targetFrameRate(), 90);
        EXPECT_TRUE(Application::runInBackground());
        EXPECT_EQ(Application::sleepTimeout(), Application::kNeverSleep);
        EXPECT_FALSE(Application::multiTouchEnabled());
        EXPECT_NEAR(Display::refreshRate().value(), 119.88, 0.001);
    }
    Harness next;
    EXPECT_EQ(Application::targetFrameRate(), 60);
    EXPECT_FALSE(Application::runInBackground());
    EXPECT_EQ(Application::sleepTimeout(), Application::kSystemSetting);
    EXPECT_TRUE(Application::multiTouchEnabled());
    EXPECT_EQ(Display::refreshRate(), (RefreshRate{60, 1}));
}

// A refused value leaves the previous one in force and logs one warning. A zero numerator and a
// zero denominator are both refused, which with the zero frame rate makes the three warnings
// counted below.
TEST(Application, ImpossibleRatesAreRefused) {
    Harness h;
    Application::SetTargetFrameRate(0);
    Display::SetRefreshRate({0, 1});
    Display::SetRefreshRate({60, 0});
    EXPECT_EQ(Application::targetFrameRate(), 60);
    EXPECT_EQ(Display::refreshRate(), (RefreshRate{60, 1}));
    EXPECT_EQ(h.CountLogged(LogType::Warning), 3);
    EXPECT_EQ((RefreshRate{89900, 1000}).value(), 89.9);
}

// Counts the calls, so a second delivery shows up as 2 instead of passing unnoticed.
struct QuitListener : Component {
    int quits = 0;
    void OnApplicationQuit() override { ++quits; }
};

TEST(Application, QuitReachesTheComponentsOnce) {
    {
        Harness h;
        auto* listener = GameObject::Create("Listener")->AddComponent<QuitListener>();
        EXPECT_FALSE(Application::quitRequested());
        // The second call comes while the first request still stands and must not notify the
        // listener again.
        Application::Quit();
        Application::Quit();
        EXPECT_TRUE(Application::quitRequested());
        EXPECT_EQ(listener->quits, 1);
    }
    // The request belongs to the run that ended with the scope above; if it stayed set, the next
    // run would begin already quitting.
    EXPECT_FALSE(Application::quitRequested());
    Application::Quit();  // no engine: nothing to stop
}

}  // namespace
}  // namespace engine
