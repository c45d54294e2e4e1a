// Wall hits, revive, win and lose. A first, plain version: the revive offer after a wall hit, the
// revive itself, and the result panel after a win or a loss. Ads, the gift box, the revive
// statistics and the end-of-run events come with the end-of-run side of play.
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "menus/ControllMenu.h"
#include "play/InGameControl.h"
#include "play/PlayerControl.h"

#include <algorithm>

using engine::Time;
using S = Data::StateGame;

namespace {

constexpr float kReviveSeconds = 6.0f;
constexpr float kStepBack = 0.5f;  // a revive steps the run back this many seconds

void Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

void InGameControl::ResetEnd() {
    freerevivecount = 0;
    reviveevent = 0;
    RebornTime = 3;
    TimeReborn = kReviveSeconds;
    DoorDie = nullptr;
    Show(RebornPn, false);
    Show(ResultGame, false);
}

void InGameControl::DropWall() {}

void InGameControl::EnterContinue() {
    if (Player) Player->FallWall();
    if (AdSource) AdSource->Pause();
    TimeReborn = kReviveSeconds;
    if (RebornTime < 1)
        Invoke("GameOver", 1.0f, [this] { GameOver(); });
    else
        Invoke("ShowPopupReborn", 1.5f, [this] { ShowPopupReborn(); });
}

void InGameControl::ShowPopupReborn() {
    if (_IsState != S::Continue) return;
    Show(RebornPn, true);
    Show(QuitCotinue, false);
}

void InGameControl::RebornCountdown() {
    if (!RebornPn || !RebornPn->activeSelf || !(TimeReborn > 0.0f)) return;
    TimeReborn -= Time::deltaTime;
    if (TimeReborn < 3.0f) Show(QuitCotinue, true);
}

void InGameControl::CountinueGame() {
    if (_IsState != S::Continue) return;
    Time::timeScale = ControllMenu::Instance ? ControllMenu::Instance->timescaleback : 1.0f;
    IsState(S::Stop);
    if (Tranf) Tranf->Translate(engine::Vector3{0.0f, 0.0f, -Velocity() * kStepBack}, engine::Space::World);
    TimeRun(std::max(0.0f, _timeRun - kStepBack));
    if (AdSource) AdSource->SetTime(std::max(0.0f, AdSource->time() - kStepBack));
    if (DoorDie) DoorDie->ResetForCountinue(true);
    RebornTime -= 1;
    if (Player) {
        engine::Transform* ball = Player->transform();
        const engine::Vector3 e = ball->localEulerAngles();
        ball->SetLocalEulerAngles(engine::Vector3{e.x, e.y, 180.0f});
        Player->ContinueGame();
    }
    RetireBefore(DoorDie);
    Show(RebornPn, false);
    perfectcount = 0;
    TimeReborn = kReviveSeconds;
}

void InGameControl::DropWallWin() {}

void InGameControl::SetResultGame() {
    engine::RenderSettings::fog = false;
    Show(ResultGame, true);
}

void InGameControl::EnterLose() {
    engine::RenderSettings::fog = false;
    Show(ResultGame, true);
}

void InGameControl::EnterWin() {
    if (ConfettiEf) ConfettiEf->Play();
    Invoke("SetResultGame", 3.0f, [this] { SetResultGame(); });
}
