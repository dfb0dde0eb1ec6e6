#pragma once
#include <string>

#include "app/utils/JsonValue.h"

// The settings keys of one learner's own values: the daily play lock and the
// new-medal flag. The host and the stage map both make them here, so they
// always meet.
//
// A learner with a server "id" keys the play lock by it ("pp_lock_seconds_" +
// id); one without an id (made offline) by its own facts instead, so that such
// learners do not share one lock: name, birth, sex and registration day, and
// a count when two learners without an id agree in all of them. The new-medal
// flag is "pp_medal_new_" + name + "_" + map name while no other learner has
// that name; learners that share a name add their lock key's part after the
// name, so that each keeps a flag of its own.
struct LearnerKeys {
    // "pp_lock_seconds_" + the learner's part: the remaining play seconds of the day.
    static std::string LockSeconds(const JsonValue& users, int index);
    // "pp_lock_time_" + the learner's part: the day the lock was last set.
    static std::string LockTime(const JsonValue& users, int index);
    // The flag of a medal won in the map that the stage map has not shown yet.
    static std::string MedalNew(const JsonValue& users, int index, const std::string& mapName);

    // What follows the prefix of the lock keys: the id, else the learner's own facts.
    static std::string LockPart(const JsonValue& users, int index);
};
