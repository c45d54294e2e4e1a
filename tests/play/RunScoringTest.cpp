// The run's scoring on its own, with a stand-in for the run it scores: what it tells the rest of
// the run about fever, and the final score's once-per-run guard.
#include "play/RunScoring.h"

#include "data/RunSession.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class RecordingRun : public RunScoring::Run {
public:
    PlayerControl* CurrentBall() const override { return nullptr; }
    void GatesFever(bool on) override { gates.push_back(on); }
    void FeverBanner() override { ++banners; }

    std::vector<bool> gates;  // every fever switch the gates were told of
    int banners = 0;
};

// Perfect passes until the fever bar is full (no ball: every pass is in the opening).
void FillFeverBar(RunScoring& scoring) {
    const int limit = scoring.fever_energy_limit;
    for (int i = 0; i < limit; ++i) scoring.CheckPerfect(180.0f);
}

}  // namespace

TEST(RunScoring, TheGatesFollowEveryFeverSwitchAndTheBannerOnlyItsStart) {
    RecordingRun run;
    RunScoring scoring(run);
    scoring.ReadScoringSettings();
    scoring.ResetScoring();
    EXPECT_EQ(run.gates, std::vector<bool>{false});  // the reset clears any fever look

    run.gates.clear();
    FillFeverBar(scoring);
    ASSERT_TRUE(scoring.isfever());
    EXPECT_EQ(run.gates, std::vector<bool>{true});
    EXPECT_EQ(run.banners, 1);

    // A wall hit cuts the fever short; the revive brings it back without a new start.
    scoring.diefever();
    EXPECT_FALSE(scoring.isfever());
    scoring.RestoreFever();
    EXPECT_TRUE(scoring.isfever());
    EXPECT_EQ(run.gates, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(run.banners, 1);
}

TEST(RunScoring, TheFinalScoreAndGemBonusApplyOncePerRun) {
    RecordingRun run;
    RunScoring scoring(run);
    RunSession session;
    RunSession::Current = &session;
    scoring.ReadScoringSettings();
    scoring.ResetScoring();
    session.ability.multiplescore = 1.5f;
    session.ability.diamonbonus = 0.5f;

    scoring.Score(100);
    scoring.totalGem = 10;
    scoring.ApplyFinalScore();
    const int score = scoring.Score();
    const int gems = scoring.totalGem;
    EXPECT_GT(score, 100);
    EXPECT_GT(gems, 10);
    scoring.ApplyFinalScore();  // the result screen set up a second time
    EXPECT_EQ(scoring.Score(), score);
    EXPECT_EQ(scoring.totalGem, gems);

    // The next run applies its own.
    scoring.ResetScoring();
    session.ability.multiplescore = 1.5f;
    scoring.Score(100);
    scoring.ApplyFinalScore();
    EXPECT_EQ(scoring.Score(), score);
    RunSession::Current = nullptr;
}
