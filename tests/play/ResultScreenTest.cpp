// The result screen in the game's play scene: the final score applied once, the count-up, the
// star reveal, the best-score check and its records (once per showing, also when left early, by
// mode), the gem doubling button and the replay face.
#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "data/SFXControl.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/anim/Animation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "play/AchievementTable.h"
#include "play/ResultGameControl.h"
#include "services/AnalyticService.h"
#include "tests/play/ResultScreenFixture.h"

using engine::PlayerPrefs;
using S = Data::StateGame;

namespace {

class ResultScreen : public playtest::ResultScreenFixture {
protected:
    // Until the star chain has run (the records are stored then).
    void RunTheChain(ResultGameControl* r) {
        for (int i = 0; i < 50 * 20 && !r->recordsStored(); ++i) f->harness->step();
    }

    // The data store's sound effects, with their made clips, on a source that plays.
    SFXControl* Sfx() {
        engine::GameObject* go = engine::GameObject::Create("Sfx");
        SFXControl* sfx = go->AddComponent<SFXControl>();
        sfx->SFXaudio = go->AddComponent<engine::AudioSource>();
        sfx->LoadBuiltInClips();
        f->store->sfxcontrol = sfx;
        return sfx;
    }

    // The frame at which each step of the result sequence was first seen, -1 for never.
    struct Sequence {
        int counted = -1, star1 = -1, star2 = -1, star3 = -1, bestClip = -1, bestSound = -1, rankSound = -1,
            confetti = -1, ratePrompt = -1, rankCheck = -1;
    };
    static bool Played(const engine::Animation* anim, const std::string& clip) {
        for (const std::string& line : anim->log())
            if (line == "play " + clip) return true;
        return false;
    }
    Sequence Watch(ResultGameControl* r, const SFXControl::Clip& rankClip, double seconds = 8.0) {
        Sequence q;
        const auto see = [](int& at, int frame, bool now) {
            if (at < 0 && now) at = frame;
        };
        const int confettiBefore = r->Confetti->playCount();
        for (int frame = 0; frame < static_cast<int>(seconds * 50); ++frame) {
            f->harness->step();
            see(q.counted, frame, r->Scoretxt->text == std::to_string(r->snapshot().finalScore));
            see(q.star1, frame, r->Star1->activeSelf);
            see(q.star2, frame, r->Star2->activeSelf);
            see(q.star3, frame, r->Star3->activeSelf);
            see(q.bestClip, frame, Played(r->ResultAnim, "BestScore") || Played(r->ResultAnim, "NormalScore"));
            see(q.bestSound, frame, r->BestsCoreAud1->isPlaying());
            {
                std::lock_guard<std::mutex> lock(engine::AudioSource::Mutex());
                for (const auto& voice : f->store->sfxcontrol->SFXaudio->OneShotsLocked())
                    see(q.rankSound, frame, voice.clip == rankClip);
            }
            see(q.confetti, frame, r->Confetti->playCount() > confettiBefore);
            see(q.ratePrompt, frame, r->PanelRate->activeSelf);
            see(q.rankCheck, frame, Played(r->ResultAnim, "rankcheck"));
        }
        return q;
    }

};

}  // namespace

TEST_F(ResultScreen, AThreeStarWinRunsEveryStepInTurnThroughToTheRatingPrompt) {
    PlayerPrefs::SetInt(Data::level, 5);
    PlayerPrefs::DeleteKey(Data::KeyRate);
    SFXControl* sfx = Sfx();
    ctrl->totalperfect = 1;  // every note Perfect: SSS
    ResultGameControl* r = Show(300, 10.0f, 0.0f, 3);
    const Sequence q = Watch(r, sfx->RankSSS);

    // Count-up, the three stars one by one, the new-best clip, then its rank step (sound,
    // confetti and the rating prompt together), and the rank check last.
    ASSERT_GE(q.counted, 0);
    EXPECT_LT(q.counted, q.star1);
    EXPECT_LT(q.star1, q.star2);
    EXPECT_LT(q.star2, q.star3);
    EXPECT_LE(q.star3, q.bestClip);
    EXPECT_LT(q.bestClip, q.rankSound);
    EXPECT_EQ(q.rankSound, q.confetti);
    EXPECT_EQ(q.rankSound, q.ratePrompt);
    EXPECT_LT(q.rankSound, q.rankCheck);
    EXPECT_TRUE(Played(r->ResultAnim, "BestScore"));
    EXPECT_EQ(q.bestSound, q.bestClip);                  // a new best sounds
    EXPECT_TRUE(r->Confetti->gameObject()->activeSelf);  // and shows the confetti

    // Closing the prompt stores the answer.
    r->ExitRate();
    EXPECT_FALSE(r->PanelRate->activeSelf);
    EXPECT_EQ(PlayerPrefs::GetInt(Data::KeyRate), 1);
}

TEST_F(ResultScreen, TheRankStepRunsWithoutThePromptBelowThreeStarsLevelThreeOrOnceRated) {
    struct Case {
        const char* what;
        int stars, level, rated;
        SFXControl::Clip SFXControl::*sound;
    };
    const Case cases[] = {
        {"two stars", 2, 5, 0, &SFXControl::RankF},
        {"level 2", 3, 2, 0, &SFXControl::RankSSS},
        {"rated already", 3, 5, 1, &SFXControl::RankSSS},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        PlayerPrefs::SetInt(Data::level, c.level);
        PlayerPrefs::SetInt(Data::KeyRate, c.rated);
        f->store->dataConfig.dataSong[1].normalsscore = 100000;  // no new best: the plain clip
        SFXControl* sfx = Sfx();
        ctrl->totalperfect = 1;
        ResultGameControl* r = Show(300, 10.0f, 0.0f, c.stars);
        const Sequence q = Watch(r, sfx->*c.sound, 6.0);
        EXPECT_GE(q.bestClip, 0) << c.what;
        EXPECT_GT(q.rankSound, q.bestClip) << c.what;
        EXPECT_EQ(q.confetti, q.rankSound) << c.what;
        EXPECT_GT(q.rankCheck, q.rankSound) << c.what;
        EXPECT_LT(q.ratePrompt, 0) << c.what;
        EXPECT_LT(q.bestSound, 0) << c.what;
        EXPECT_FALSE(r->Confetti->gameObject()->activeSelf) << c.what;
    }
}

TEST_F(ResultScreen, TheFinalScoreIsAppliedOnceAndCountedUpInItsSteps) {
    ResultGameControl* r = Show(900, 800.0f, 325.0f, 3);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->snapshot().finalScore, 2025);
    EXPECT_EQ(ctrl->Score(), 2025);
    // Shown again in the same run (hidden and shown): the multipliers do not apply twice.
    ctrl->ResultGame->SetActive(false);
    ctrl->ResultGame->SetActive(true);
    EXPECT_EQ(ctrl->Score(), 2025);

    EXPECT_EQ(r->score, 0);
    std::vector<int> seen;
    for (int i = 0; i < 50 * 10 && r->score < 2025; ++i) {
        f->harness->step();
        if (seen.empty() || seen.back() != r->score) seen.push_back(r->score);
    }
    EXPECT_EQ(r->Scoretxt->text, "2025");
    // 500 ×4, then 5 ×4 and 1 ×5: never past the final score.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[1], 500);
    for (int v : seen) EXPECT_LE(v, 2025);
}

TEST_F(ResultScreen, StarsLightInTurnAndTheBestScoreCheckFollowsTheLast) {
    ResultGameControl* r = Show(300, 300.0f, 0.0f, 2);
    RunTheChain(r);
    ASSERT_TRUE(r->recordsStored());
    EXPECT_TRUE(r->Star1->activeSelf);
    EXPECT_TRUE(r->Star2->activeSelf);
    EXPECT_FALSE(r->Star3->activeSelf);
    // The first run of the song is a new best.
    EXPECT_EQ(r->ResultAnim->currentClip(), "BestScore");
    EXPECT_EQ(f->store->dataConfig.dataSong[1].normalsscore, 600);
    EXPECT_EQ(f->store->dataConfig.dataSong[1].star, 2);
    EXPECT_EQ(r->HightScoretxt->text, "600");
}

TEST_F(ResultScreen, NoStarsGoStraightToTheCheckAndALowerScoreIsNotABest) {
    f->store->dataConfig.dataSong[1].normalsscore = 5000;
    ResultGameControl* r = Show(0, 0.0f, 0.0f, 0);
    EXPECT_EQ(r->snapshot().finalScore, 0);
    f->harness->stepSeconds(0.8);  // opening, one step of 0, 0.3 s
    EXPECT_TRUE(r->recordsStored());
    EXPECT_FALSE(r->Star1->activeSelf);
    EXPECT_EQ(r->ResultAnim->currentClip(), "NormalScore");
    EXPECT_EQ(r->HightScoretxt->text, "5000");
    // No gems won: nothing to double.
    EXPECT_FALSE(r->X5Gem->interactable);
    EXPECT_FALSE(r->Glowx5gem->activeSelf);
}

TEST_F(ResultScreen, RecordsAreStoredOncePerShowingAlsoWhenLeftEarly) {
    ResultGameControl* r = Show(1000, 0.0f, 0.0f, 3);  // 1000 exactly: not past the first goal
    r->Home();
    EXPECT_EQ(PlayerPrefs::GetInt(Data::gainpoint), 1000);
    EXPECT_EQ(PlayerPrefs::GetInt("achiprocess0"), 1000);
    EXPECT_FALSE(PlayerPrefs::HasKey("achiunlock0"));
    EXPECT_EQ(PlayerPrefs::GetInt(Data::earn3star), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("achiunlock4"), 1);  // first three stars
    EXPECT_EQ(achievements::RewardListGame(), std::vector<int>{4});
    f->harness->stepSeconds(5.0);  // the routines of the hidden panel add nothing
    EXPECT_EQ(PlayerPrefs::GetInt(Data::earn3star), 1);

    // The next song start, one point more: a new showing with its own records.
    ctrl->GamePlayControl->SetActive(true);
    r = Show(1001, 0.0f, 0.0f, 3);
    RunTheChain(r);
    EXPECT_EQ(PlayerPrefs::GetInt(Data::earn3star), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("achiunlock0"), 1);
    ctrl->ResultGame->SetActive(false);  // leaving after the chain stores nothing more
    EXPECT_EQ(PlayerPrefs::GetInt(Data::earn3star), 2);

    // Home straight from the play controller leaves the panel on in the hidden play root; the
    // root's return for the next song neither sets it up nor counts that run again.
    ctrl->ResultGame->SetActive(true);
    ctrl->Home();
    ctrl->GamePlayControl->SetActive(true);
    EXPECT_EQ(PlayerPrefs::GetInt(Data::earn3star), 2);
    EXPECT_FALSE(ctrl->ResultGame->activeSelf);
}

TEST_F(ResultScreen, EndlessRunsKeepTheirOwnBestAndCountNoThreeStarRuns) {
    std::optional<AnalyticParams> endlessEvent;
    AnalyticService::testObserver = [&](const std::string& name, const std::optional<AnalyticParams>& params,
                                        ANALYTIC_MODULE) {
        if (name == Data::start_endless_mode && params) endlessEvent = params;
    };
    f->menu->run.endless = true;
    ctrl->ResetGame();
    EXPECT_FALSE(ctrl->rankimg->gameObject()->activeSelf);  // an endless run has no rank
    ctrl->timeplayevent = 12.25f;
    ctrl->reviveevent = 1;
    ResultGameControl* r = Show(700, 0.0f, 0.0f, 3);
    AnalyticService::testObserver = nullptr;
    ASSERT_TRUE(endlessEvent);
    // The seconds played as text, fractions and all.
    ASSERT_NE(endlessEvent->Find("endless_mode_time "), nullptr);
    EXPECT_EQ(AnalyticValueText(*endlessEvent->Find("endless_mode_time ")), "12.25");
    EXPECT_EQ(AnalyticValueText(*endlessEvent->Find("revive_time")), "1");
    EXPECT_FALSE(ctrl->rankimg->gameObject()->activeSelf);
    RunTheChain(r);
    EXPECT_EQ(f->store->dataConfig.dataSong[1].score, 700);
    EXPECT_EQ(f->store->dataConfig.dataSong[1].normalsscore, 0);
    EXPECT_FALSE(PlayerPrefs::HasKey(Data::earn3star));
    EXPECT_EQ(PlayerPrefs::GetInt(Data::gainpoint), 700);
    EXPECT_EQ(r->hiscoreimg->color, r->hiscorecol[1]);
}

TEST_F(ResultScreen, AnOwnSongKeepsItsNormalBestApartFromItsOverallBest) {
    f->store->MyDataCustom.dataMySong = {BaseMySong(0, 0, "mine", "/music/mine.mp3", 300, 900, 0, false, 100)};
    f->store->dataConfig.IsSelectMySong = true;
    f->store->dataConfig.lastSongPlay = 0;
    ResultGameControl* r = Show(200, 200.0f, 0.0f, 3);
    const BaseMySong& song = f->store->MyDataCustom.dataMySong[0];
    EXPECT_EQ(song.Normalscore, 400);
    EXPECT_EQ(song.HightScore, 900);
    EXPECT_EQ(r->HightScoretxt->text, "400");
    EXPECT_EQ(r->SongNametxt->text, "MINE");
}

TEST_F(ResultScreen, AnAllPerfectRunCountsOnceAndARankIsKept) {
    ctrl->ResetGame();
    // Every gate of the one-note song Perfect, with combos on.
    f->store->ComboRewardConfigtxt = "1:10:1";
    ctrl->ReadScoringSettings();
    ctrl->ResetGame();
    f->Tap();
    f->SetTilt(180.0f);
    ctrl->CheckPerfect(180.0f);
    ResultGameControl* r = Show(ctrl->Score(), ctrl->perfectscore, 0.0f, 3);
    RunTheChain(r);
    EXPECT_EQ(PlayerPrefs::GetInt(Data::prefectsong), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("achiunlock12"), 1);
    EXPECT_EQ(ctrl->jf, InGameControl::rank::SSS);
    EXPECT_EQ(f->store->dataConfig.dataSong[1].rank, 100);
}

TEST_F(ResultScreen, TheReplayFaceAndModeFollowStarsAndTheEndlessSetting) {
    // Endless mode is not configured (no ad front): a three-star run replays in normal mode.
    ResultGameControl* r = Show(100, 0.0f, 0.0f, 3, 5);
    EXPECT_EQ(r->replaybtn->sprite, r->replaysprt[0]);
    EXPECT_TRUE(r->X5Gem->interactable);
    EXPECT_EQ(r->GemPlustxt->text, "5");
    r->RestartGame();
    EXPECT_FALSE(f->menu->run.endless);
    EXPECT_EQ(PlayerPrefs::GetInt(Data::totalreplay), 1);
    EXPECT_EQ(ctrl->IsState(), S::Stop);
    EXPECT_FALSE(ctrl->ResultGame->activeSelf);
}
