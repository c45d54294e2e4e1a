/*
 * Simulates particles on the CPU: Play() resets the emission clock and emits the burst, then each
 * Advance() ages, moves and removes particles before emitting what the rate has earned. The
 * playing and emitting flags are separate, so a system whose emission has ended keeps playing
 * until its last particle is gone.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/Transform.h"
#include "engine/anim/AnimationStage.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
std::uint32_t nextSeed = 0x9E3779B9u;
}

ParticleSystem::ParticleSystem() : randomSeed(nextSeed) {
    nextSeed = nextSeed * 1664525u + 1013904223u;
    Add(this);
    AnimationStage::EnsureStage();
}

ParticleSystem::~ParticleSystem() { Remove(this); }

// Seeded at the first draw, so randomSeed can still be changed until then. A zero state must be
// replaced because the shifts would keep it zero.
float ParticleSystem::NextFloat() {
    // xorshift32: small, fast and ours alone.
    if (rng_ == 0) rng_ = randomSeed ? randomSeed : 1u;
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result stays below 1.
    return float(rng_ >> 8) / float(1u << 24);
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    if (playing_ && emitting_) return;
    playing_ = true;
    emitting_ = true;
    elapsed_ = 0.0f;
    emitDebt_ = 0.0f;
    ++playCount_;
    if (gameObject()) Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    emitting_ = false;
    if (clear) Clear();
}

void ParticleSystem::Emit(int count) {
    const Vector3 origin = transform()->position();
    for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) {
        // A uniform direction on the sphere.
        const float z = NextFloat() * 2.0f - 1.0f;
        const float a = NextFloat() * 6.2831853f;
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        const Vector3 dir{r * std::cos(a), r * std::sin(a), z};
        Particle p;
        p.position = origin + dir * (shapeRadius * NextFloat());
        p.velocity = dir * startSpeed;
        p.lifetime = std::max(0.0f, startLifetime);
        p.size = startSize;
        p.color = startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::Advance(float dt) {
    // Written as a negation so that NaN also becomes 0.
    if (!(dt > 0)) dt = 0;
    for (Particle& p : particles_) {
        p.age += dt;
        p.position += p.velocity * dt;
        if (fadeOut && p.lifetime > 0) p.color.a = startColor.a * std::clamp(1.0f - p.age / p.lifetime, 0.0f, 1.0f);
    }
    // Removal comes before emission, so the dead free their places under maxParticles and new
    // particles are not aged in the step that creates them.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (emitting_) {
        elapsed_ += dt;
        // Counts only the part of dt inside the duration: with duration 1, 0.9 already elapsed and
        // dt 0.25, active is 0.1.
        const float active = loop ? dt : std::max(0.0f, std::min(dt, duration - (elapsed_ - dt)));
        emitDebt_ += rateOverTime * active;
        const int n = int(emitDebt_);
        if (n > 0) {
            Emit(n);
            // The fraction carries over: 2.5 owed emits 2 and leaves 0.5. Particles refused by
            // maxParticles are not owed later.
            emitDebt_ -= float(n);
        }
        if (!loop && elapsed_ >= duration) emitting_ = false;
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

}  // namespace engine
