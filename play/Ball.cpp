/*
 * Shows and hides one ball's parts and plays its effects. SetUp has to run first: it picks one of
 * the two trails and leaves the choice in IsCustomTrail, which TrailUpdate reads on each call to
 * find the renderer it drives. Scene references are tested before use, so a ball that lacks a part
 * skips that part's effect.
 */
#include "play/Ball.h"

#include <string>

#include "data/database.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace {

constexpr float kBaseLifetime = 0.25f;
constexpr float kBaseVertexDistance = 0.1f;
// The custom trail's texture runs backwards at this fraction of the forward speed.
constexpr float kScrollDivisor = -15.0f;

// Without a database the scale is 1, which gives the base trail timing.
float SpeedScale() { return database::Instance ? database::Instance->bmpscale : 1.0f; }

void Show(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void Restart(engine::Animation* animation) {
    if (!animation) return;
    animation->Stop();
    animation->Play();
}

}  // namespace

// Both values are divided by the same scale, so their ratio holds: at 0.5 the trail lives 0.5 s
// with 0.2 between vertices, while at 1.25 it keeps 0.25 and 0.1.
Ball::TrailTiming Ball::TrailTimingFor(float speedScale) {
    // Only a slower song stretches the trail; a zero or negative scale would divide by nothing,
    // so it keeps the base timing.
    if (speedScale < 1.0f && speedScale > 0.0f)
        return {kBaseLifetime / speedScale, kBaseVertexDistance / speedScale};
    return {kBaseLifetime, kBaseVertexDistance};
}

void Ball::SetUp() {
    gameObject()->SetActive(true);
    if (ballTranf) Show(ballTranf->gameObject(), true);
    Show(BallGlow, true);

    int trail = 0;
    if (database* data = database::Instance) {
        trail = data->dataConfig.TrailCurrent;
        if (trail < 0 || trail >= static_cast<int>(data->baseTrail.size())) {
            // An empty table rejects index 0 as well, but 0 already means the default trail, so
            // that case passes without a warning.
            if (trail != 0)
                engine::Debug::LogWarning("Ball: saved trail " + std::to_string(trail) +
                                          " is not in the trail table; the default trail is used");
            trail = 0;
        }
    }
    IsCustomTrail = trail != 0;
    // Both trails are set on every call, since an earlier SetUp may have left the other one
    // showing.
    if (TrailDefault) Show(TrailDefault->gameObject(), !IsCustomTrail);
    if (TrailCustom) Show(TrailCustom->gameObject(), IsCustomTrail);
    if (IsCustomTrail && TrailCustom) {
        // The database needs no test here: IsCustomTrail is true only when the block above found
        // one and an index inside its table.
        const std::string& mat = database::Instance->baseTrail[static_cast<std::size_t>(trail)].Mat;
        TrailCustom->material.name = mat;
        TrailCustom->material.texture = mat;
    }
    animglow = BallGlow ? BallGlow->GetComponent<engine::Animator>() : nullptr;
}

void Ball::RotateBall(float degrees) {
    if (ballTranf) ballTranf->Rotate(engine::Vector3::right, degrees, engine::Space::Self);
}

void Ball::SetState(bool shown) {
    if (ballTranf) Show(ballTranf->gameObject(), shown);
    Show(BallGlow, shown);
}

void Ball::DustBallEf(bool on) {
    if (!DustBall) return;
    if (on) DustBall->Play();
    else DustBall->Stop();
}

void Ball::DropWallEf() {
    if (Dropwall) Dropwall->Play();
}

void Ball::DropGlassEf() { Restart(DropGlass); }

void Ball::DropGemEf() { Restart(DropGem); }

void Ball::TrailUpdate(float velocity) {
    engine::TrailRenderer* trail = IsCustomTrail ? TrailCustom.get() : TrailDefault.get();
    if (!trail) return;
    if (IsCustomTrail) {
        // A running sum scaled by frame time: at velocity 15 it falls by 1 per second at any frame
        // rate.
        OffsetY += velocity / kScrollDivisor * engine::Time::deltaTime;
        trail->material.SetTextureOffset("_MainTex", {OffsetY, 0.0f});
    }
    const TrailTiming timing = TrailTimingFor(SpeedScale());
    trail->time = timing.lifetime;
    trail->minVertexDistance = timing.minVertexDistance;
}
