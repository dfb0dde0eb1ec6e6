#pragma once
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

// A simple emitter drawn with the UI: a burst at the start of each cycle and
// a steady rate over the cycle's duration, particles flying out in random
// directions within the spread, pulled by gravity, shrinking and fading to
// the end colour over their life. Simulated in game time; positions are in
// the system's local space. isPlaying holds while it emits or particles live.
// It plays on activation when playOnAwake, and stops and clears on deactivation.
class ParticleSystem : public Graphic {
public:
    ZG_CLONEABLE(ParticleSystem)

    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 1;
        Color color;
    };

    ParticleSystem() { raycastTarget = false; }

    float duration = 1;
    bool loop = false;
    bool playOnAwake = true;
    int burstCount = 20;
    // Particles per second over the cycle.
    float emissionRate = 0;
    int maxParticles = 200;
    float startLifetime = 0.8f;
    float startSpeed = 300;
    float startSize = 24;
    // The size at the end of a particle's life, as a share of its start size.
    float endSizeScale = 0.3f;
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    // Degrees either side of straight up; 180 sends particles every way.
    float spreadAngle = 180;
    // Units per second squared, downwards.
    float gravity = 0;
    SpriteRef sprite;

    void Play();
    // Stops emitting; live particles finish their lives unless cleared.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    // Advances the simulation by dt seconds (the frame does this in Update).
    void Simulate(float dt);

    bool drawsContent() const override { return !particles_.empty(); }
    bool IsRaycastLocationValid(Vector2, const Camera*) const override { return false; }
    void OnEnable() override;
    void OnDisable() override { Stop(true); }
    void Update() override;
    bool Idle() const override { return !isPlaying(); }

private:
    void Emit(int count);

    std::vector<Particle> particles_;
    bool emitting_ = false;
    float cycleTime_ = 0;
    float emitDebt_ = 0;
};

}  // namespace engine
