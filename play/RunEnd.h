// play/RunEnd.h — how a run ends: the wall hit's report, the revive offer (free or for a rewarded
// advertisement), losing, winning with the song gift box, the interstitial decisions and the
// hand-over to the result panel.
//
// Owns the end-of-run counters (revives left, free revives used, the countdown, the interstitial
// counter), the gate that was hit, and every end display the scene builder wires through the play
// controller: the revive pop-up, the gift box, the end wall, the result panel. The decisions are
// play/ScoringRules.h.
//
// What it needs of the rest of the run comes through `Run`, which the play controller answers:
// the run state, the revive itself (it moves the clock, the ball and the gates back), the figures
// the events report, and the run context. Its delayed calls and routines run on the controller
// (`host`), so the controller's own names and cancellations cover them. It reaches into no other
// part of play.
//
// Guarantees:
// - Advertisement callbacks can arrive late (a reward after its request already failed, a revive
//   reward after the run was left): every handler checks that the run still waits for it.
// - The result panel is handed the run once, whichever of the delayed call, the win animation or
//   the gift's exit comes first; the gift's doubling pays once.
// - Missing displays are skipped; nothing here throws.
// Main thread only.
#pragma once

#include "data/BallAbility.h"
#include "data/Data.h"
#include "engine/Behaviour.h"
#include "engine/Weak.h"
#include "play/DoorItem.h"
#include "play/ScoringRules.h"
#include "services/AnalyticTypes.h"

#include <string>
#include <vector>

namespace engine {
class Animation;
class Animator;
class GameObject;
class Image;
class ParticleSystem;
class Renderer;
class Text;
}  // namespace engine

class RunEnd {
public:
    // What the events of a run's end report about it, read when they are sent.
    struct Figures {
        int progress = 0;       // whole percent of the normal bar
        int score = 0;
        float playtime = 0.0f;  // the run clock, seconds
        std::string currency;   // the gem counter as shown
        int beat = 0;           // gates passed
        int stars = 0;
        bool customSong = false;
    };

    // What the end of a run asks of the run.
    class Run {
    public:
        virtual Data::StateGame State() const = 0;
        virtual void SetState(Data::StateGame state) = 0;  // runs the state's entry action
        virtual void GameOver() = 0;   // the delayed loss of a run still waiting at its wall
        virtual void Revive() = 0;     // the run back before the fatal gate, its fever restored
        virtual void FadeGrades() = 0; // the grade labels and streak text give way to the offer
        virtual Figures RunFigures() const = 0;
        virtual const std::vector<float>& Notes() const = 0;
        virtual AnalyticParams RunContext() const = 0;
        virtual AnalyticParams TutorialContext() const = 0;
        virtual scoring::BallAbility Abilities() const = 0;
    protected:
        ~Run() = default;
    };

    RunEnd(Run& run, engine::MonoBehaviour& host) : run_(run), host_(host) {}
    RunEnd(const RunEnd&) = delete;
    RunEnd& operator=(const RunEnd&) = delete;

    engine::Weak<engine::GameObject> RebornPn;    // the revive pop-up
    engine::Weak<engine::GameObject> ResultGame;  // the result panel
    engine::Weak<engine::GameObject> QuitCotinue; // the pop-up's decline button
    engine::Weak<engine::ParticleSystem> ConfettiEf;
    engine::Weak<DoorItem> DoorDie;               // the gate whose wall the ball hit last
    float TimeReborn = 6.0f;
    int RebornTime = 3;                           // revives left
    int freerevivecount = 0;
    int reviveevent = 0;
    engine::Weak<engine::Text> Reborntimetxt;
    engine::Weak<engine::Image> LineReborn;             // the countdown bar
    int _interads = 0;
    engine::Weak<engine::GameObject> TimeRb_im;
    engine::Weak<engine::Animation> GlowGate;
    engine::Weak<engine::Renderer> GateWin;             // the end wall; its material takes GateWins
    std::vector<std::string> GateWins{"GateWin", "GateWinBroken"};  // whole, broken
    engine::Weak<engine::GameObject> WaytoGift, LineGift, PanelGift;
    engine::Weak<engine::Animator> GiftAnim;            // "Appear", "Open"
    engine::Weak<engine::GameObject> X2Gift, Close, GetGem, GuideGift;
    engine::Weak<engine::ParticleSystem> Fire;
    engine::Weak<engine::Text> ValueGift, Messatxt;
    engine::Weak<engine::Animation> Messa;
    engine::Weak<engine::GameObject> rewardgiftpanel, songGift, ballwglow;
    engine::Weak<engine::Image> BallIcon, Themeicon, Trailicon;
    engine::Weak<engine::Text> nameSongGift;
    int revGift = 100;
    engine::Weak<engine::ParticleSystem> WallWinEf;
    engine::Weak<engine::GameObject> WallGardient;
    engine::Weak<engine::Animation> Error;
    engine::Weak<engine::Text> Errortxt;
    engine::Weak<engine::Image> buttonrevive;
    std::string freeimg = "ReviveFree", watchadsimg = "ReviveAds";  // the revive button's faces
    engine::Weak<engine::GameObject> freeface, adsface;  // optional face objects shown with them

    // Zeroes the run's end counters and resets the end displays (part of the reset).
    void ResetEnd();
    // The wall hit's event (the hit gate is DoorDie).
    void DropWall();
    void ShowPopupReborn();
    void DropWallWin();
    void SetResultGame();
    void RebornCountdown();  // every frame in Continue
    void EnterContinue();    // entry actions of Continue, Lose and Win
    void EnterLose();
    void EnterWin();
    // A revive is taken: the hit gate made whole, one revive fewer; returns the hit gate.
    DoorItem* TakeRevive();
    // The offer closes after a revive: pop-up and timer hidden, the countdown back to full.
    void CloseOffer();

    int intersads() const { return _interads; }
    void intersads(int value);           // stores it; logs the 1st, 5th and 10th
    void CNPlaybyVideo();                // revive button
    void Exit();                         // decline button
    void HandleRebornComplete();
    void HandleRebornFail();
    void SuccessAds();                   // an interstitial finished or failed
    void GiveGift();
    void ShowGift();
    void OpenGift();                     // button of the box
    void ExitGift();                     // button
    void ClaimX2();                      // button
    void ClaimComplete();
    void ClaimFail();
    void checkrewardvalue();
    void revivecheck();
    // True once the result panel has been handed the run (cleared at the reset).
    bool resultHandedOver() const { return resultSet_; }

private:
    engine::Coroutine OpenGiftRoutine();
    void GiftGems(int gems);
    bool GiftSong();
    bool GiftBall();
    void AskInterstitial();

    Run& run_;
    engine::MonoBehaviour& host_;  // runs the delayed calls and routines of the run
    bool resultSet_ = false;       // SetResultGame ran for this run
    bool giftOpening_ = false;     // the box is opening (its routine runs)
    bool claimX2Done_ = false;     // the gift's doubling paid
    engine::CoroutineHandle giftRoutine_;
};
