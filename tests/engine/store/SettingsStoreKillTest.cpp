#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/store/SettingsStore.h"
#include "tests/engine/store/LogCapture.h"
#include "tests/engine/store/TempFolder.h"

namespace engine {
namespace {

constexpr int kSlots = 16;
constexpr int kCommitsBeforeKill = 150;

// Long values of varying length, so each write spans several pages and a kill
// lands inside one with high likelihood.
std::string ValueOf(int step) {
    return std::to_string(step) + ":" + std::string(3000 + (step * 7919) % 20000, static_cast<char>('a' + step % 26));
}

std::string SlotKey(int slot) { return "slot" + std::to_string(slot); }

// Step i writes slot i % kSlots, then the counter "step" = i; each write is
// reported to the parent only once it has returned as committed.
[[noreturn]] void WriteForever(const std::filesystem::path& file, int reportFd) {
    Log::SetEcho(false);
    auto store = SettingsStore::Open(file);
    for (int step = 0;; ++step) {
        if (!store->SetString(SlotKey(step % kSlots), ValueOf(step)) || !store->SetInt("step", step)) _exit(2);
        if (step % 10 == 0 && !store->Save()) _exit(3);
        if (write(reportFd, &step, sizeof step) != sizeof step) _exit(4);
    }
}

TEST(SettingsStoreKill, KilledMidWriteLosesNoCommittedValue) {
    test::TempFolder temp;
    const auto file = temp.Path() / "settings.db";
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        WriteForever(file, fds[1]);
    }
    close(fds[1]);

    int reported = -1;
    while (reported < kCommitsBeforeKill) {
        int step = 0;
        ssize_t got = read(fds[0], &step, sizeof step);
        if (got != sizeof step) break;
        reported = step;
    }
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    close(fds[0]);
    ASSERT_GE(reported, kCommitsBeforeKill) << "the writer stopped early";
    ASSERT_TRUE(WIFSIGNALED(status));

    test::LogCapture log;
    auto store = SettingsStore::Open(file);
    EXPECT_EQ(log.Count(LogType::Error), 0);
    ASSERT_TRUE(store->IsPersistent());

    // The counter may be one ahead of the last report; the slot of the step
    // after it may hold that step's value already.
    const int last = store->GetInt("step", -1);
    ASSERT_GE(last, reported);
    ASSERT_LE(last, reported + 1);
    for (int slot = 0; slot < kSlots; ++slot) {
        SCOPED_TRACE(SlotKey(slot));
        int expected = last - ((last - slot) % kSlots + kSlots) % kSlots;
        std::string value = store->GetString(SlotKey(slot), "missing");
        if (slot == (last + 1) % kSlots && value == ValueOf(last + 1)) continue;
        EXPECT_EQ(value, ValueOf(expected));
    }
}

}  // namespace
}  // namespace engine
