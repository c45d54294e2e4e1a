// The pure rules of scoring and of the end of a run: the settings texts, grading, fever values,
// combo checkpoints, final score, rank, revives, interstitial decisions, the gift draw, the
// count-up and the star reveal.
#include "play/ScoringRules.h"

#include "engine/Random.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace scoring;

namespace {

// Returns the scripted values in turn (modulo the range the engine asks for).
class ScriptedRandom : public engine::RandomSource {
public:
    explicit ScriptedRandom(std::vector<std::uint32_t> values) : values_(std::move(values)) {}
    void Seed(std::uint32_t) override {}
    std::uint32_t NextUInt() override { return values_[next_++ % values_.size()]; }

private:
    std::vector<std::uint32_t> values_;
    std::size_t next_ = 0;
};

}  // namespace

TEST(ComboRewardConfig, ReadsTheDefaultsAndBlanks) {
    const ComboRewardParse remote = ParseComboRewardConfig("1 : 10-20-30-50-100 : 1-3-5-7-10");
    EXPECT_TRUE(remote.error.empty());
    EXPECT_TRUE(remote.settings.enabled);
    EXPECT_EQ(remote.settings.checkpoint, (std::vector<int>{10, 20, 30, 50, 100}));
    EXPECT_EQ(remote.settings.reward, (std::vector<int>{1, 3, 5, 7, 10}));

    const ComboRewardParse firstRun = ParseComboRewardConfig("1: 10-20-30-50-100 : 1-3-5-10-20");
    EXPECT_EQ(firstRun.settings.reward, (std::vector<int>{1, 3, 5, 10, 20}));

    // Any flag but 1 reads but turns the rewards off.
    const ComboRewardParse off = ParseComboRewardConfig("0:10:1");
    EXPECT_TRUE(off.error.empty());
    EXPECT_FALSE(off.settings.enabled);
    // Fewer rewards than checkpoints is allowed (the later checkpoints pay nothing).
    EXPECT_EQ(ParseComboRewardConfig("1:10-20:5").settings.reward, std::vector<int>{5});
}

TEST(ComboRewardConfig, RefusedTextsTurnRewardsOffAndRewardsAreClamped) {
    for (const char* text : {"", "1", "1:10-20", "1:10:1:2", "x:10:1", "1:10-:1", "1:10-20:1-z", "1,5:10:1",
                             "1:1e3:1", "1:99999999999:1"}) {
        const ComboRewardParse parse = ParseComboRewardConfig(text);
        EXPECT_FALSE(parse.error.empty()) << text;
        EXPECT_FALSE(parse.settings.enabled) << text;
        EXPECT_TRUE(parse.settings.checkpoint.empty()) << text;
    }
    EXPECT_EQ(ParseComboRewardConfig("1:10-20-30:5000-+7- 3 ").settings.reward, (std::vector<int>{1000, 7, 3}));
    // The shown pieces are the written ones, except where the clamp changed what is paid.
    EXPECT_EQ(ParseComboRewardConfig("1:10-20-30-40:5000-+7- 03 -5").settings.rewardText,
              (std::vector<std::string>{"1000", "+7", "03", "5"}));
    // A negative reward cannot be written: its '-' splits the piece, and the empty piece is refused.
    EXPECT_FALSE(ParseComboRewardConfig("1:10:-5").error.empty());
}

TEST(FeverModeConfig, ReadsByPositionAndFallsBackAsAWhole) {
    const FeverParse remote = ParseFeverModeConfig("checkpoint:40, time:6, coinmax:12-12, coinmin:2");
    EXPECT_TRUE(remote.error.empty());
    EXPECT_EQ(remote.settings.checkpoint, 40);
    EXPECT_FLOAT_EQ(remote.settings.time, 6.0f);
    EXPECT_EQ(remote.settings.coinmax1, 12);
    EXPECT_EQ(remote.settings.coinmax2, 12);

    const FeverParse firstRun = ParseFeverModeConfig("checkpoint:40, time:5, coinmax:6-3");
    EXPECT_TRUE(firstRun.error.empty());
    EXPECT_EQ(firstRun.settings.coinmax2, 3);
    // Names play no part; fractions are fine; a '.' never depends on the locale.
    const FeverParse named = ParseFeverModeConfig("a:30,b: 2.5 ,c:1-2");
    EXPECT_EQ(named.settings.checkpoint, 30);
    EXPECT_FLOAT_EQ(named.settings.time, 2.5f);

    for (const char* text : {"", "checkpoint:40, time:5", "checkpoint:x, time:5, coinmax:6-3", "checkpoint:40, time:inf, coinmax:6-3",
                             "checkpoint:40, time:nan, coinmax:6-3", "checkpoint:40, time:5, coinmax:6",
                             "checkpoint 40, time:5, coinmax:6-3", "checkpoint:40, time:5,5, coinmax:6-3"}) {
        const FeverParse parse = ParseFeverModeConfig(text);
        EXPECT_FALSE(parse.error.empty()) << text;
        EXPECT_EQ(parse.settings.checkpoint, 50) << text;
        EXPECT_FLOAT_EQ(parse.settings.time, 10.0f) << text;
        EXPECT_EQ(parse.settings.coinmax1, 10) << text;
        EXPECT_EQ(parse.settings.mingem, 2) << text;
    }
}

TEST(Grading, WindowEdgesAndScores) {
    const float plain = PerfectWindow(1.0f, 1.0f);
    EXPECT_EQ(Grade(189.5f, 180.0f, plain), kPerfect);   // exactly 9.5°
    EXPECT_EQ(Grade(170.5f, 180.0f, plain), kPerfect);
    EXPECT_EQ(Grade(9.51f, 0.0f, plain), kGreat);
    EXPECT_EQ(Grade(0.0f, 9.51f, plain), kGreat);
    const float wide = PerfectWindow(1.2f, 1.0f);
    EXPECT_NEAR(wide, 11.4f, 1e-5f);
    EXPECT_EQ(Grade(11.4f, 0.0f, wide), kPerfect);
    EXPECT_EQ(Grade(11.45f, 0.0f, wide), kGreat);
    EXPECT_NEAR(PerfectWindow(1.1f, 1.2f), 12.54f, 1e-4f);

    struct Case {
        int grade;
        bool fever;
        int score;
        float perfect, bonus;
    };
    for (const Case& c : {Case{kPerfect, false, 10, 10, 0}, Case{kPerfect, true, 10, 10, 10},
                          Case{kGreat, false, 5, 0, 5}, Case{kGreat, true, 5, 0, 10}}) {
        const PassScore s = ScoreOfPass(c.grade, c.fever);
        EXPECT_EQ(s.score, c.score);
        EXPECT_FLOAT_EQ(s.perfect, c.perfect);
        EXPECT_FLOAT_EQ(s.feverBonus, c.bonus);
    }
}

TEST(FinalScore, WorkedExampleMultipliersAndLimits) {
    // 100 notes: 80 Perfects (20 in fever), 20 Greats (5 in fever).
    int base = 0;
    float perfect = 0, bonus = 0;
    for (int i = 0; i < 100; ++i) {
        const bool isPerfect = i < 80;
        const bool fever = isPerfect ? i < 20 : i < 85;
        const PassScore s = ScoreOfPass(isPerfect ? kPerfect : kGreat, fever);
        base += s.score;
        perfect += s.perfect;
        bonus += s.feverBonus;
    }
    EXPECT_EQ(base, 900);
    EXPECT_FLOAT_EQ(perfect, 800);
    EXPECT_FLOAT_EQ(bonus, 325);
    EXPECT_EQ(FinalScore(base, bonus, perfect, 1.0f, 1.0f), 2025);
    // A rare multiplescoreinfever ball: base and fever bonus × 1.2, the Perfect sum untouched.
    EXPECT_EQ(FinalScore(base, bonus, perfect, 1.2f, 1.0f), 1470 + 800);
    // 1.05 is stored just below 1.05; the product is still read as the player expects.
    EXPECT_EQ(FinalScore(1000, 0, 0, 1.05f, 1.0f), 1050);
    EXPECT_EQ(FinalScore(0, 0, 0, 1.0f, 1.0f), 0);
    EXPECT_EQ(FinalScore(std::numeric_limits<int>::max(), 1e9f, 1e9f, 1.4f, 1.25f), 2147483520);

    EXPECT_EQ(GemBonus(0.1f, 10), 1);
    EXPECT_EQ(GemBonus(0.2f, 9), 1);
    EXPECT_EQ(GemBonus(0.0f, 500), 0);
    EXPECT_EQ(GemBonus(0.2f, -3), 0);
    EXPECT_EQ(SaturatingAdd(std::numeric_limits<int>::max() - 1, 5), std::numeric_limits<int>::max());
    EXPECT_EQ(SaturatingAdd(3, 4), 7);
}

TEST(Rank, TableAndEdges) {
    struct Case {
        int star, perfect, great, notes;
        Rank rank;
        int percent;
    };
    const std::vector<Case> cases = {
        {3, 47, 3, 50, Rank::SSS, 100}, {2, 50, 0, 50, Rank::F, 0},   {3, 0, 0, 0, Rank::F, 0},
        {3, 29, 0, 100, Rank::D, 29},   {3, 30, 0, 100, Rank::C, 30}, {3, 59, 0, 100, Rank::C, 59},
        {3, 60, 0, 100, Rank::B, 60},   {3, 79, 0, 100, Rank::B, 79}, {3, 80, 0, 100, Rank::A, 80},
        {3, 89, 0, 100, Rank::A, 89},   {3, 90, 0, 100, Rank::S, 90}, {3, 94, 0, 100, Rank::S, 94},
        {3, 95, 0, 100, Rank::SS, 95},  {3, 97, 0, 100, Rank::SS, 97}, {3, 98, 0, 100, Rank::SSS, 98},
        {3, 2, 0, 3, Rank::B, 66},  // integer division: 200 / 3
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const RankResult r = RankOf(c.star, c.perfect, c.great, c.notes);
        EXPECT_EQ(r.rank, c.rank) << i;
        EXPECT_EQ(r.percent, c.percent) << i;
        EXPECT_EQ(r.keep, c.rank != Rank::F) << i;
    }
    EXPECT_EQ(RankSpriteIndex(Rank::D), 0);
    EXPECT_EQ(RankSpriteIndex(Rank::SSS), 6);
    EXPECT_EQ(RankSpriteIndex(Rank::F), 7);
    EXPECT_STREQ(RankSound(Rank::F), "RankF");
    EXPECT_STREQ(RankSound(Rank::A), "RankDtoA");
    EXPECT_STREQ(RankSound(Rank::SS), "RankS");
    EXPECT_STREQ(RankSound(Rank::SSS), "RankSSS");
}

TEST(Fever, ValuesAndTheSevenSecondCase) {
    const FeverSettings settings = ParseFeverModeConfig("checkpoint:40, time:5, coinmax:6-3").settings;
    // A superrare descreasepointtoactivefever ball: 10 less energy and one extra second, counted
    // in the bar's scale and again in the countdown.
    const FeverValues values = FeverFor(settings, 10, 1.0f);
    EXPECT_EQ(values.energyLimit, 30);
    EXPECT_FLOAT_EQ(values.maxfevertime, 6.0f);
    EXPECT_FLOAT_EQ(values.fevertime, 7.0f);
    const FeverValues plain = FeverFor(FeverSettings{}, 0, 0.0f);
    EXPECT_EQ(plain.energyLimit, 50);
    EXPECT_FLOAT_EQ(plain.fevertime, 10.0f);
    // The limit never drops to 0 (the bar divides by it).
    EXPECT_EQ(FeverFor(ParseFeverModeConfig("a:5,b:1,c:1-1").settings, 10, 0.0f).energyLimit, 1);
}

TEST(Combo, CheckpointsPayOnceAtExactStreaks) {
    const std::vector<int> checkpoint{10, 20, 30};
    std::vector<bool> clamp(3, false);
    EXPECT_FALSE(ComboCheckpointDue(9, 0, checkpoint, clamp));
    EXPECT_TRUE(ComboCheckpointDue(10, 0, checkpoint, clamp));
    clamp[0] = true;
    EXPECT_FALSE(ComboCheckpointDue(10, 0, checkpoint, clamp));  // launched already, not yet claimed
    EXPECT_FALSE(ComboCheckpointDue(21, 1, checkpoint, clamp));  // past 20 without meeting it exactly
    EXPECT_TRUE(ComboCheckpointDue(20, 1, checkpoint, clamp));
    EXPECT_FALSE(ComboCheckpointDue(30, 3, checkpoint, clamp));  // every checkpoint paid

    const std::vector<int> reward{1, 3};
    EXPECT_EQ(ComboClaim(0, reward), 1);
    EXPECT_EQ(ComboClaim(1, reward), 3);
    EXPECT_EQ(ComboClaim(2, reward), std::nullopt);  // a checkpoint without its reward pays nothing
}

TEST(Revive, CountsAndStepBack) {
    EXPECT_EQ(RevivesPerRun(0), 3);
    EXPECT_EQ(RevivesPerRun(1), 4);
    EXPECT_TRUE(IsFreeRevive(0, 2));
    EXPECT_TRUE(IsFreeRevive(1, 2));
    EXPECT_FALSE(IsFreeRevive(2, 2));
    EXPECT_FALSE(IsFreeRevive(0, 0));
    EXPECT_FLOAT_EQ(StepBack(12.0f), 11.5f);
    EXPECT_FLOAT_EQ(StepBack(0.3f), 0.0f);
    EXPECT_FLOAT_EQ(StepBack(0.0f), 0.0f);
}

TEST(Interstitial, LoseAndResultDecisions) {
    const AdPacing::Timers ready{0.0f, -1.0f, -1.0f};
    const AdPacing::Timers readyForResult{-1.0f, -1.0f, -1.0f};

    // Lose, normal mode: 31 s against 30 shows and logs; 30 s exactly does neither.
    InterstitialDecision d = LoseDecision(false, false, ready, 31.0f, 30);
    EXPECT_TRUE(d.show);
    EXPECT_TRUE(d.songResult);
    d = LoseDecision(false, false, ready, 30.0f, 30);
    EXPECT_FALSE(d.show);
    EXPECT_FALSE(d.songResult);
    // Each timer still running stops it; endless mode skips the run-clock test.
    EXPECT_FALSE(LoseDecision(false, false, {0.5f, -1.0f, -1.0f}, 99.0f, 30).show);
    EXPECT_FALSE(LoseDecision(false, false, {0.0f, 0.0f, -1.0f}, 99.0f, 30).show);
    EXPECT_FALSE(LoseDecision(false, false, {0.0f, -1.0f, 0.0f}, 99.0f, 30).show);
    EXPECT_TRUE(LoseDecision(false, true, ready, 1.0f, 30).show);
    d = LoseDecision(true, false, ready, 99.0f, 30);
    EXPECT_FALSE(d.show);
    EXPECT_TRUE(d.tutorialResult);
    EXPECT_FALSE(d.songResult);

    // Result: the first timer must be below 0 here (0 is not enough); counted whether shown or not.
    d = ResultDecision(false, 3, readyForResult, 31.0f, 30);
    EXPECT_TRUE(d.show && d.count && d.songResult);
    d = ResultDecision(false, 3, ready, 31.0f, 30);
    EXPECT_FALSE(d.show);
    EXPECT_TRUE(d.count && d.songResult);
    d = ResultDecision(false, 3, readyForResult, 30.0f, 30);
    EXPECT_FALSE(d.show || d.count || d.songResult);
    // Tutorial: three stars show and count, whatever the timers; the event always.
    d = ResultDecision(true, 3, {20.0f, 5.0f, 5.0f}, 1.0f, 30);
    EXPECT_TRUE(d.show && d.count && d.tutorialResult);
    d = ResultDecision(true, 2, readyForResult, 99.0f, 30);
    EXPECT_FALSE(d.show || d.count);
    EXPECT_TRUE(d.tutorialResult);

}

TEST(Gift, DrawByGiftTime) {
    // A source that always answers 0 draws the bottom of each range.
    engine::Random::SetSource(std::make_unique<ScriptedRandom>(std::vector<std::uint32_t>{0}));
    struct Case {
        int time;
        GiftKind kind;
        int gems;
    };
    for (const Case& c : {Case{1, GiftKind::Gems, 50}, Case{2, GiftKind::Song, 0}, Case{8, GiftKind::Song, 0},
                          Case{11, GiftKind::Song, 0}, Case{3, GiftKind::Ball, 0}, Case{10, GiftKind::Ball, 0},
                          Case{4, GiftKind::Gems, 10}, Case{15, GiftKind::Gems, 10}, Case{7, GiftKind::Gems, 5},
                          Case{100, GiftKind::Gems, 5}}) {
        const GiftDraw draw = DrawGift(c.time);
        EXPECT_EQ(draw.kind, c.kind) << c.time;
        EXPECT_EQ(draw.gems, c.gems) << c.time;
    }
    // The top of each range: 10 + 89 = 99 → 90, 5 + 14 = 19 → 15.
    engine::Random::SetSource(std::make_unique<ScriptedRandom>(std::vector<std::uint32_t>{89}));
    EXPECT_EQ(DrawGift(5).gems, 90);
    engine::Random::SetSource(std::make_unique<ScriptedRandom>(std::vector<std::uint32_t>{14}));
    EXPECT_EQ(DrawGift(9).gems, 15);
    engine::Random::SetSource(nullptr);
    for (int i = 0; i < 200; ++i) {
        const int g = DrawGift(6).gems;
        EXPECT_TRUE(g % 10 == 0 && g >= 10 && g <= 90) << g;
        const int s = DrawGift(12).gems;
        EXPECT_TRUE(s == 5 || s == 10 || s == 15) << s;
    }
}

TEST(CountUp, StepsFor1234AndZero) {
    const std::vector<CountTick> ticks = CountUpSteps(1234);
    std::vector<int> steps;
    for (const CountTick& t : ticks) steps.push_back(t.step);
    const std::vector<int> expected{500, 500, 100, 100, 5, 5, 5, 5, 5, 5, 1, 1, 1, 1};
    EXPECT_EQ(steps, expected);
    for (std::size_t i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(ticks[i].delay, 0.01f) << i;
    for (std::size_t i = 10; i < ticks.size(); ++i)
        EXPECT_NEAR(ticks[i].delay, 0.01f + 0.002f * static_cast<float>(i - 9), 1e-6f) << i;

    const std::vector<CountTick> zero = CountUpSteps(0);
    ASSERT_EQ(zero.size(), 1u);
    EXPECT_EQ(zero[0].step, 0);

    // Never overshoots.
    for (int final : {1, 5, 6, 100, 101, 501, 99999}) {
        int shown = 0;
        for (const CountTick& t : CountUpSteps(final)) shown += t.step;
        EXPECT_EQ(shown, final) << final;
    }
}

TEST(StarReveal, ClipsByStarCount) {
    EXPECT_TRUE(StarRevealClips(0).empty());
    EXPECT_TRUE(StarRevealClips(4).empty());
    ASSERT_EQ(StarRevealClips(1).size(), 1u);
    EXPECT_STREQ(StarRevealClips(1)[0], "StarResult 2");
    const std::vector<const char*> three = StarRevealClips(3);
    ASSERT_EQ(three.size(), 3u);
    EXPECT_STREQ(three[1], "StarResult 1");
    EXPECT_STREQ(three[2], "StarResult 3");
}
