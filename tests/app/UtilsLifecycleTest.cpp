/*
 * Follows the Utils singleton from its creation by the first Instance() call to quitting or
 * destruction, checking what it does to the device settings, the back key, the reminder, the live
 * channel and log reporting. Each test first sets the hooks or device state it needs, then creates
 * the object, and in most tests steps one frame, since part of the setup happens only then. The
 * hooks are static functions replaced by lambdas that count or record calls, so no real service is
 * needed. Log messages are gathered by the fixture's own hook.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "UtilsTestSupport.h"
#include "app/screens/MessagePanel.h"
#include "app/utils/Define.h"
#include "app/utils/LanguageService.h"
#include "app/utils/Utils.h"
#include "engine/platform/Application.h"
#include "engine/platform/Display.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Input.h"

using namespace engine;

namespace {

class UtilsLifecycleTest : public AppManagerTest {
protected:
    struct Reported {
        std::string message;
        LogType type;
    };

    void SetUp() override {
        // The lambda holds a pointer to this fixture, so it must not be called once the test
        // object is gone. It is set before Utils exists, so messages are recorded from the first
        // one passed on.
        UtilsHooks::handleLog = [this](const std::string& message, const std::string&, LogType type) {
            reported.push_back({message, type});
        };
    }

    std::vector<Reported> reported;
};

// A refresh rate written as a fraction, numerator then denominator, and the frame rate expected
// from it.
struct RefreshCase {
    RefreshRate display;
    int frameRate;
};

class TargetFrameRateTest : public AppManagerTest, public ::testing::WithParamInterface<RefreshCase> {};

}  // namespace

TEST_P(TargetFrameRateTest, FollowsTheDisplay) {
    // Must come before Instance(), because the frame rate is chosen while the object is being made
    // and no frame is stepped here.
    Display::SetRefreshRate(GetParam().display);
    Utils::Instance();
    EXPECT_EQ(Application::targetFrameRate(), GetParam().frameRate);
}

INSTANTIATE_TEST_SUITE_P(Displays, TargetFrameRateTest,
                         ::testing::Values(RefreshCase{{120, 1}, 90}, RefreshCase{{90, 1}, 90},
                                           RefreshCase{{89900, 1000}, 60}, RefreshCase{{60000, 1001}, 60},
                                           RefreshCase{{60, 1}, 60}));

TEST_F(UtilsLifecycleTest, MakingItSetsUpTheDeviceAndTheDownloadFolderOnTheNextFrame) {
    Utils* utils = Utils::Instance();
    EXPECT_EQ(Application::sleepTimeout(), Application::kNeverSleep);
    EXPECT_TRUE(Application::runInBackground());
    EXPECT_FALSE(Application::multiTouchEnabled());
    EXPECT_TRUE(utils->backEnable);
    // Creating the object alone does not make the folder; the step below does.
    EXPECT_FALSE(std::filesystem::exists(Define::DOWNLOAD_PATH()));
    h.Step();
    EXPECT_TRUE(std::filesystem::is_directory(Define::DOWNLOAD_PATH()));
    EXPECT_EQ(h.CountLogged(LogType::Log, "(singleton) CacheManager"), 1);
}

TEST_F(UtilsLifecycleTest, AStoreThatCannotSaveIsToldToTheUserAtStart) {
    MessagePanel::CloseAll();
    const std::filesystem::path blocked = h.store().folder() / "in the way";
    // The path handed to the store is a directory that is not empty, so no file can be written
    // there or moved over it, and saving fails on any platform.
    std::filesystem::create_directories(blocked / "inside");
    SettingsStore::SetCurrent(SettingsStore::Open(blocked));
    Utils::Instance();
    h.Step();
    ASSERT_EQ(MessagePanel::dataList().size(), 1u);
    EXPECT_EQ(MessagePanel::dataList()[0].message,
              Language::LanguageService::Instance()->GetStringByKey("cannot_save"));
    // Without this, a text key that gives an empty string would pass the comparison above.
    EXPECT_FALSE(MessagePanel::dataList()[0].message.empty());
    MessagePanel::CloseAll();
}

TEST_F(UtilsLifecycleTest, AWorkingStoreTellsNothing) {
    MessagePanel::CloseAll();
    Utils::Instance();
    h.Step();
    EXPECT_TRUE(MessagePanel::dataList().empty());
}

TEST_F(UtilsLifecycleTest, TheBackKeyRunsTheTopActionUnlessTheBusyOverlayShows) {
    bool loading = true;
    // Reads the local variable at each call, so the test can hide the overlay later without
    // setting the hook again.
    UtilsHooks::isLoadingShown = [&] { return loading; };
    Utils* utils = Utils::Instance();
    int runs = 0;
    utils->PushBackAction([&] { ++runs; });
    h.Step();

    h.PressKey(KeyCode::Escape);
    EXPECT_EQ(runs, 0);
    // The press was swallowed by the overlay, not saved up: the action is still on the stack and
    // runs once after the next press.
    EXPECT_EQ(utils->backHandlerS().Count(), 1u);

    loading = false;
    h.PressKey(KeyCode::Escape);  // down in one frame, up in the next
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(utils->backHandlerS().Count(), 1u);  // run, not popped
    h.PressKey(KeyCode::Return);
    EXPECT_EQ(runs, 1);
}

TEST_F(UtilsLifecycleTest, TheBackKeyTwiceClosesAPageThenRunsTheActionBelow) {
    Utils* utils = Utils::Instance();
    std::vector<std::string> ran;
    utils->SetBeginBackAction([&] { ran.push_back("root"); });
    // An action wrapped by CreateBackAction leaves the stack when it runs, unlike the plain one in
    // the test above. That is why the second press reaches the root action.
    utils->PushBackAction(utils->CreateBackAction([&] { ran.push_back("close page"); }));
    h.Step();
    h.PressKey(KeyCode::Escape);
    h.PressKey(KeyCode::Escape);
    EXPECT_EQ(ran, (std::vector<std::string>{"close page", "root"}));
}

TEST_F(UtilsLifecycleTest, ReturningFromTheBackgroundReschedulesTheReminder) {
    int scheduled = 0;
    UtilsHooks::sendRepeatingNotification = [&] { ++scheduled; };
    Utils::Instance();
    h.Step();
    h.engine().Pause(true);
    // Going to the background schedules nothing; only the return does.
    EXPECT_EQ(scheduled, 0);
    h.engine().Pause(false);
    EXPECT_EQ(scheduled, 1);
}

TEST_F(UtilsLifecycleTest, LoggedMessagesReachTheReportOnTheMainThreadOnce) {
    Utils::Instance();
    h.Step();  // the object starts and subscribes
    Log::Error("on the main thread");
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].message, "on the main thread");

    std::thread worker([] { Log::Exception("on a worker"); });
    // After the join the message has certainly been logged, so the unchanged count shows that it
    // waits for the next frame. Errors on the main thread are reported at once.
    worker.join();
    EXPECT_EQ(reported.size(), 1u);
    h.Step();
    // Two in total also means that the step did not report the first message again.
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported[1].message, "on a worker");
    EXPECT_EQ(reported[1].type, LogType::Exception);
}

TEST_F(UtilsLifecycleTest, QuitReleasesAConnectedLiveChannelAndStopsTheReport) {
    bool connected = true;
    int released = 0;
    UtilsHooks::isLiveChannelConnected = [&] { return connected; };
    UtilsHooks::releaseLiveChannel = [&] { ++released; };
    Utils::Instance();
    h.Step();
    h.engine().Quit();
    EXPECT_EQ(released, 1);
    // Logged after the quit to show that the object no longer listens.
    Log::Error("after quit");
    EXPECT_TRUE(reported.empty());
}

TEST_F(UtilsLifecycleTest, QuitWithoutAConnectionReleasesNothing) {
    int released = 0;
    UtilsHooks::isLiveChannelConnected = [] { return false; };
    UtilsHooks::releaseLiveChannel = [&] { ++released; };
    Utils::Instance();
    h.Step();
    h.engine().Quit();
    EXPECT_EQ(released, 0);
}

TEST_F(UtilsLifecycleTest, TheReportEndsWithTheObject) {
    Utils::Instance();
    h.Step();
    GameObject::DestroyImmediate(Utils::Instance()->gameObject());
    // Drops whatever was reported up to and during the destruction, so only later messages count.
    reported.clear();
    Log::Error("after the manager is gone");
    std::thread worker([] { Log::Error("from a worker after the manager is gone"); });
    worker.join();
    // A worker's message would be reported on a later frame, so without this step the check could
    // pass too early.
    h.Step();
    EXPECT_TRUE(reported.empty());
}
