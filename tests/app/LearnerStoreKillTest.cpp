// The learners' records survive the game being killed at any moment: a child
// process saves them as the game does (UserInfo over the settings store) until
// it is killed with SIGKILL; every restart must read the last save or the one
// being written, never a damaged or empty store.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/client/UserInfo.h"
#include "engine/store/SettingsStore.h"
#include "engine/testing/Harness.h"

namespace fs = std::filesystem;

namespace {

constexpr int kLearners = 3;
constexpr int kRounds = 200;

// A learner record of the size a child's play builds up: a map with per-symbol
// results, medals and a confusion matrix.
JsonValue LearnerRecord(int n) {
    JsonValue learner = JsonValue::Object();
    learner["name"] = "學生" + std::to_string(n);
    learner["id"] = 100 + n;
    learner["money"] = 0;
    learner["total_seconds"] = 0;
    JsonValue& map = learner["maps"]["m1"];
    map["stars"] = JsonValue::Repeat(60, 3);
    map["symbols"] = JsonValue::Repeat(UserInfo::kSymbolCount, JsonValue::Repeat(4, 1));
    map["medals"] = JsonValue::Repeat(UserInfo::kMedalCount, 2);
    map["confuses"] = JsonValue::Repeat(UserInfo::kSymbolCount, JsonValue::Repeat(UserInfo::kSymbolCount, 0));
    return learner;
}

void Report(int fd, int value) {
    if (write(fd, &value, sizeof value) != static_cast<ssize_t>(sizeof value)) _exit(4);
}

// The child: restores the learners, reports the counter it found (-1 on a
// fresh store), then saves one higher counter after another, reporting each
// save that returned, until it is killed.
[[noreturn]] void SaveUntilKilled(const fs::path& folder, int reportFd) {
    // The harness's own scratch folder lands inside the test's folder, so a
    // killed child leaves nothing behind.
    setenv("TMPDIR", (folder / "tmp").c_str(), 1);
    engine::testing::Harness harness;
    engine::SettingsStore::SetCurrent(engine::SettingsStore::Open(folder / "settings.db"));
    UserInfo& learners = *UserInfo::Instance();
    if (learners.users.Count() == 0) {
        JsonValue list = JsonValue::Array();
        for (int n = 0; n < kLearners; ++n) list.Add(LearnerRecord(n));
        if (!learners.SetUsers(std::move(list))) _exit(2);
        Report(reportFd, -1);
    } else {
        Report(reportFd, learners.users[0]["money"].ToInt(-2));
    }
    for (int counter = learners.users[0]["money"].ToInt() + 1; counter < 1'000'000; ++counter) {
        learners.users[0]["money"] = counter;
        learners.users[kLearners - 1]["total_seconds"] = counter;
        if (!learners.UpdateUsersJSON()) _exit(3);
        Report(reportFd, counter);
    }
    _exit(0);
}

// Every value the child reported before it died.
std::vector<int> ReadAll(int fd) {
    std::vector<int> values;
    int value = 0;
    while (read(fd, &value, sizeof value) == static_cast<ssize_t>(sizeof value)) values.push_back(value);
    return values;
}

struct Stored {
    int learners = 0;
    int counter = -2;
    bool consistent = false;
};

Stored ReadStore(const fs::path& file) {
    auto store = engine::SettingsStore::Open(file);
    JsonValue users = JsonValue::Parse(store->GetString("users"));
    Stored stored;
    stored.learners = users.Count();
    stored.counter = users[0]["money"].ToInt(-2);
    stored.consistent = users[kLearners - 1]["total_seconds"].ToInt(-3) == stored.counter &&
                        users[1]["maps"]["m1"]["confuses"].Count() == UserInfo::kSymbolCount;
    return stored;
}

bool HasSetAsideFile(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(LearnerStoreKillTest, EveryRestartReadsTheLastSaveOrTheOneBeingWritten) {
    std::string pattern = (fs::temp_directory_path() / "zg-kill-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    fs::create_directories(folder / "tmp");

    const unsigned seed = 20261226;
    std::mt19937 random(seed);
    int verified = -1;  // the counter the store held after the last round; -1 before any save
    int savesSeen = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("seed " + std::to_string(seed) + ", round " + std::to_string(round));
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            SaveUntilKilled(folder, pipeFds[1]);
        }
        close(pipeFds[1]);

        // One round in five kills during start-up or the restore; the others
        // wait for the restore and up to three saves, then kill at a random
        // moment of the saves that follow.
        const bool duringStartUp = random() % 5 == 0;
        std::vector<int> seen;
        for (int wanted = duringStartUp ? 0 : 1 + static_cast<int>(random() % 4); wanted > 0; --wanted) {
            int value = 0;
            if (read(pipeFds[0], &value, sizeof value) != static_cast<ssize_t>(sizeof value)) break;
            seen.push_back(value);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % (duringStartUp ? 30000 : 15000)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself with " << WEXITSTATUS(status);

        std::vector<int> reports = ReadAll(pipeFds[0]);
        close(pipeFds[0]);
        reports.insert(reports.begin(), seen.begin(), seen.end());
        int restored = -100;
        if (!reports.empty()) {
            restored = reports.front();
            reports.erase(reports.begin());
        }
        if (restored != -100 && verified >= 0) {
            EXPECT_EQ(restored, verified) << "the restart read another save";
        }
        int lastReported = reports.empty() ? verified : reports.back();
        savesSeen += static_cast<int>(reports.size());

        Stored stored = ReadStore(folder / "settings.db");
        if (verified < 0 && lastReported < 0 && stored.learners == 0) continue;  // killed before the first save
        ASSERT_EQ(stored.learners, kLearners) << "the stored learners were lost";
        ASSERT_TRUE(stored.consistent) << "the stored learners are damaged";
        // The save in flight when the child died may or may not have landed.
        if (lastReported >= 0) {
            ASSERT_TRUE(stored.counter == lastReported || stored.counter == lastReported + 1)
                << "stored " << stored.counter << ", last save reported " << lastReported;
        }
        ASSERT_GE(stored.counter, verified);
        verified = stored.counter;
    }
    EXPECT_FALSE(HasSetAsideFile(folder)) << "the store was found damaged and set aside";
    EXPECT_GT(savesSeen, kRounds) << "the kills came before the saves: the test proved little";
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}
