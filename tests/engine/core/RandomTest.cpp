// The global random range and the GUID-seeded generators repeat from their seeds.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Guid.h"
#include "engine/core/Random.h"
#include "engine/testing/Harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {

// Draws from the float and the int overload in turn, so a repeat proves that both follow the one
// global seed. The result has sixteen values: even indexes hold floats, odd ones ints cast to
// float, and the bounds loop below steps by two on the strength of that order.
std::vector<float> GlobalDraws() {
    std::vector<float> out;
    for (int i = 0; i < 8; ++i) {
        out.push_back(Random::Range(-5.0f, 5.0f));
        out.push_back(static_cast<float>(Random::Range(0, 10)));
    }
    return out;
}

std::vector<int> DrawsSeededBy(const Guid& guid) {
    // The hash is the generator's whole seed, so two Guids with equal hashes give the same eight
    // draws.
    SystemRandom random(guid.GetHashCode());
    std::vector<int> out;
    for (int i = 0; i < 8; ++i) out.push_back(random.Next(1000));
    return out;
}

}  // namespace

TEST(Random, TheGlobalRangeRepeatsFromItsSeedAndStaysInRange) {
    Harness h;
    Random::InitState(99);
    std::vector<float> first = GlobalDraws();
    Random::InitState(99);
    EXPECT_EQ(GlobalDraws(), first);
    for (size_t i = 0; i < first.size(); i += 2) {
        EXPECT_GE(first[i], -5.0f);
        EXPECT_LT(first[i], 5.0f);
        EXPECT_GE(first[i + 1], 0);
        EXPECT_LT(first[i + 1], 10);
    }
    // Equal int bounds give back that bound, although the upper one is otherwise left out.
    EXPECT_EQ(Random::Range(3, 3), 3);
    // With the float bounds reversed, the first argument comes back.
    EXPECT_EQ(Random::Range(2.5f, 1.0f), 2.5f);
}

TEST(Random, AGeneratorSeededFromAGuidsHashRepeatsWithTheGuid) {
    Harness h;
    Guid::SetSeed(5);
    Guid a = Guid::NewGuid();
    Guid b = Guid::NewGuid();
    Guid::SetSeed(5);
    // Setting the seed again restarts the sequence, so this Guid matches a, the first one drawn,
    // and not b.
    Guid again = Guid::NewGuid();
    EXPECT_EQ(again.ToString(), a.ToString());
    EXPECT_EQ(again.GetHashCode(), a.GetHashCode());
    EXPECT_EQ(DrawsSeededBy(again), DrawsSeededBy(a));
    EXPECT_NE(DrawsSeededBy(b), DrawsSeededBy(a));
}
