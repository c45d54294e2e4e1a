// The ball's piece of the play scene: pivot, views, glow, light and the trigger body.
#include <memory>
#include <string>

#include "data/DefinitionAssets.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "play/Ball.h"
#include "play/BallControl.h"
#include "play/GamePlayScene.h"
#include "play/PlayConfig.h"
#include "play/PlayShapes.h"
#include "play/PlayerControl.h"

namespace {

using engine::Vector3;

// Where the ball sits on its orbit, in the pivot's space (tilt 0 is the top; the reset's 180 the
// bottom).
constexpr Vector3 kOnOrbit{0.0f, PlayConfig::kOrbitRadius, 0.0f};

// A quick swell and back, restarted on every gate or gem.
engine::AnimationClip Pulse(std::string name, float length, float peak) {
    // The two tweens meet at 40% of the length, so the swell is quicker than the return:
    // "DropGlass" (0.2 s, peak 1.25) reaches 1.25 at 0.08 s and is back at 1 at 0.2 s. Ending at
    // scale one leaves nothing to undo afterwards.
    engine::AnimationClip clip;
    clip.name = std::move(name);
    clip.length = length;
    clip.tweens.push_back({engine::TweenProperty::LocalScale, 0.0f, length * 0.4f, Vector3::one,
                           Vector3::one * peak, true});
    clip.tweens.push_back({engine::TweenProperty::LocalScale, length * 0.4f, length, Vector3::one * peak,
                           Vector3::one, true});
    return clip;
}

// The glow's animator: "idle", and "fever" while the bool "fever" is on.
std::shared_ptr<const engine::AnimatorController> GlowController() {
    // Built on the first call and shared by the glow of each ball view. It is handed out as const,
    // because a change would reach all of them.
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->name = "BallGlow";
        c->states = {{"idle", 1.0f, true, 1.0f, {}}, {"fever", 0.5f, true, 1.0f, {}}};
        c->parameters = {{"fever", engine::AnimatorParameterType::Bool, false}};
        c->transitions = {{"idle", "fever", {{engine::AnimatorConditionMode::If, "fever"}}, false},
                          {"fever", "idle", {{engine::AnimatorConditionMode::IfNot, "fever"}}, false}};
        return std::shared_ptr<const engine::AnimatorController>(c);
    }();
    return controller;
}

// Callers use it in two ways: a steady stream (burst 0, a rate, loop on) as for "Dust", or a
// single burst (rate 0, loop off) as for "WallHit".
engine::ParticleSystem* Effect(engine::Transform* parent, const char* name, int burst, float rate, bool loop) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    auto* fx = go->AddComponent<engine::ParticleSystem>();
    fx->burstCount = burst;
    fx->rateOverTime = rate;
    fx->loop = loop;
    fx->startLifetime = 0.5f;
    fx->startSpeed = 1.5f;
    return fx;
}

// The trail starts as wide as the ball, radius times two. The one string serves as both material
// name and texture.
engine::TrailRenderer* Trail(engine::Transform* parent, const char* name, const std::string& material) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    auto* trail = go->AddComponent<engine::TrailRenderer>();
    trail->startWidth = PlayConfig::kBallRadius * 2.0f;
    trail->material.name = material;
    trail->material.texture = material;
    return trail;
}

}  // namespace

namespace gameplayscene {

Ball* BuildBallView(engine::Transform* pivot, int index) {
    const auto& balls = DefinitionAssets::Balls();
    // An index outside the table gives an empty sprite name instead of a read past the end. The
    // sign is tested before the cast to size_t, which would turn -1 into a huge index.
    const std::string sprite = index >= 0 && index < static_cast<int>(balls.size())
                                   ? balls[static_cast<std::size_t>(index)].Spcharacter
                                   : std::string();
    engine::GameObject* view = engine::GameObject::Create("BallView" + std::to_string(index), pivot);
    // The offset is in the pivot's space, so turning the pivot about z carries the view round the
    // tube: at 180 degrees (0, R, 0) ends up at (0, -R, 0).
    view->transform()->localPosition = kOnOrbit;
    Ball* ball = view->AddComponent<Ball>();

    // A holder between view and mesh takes the "DropGlass" scale. The glow, effects and trails
    // hang from the view instead, so the swell does not stretch them.
    engine::GameObject* pulse = engine::GameObject::Create("Pulse", view);
    auto* dropGlass = pulse->AddComponent<engine::Animation>();
    dropGlass->playAutomatically = false;
    dropGlass->AddClip(Pulse("DropGlass", 0.2f, 1.25f));
    ball->DropGlass = dropGlass;

    engine::GameObject* mesh = engine::GameObject::Create("Mesh", pulse);
    auto* body = mesh->AddComponent<engine::Renderer>();
    body->customShape = playshapes::kBall;
    body->size = Vector3::one * (PlayConfig::kBallRadius * 2.0f);
    body->material.name = sprite;
    body->material.texture = sprite;
    ball->ballTranf = mesh->transform();

    engine::GameObject* glow = engine::GameObject::Create("Glow", view);
    auto* halo = glow->AddComponent<engine::Renderer>();
    halo->shape = engine::ShapeKind::Sphere;
    halo->size = Vector3::one * (PlayConfig::kBallRadius * 3.0f);
    halo->material.name = "BallGlow";
    halo->material.color = {0.6f, 0.9f, 1.0f, 0.35f};
    // The glow has two players: the Animator switches between idle and fever, while the Animation
    // scales the halo once for "DropGem".
    glow->AddComponent<engine::Animator>()->SetController(GlowController());
    auto* dropGem = glow->AddComponent<engine::Animation>();
    dropGem->playAutomatically = false;
    dropGem->AddClip(Pulse("DropGem", 0.25f, 1.4f));
    ball->DropGem = dropGem;
    ball->BallGlow = glow;

    ball->DustBall = Effect(view->transform(), "Dust", 0, 30.0f, true);
    ball->Dropwall = Effect(view->transform(), "WallHit", 40, 0.0f, false);
    ball->TrailDefault = Trail(view->transform(), "TrailDefault", "TrailDefault");
    ball->TrailCustom = Trail(view->transform(), "TrailCustom", "TrailCustom");
    // Both trails hang from the view, and just the default one starts switched on.
    ball->TrailCustom->gameObject()->SetActive(false);

    // Only the view's root is switched off here. Its children keep their own flags, so showing the
    // view later still leaves "TrailCustom" hidden.
    view->SetActive(false);
    return ball;
}

// The pivot stays on the runner's axis and its z angle alone places the ball. Whatever must
// coincide with the ball is therefore a child of the pivot at kOnOrbit.
PlayerControl* BuildBallRig(engine::Transform* runner) {
    engine::GameObject* pivot = engine::GameObject::Create("Ball", runner);
    PlayerControl* player = pivot->AddComponent<PlayerControl>();
    player->Tranf = pivot->transform();
    player->TranfRun = runner;
    player->Speed = PlayConfig::kBallSpeed;
    player->MinRotate = PlayConfig::kMinRotate;
    player->MaxRotate = PlayConfig::kMaxRotate;
    player->SpeedLerp = PlayConfig::kSpeedLerp;
    pivot->transform()->SetLocalEulerAngles({0.0f, 0.0f, PlayConfig::kStartTilt});

    const int count = static_cast<int>(DefinitionAssets::Balls().size());
    // Views are added in table order, so Balls[i] belongs to entry i of the ball table. An empty
    // table leaves the list empty.
    for (int i = 0; i < count; ++i) player->Balls.push_back(BuildBallView(pivot->transform(), i));

    // This glow, the light and the trigger body hang from the pivot, not from a view, so they stay
    // in place when another ball's view is shown.
    engine::GameObject* glow = engine::GameObject::Create("GlowBall", pivot);
    glow->transform()->localPosition = kOnOrbit;
    auto* ring = glow->AddComponent<engine::Renderer>();
    ring->shape = engine::ShapeKind::Sphere;
    ring->size = Vector3::one * (PlayConfig::kBallRadius * 4.0f);
    ring->material.name = "GlowBall";
    ring->material.color = {1.0f, 1.0f, 1.0f, 0.2f};
    player->GlowBall = glow;

    engine::ParticleSystem* light = Effect(pivot->transform(), "Lighting", 0, 12.0f, true);
    light->transform()->localPosition = kOnOrbit;
    player->Lighting = light;

    engine::GameObject* collider = engine::GameObject::Create("BallCollider", pivot);
    collider->transform()->localPosition = kOnOrbit;
    auto* sphere = collider->AddComponent<engine::SphereCollider>();
    // A trigger reports overlaps without pushing, so gates and gems do not knock the ball off its
    // orbit.
    sphere->isTrigger = true;
    sphere->radius = PlayConfig::kBallRadius;
    // BuildGate puts no Rigidbody on its triggers, so the ball brings the body to each contact.
    // Kinematic keeps gravity and forces from moving it away from the pivot.
    collider->AddComponent<engine::Rigidbody>()->isKinematic = true;
    collider->AddComponent<BallControl>();
    return player;
}

}  // namespace gameplayscene
