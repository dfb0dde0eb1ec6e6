/*
 * Checks the storage keys that LearnerKeys builds from the whole learner list and an index: lock
 * keys and a medal key per map. The tests cover the plain formats, then that no two learners share
 * a key, then that a key outlasts changes to the list.
 */
#include "app/client/LearnerKeys.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "app/utils/JsonValue.h"

namespace {

// 0 and 1: ids; 2, 3 and 4: made offline, 3 and 4 alike in every fact; 1 and 2 and 3 and 4 named alike.
const JsonValue kLearners = JsonValue::Parse(R"([
    {"name":"小華","id":"u7","birth":2019,"sex":1,"register_date":"2026.03.01"},
    {"name":"小明","id":"u8","birth":2019,"sex":1,"register_date":"2026.03.01"},
    {"name":"小明","id":"","birth":2020,"sex":0,"register_date":"2026.03.02"},
    {"name":"小明","id":"","birth":2019,"sex":1,"register_date":"2026.03.01"},
    {"name":"小明","birth":2019,"sex":1,"register_date":"2026.03.01"}])");

TEST(LearnerKeysTest, LearnersWithAnIdOrAUniqueNameKeepTheStoredKeyFormats) {
    EXPECT_EQ(LearnerKeys::LockSeconds(kLearners, 0), "pp_lock_seconds_u7");
    EXPECT_EQ(LearnerKeys::LockTime(kLearners, 0), "pp_lock_time_u7");
    EXPECT_EQ(LearnerKeys::MedalNew(kLearners, 0, "晴天小花園"), "pp_medal_new_小華_晴天小花園");
    // This learner shares its name with others, but its id is enough for a plain lock key.
    EXPECT_EQ(LearnerKeys::LockSeconds(kLearners, 1), "pp_lock_seconds_u8");
}

TEST(LearnerKeysTest, EveryLearnerHasLockAndMedalKeysOfItsOwn) {
    std::set<std::string> locks, times, medals;
    for (int i = 0; i < kLearners.Count(); ++i) {
        locks.insert(LearnerKeys::LockSeconds(kLearners, i));
        times.insert(LearnerKeys::LockTime(kLearners, i));
        medals.insert(LearnerKeys::MedalNew(kLearners, i, "晴天小花園"));
    }
    // A set drops duplicates, so five entries mean five different keys, even for learners 3 and 4.
    EXPECT_EQ(locks.size(), 5u);
    EXPECT_EQ(times.size(), 5u);
    EXPECT_EQ(medals.size(), 5u);
    EXPECT_FALSE(locks.count("pp_lock_seconds_")) << "the key learners without an id used to share";
    EXPECT_FALSE(medals.count("pp_medal_new_小明_晴天小花園")) << "the key learners of one name used to share";
}

TEST(LearnerKeysTest, AnOfflineLearnersKeysStayWhenAnotherIsAddedOrItsCodeChanges) {
    JsonValue learners = kLearners;
    const std::string lock = LearnerKeys::LockSeconds(learners, 2);
    // Neither the password nor a learner added later may enter the key, or a lock saved under the
    // old key would no longer be found.
    learners[2]["password"] = "9999";
    learners.Add(JsonValue::Parse(R"({"name":"小芳","id":""})"));
    EXPECT_EQ(LearnerKeys::LockSeconds(learners, 2), lock);
}

}  // namespace
