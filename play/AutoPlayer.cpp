#include "play/AutoPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiGeometry.h"
#include "play/BallControl.h"
#include "play/DoorItem.h"
#include "play/InGameControl.h"
#include "play/PlayConfig.h"
#include "play/PlayerControl.h"
#include "play/TrackRules.h"
#include "services/AdHelper.h"

namespace {

using S = Data::StateGame;

// How far past an opening a planned miss aims: well beyond the reach of the opening's sphere.
constexpr float kMissOffset = 70.0f;
// The prediction of a swinging gate steps like the game's frames.
constexpr float kPredictStep = 0.02f;
// The finger re-grips (lifts and comes down in the middle) before it would leave this share of
// the screen.
constexpr float kEdgeMargin = 0.05f;
// The finger's depth in front of the camera, as the steering reads it.
constexpr float kFingerDepth = 10.0f;
// Frames without an open rewarded request after the paid revive was tapped before declining.
constexpr int kAdGiveUpFrames = 30;

bool Shown(const engine::GameObject* go) { return go && go->activeInHierarchy(); }

engine::Vector2 TouchPoint() {
    return {PlayConfig::kAutoTouchX * static_cast<float>(engine::Screen::width),
            PlayConfig::kAutoTouchY * static_cast<float>(engine::Screen::height)};
}

}  // namespace

// ---- Pure parts ---------------------------------------------------------------------------------

float AutoPlayer::PredictTilt(float tilt, float direction, float swingSpeed, bool swings, float seconds) {
    if (!swings || seconds <= 0.0f) return tilt;
    for (float t = 0.0f; t < seconds; t += kPredictStep) {
        const playrules::Swing s = playrules::SwingStep(tilt, direction, swingSpeed, std::min(kPredictStep, seconds - t));
        tilt = s.tilt;
        direction = s.direction;
    }
    return tilt;
}

float AutoPlayer::AimTilt(float opening, bool miss, float minRotate, float maxRotate) {
    if (!miss) return std::clamp(opening, minRotate, maxRotate);
    // Away from the opening toward the side with more room, so the bound never pulls the aim back.
    const float up = opening + kMissOffset;
    const float down = opening - kMissOffset;
    return (maxRotate - opening >= opening - minRotate) ? std::min(up, maxRotate) : std::max(down, minRotate);
}

float AutoPlayer::FingerX(float tilt, float offsetR, float sensitivity, float worldLeft, float worldRight,
                          float width) {
    if (sensitivity == 0.0f || worldRight == worldLeft) return width * 0.5f;
    const float world = (tilt - offsetR) / sensitivity;
    return (world - worldLeft) / (worldRight - worldLeft) * width;
}

// ---- The finger ---------------------------------------------------------------------------------

void AutoPlayer::Press(engine::Vector2 screen) {
    engine::Input::InjectTouch(0, engine::TouchPhase::Began, screen);
    finger_ = Finger::Down;
    fingerAt_ = screen;
}

void AutoPlayer::Move(engine::Vector2 screen) {
    engine::Input::InjectTouch(0, engine::TouchPhase::Moved, screen);
    fingerAt_ = screen;
}

void AutoPlayer::Lift() {
    if (finger_ == Finger::Up) return;
    engine::Input::InjectTouch(0, engine::TouchPhase::Ended, fingerAt_);
    finger_ = Finger::Up;
    cooldown_ = 1;  // a new touch-down waits a frame, so the lift is seen first
}

bool AutoPlayer::Tap(engine::GameObject* widget) {
    if (!Shown(widget) || finger_ == Finger::Down) return false;
    engine::Canvas::ForceUpdateCanvases();
    const engine::Vector2 canvas = engine::ui::CanvasRect(widget->transform()).center();
    Press(engine::Canvas::CanvasToScreen(canvas));
    releasePending_ = true;
    return true;
}

// ---- The run ------------------------------------------------------------------------------------

void AutoPlayer::Update() {
    if (releasePending_) {
        releasePending_ = false;
        Lift();
        return;
    }
    if (cooldown_ > 0) {
        --cooldown_;
        return;
    }
    InGameControl* ctrl = InGameControl::Instance;
    if (!ctrl || !ctrl->isActiveAndEnabled()) {
        Lift();
        return;
    }
    Follow(ctrl);

    const S state = ctrl->IsState();
    if (state != S::Continue) adRevivePending_ = false;  // the next wall may ask for a video again
    switch (state) {
        case S::FirstPlay:
            Lift();
            if (ctrl->GuideFirst)
                if (engine::Transform* ok = ctrl->GuideFirst->transform()->Find("OK")) Tap(ok->gameObject());
            return;
        case S::Stop:
            if (finger_ == Finger::Down) {
                Lift();
                return;
            }
            Press(TouchPoint());
            return;
        case S::Playing:
            if (finger_ == Finger::Up) {
                Press(TouchPoint());
                return;
            }
            Steer(ctrl);
            return;
        case S::Continue:
            Lift();
            HandleContinue(ctrl);
            return;
        case S::Win:
            Lift();
            HandleGift(ctrl);
            return;
        case S::Pause:
        case S::Lose:
            Lift();
            return;
    }
}

void AutoPlayer::HandleGift(InGameControl* ctrl) {
    // A gift song's first clear shows the gift box before the result: open it, then close it.
    engine::GameObject* panel = ctrl->PanelGift;
    if (!Shown(panel)) return;
    if (Shown(ctrl->GuideGift)) {
        if (engine::Transform* box = panel->transform()->Find("GiftBox")) Tap(box->gameObject());
        cooldown_ = 10;
        return;
    }
    if (Shown(ctrl->Close)) {
        Tap(ctrl->Close);
        cooldown_ = 10;
    }
}

void AutoPlayer::Follow(InGameControl* ctrl) {
    if (ctrl_.get() != ctrl) {
        ctrl_ = ctrl;
        ball_ = nullptr;
    }
    if (!missesLoaded_) {
        for (int gate : misses) ++missesLeft_[gate];
        missesLoaded_ = true;
    }
    if (!ball_ && ctrl->Player) {
        if (BallControl* ball = ctrl->Player->GetComponentInChildren<BallControl>(true)) {
            engine::Weak<AutoPlayer> self = this;
            ball->onWallHit.AddListener([self](DoorItem* gate) {
                if (self) self->OnWall(gate);
            });
            ball_ = ball;
        }
    }
}

DoorItem* AutoPlayer::NextGate(InGameControl* ctrl) const {
    const float ballZ = ctrl->BallZ();
    for (const engine::Weak<DoorItem>& weak : ctrl->LtDoorAtv) {
        DoorItem* gate = weak.get();
        if (!gate || !gate->Active || !gate->isActiveAndEnabled()) continue;
        // A passed gate keeps only its opening: its wall is off.
        if (gate->ColliderWall && !gate->ColliderWall->enabled) continue;
        const engine::Transform* self = gate->My_Tranf ? gate->My_Tranf.get() : gate->transform();
        if (self->position().z + PlayConfig::kWallThickness < ballZ) continue;
        return gate;
    }
    return nullptr;
}

bool AutoPlayer::PlannedMiss(int gateId) const {
    const auto it = missesLeft_.find(gateId);
    return it != missesLeft_.end() && it->second > 0;
}

void AutoPlayer::Steer(InGameControl* ctrl) {
    PlayerControl* player = ctrl->Player;
    engine::Camera* camera = engine::Camera::main();
    if (!player || !camera) return;

    float aim = PlayConfig::kStartTilt;
    if (DoorItem* gate = NextGate(ctrl)) {
        const float velocity = ctrl->Velocity();
        const engine::Transform* self = gate->My_Tranf ? gate->My_Tranf.get() : gate->transform();
        const float seconds = velocity > 0.0f ? (self->position().z - ctrl->BallZ()) / velocity : 0.0f;
        const float opening = PredictTilt(gate->Tilt(), gate->IsLeft, gate->SpeedRun,
                                          gate->IsDoor() == Data::TypeDoor::Rotate, seconds);
        aim = AimTilt(opening, PlannedMiss(gate->Id), player->MinRotate, player->MaxRotate);
    }

    const float width = camera->pixelWidth();
    const float left = camera->ScreenToWorldPoint({0.0f, 0.0f, kFingerDepth}).x;
    const float right = camera->ScreenToWorldPoint({width, 0.0f, kFingerDepth}).x;
    const float x = FingerX(aim, player->OffsetR, player->Senstivity, left, right, width);
    if (x < width * kEdgeMargin || x > width * (1.0f - kEdgeMargin)) {
        Lift();  // out of room: come down again in the middle, which steers from the tilt it finds
        return;
    }
    Move({x, TouchPoint().y});
}

void AutoPlayer::HandleContinue(InGameControl* ctrl) {
    engine::GameObject* popup = ctrl->RebornPn;
    if (!Shown(popup)) return;
    engine::GameObject* revive = ctrl->buttonrevive ? ctrl->buttonrevive->gameObject() : nullptr;
    if (revive && Shown(ctrl->freeface)) {
        Tap(revive);
        cooldown_ = 10;
        return;
    }
    if (reviveByAd && revive && Shown(revive)) {
        if (!adRevivePending_) {
            Tap(revive);
            adRevivePending_ = true;
            adWaitFrames_ = 0;
            cooldown_ = 10;
            return;
        }
        // The video runs while the pop-up waits; a request that ended without a revive (no
        // video, closed early) leaves the pop-up up, and the decline follows.
        const auto* front = Melvaran::Utils::AdHelper::instance;
        if (front && front->openingRewardVideo) {
            adWaitFrames_ = 0;
            return;
        }
        if (++adWaitFrames_ < kAdGiveUpFrames) return;
    }
    if (Shown(ctrl->QuitCotinue)) {
        Tap(ctrl->QuitCotinue);
        cooldown_ = 10;
    }
}

void AutoPlayer::OnWall(DoorItem* gate) {
    if (!gate) return;
    auto it = missesLeft_.find(gate->Id);
    if (it != missesLeft_.end() && it->second > 0) --it->second;
}
