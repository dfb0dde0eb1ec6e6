/*
 * Returns the learner's stored seconds while their entry carries today's date; otherwise writes a
 * new entry with today's date and a fresh number of seconds, saves it and returns that number.
 */
#include "app/screens/stage/PlayLock.h"

#include <string>

#include "app/client/LearnerKeys.h"
#include "app/utils/JsonValue.h"
#include "app/utils/PlayDate.h"
#include "app/utils/SystemManager.h"
#include "app/utils/TimeText.h"
#include "engine/store/SettingsStore.h"

namespace PlayLock {

int Settle(const JsonValue& users, int index, int defaultSeconds) {
    auto store = engine::SettingsStore::Current();
    const std::string timeKey = LearnerKeys::LockTime(users, index);
    const std::string secondsKey = LearnerKeys::LockSeconds(users, index);
    const PlayDate today = PlayDate::Today();
    // The first ten characters are the date part; text that gives no day, such as the empty
    // default, is handled like an older day.
    const auto day = PlayDate::ParseDashed(store->GetString(timeKey, "").substr(0, 10));
    if (day && *day == today) return store->GetInt(secondsKey, 0);

    SystemManager* content = SystemManager::Instance();
    const int seconds = content ? content->GetInt("lock_seconds", defaultSeconds) : defaultSeconds;
    // "yyyy-MM-dd HH:mm": the day as the records count it, the clock time of now.
    const std::string clock = TimeText::LocalDateTime(TimeText::Now());
    // From "2031-04-05 08:30" this keeps " 08:30", space included.
    store->SetString(timeKey, today.Dashed() + (clock.size() > 10 ? clock.substr(10) : ""));
    store->SetInt(secondsKey, seconds);
    store->Save();
    return seconds;
}

}  // namespace PlayLock
