// The track's pieces of the play scene: the gate template, and the play camera with the layer the
// flying sprites cross.
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Transform.h"
#include "engine/anim/Animation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "play/CameraControl.h"
#include "play/DoorItem.h"
#include "play/GamePlayScene.h"
#include "play/PlayConfig.h"
#include "play/PlayShapes.h"
#include "play/PointContr3.h"
#include "play/PointControl.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// An alpha tween carries its value in x and leaves y and z at 0. "DoorAppear" runs from 0 to 1 in
// 0.3 s, "Glow_Fx" from 1 to 0 in 0.4 s.
engine::AnimationClip Fade(std::string name, float length, float from, float to) {
    engine::AnimationClip clip;
    clip.name = std::move(name);
    clip.length = length;
    clip.tweens.push_back({engine::TweenProperty::Alpha, 0.0f, length, Vector3{from, 0, 0}, Vector3{to, 0, 0}, true});
    return clip;
}

// Sets the count, colour, speed and lifetime. Looping and emission rate stay at the component's
// own defaults.
engine::ParticleSystem* Burst(engine::Transform* parent, const char* name, int count, engine::Color color) {
    auto* fx = GameObject::Create(name, parent)->AddComponent<engine::ParticleSystem>();
    fx->burstCount = count;
    fx->startColor = color;
    fx->startSpeed = 3.0f;
    fx->startLifetime = 0.6f;
    return fx;
}

// A holder whose scale a gate copies (normal or small size).
engine::Transform* ScaleHolder(engine::Transform* parent, const char* name, float scale) {
    // The object exists just to carry a localScale that can be read, so it is switched off and has
    // nothing to draw.
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->localScale = Vector3::one * scale;
    go->SetActive(false);
    return go->transform();
}

// The wall's thorns stand every kThornStep degrees, leaving kThornGap either side of the opening.
constexpr float kThornGap = 45.0f;
// The arc left for thorns, 360 - 2 * 45 = 270 degrees, should be a whole multiple of this step.
// Otherwise the last thorn stops short of 315 and the gap becomes lopsided.
constexpr float kThornStep = 30.0f;

// Returns the object, not its transform, so callers can go on to add components, as the gate's
// ring and "FinishFx" do.
GameObject* Marker(engine::Transform* parent, const char* name, Vector3 local) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->localPosition = local;
    return go;
}

}  // namespace

namespace gameplayscene {

// The gate splits in two under its root: "Turn" holds what tilts with the opening (frame, ring,
// gem, thorns), while the wall box and the scale holders sit beside it and do not tilt. The
// DoorItem's fields are the handles to these parts, so a part that is moved or renamed must still
// be wired here.
GameObject* BuildGate(engine::Transform* parent) {
    using PlayConfig::kOrbitRadius;
    GameObject* root = GameObject::Create("Door", parent);
    DoorItem* door = root->AddComponent<DoorItem>();
    door->My_Tranf = root->transform();
    door->SpeedRun = PlayConfig::kGateSwingSpeed;

    // The turning part: its z angle is the gate's tilt; the opening sits on the ball's orbit.
    GameObject* turn = GameObject::Create("Turn", root);
    // The same start angle as the ball's pivot in BuildBallRig, so an untouched gate has its
    // opening where the ball starts.
    turn->transform()->SetLocalEulerAngles({0, 0, PlayConfig::kStartTilt});
    door->Tranf = turn->transform();

    // Frame and ring are siblings with a transform each, because the small size uses different
    // scales for the gate and for its circle.
    GameObject* frame = GameObject::Create("Frame", turn);
    auto* frameShape = frame->AddComponent<engine::Renderer>();
    frameShape->customShape = playshapes::kGateFrame;
    frameShape->size = {PlayConfig::kTubeRadius * 2.0f, 0.3f, PlayConfig::kWallThickness};
    frameShape->material.name = "Gate";
    auto* picture = frame->AddComponent<engine::SpriteRenderer>();
    picture->size = {PlayConfig::kTubeRadius * 2.0f, PlayConfig::kTubeRadius * 2.0f};
    door->GateSP = picture;
    auto* appear = frame->AddComponent<engine::Animation>();
    appear->playAutomatically = false;
    appear->AddClip(Fade("DoorAppear", 0.3f, 0.0f, 1.0f));
    door->DoorAnim = appear;
    door->gate = frame->transform();

    // The opening's ring carries the "Door" sphere, so a small gate's ring shrinks its opening too.
    // It is a direct child of the turning part: the ball reads the opening's angle from its parent.
    GameObject* circle = Marker(turn->transform(), "Circle", {0, kOrbitRadius, 0});
    // The gate's three triggers carry different tags: "Door" here, "Gem" and "Wall" below.
    circle->tag = "Door";
    auto* opening = circle->AddComponent<engine::SphereCollider>();
    opening->isTrigger = true;
    opening->radius = PlayConfig::kDoorRadius;
    door->ColliderDoor = opening;
    auto* ring = circle->AddComponent<engine::Renderer>();
    ring->customShape = playshapes::kGateRing;
    ring->size = {PlayConfig::kDoorRadius * 2.0f, 0.12f, 0.1f};
    ring->material.name = "LightLine";
    door->circle = circle->transform();

    GameObject* glass = GameObject::Create("Glass", circle);
    auto* pane = glass->AddComponent<engine::Renderer>();
    pane->shape = engine::ShapeKind::Cube;
    pane->size = {PlayConfig::kDoorRadius * 1.8f, PlayConfig::kDoorRadius * 1.8f, 0.04f};
    pane->material.name = "Glass";
    door->Glass = glass;

    // A fifth wider than the light ring (2.4 against 2.0 door radii), so it shows around it.
    // "Glow_Fx" fades it out when played.
    GameObject* glow = GameObject::Create("Glow", circle);
    auto* glowShape = glow->AddComponent<engine::Renderer>();
    glowShape->customShape = playshapes::kGateRing;
    glowShape->size = {PlayConfig::kDoorRadius * 2.4f, 0.2f, 0.1f};
    glowShape->material.name = "GateGlow";
    auto* glowAnim = glow->AddComponent<engine::Animation>();
    glowAnim->playAutomatically = false;
    glowAnim->AddClip(Fade("Glow_Fx", 0.4f, 1.0f, 0.0f));
    door->GlowDoorFall = glowAnim;

    GameObject* gem = GameObject::Create("Gem", circle);
    gem->tag = "Gem";
    // The pick-up sphere is 2 gem radii across and the drawn gem 1.5, so a near touch already
    // counts. As a child of the ring, the gem turns and shrinks with the opening.
    auto* gemSphere = gem->AddComponent<engine::SphereCollider>();
    gemSphere->isTrigger = true;
    gemSphere->radius = PlayConfig::kGemRadius;
    auto* gemShape = gem->AddComponent<engine::Renderer>();
    gemShape->customShape = playshapes::kGem;
    gemShape->size = Vector3::one * (PlayConfig::kGemRadius * 1.5f);
    gemShape->material.name = "Gem";
    // Hidden in the template, so a gate copied from it has no gem until its object is switched on.
    gem->SetActive(false);
    door->Gem = gem;

    door->DropGlassEf = Burst(circle->transform(), "DropGlassEf", 24, {0.7f, 0.9f, 1.0f, 1.0f});
    door->DropGlasFxFever = Burst(circle->transform(), "DropGlasFxFever", 40, {1.0f, 0.6f, 0.1f, 1.0f});

    // The wall spans the whole cross-section; it does not turn and does not shrink.
    GameObject* wall = GameObject::Create("Wall", root);
    wall->tag = "Wall";
    auto* box = wall->AddComponent<engine::BoxCollider>();
    // The box covers the opening as well, so a ball going through can overlap both this and the
    // "Door" sphere. Touching "Wall" does not by itself mean that the opening was missed.
    box->isTrigger = true;
    box->size = {PlayConfig::kWallHalfSize * 2.0f, PlayConfig::kWallHalfSize * 2.0f, PlayConfig::kWallThickness};
    door->ColliderWall = box;
    // What the player sees of the wall: thorns around the orbit everywhere but at the opening,
    // turning with it. The box above is what the ball actually meets.
    GameObject* thorns = GameObject::Create("Thorns", turn);
    // Angles count from the opening at 0: 45, 75 and so on to 315, ten thorns in all. The extra
    // 0.01 keeps the last one when a step that is not exact in binary adds up slightly too high.
    for (float angle = kThornGap; angle <= 360.0f - kThornGap + 0.01f; angle += kThornStep) {
        GameObject* thorn = GameObject::Create("Thorn", thorns);
        thorn->transform()->SetLocalEulerAngles({0, 0, angle});
        // The offset is turned by the same angle as the thorn, so each one stands on the orbit
        // facing the axis: at 180 degrees (0, R, 0) becomes (0, -R, 0).
        thorn->transform()->localPosition = engine::Quaternion::Euler(0, 0, angle) * Vector3{0, kOrbitRadius, 0};
        auto* shape = thorn->AddComponent<engine::Renderer>();
        shape->shape = engine::ShapeKind::Cube;
        // The width is the arc that one step covers: 30 / 360 of the circumference, about 0.52
        // times the orbit radius. Neighbouring thorns therefore meet without a visible gap.
        shape->size = {kThornStep / 360.0f * 2.0f * 3.14159265f * kOrbitRadius, 0.7f, PlayConfig::kWallThickness};
        shape->material.name = "Thorn";
    }

    // They hang from the root, so neither the tilt nor the scale of the parts they describe
    // reaches them.
    GameObject* scales = GameObject::Create("Scales", root);
    door->prvgate = ScaleHolder(scales->transform(), "prvgate", 1.0f);
    door->prvcircle = ScaleHolder(scales->transform(), "prvcircle", 1.0f);
    door->smallgate = ScaleHolder(scales->transform(), "smallgate", PlayConfig::kSmallGateScale);
    door->smallcircle = ScaleHolder(scales->transform(), "smallcircle", PlayConfig::kSmallCircleScale);
    return root;
}

// My_body is left unset here, since HomingSprite::Awake looks the Rigidbody up on the same object.
GameObject* BuildPointGem(engine::Transform* parent) {
    GameObject* go = GameObject::Create("PointGem", parent);
    go->AddComponent<engine::Rigidbody>()->isKinematic = true;
    auto* shape = go->AddComponent<engine::Renderer>();
    shape->customShape = playshapes::kGem;
    shape->size = Vector3::one * 0.35f;
    shape->material.name = "Gem";
    auto* trail = go->AddComponent<engine::TrailRenderer>();
    trail->startWidth = 0.2f;
    trail->material.name = "GemTrail";
    PointControl* sprite = go->AddComponent<PointControl>();
    sprite->Trail = trail;
    sprite->Rotatespeed = PlayConfig::kSpriteRotatespeed;
    // The template stays hidden; SetUpTarget shows a sprite when it is launched.
    go->SetActive(false);
    return go;
}

engine::Prefab ComboFxTemplate(engine::ParticleSystem* finishfx) {
    // The returned factory can outlive the particle system, so it holds a weak reference instead
    // of a raw pointer that could dangle.
    engine::Weak<engine::ParticleSystem> finish = finishfx;
    // Each call makes a separate hidden sprite under the parent it is given; all of them share the
    // one finish effect.
    return [finish](engine::Transform* parent) {
        GameObject* go = GameObject::Create("ComboFx", parent);
        go->AddComponent<engine::Rigidbody>()->isKinematic = true;
        auto* shape = go->AddComponent<engine::Renderer>();
        shape->customShape = playshapes::kGem;
        shape->size = Vector3::one * 0.5f;
        shape->material.name = "ComboGem";
        PointContr3* sprite = go->AddComponent<PointContr3>();
        sprite->Rotatespeed = PlayConfig::kSpriteRotatespeed;
        sprite->finishfx = finish;
        go->SetActive(false);
        return go;
    };
}

PlayCameraRig BuildCamera(engine::Transform* parent, engine::Transform* target) {
    GameObject* go = GameObject::Create("PlayCamera", parent);
    go->tag = "MainCamera";
    go->transform()->localPosition = PlayConfig::kCameraOffset;
    go->transform()->SetLocalEulerAngles({PlayConfig::kCameraPitch, 0, 0});
    go->AddComponent<engine::Camera>();
    CameraControl* control = go->AddComponent<CameraControl>();
    control->Smoothing = PlayConfig::kCameraSmoothing;
    control->Left = PlayConfig::kCameraLeft;
    control->Right = PlayConfig::kCameraRight;
    control->Low = PlayConfig::kCameraLow;
    // The same offset as the start position above. InGameControl::ResetGame reads PosReset to put
    // the camera back, so the two must agree.
    control->PosReset = PlayConfig::kCameraOffset;
    control->target = target;

    // The flying sprites cross this layer, 10 units in front of the camera, so they stay in view
    // while the camera runs on.
    PlayCameraRig rig;
    rig.control = control;
    rig.layer = GameObject::Create("ParentPoint", go)->transform();
    // The markers are children of the camera's layer, so their world positions change as the
    // camera moves.
    rig.gemTarget = Marker(rig.layer, "PosGem", PlayConfig::kGemCounterPoint)->transform();
    rig.comboTarget = Marker(rig.layer, "ComboTarget", PlayConfig::kComboCounterPoint)->transform();
    // It stands on the same point as "ComboTarget", so the burst appears where the combo reward
    // arrives.
    rig.finishfx = Marker(rig.layer, "FinishFx", PlayConfig::kComboCounterPoint)->AddComponent<engine::ParticleSystem>();
    rig.finishfx->burstCount = 30;
    rig.finishfx->startColor = {1.0f, 0.85f, 0.2f, 1.0f};
    return rig;
}

}  // namespace gameplayscene
