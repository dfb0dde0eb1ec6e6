#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The engine's global random range (scatter positions, decoration).
class Random {
public:
    static void InitState(uint32_t seed);
    // A float from min up to (not quite) max.
    static float Range(float min, float max);
    // An integer in [min, max); min when max <= min.
    static int Range(int min, int max);
    // A float from 0 up to (not quite) 1.
    static float value();

private:
    static std::mt19937& Engine();
};

// A seedable generator for content draws; seeded from a GUID's hash by the app.
class SystemRandom {
public:
    explicit SystemRandom(int32_t seed) : engine_(static_cast<uint32_t>(seed)) {}
    // An integer in [0, INT32_MAX).
    int Next();
    // An integer in [0, max); 0 when max <= 0.
    int Next(int max);
    // An integer in [min, max); min when max <= min.
    int Next(int min, int max);
    // A double in [0, 1).
    double NextDouble();

private:
    std::mt19937 engine_;
};

}  // namespace engine
