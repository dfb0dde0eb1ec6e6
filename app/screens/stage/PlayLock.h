#pragma once

class JsonValue;

// The daily play lock: the seconds of practice a learner has left today
// before the avatar editor and the shop open, under the learner's keys of
// LearnerKeys. The first stage-map opening of a day stores when it happened
// and the server value "lock_seconds"; the mini-game host lowers the seconds
// by each stay in a mini-game.
namespace PlayLock {

// The remaining seconds of learner `index` of `users`, set afresh on a new
// day (the server value, else `defaultSeconds`). The stored time is the
// opening's own, so that only a later day counts as a new one.
int Settle(const JsonValue& users, int index, int defaultSeconds);

}  // namespace PlayLock
