// play/ScoringRules.h — the arithmetic of scoring and of the end of a run, as plain functions.
//
// The run's scoring and end (RunScoring, RunEnd) and the result screen (ResultGameControl) call
// these; the tests hit them directly. Nothing here touches the scene, the store or the clock. The
// one rule that draws random numbers (the gift's gem amount) takes them from engine::Random, which
// tests script.
//
// The two settings texts arrive from remote configuration, so their parsers never throw, read
// numbers without the locale, and say why a text was refused.
#pragma once

#include "services/AdPacing.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scoring {

// ---- Settings texts ----------------------------------------------------------------------------

// "ComboRewardConfig": "flag : checkpoint-checkpoint-… : reward-reward-…", blanks allowed around
// every number. Flag 1 turns the streak and its rewards on; any other integer turns them off.
struct ComboRewardSettings {
    bool enabled = false;
    std::vector<int> checkpoint;  // streak lengths, in the order they pay
    std::vector<int> reward;      // gems; reward[i] belongs to checkpoint[i], clamped to 0..1000
    // The reward pieces as written ("05", "+3"; the blanks around them dropped), which the combo
    // reward shows. A piece clamped above shows the gems it pays instead, so the text never
    // promises gems that do not come.
    std::vector<std::string> rewardText;
};
struct ComboRewardParse {
    ComboRewardSettings settings;  // disabled when the text was refused
    std::string error;             // empty when the text was read
};
// A text without exactly three ':' parts, or with any piece that is not an integer, is refused and
// turns combo rewards off (so a broken remote text costs the rewards, never the run).
ComboRewardParse ParseComboRewardConfig(std::string_view text);
inline constexpr int kMaxComboReward = 1000;

// "FeverModeConfig": parts split at ','; in each only the text after its first ':' counts, and the
// part's position says what it is: 1 energy needed (integer), 2 seconds of fever (number),
// 3 "coinmax" two integers split by '-'; a fourth part is not read.
struct FeverSettings {
    int checkpoint = 50;
    float time = 10.0f;
    int coinmax1 = 10;
    int coinmax2 = 10;
    int mingem = 2;
};
struct FeverParse {
    FeverSettings settings;  // the defaults when the text was refused
    std::string error;
};
// Any of the first three parts missing or unreadable (a time that is not a finite number
// included) gives all the defaults.
FeverParse ParseFeverModeConfig(std::string_view text);

// Blanks-tolerant integer and number readers (no locale, no exponent surprises: "inf" and "nan"
// are refused).
std::optional<int> ReadInt(std::string_view text);
std::optional<float> ReadFloat(std::string_view text);

// ---- Grading a gate pass -----------------------------------------------------------------------

inline constexpr int kPerfect = 2;  // the values index the gate's passed sprite
inline constexpr int kGreat = 3;
inline constexpr float kPerfectWindow = 9.5f;  // degrees

// The Perfect window: 9.5° times both window factors of the ball.
float PerfectWindow(float increasechangeofperfect, float increasechangeofgoingplatform);
// Perfect when |ballAngle − gateAngle| ≤ window (degrees compared directly), else Great.
int Grade(float ballAngle, float gateAngle, float window);

// What one pass adds to the three score sums.
struct PassScore {
    int score = 0;           // to the base score
    float perfect = 0.0f;    // to the Perfect sum
    float feverBonus = 0.0f; // to the fever bonus sum
};
PassScore ScoreOfPass(int grade, bool inFever);

// ---- Combo checkpoints -------------------------------------------------------------------------

// True when the streak has just reached the next unpaid checkpoint exactly.
bool ComboCheckpointDue(int streak, int current, const std::vector<int>& checkpoint, const std::vector<bool>& clamp);
// The gems a claim pays for checkpoint `current`, or nothing when it has no reward (the index then
// stays where it is for the rest of the run).
std::optional<int> ComboClaim(int current, const std::vector<int>& reward);

// ---- Fever -------------------------------------------------------------------------------------

// Fever values at a run's reset for the current ball. The energy limit is at least 1 (a limit of
// 0 or less would divide the bar's fill by zero). Every fever lasts maxfevertime + bonustimefever:
// the bar's full scale already holds the bonus once and the countdown starts with it again.
struct FeverValues {
    int energyLimit = 50;
    float maxfevertime = 10.0f;
    float fevertime = 10.0f;  // the countdown's start value
};
FeverValues FeverFor(const FeverSettings& settings, int descreasepointtoactivefever, float bonustimefever);

// ---- Final score, gems and rank ----------------------------------------------------------------

// ms × base + ms × fever bonus + mps × Perfect sum, in single precision, truncated toward zero
// and kept within the int range.
int FinalScore(int baseScore, float feverscorebonus, float perfectscore, float multiplescore, float multipleperfectscore);
// The ball's gem bonus: diamonbonus × gems of the run, truncated, never negative.
int GemBonus(float diamonbonus, int totalGem);
// a + b, held at the int range instead of wrapping.
int SaturatingAdd(int a, int b);

// Same numbering as InGameControl::rank.
enum class Rank : int { F = 0, D = 1, C = 2, B = 3, A = 4, S = 5, SS = 6, SSS = 7 };
struct RankResult {
    Rank rank = Rank::F;
    int percent = 0;     // (Perfects + counted Greats) × 100 / notes
    bool keep = false;   // a ranked run (not F) whose percent the song record may keep
};
// Fewer than 3 stars, or a run without notes, ranks F.
RankResult RankOf(int star, int totalperfect, int changegreat, int noteCount);
// Index into the rank sprites (D..SSS are 0..6, F is 7).
int RankSpriteIndex(Rank rank);
// The sound clip of the rank step: "RankF", "RankDtoA", "RankS" or "RankSSS".
const char* RankSound(Rank rank);

// ---- Revives -----------------------------------------------------------------------------------

inline constexpr int kBaseRevives = 3;
inline constexpr float kReviveStepBack = 0.5f;  // seconds
inline constexpr float kReviveCountdown = 6.0f;
int RevivesPerRun(int bonusrevive);
bool IsFreeRevive(int freerevivecount, int freerevive);
// A time stepped back by half a second, never before 0.
float StepBack(float seconds);

// ---- Interstitial decisions --------------------------------------------------------------------

// What the end of a run does about interstitials and the result event. The timer and run-length
// tests are ad pacing's (services/AdPacing.h); these add who counts and which event rides along.
struct InterstitialDecision {
    bool show = false;           // ask for an interstitial
    bool count = false;          // add 1 to "InterAdsCount" (through InGameControl::intersads)
    bool songResult = false;     // log "song_result"
    bool tutorialResult = false; // log "tutorial_result"
};
// A lost run (its count is added before, whatever comes out). Tutorial: no interstitial,
// "tutorial_result". Otherwise every stop also skips "song_result": the timers must allow it and,
// in normal mode, the run must be longer than "timeshowads".
InterstitialDecision LoseDecision(bool tutorial, bool endless, const AdPacing::Timers& timers, float runClock,
                                  int timeshowads);
// The hand-over to the result. Tutorial: an interstitial and a count for a three-star run,
// "tutorial_result" always. Otherwise nothing unless the run is longer than "timeshowads"; then
// the count and "song_result", and an interstitial when the timers allow it.
InterstitialDecision ResultDecision(bool tutorial, int star, const AdPacing::Timers& timers, float runClock,
                                    int timeshowads);

// ---- Song gift ---------------------------------------------------------------------------------

enum class GiftKind { Gems, Song, Ball };
struct GiftDraw {
    GiftKind kind = GiftKind::Gems;
    int gems = 0;  // for Gems
};
inline constexpr int kFallbackGiftGems = 50;
// The reward for the n-th gift ("GiftTime" after its increment): 1 → 50 gems; 2, 8, 11 → a song;
// 3, 10 → a ball; 4, 5, 6, 15 → 10..90 gems in tens; any other → 5, 10 or 15 gems. Draws from
// engine::Random only for the random amounts.
GiftDraw DrawGift(int giftTime);

// ---- Result screen count-up and stars ----------------------------------------------------------

inline constexpr float kCountStartDelay = 0.01f;
inline constexpr float kCountDelayGrowth = 0.002f;
// One step of the count-up from `shown` towards `finalScore`: 500, 100 or 5 while the gap is
// larger than that, else 1 (and the delay grows by 0.002 s, for this step and every later one);
// 0 instead of 5 or 1 when the final score is not positive. Never larger than the gap.
int CountStep(int shown, int finalScore, float& delay);
struct CountTick {
    int step = 0;
    float delay = 0.0f;  // the wait before this step
};
// The whole count-up, for tests and tools; the screen runs it one routine at a time.
std::vector<CountTick> CountUpSteps(int finalScore);

// The star clips of the reveal in order ("StarResult 2", then "StarResult 1", then
// "StarResult 3"), one per star; none for a run without stars (or with an impossible count).
std::vector<const char*> StarRevealClips(int star);

}  // namespace scoring
