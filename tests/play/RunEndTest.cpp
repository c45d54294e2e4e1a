// The end of a run on its own, with a stand-in for the run and a bare component as the host of
// its delayed calls: the calls carry the host's names (so the controller's cancellation covers
// them), and a revive happens only while the run still waits at its wall.
#include "play/RunEnd.h"

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <vector>

using S = Data::StateGame;

namespace {

struct Host : engine::MonoBehaviour {};

class StandInRun : public RunEnd::Run {
public:
    Data::StateGame State() const override { return state; }
    void SetState(Data::StateGame s) override { state = s; }
    void GameOver() override { ++gameOvers; }
    void Revive() override { ++revives; }
    void FadeGrades() override {}
    RunEnd::Figures RunFigures() const override { return {}; }
    const std::vector<float>& Notes() const override { return notes; }
    AnalyticParams RunContext() const override { return {}; }
    AnalyticParams TutorialContext() const override { return {}; }
    scoring::BallAbility Abilities() const override { return ability; }

    Data::StateGame state = S::Continue;
    int gameOvers = 0;
    int revives = 0;
    std::vector<float> notes{1.0f, 2.0f};
    scoring::BallAbility ability;
};

struct RunEndFixture : ::testing::Test {
    gatebeat::test::Harness h;
    Host* host = engine::GameObject::Create("Play")->AddComponent<Host>();
    StandInRun run;
    RunEnd end{run, *host};

    void SetUp() override {
        end.RebornPn = engine::GameObject::Create("RebornPn");
        end.ResetEnd();
    }
};

}  // namespace

TEST_F(RunEndFixture, AWallHitSchedulesTheOfferOrTheLossOnTheHostByName) {
    end.EnterContinue();
    EXPECT_TRUE(host->IsInvoking("ShowPopupReborn"));
    h.stepSeconds(1.6);
    EXPECT_TRUE(end.RebornPn->activeSelf);

    // Cancelled by name on the host, the loss never comes.
    end.RebornTime = 0;
    end.EnterContinue();
    EXPECT_TRUE(host->IsInvoking("GameOver"));
    host->CancelInvoke("GameOver");
    h.stepSeconds(1.2);
    EXPECT_EQ(run.gameOvers, 0);

    end.EnterContinue();
    h.stepSeconds(1.2);
    EXPECT_EQ(run.gameOvers, 1);
}

TEST_F(RunEndFixture, ARevivePaysOnlyWhileTheRunWaitsWithItsOfferUp) {
    run.ability.freerevive = 1;
    end.ShowPopupReborn();
    ASSERT_TRUE(end.RebornPn->activeSelf);

    end.CNPlaybyVideo();  // free
    EXPECT_EQ(run.revives, 1);
    EXPECT_EQ(end.freerevivecount, 1);

    // A video reward that comes late: the offer is down, or the run has moved on.
    end.RebornPn->SetActive(false);
    end.HandleRebornComplete();
    end.RebornPn->SetActive(true);
    run.state = S::Lose;
    end.HandleRebornComplete();
    EXPECT_EQ(run.revives, 1);

    run.state = S::Continue;
    end.HandleRebornComplete();
    EXPECT_EQ(run.revives, 2);
}
