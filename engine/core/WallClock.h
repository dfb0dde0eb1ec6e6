#pragma once
#include <condition_variable>
#include <mutex>

namespace engine {

// The real time a frame loop paces itself by, and its waits: a tick's sleep,
// which nothing cuts short, and an idle wait, which input or a queued action
// ends early through Wake (from any thread). Tests put in a scripted clock.
class WallClock {
public:
    virtual ~WallClock() = default;

    // Seconds on a steady clock.
    virtual double Now() const;
    virtual void SleepUntil(double time);
    // Until the time (infinity: with no end) or until woken; a wake that came
    // before the wait ends it at once.
    virtual void WaitUntil(double time);
    virtual void Wake();

private:
    std::mutex mutex_;
    std::condition_variable woken_;
    bool wake_ = false;
};

}  // namespace engine
