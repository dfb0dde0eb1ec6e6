/*
 * Moves a list of particles by time steps and adds new ones in bursts and at a steady rate. Play
 * resets the cycle and emits the first burst; Simulate then ages, moves and removes particles
 * before it emits, so a new one first moves in the next step.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
}  // namespace

void ParticleSystem::Play() {
    if (!isActiveAndEnabled()) return;
    emitting_ = true;
    cycleTime_ = 0;
    emitDebt_ = 0;
    Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    if (clear) Clear();
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Emit(int count) {
    // Particles beyond maxParticles are dropped, not owed for later.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // 90 degrees is straight up, so a spread of 30 gives angles from 60 to 120.
        float angle = (90 + Random::Range(-spreadAngle, spreadAngle)) * kDegToRad;
        float speed = startSpeed * Random::Range(0.5f, 1.0f);
        Particle p;
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed, 0};
        p.lifetime = startLifetime * Random::Range(0.8f, 1.0f);
        p.size = startSize;
        p.color = startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
        float t = p.lifetime > 0 ? Clamp01(p.age / p.lifetime) : 1;
        p.size = startSize * (1 + (endSizeScale - 1) * t);
        p.color = Color::Lerp(startColor, endColor, t);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!emitting_) return;
    cycleTime_ += dt;
    emitDebt_ += emissionRate * dt;
    // The fraction is carried over: at 25 a second and steps of 0.1 s, 2.5 are owed, 2 come out,
    // and the next step emits 3.
    int due = static_cast<int>(emitDebt_);
    emitDebt_ -= due;
    Emit(due);
    if (cycleTime_ >= duration) {
        if (loop) {
            // Keeps the overshoot, so cycles do not drift.
            cycleTime_ -= duration;
            Emit(burstCount);
        } else {
            emitting_ = false;
        }
    }
}

}  // namespace engine
