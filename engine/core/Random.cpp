/*
 * Draws from Mersenne Twister engines: one shared by the static Random calls, seeded from the
 * random device until InitState reseeds it, and one held by each SystemRandom.
 */
#include "engine/core/Random.h"

#include <limits>

namespace engine {

std::mt19937& Random::Engine() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

void Random::InitState(uint32_t seed) { Engine().seed(seed); }

float Random::Range(float min, float max) {
    if (max <= min) return min;
    // Stretches a unit draw over the range: Range(2, 6) with 0.25 drawn gives 3.
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(Engine()) * (max - min) + min;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(Engine());
}

float Random::value() { return Range(0.0f, 1.0f); }

int SystemRandom::Next() { return Next(0, std::numeric_limits<int>::max()); }
int SystemRandom::Next(int max) { return Next(0, max); }

int SystemRandom::Next(int min, int max) {
    if (max <= min) return min;
    // The distribution includes both ends, hence max - 1; the check above keeps it from being
    // empty.
    return std::uniform_int_distribution<int>(min, max - 1)(engine_);
}

double SystemRandom::NextDouble() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

}  // namespace engine
