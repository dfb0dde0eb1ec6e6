/*
 * Builds settings keys from the learner list and a position in it. LockPart gives the identifying
 * piece that both lock keys share, and MedalNew adds it only when names clash. The whole list is
 * needed because uniqueness depends on the other learners.
 */
#include "app/client/LearnerKeys.h"

namespace {

std::string Id(const JsonValue& learner) { return learner.Get("id").ToString(); }

// What tells apart two learners made offline: fields that no screen changes after the learner is made.
std::string Facts(const JsonValue& learner) {
    return learner.Get("name").ToString() + "_" + learner.Get("birth").ToString() + "_" +
           learner.Get("sex").ToString() + "_" + learner.Get("register_date").ToString();
}

}  // namespace

std::string LearnerKeys::LockPart(const JsonValue& users, int index) {
    const JsonValue& learner = users.Get(index);
    if (!Id(learner).empty()) return Id(learner);
    const std::string facts = Facts(learner);
    int same = 0;
    // Only earlier learners are counted, so the first of several equal ones has no number, the
    // second ends in "_2" and the third in "_3".
    for (int i = 0; i < index; ++i) same += Id(users.Get(i)).empty() && Facts(users.Get(i)) == facts;
    return "local_" + facts + (same ? "_" + std::to_string(same + 1) : "");
}

std::string LearnerKeys::LockSeconds(const JsonValue& users, int index) {
    return "pp_lock_seconds_" + LockPart(users, index);
}

std::string LearnerKeys::LockTime(const JsonValue& users, int index) { return "pp_lock_time_" + LockPart(users, index); }

std::string LearnerKeys::MedalNew(const JsonValue& users, int index, const std::string& mapName) {
    const std::string name = users.Get(index).Get("name").ToString();
    bool shared = false;
    // Learners on both sides of the index are compared, so all those sharing a name get the longer
    // key, the first one included.
    for (int i = 0; i < users.Count(); ++i)
        shared = shared || (i != index && users.Get(i).Get("name").ToString() == name);
    return "pp_medal_new_" + name + (shared ? "_" + LockPart(users, index) : "") + "_" + mapName;
}
