/*
 * Turns two remote settings texts into checked values and does the arithmetic of a run, from
 * grading a gate pass to counting up the final score. The functions keep no state between calls:
 * callers hold the streak, checkpoint index, sums and timers and pass them in, and only the random
 * gift amounts vary for equal input. A parser fills its settings after the pieces have been read,
 * so a refused text leaves the struct's defaults plus an error. Integer sums that could overflow
 * are done in long long and clamped before the cast back.
 */
#include "play/ScoringRules.h"

#include "engine/Random.h"
#include "engine/Text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace scoring {
namespace {

using engine::text::Split;

// All or nothing: one unreadable piece refuses the whole list, so a returned list holds exactly
// one value per '-' piece. ParseComboRewardConfig relies on that when it pairs values with pieces.
// Since '-' separates, a negative number cannot be written in a list.
std::optional<std::vector<int>> ReadIntList(std::string_view text) {
    std::vector<int> values;
    for (std::string_view piece : Split(text, '-')) {
        const std::optional<int> value = ReadInt(piece);
        if (!value) return std::nullopt;
        values.push_back(*value);
    }
    return values;
}

// The cut keeps a log line short however long the remote text is: 81 characters come out as the
// first 80 plus "...".
std::string Quoted(std::string_view text) {
    constexpr std::size_t kShown = 80;  // enough to recognise a text in the log
    std::string out = "\"";
    out += text.substr(0, kShown);
    if (text.size() > kShown) out += "...";
    out += "\"";
    return out;
}

}  // namespace

std::optional<int> ReadInt(std::string_view text) {
    // A remote text may carry blanks and a leading '+'.
    return engine::text::ParseInt(text, {.blanks = true, .plusSign = true});
}

std::optional<float> ReadFloat(std::string_view text) {
    return engine::text::ParseFloat(text, {.blanks = true, .plusSign = true, .exponent = false});
}

// Example: "1:10-20:5-2000" gives enabled, checkpoints 10 and 20, rewards 5 and 1000, and reward
// texts "5" and "1000". The two lists may differ in length; a checkpoint without a reward is left
// to ComboClaim.
ComboRewardParse ParseComboRewardConfig(std::string_view text) {
    ComboRewardParse out;
    const std::vector<std::string_view> parts = Split(text, ':');
    if (parts.size() != 3) {
        out.error = "ComboRewardConfig needs three ':' parts, got " + std::to_string(parts.size()) + " in " + Quoted(text);
        return out;
    }
    const std::optional<int> flag = ReadInt(parts[0]);
    std::optional<std::vector<int>> checkpoint = ReadIntList(parts[1]);
    std::optional<std::vector<int>> reward = ReadIntList(parts[2]);
    if (!flag || !checkpoint || !reward) {
        out.error = "ComboRewardConfig has a piece that is not an integer: " + Quoted(text);
        return out;
    }
    // Splitting the same part again gives the original spelling of each value, index for index
    // with `reward`.
    const std::vector<std::string_view> pieces = Split(parts[2], '-');
    for (std::size_t i = 0; i < reward->size(); ++i) {
        int& gems = (*reward)[i];
        // `gems` refers into the list, so the value must be copied before the clamp overwrites it;
        // the comparison below tells whether it changed.
        const int written = gems;
        gems = std::clamp(gems, 0, kMaxComboReward);
        out.settings.rewardText.push_back(gems == written ? std::string(engine::text::Trim(pieces[i])) : std::to_string(gems));
    }
    out.settings.enabled = *flag == 1;
    out.settings.checkpoint = std::move(*checkpoint);
    out.settings.reward = std::move(*reward);
    return out;
}

// Example: "a:40,b:8.5,c:10-20" gives checkpoint 40, time 8.5, coinmax1 10 and coinmax2 20. The
// labels are never compared, so swapping parts swaps their meaning. mingem is not read from the
// text and keeps its default.
FeverParse ParseFeverModeConfig(std::string_view text) {
    FeverParse out;
    const std::vector<std::string_view> parts = Split(text, ',');
    const auto valueOf = [&](std::size_t index) -> std::optional<std::string_view> {
        if (index >= parts.size()) return std::nullopt;
        const std::size_t colon = parts[index].find(':');
        // A part without a colon counts as missing, even if it is a bare number.
        if (colon == std::string_view::npos) return std::nullopt;
        return parts[index].substr(colon + 1);
    };
    const std::optional<std::string_view> checkpointText = valueOf(0);
    const std::optional<std::string_view> timeText = valueOf(1);
    const std::optional<std::string_view> coinText = valueOf(2);
    std::optional<int> checkpoint = checkpointText ? ReadInt(*checkpointText) : std::nullopt;
    std::optional<float> time = timeText ? ReadFloat(*timeText) : std::nullopt;
    std::optional<std::vector<int>> coins = coinText ? ReadIntList(*coinText) : std::nullopt;
    if (!checkpoint || !time || !coins || coins->size() != 2) {
        out.error = "FeverModeConfig unreadable, using the defaults: " + Quoted(text);
        return out;
    }
    out.settings.checkpoint = *checkpoint;
    out.settings.time = *time;
    out.settings.coinmax1 = (*coins)[0];
    out.settings.coinmax2 = (*coins)[1];
    return out;
}

// The factors multiply: 1.2 and 1.5 widen the window to 9.5 × 1.8 = 17.1 degrees. Factors of 1
// leave it unchanged.
float PerfectWindow(float increasechangeofperfect, float increasechangeofgoingplatform) {
    return kPerfectWindow * increasechangeofperfect * increasechangeofgoingplatform;
}

int Grade(float ballAngle, float gateAngle, float window) {
    return std::fabs(ballAngle - gateAngle) <= window ? kPerfect : kGreat;
}

// A Perfect adds 10, 10 and 0, a Great 5, 0 and 5; in fever the third sum gets 10 for either
// grade.
PassScore ScoreOfPass(int grade, bool inFever) {
    if (grade == kPerfect) return {10, 10.0f, inFever ? 10.0f : 0.0f};
    return {5, 0.0f, inFever ? 10.0f : 5.0f};
}

bool ComboCheckpointDue(int streak, int current, const std::vector<int>& checkpoint, const std::vector<bool>& clamp) {
    if (current < 0 || current >= static_cast<int>(checkpoint.size())) return false;
    // Equality, not "at least": a streak of 11 does not trigger a checkpoint of 10.
    if (streak != checkpoint[static_cast<std::size_t>(current)]) return false;
    const auto at = static_cast<std::size_t>(current);
    // A true entry in `clamp` marks the checkpoint as paid; an index past its end counts as
    // unpaid.
    return at >= clamp.size() || !clamp[at];
}

std::optional<int> ComboClaim(int current, const std::vector<int>& reward) {
    if (current < 0 || current >= static_cast<int>(reward.size())) return std::nullopt;
    return reward[static_cast<std::size_t>(current)];
}

// Example: checkpoint 50 less 60 is -10, held at 1. With time 10 and bonus 2 the scale is 12 and
// the countdown starts at 14.
FeverValues FeverFor(const FeverSettings& settings, int descreasepointtoactivefever, float bonustimefever) {
    FeverValues values;
    const long long limit = static_cast<long long>(settings.checkpoint) - descreasepointtoactivefever;
    values.energyLimit = static_cast<int>(std::clamp<long long>(limit, 1, std::numeric_limits<int>::max()));
    values.maxfevertime = settings.time + bonustimefever;
    values.fevertime = values.maxfevertime + bonustimefever;
    return values;
}

int FinalScore(int baseScore, float feverscorebonus, float perfectscore, float multiplescore, float multipleperfectscore) {
    const float base = multiplescore * static_cast<float>(baseScore);
    const float fever = multiplescore * feverscorebonus;
    const float perfect = multipleperfectscore * perfectscore;
    const float total = base + fever + perfect;
    // This must come before the clamp: NaN would pass through it, and casting NaN to int is
    // undefined. An infinite total also gives 0, not the maximum.
    if (!std::isfinite(total)) return 0;
    // 2147483520 is the largest float below 2^31, so the cast below cannot overflow.
    constexpr float kMax = 2147483520.0f;
    return static_cast<int>(std::clamp(total, -kMax, kMax));
}

// Example: 0.25 × 7 gems is 1.75 and pays 1.
int GemBonus(float diamonbonus, int totalGem) {
    const float gems = diamonbonus * static_cast<float>(totalGem);
    if (!std::isfinite(gems) || gems <= 0.0f) return 0;
    constexpr float kMax = 2147483520.0f;
    return static_cast<int>(std::min(gems, kMax));
}

int SaturatingAdd(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(
        std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Example: 45 Perfects and 3 Greats over 50 notes give 96 percent, rank SS. The division
// truncates, so 97.9 counts as 97 and misses SSS.
RankResult RankOf(int star, int totalperfect, int changegreat, int noteCount) {
    RankResult out;
    if (star < 3 || noteCount <= 0) return out;
    const long long counted = static_cast<long long>(totalperfect) + changegreat;
    out.percent = static_cast<int>(std::clamp<long long>(counted * 100 / noteCount, std::numeric_limits<int>::min(),
                                                         std::numeric_limits<int>::max()));
    struct Band {
        int below;
        Rank rank;
    };
    static constexpr std::array<Band, 6> kBands{{
        {30, Rank::D}, {60, Rank::C}, {80, Rank::B}, {90, Rank::A}, {95, Rank::S}, {98, Rank::SS},
    }};
    out.rank = Rank::SSS;
    // The first bound above the percent wins, so the bands must stay in ascending order. Bounds
    // are exclusive: exactly 95 is SS, and 98 or more keeps SSS.
    for (const Band& band : kBands) {
        if (out.percent < band.below) {
            out.rank = band.rank;
            break;
        }
    }
    out.keep = true;
    return out;
}

int RankSpriteIndex(Rank rank) {
    return rank == Rank::F ? 7 : static_cast<int>(rank) - 1;
}

const char* RankSound(Rank rank) {
    switch (rank) {
        case Rank::F: return "RankF";
        case Rank::D:
        case Rank::C:
        case Rank::B:
        case Rank::A: return "RankDtoA";
        case Rank::S:
        case Rank::SS: return "RankS";
        case Rank::SSS: return "RankSSS";
    }
    // Reached only by a value outside the enum.
    return "RankF";
}

int RevivesPerRun(int bonusrevive) { return SaturatingAdd(kBaseRevives, bonusrevive); }

// Strictly less: with an allowance of 1 the first revive (count 0) is free and the second is not;
// 0 allows none.
bool IsFreeRevive(int freerevivecount, int freerevive) { return freerevivecount < freerevive; }

float StepBack(float seconds) { return std::max(0.0f, seconds - kReviveStepBack); }

InterstitialDecision LoseDecision(bool tutorial, bool endless, const AdPacing::Timers& timers, float runClock,
                                  int timeshowads) {
    InterstitialDecision out;
    if (tutorial) {
        out.tutorialResult = true;
        return out;
    }
    if (!AdPacing::TimersAllowAtLose(timers)) return out;
    // Endless runs skip the length test but have already had to pass the timers.
    if (!endless && !AdPacing::RunLongEnough(runClock, timeshowads)) return out;
    out.show = true;
    out.songResult = true;
    return out;
}

InterstitialDecision ResultDecision(bool tutorial, int star, const AdPacing::Timers& timers, float runClock,
                                    int timeshowads) {
    InterstitialDecision out;
    if (tutorial) {
        out.show = out.count = star > 2;
        out.tutorialResult = true;
        return out;
    }
    if (!AdPacing::RunLongEnough(runClock, timeshowads)) return out;
    // The timers decide only whether to show; the count and the song result follow even when they
    // refuse.
    out.show = AdPacing::TimersAllowAtResult(timers);
    out.count = true;
    out.songResult = true;
    return out;
}

GiftDraw DrawGift(int giftTime) {
    switch (giftTime) {
        case 1: return {GiftKind::Gems, kFallbackGiftGems};
        case 2:
        case 8:
        case 11: return {GiftKind::Song, 0};
        case 3:
        case 10: return {GiftKind::Ball, 0};
        case 4:
        case 5:
        case 6:
        // Dividing and multiplying back rounds down to a step of ten: a draw of 57 pays 50.
        case 15: return {GiftKind::Gems, engine::Random::Range(10, 100) / 10 * 10};
        default: return {GiftKind::Gems, engine::Random::Range(5, 20) / 5 * 5};
    }
}

int CountStep(int shown, int finalScore, float& delay) {
    const long long gap = static_cast<long long>(finalScore) - shown;
    if (gap > 500) return 500;
    if (gap > 100) return 100;
    if (gap > 5) return finalScore > 0 ? 5 : 0;
    // `delay` belongs to the caller and grows here even when the step returned is 0.
    delay += kCountDelayGrowth;
    return finalScore > 0 ? 1 : 0;
}

// Example: 607 counts up in steps of 500, 100, 5, 1 and 1, with delays 0.01 three times, then
// 0.012 and 0.014. The body runs before the test, so a score of 0 still yields one tick with step
// 0.
std::vector<CountTick> CountUpSteps(int finalScore) {
    std::vector<CountTick> ticks;
    float delay = kCountStartDelay;
    int shown = 0;
    do {
        const int step = CountStep(shown, finalScore, delay);
        ticks.push_back({step, delay});
        shown += step;
    } while (shown < finalScore);
    return ticks;
}

std::vector<const char*> StarRevealClips(int star) {
    static constexpr std::array<const char*, 3> kClips{"StarResult 2", "StarResult 1", "StarResult 3"};
    // The range check also keeps `begin() + star` inside the three-entry array.
    if (star < 1 || star > 3) return {};
    return {kClips.begin(), kClips.begin() + star};
}

}  // namespace scoring
