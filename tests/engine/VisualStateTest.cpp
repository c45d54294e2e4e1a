// The visual state the backend draws: particle bursts and trails, stepped after the animators.
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TrailRenderer.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

using namespace engine;
using gatebeat::test::Harness;

TEST(ParticleSystem, BurstLivesOutItsLifetimeThenStops) {
    Harness h;
    GameObject* go = GameObject::Create("DropGlass");
    // Away from the origin, so the distances measured later show that particles start from the
    // object's position.
    go->transform()->SetPosition({0, 0, 50});
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->burstCount = 12;
    ps->startLifetime = 0.5f;
    // Emission ends after 0.05 s while the particles live for 0.5 s, so there is a stretch with
    // particles but no emission.
    ps->duration = 0.05f;
    EXPECT_FALSE(ps->isPlaying());
    ps->Play();
    // The burst comes out inside Play itself, before any frame has run.
    EXPECT_EQ(ps->particleCount(), 12);
    ps->Play();
    EXPECT_EQ(ps->playCount(), 1) << "playing again while it emits does not restart it";
    // Five frames of 1/50 s make 0.1 s: past the duration, well within the lifetime. Each particle
    // has flown startSpeed × 0.1 in a straight line and begun to fade.
    h.step(5);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    for (const Particle& p : ps->particles()) {
        EXPECT_NEAR(Vector3::Distance(p.position, {0, 0, 50}), ps->startSpeed * 0.1f, 1e-3f);
        EXPECT_LT(p.color.a, 1.0f);
    }
    // Thirty frames in all, 0.6 s, so the whole burst has outlived its 0.5 s.
    h.step(25);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    ps->Play();
    EXPECT_EQ(ps->playCount(), 2);
    ps->Stop();
    // After Stop the system no longer counts as playing although particles remain; when emission
    // merely runs out, as above, it does until the last one dies.
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 12) << "stopping leaves the live particles to fade";
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST(ParticleSystem, LoopingEmitterAndItsOwnRandomness) {
    Harness h;
    auto make = [](std::uint32_t seed) {
        auto* ps = GameObject::Create("Dust")->AddComponent<ParticleSystem>();
        ps->loop = true;
        ps->burstCount = 0;
        ps->rateOverTime = 50;
        // Nothing dies within the second simulated, so the particle count equals the number
        // emitted.
        ps->startLifetime = 10;
        ps->randomSeed = seed;
        ps->Play();
        return ps;
    };
    // Both run side by side in one scene. Drawing from a shared generator would interleave their
    // numbers and pull the positions apart.
    ParticleSystem* a = make(42);
    ParticleSystem* b = make(42);
    h.step(50);  // one second at 50 a second
    EXPECT_NEAR(a->particleCount(), 50, 1);
    // Asserted because the loop uses one count to index both lists.
    ASSERT_EQ(a->particleCount(), b->particleCount());
    for (int i = 0; i < a->particleCount(); ++i)
        EXPECT_EQ(a->particles()[i].position, b->particles()[i].position) << "same seed, same effect";
    EXPECT_TRUE(a->isPlaying());
}

TEST(TrailRenderer, LaysPointsByDistanceAndDropsThemByAge) {
    Harness h;
    GameObject* ball = GameObject::Create("Ball");
    auto* trail = ball->AddComponent<TrailRenderer>();
    trail->time = 0.25f;
    trail->minVertexDistance = 0.1f;
    for (int i = 0; i < 10; ++i) {
        // One unit a frame is far above minVertexDistance, so each frame lays a point.
        ball->transform()->SetPosition({0, 0, i * 1.0f});
        h.step();
    }
    // 0.25 s at 1/50 s a frame keeps the last 13 frames' points at most.
    EXPECT_EQ(trail->positionCount(), 10);
    EXPECT_EQ(trail->GetPosition(trail->positionCount() - 1), Vector3(0, 0, 9));
    ball->transform()->SetPosition({0, 0, 9.05f});  // closer than minVertexDistance: no new point
    h.step();
    EXPECT_EQ(trail->positionCount(), 10);
    // Another 0.4 s, longer than the trail's 0.25 s, so the older points have all expired.
    h.step(20);
    EXPECT_EQ(trail->positionCount(), 1) << "a resting object's trail shrinks to where it stands";
    Time::timeScale = 0.0f;
    ball->transform()->SetPosition({0, 0, 20});
    // Points are still laid by distance while time stands still: the jump adds one to the one
    // left, and none expires.
    h.step(50);
    EXPECT_EQ(trail->positionCount(), 2) << "frozen time ages nothing";
    // timeScale is global, so it is put back for the tests that follow.
    Time::timeScale = 1.0f;
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
    EXPECT_FLOAT_EQ(trail->WidthAt(0.5f), (trail->startWidth + trail->endWidth) / 2);
}

TEST(RenderSettings, FogAmount) {
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Linear;
    RenderSettings::fogStartDistance = 10;
    RenderSettings::fogEndDistance = 110;
    EXPECT_FLOAT_EQ(RenderSettings::FogAmount(5), 0.0f);
    // Linear between the two distances: (60 - 10) / (110 - 10) = 0.5. Nearer than the start gives
    // 0 and beyond the end gives 1.
    EXPECT_FLOAT_EQ(RenderSettings::FogAmount(60), 0.5f);
    EXPECT_FLOAT_EQ(RenderSettings::FogAmount(500), 1.0f);
    // The switch wins over the distance: 500 gave full fog a moment ago.
    RenderSettings::fog = false;
    EXPECT_FLOAT_EQ(RenderSettings::FogAmount(500), 0.0f);
}
