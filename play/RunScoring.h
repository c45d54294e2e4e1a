// play/RunScoring.h — the scoring of one run: grades, the Perfect streak and its combo rewards,
// the fever bar, the gems of the run, the rank and the final score.
//
// Owns every scoring counter of the run and the scoring displays (score and gem counters, grade
// labels and effects, the fever bar, the rank image) the scene builder wires through the play
// controller. The arithmetic is play/ScoringRules.h; this part turns it into the run's state and
// the play display.
//
// What it needs of the rest of the run comes through `Run`, which the play controller answers:
// the ball, the gates' fever look and the endless banner. It reaches into no other part of play.
//
// Guarantees:
// - Reset zeroes every counter of the run and leaves no fever look behind; a combo reward still
//   flying when a run ends is paid to that run first.
// - The final score and the ball's gem bonus are applied at most once per run.
// - Missing displays are skipped; nothing here throws.
// Main thread only.
#pragma once

#include "data/BallAbility.h"
#include "engine/Color.h"
#include "engine/Vector3.h"
#include "engine/Weak.h"
#include "play/ScoringRules.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class Animation;
class Animator;
class AudioSource;
class GameObject;
class Image;
class ParticleSystem;
class Text;
class Transform;
}  // namespace engine

class PlayerControl;
class PointContr3;

class RunScoring {
public:
    // Rank of a finished run.
    enum class rank : int { F = 0, D = 1, C = 2, B = 3, A = 4, S = 5, SS = 6, SSS = 7 };

    // What scoring asks of the run it scores.
    class Run {
    public:
        virtual PlayerControl* CurrentBall() const = 0;  // null without a ball
        virtual void GatesFever(bool on) = 0;     // every active gate takes or drops the fever look
        virtual void FeverBanner() = 0;           // the endless banner plays its fever clip
    protected:
        ~Run() = default;
    };

    explicit RunScoring(Run& run) : run_(run) {}
    RunScoring(const RunScoring&) = delete;
    RunScoring& operator=(const RunScoring&) = delete;

    int _score = 0;
    engine::Weak<engine::Text> ScoreTxt;
    int NodePass = 0;                 // gates passed this run
    int perfectcount = 0;             // current Perfect streak
    int totalperfect = 0;
    float feverscorebonus = 0.0f;
    float perfectscore = 0.0f;
    int fever_energy = 0;
    int totalGem = 0;                 // gems of the run
    engine::Weak<engine::Text> GemTotal;
    bool _fever = false;
    bool savefev = false;
    rank jf = rank::F;

    engine::Weak<engine::ParticleSystem> FxLedLight;   // played on every gate pass
    int currentcomboreward = 0;                         // index of the next combo checkpoint
    int enablecomboreward = 0;                          // 1: the streak and its rewards are on
    engine::Weak<engine::ParticleSystem> pefectfx, greatfx;
    engine::Weak<engine::Animation> animperf, animgreat;
    engine::Weak<engine::Animator> animgem;             // "gemper" when a combo reward lands
    std::vector<bool> clampcombo;                       // the checkpoint's reward was launched this run
    std::vector<int> checkpoint;                        // streak lengths that pay
    std::vector<int> reward;                            // their gems (0..1000)
    std::vector<std::string> rewardText;                // the reward pieces as written, for Finishtext
    engine::Weak<engine::Text> Finishtext;              // "+ <reward piece>" of the last combo reward
    engine::Weak<engine::Text> combotext;               // "x <streak>"
    engine::Weak<engine::Image> greatobj, pefectobj;    // the Great and Perfect labels
    std::array<std::string, 2> perfectsprt{"Perfect", "PerfectFever"};  // normal, fever
    std::array<std::string, 2> greatsprrt{"Great", "GreatFever"};
    engine::Color fadecolor{1.0f, 1.0f, 1.0f, 0.0f};    // hides labels, streak text and rank image
    int maxscore = 0;
    engine::Weak<engine::Image> rankimg;
    std::array<std::string, 8> ranksprt{"RankD", "RankC", "RankB", "RankA", "RankS", "RankSS", "RankSSS", "RankF"};
    engine::Weak<engine::Animation> AnimEatGem;         // the gem counter's pulse
    engine::Weak<engine::AudioSource> SoundEatGem;
    engine::Weak<engine::Animator> baranim;             // the fever bar ("feverbarstart", "bafeverrhide")
    engine::Weak<engine::GameObject> mask, fireobj;     // fever overlay; fire running down the bar
    engine::Weak<engine::Image> feverfill, feverfillfx; // the fever bar and its glow (same fill)
    engine::Weak<engine::Transform> posfn;              // the bar's end: the fire's travel
    engine::Weak<engine::AudioSource> feversound;
    int fever_energy_limit = 50;
    float fevertime = 10.0f;
    float maxfevertime = 10.0f;
    int maxgem1 = 5, maxgem2 = 3, mingem = 2;
    int currentgemeat = 0;

    int Score() const { return _score; }
    void Score(int value);
    bool isfever() const { return _fever; }
    void isfever(bool value);
    // Reads the combo and fever settings (once, when the controller is created).
    void ReadScoringSettings();
    // Zeroes the run's scoring counters (part of the reset).
    void ResetScoring();
    int CheckPerfect(float AngleZ);
    void DropGlass();
    void CreatePointGem();
    void ChangleGemtxt();
    void diefever();
    // A revive: the fever the wall hit cut short comes back.
    void RestoreFever();
    // Hides the grade labels and the streak text (the revive offer stands over them).
    void FadeLabels();
    // A revive restarts the Perfect streak.
    void RestartStreak() { perfectcount = 0; }
    void Fever_execute();  // every frame in Playing
    void claim();
    void currentrank(rank value);        // stores it and shows its sprite
    void fever_reset();
    void feverrs();
    void execomboState();
    void rsComborward();
    // Normal mode: rank of the run from its stars and its `notes`, kept in the song record.
    void Rankchange(int stars, int notes);
    void faderankimg();
    void pefectachievementcheck(int notes);
    // The streak covers all `notes`; never for a run without notes.
    bool AllPerfect(int notes) const;
    // One more all-perfect song: "prefectsong" and achievements 12 to 14.
    static void CountPerfectSong();
    // The current ball's ability values (the menu's, or the saved current ball's without a menu).
    static scoring::BallAbility Abilities();
    // The final score and the ball's gem bonus, applied once per run (the result screen's set-up).
    void ApplyFinalScore();

private:
    void StartFever();
    void EndFever();
    void FeverEnergyStep();
    void ShowGrade(bool perfect);
    void BallGlow(bool fever);
    void ClaimCombosInFlight();

    Run& run_;
    scoring::FeverSettings feverSettings_;
    bool finalApplied_ = false;    // the final score and gem bonus were applied for this run
    std::vector<engine::Weak<PointContr3>> combosInFlight_;
};
