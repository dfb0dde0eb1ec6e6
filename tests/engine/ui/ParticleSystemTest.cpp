/*
 * Advances simulated time to check how a particle system starts, runs out and restarts, once as a
 * single burst and once as a loop. Playing and emitting are separate states: after Stop the system
 * still counts as playing until its last particle has died, whereas hiding the object ends it at
 * once.
 */
#include <gtest/gtest.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"

using namespace engine;
using engine::testing::Harness;

TEST(ParticleSystem, BurstLivesItsLifetimeThenStopsPlaying) {
    Harness h;
    GameObject* g = GameObject::Create("boomParticle");
    auto* ps = g->AddComponent<ParticleSystem>();  // plays on activation
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 20);
    h.Advance(0.5);
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_FALSE(ps->particles()[0].position == Vector3{});
    h.Advance(1);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST(ParticleSystem, LoopEmitsUntilStoppedAndHidingClears) {
    Harness h;
    GameObject* g = GameObject::Create("smoke");
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->loop = true;
    ps->burstCount = 0;
    ps->emissionRate = 30;
    // Activation has already fired the default burst, so it is cleared to leave only what the rate
    // emits.
    ps->Clear();
    h.Advance(2);
    EXPECT_TRUE(ps->isEmitting());
    EXPECT_GT(ps->particleCount(), 10);
    ps->Stop();
    EXPECT_TRUE(ps->isPlaying());  // the live particles finish
    h.Advance(1);
    EXPECT_FALSE(ps->isPlaying());

    ps->Play();
    h.Advance(0.5);
    g->SetActive(false);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
    g->SetActive(true);  // shown again: restarted
    EXPECT_TRUE(ps->isEmitting());
}
