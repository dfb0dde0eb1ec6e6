// The log's subscribers and stack traces, and failures of callbacks caught at
// the frame loop and logged as exceptions.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/testing/Harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {

// One message as a subscriber received it, with the thread the subscriber was called on.
struct Heard {
    std::string text;
    std::string stackTrace;
    LogType type;
    std::thread::id thread;
};

// A subscription for the length of a test.
class Listener {
public:
    // The subscription keeps a pointer to this object, so a Listener must stay where it was made.
    // The vector is declared before id_ and therefore exists before the first message can arrive.
    // It has no lock: read it only when no other thread can be logging.
    explicit Listener(bool anyThread)
        : id_(Log::Subscribe(
              [this](const std::string& text, const std::string& trace, LogType type) {
                  heard.push_back({text, trace, type, std::this_thread::get_id()});
              },
              anyThread)) {}
    ~Listener() { Log::Unsubscribe(id_); }
    // The destructor unsubscribes the same id again, so Unsubscribe has to accept an id that is
    // already removed.
    void Stop() { Log::Unsubscribe(id_); }

    std::vector<Heard> heard;

private:
    int id_;
};

struct Ticker : Component {
    int updates = 0;
    void Update() override { ++updates; }
};

}  // namespace

TEST(Log, MainThreadSubscribersHearOnlyTheMainThreadAnyThreadOnesHearEveryThread) {
    Harness h;
    // Makes the test's own thread the main one, which is what mainOnly is measured against.
    Log::SetMainThread();
    Listener mainOnly(false), anyThread(true);
    Log::Info("on main");
    std::thread::id worker;
    // The thread is joined in the same statement, so its message has been delivered before the
    // lists are read.
    std::thread([&] {
        worker = std::this_thread::get_id();
        Log::Warning("on worker");
    }).join();

    ASSERT_EQ(mainOnly.heard.size(), 1u);
    EXPECT_EQ(mainOnly.heard[0].text, "on main");
    ASSERT_EQ(anyThread.heard.size(), 2u);
    EXPECT_EQ(anyThread.heard[1].text, "on worker");
    EXPECT_EQ(anyThread.heard[1].type, LogType::Warning);
    EXPECT_EQ(anyThread.heard[1].thread, worker);  // told on the logging thread

    anyThread.Stop();
    Log::Info("after");
    // Still 2 for the stopped listener, while mainOnly rises from 1 to 2 with "after": stopping
    // one subscription leaves the other alone.
    EXPECT_EQ(anyThread.heard.size(), 2u);
    EXPECT_EQ(mainOnly.heard.size(), 2u);
}

TEST(Log, ErrorsAndExceptionsCarryTheCallersStackUnlessGivenOne) {
    Harness h;
    Listener listener(true);
    Log::Info("plain");
    Log::Error("broken");
    Log::Exception("thrown", "given trace");
    ASSERT_EQ(listener.heard.size(), 3u);
    // Info comes without a stack, Error gets one filled in, and a trace passed by the caller is
    // kept as it is.
    EXPECT_TRUE(listener.heard[0].stackTrace.empty());
    EXPECT_FALSE(listener.heard[1].stackTrace.empty());
    EXPECT_EQ(listener.heard[2].stackTrace, "given trace");
    EXPECT_EQ(listener.heard[2].type, LogType::Exception);
}

TEST(Log, ASubscriberThatThrowsOrLogsLeavesTheOthersTheirMessage) {
    Harness h;
    int thrower = Log::Subscribe([](const std::string&, const std::string&, LogType) { throw std::runtime_error("x"); },
                                 true);
    int echoer = Log::Subscribe([](const std::string& text, const std::string&, LogType) { Log::Info("echo " + text); },
                                true);
    Listener listener(true);
    Log::Info("once");
    Log::Unsubscribe(thrower);
    Log::Unsubscribe(echoer);
    // A count of 1 also shows that the thrower's failure is not sent to the listener as a further
    // message.
    ASSERT_EQ(listener.heard.size(), 1u);  // the echo does not go round again
    EXPECT_EQ(listener.heard[0].text, "once");
}

TEST(Log, ThrowingCallbacksAreLoggedAsExceptionsAndTheLoopGoesOn) {
    Harness h;
    auto* ticker = GameObject::Create("t")->AddComponent<Ticker>();
    MainThreadQueue::Enqueue([] { throw std::runtime_error("queued action failed"); });
    // Due at 0.1 and 0.2 seconds, so the 0.25 seconds below give at least two calls. The second
    // proves that a throw does not cancel the repetition.
    ticker->InvokeRepeating("fail", 0.1, 0.1, [] { throw std::runtime_error("repeated call failed"); });
    int hook = h.engine().AddFrameHook(FramePhase::Animation, [] { throw std::runtime_error("frame hook failed"); });
    h.Advance(0.25);
    h.engine().RemoveFrameHook(hook);
    ticker->CancelInvoke();

    // Exactly one: a queued action that throws is not put back and tried again.
    EXPECT_EQ(h.CountLogged(LogType::Exception, "queued action failed"), 1);
    EXPECT_GE(h.CountLogged(LogType::Exception, "repeated call failed"), 2);
    EXPECT_GE(h.CountLogged(LogType::Exception, "frame hook failed"), 2);
    int updates = ticker->updates;
    // After all these failures a frame still updates the component exactly once.
    h.Step();
    EXPECT_EQ(ticker->updates, updates + 1);
}
