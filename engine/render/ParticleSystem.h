// engine/render/ParticleSystem.h — a simple particle effect (glass breaking, dust, a wall hit).
//
// Play() starts it: `burstCount` particles at once, then `rateOverTime` a second while emitting.
// Emission lasts `duration` seconds, or until Stop() when `loop`. Particles start at the object's
// world position (within `shapeRadius`), fly in a random direction at `startSpeed`, live
// `startLifetime` seconds and fade out; they are stepped once a frame in the visual stage with the
// frame's scaled time, in world space, and the backend draws `particles()`.
//
// isPlaying() is true from Play() until Stop(), or — without `loop` — until emission is over and
// the last particle has died. Play() on a system that is playing and emitting does not restart it.
// Stop() ends emission and playing; live particles fade out on their own (Stop(true) clears them).
// Randomness comes from the system's own seeded sequence, so effects never shift the game's random
// numbers and a run repeats exactly. `playCount()` counts the Play() calls that started it.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Vector3.h"
#include "engine/render/Registered.h"

#include <cstdint>
#include <vector>

namespace engine {

struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 0.1f;
    Color color = Color::white;
};

class ParticleSystem : public Behaviour, public Registered<ParticleSystem> {
public:
    float duration = 1.0f;
    bool loop = false;
    bool playOnAwake = false;  // plays each time the object is shown
    float startLifetime = 1.0f;
    float startSpeed = 2.0f;
    float startSize = 0.1f;
    Color startColor = Color::white;
    int burstCount = 20;
    float rateOverTime = 0.0f;
    int maxParticles = 500;
    float shapeRadius = 0.0f;
    bool fadeOut = true;
    std::uint32_t randomSeed;

    ParticleSystem();
    ~ParticleSystem() override;

    void Play();
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    void Emit(int count);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    int playCount() const { return playCount_; }

    // The visual stage's call.
    void Advance(float dt);

    void OnEnable() override;

    using Registered<ParticleSystem>::all;

private:
    float NextFloat();  // 0..1

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float elapsed_ = 0.0f;
    float emitDebt_ = 0.0f;
    int playCount_ = 0;
    std::uint32_t rng_ = 0;
};

}  // namespace engine
