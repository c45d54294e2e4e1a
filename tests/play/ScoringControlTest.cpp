// Scoring and the end of a run in the game's play scene: fever, combo rewards, revives, losing
// and the gift box, driven through the play controller the way the ball's triggers drive it.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/PlayerPrefs.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "play/AchievementTable.h"
#include "play/AutoPlayer.h"
#include "play/PlayConfig.h"
#include "play/ResultGameControl.h"
#include "services/AnalyticService.h"
#include "tests/play/GamePlaySceneFixture.h"
#include "tests/support/LoggedEvents.h"

using engine::PlayerPrefs;
using gatebeat::test::LoggedEvent;
using playtest::GamePlaySceneFixture;
using S = Data::StateGame;
using Effect = baseCharacter::bonuseffect;
using Rarity = baseCharacter::rarity;

namespace {

class ScoringControl : public ::testing::Test {
protected:
    void SetUp() override {
        achievements::AchievementTable::ResetForTests();
        AnalyticService::testObserver = gatebeat::test::RecordInto(events);
    }
    void TearDown() override {
        f.reset();
        AnalyticService::testObserver = nullptr;
        achievements::AchievementTable::ResetForTests();
    }

    // The play scene with `notes`, the current ball given by effect and rarity, and the settings
    // texts; the run is reset with them and started.
    InGameControl* Start(std::vector<float> notes, Effect effect = Effect::nobonus, Rarity rarity = Rarity::common,
                         std::string combo = "0:10:1", std::string fever = "") {
        f.emplace(std::move(notes));
        InGameControl* ctrl = f->ctrl;
        baseCharacter ball;
        ball.Rarity = rarity;
        ball.EffectSkin = effect;
        f->store->baseNV = {ball};
        f->store->dataConfig.CharacterCurrent = 0;
        f->store->ComboRewardConfigtxt = std::move(combo);
        f->store->FeverModeConfigtxt = std::move(fever);
        ctrl->ReadScoringSettings();
        ctrl->ResetGame();
        f->Tap();
        return ctrl;
    }

    // A Perfect pass: the ball stands in the opening.
    int Perfect(InGameControl* ctrl) {
        f->SetTilt(180.0f);
        return ctrl->CheckPerfect(180.0f);
    }

    // The ball against the wall of `gate`, as its trigger reports it.
    void HitWall(InGameControl* ctrl, DoorItem* gate) {
        engine::Time::timeScale = 1.0f;
        ctrl->IsState(S::Continue);
        ctrl->DoorDie = gate;
        ctrl->DropWall();
        ctrl->diefever();
        if (gate) gate->IsPass(false);
    }

    int Logged(const std::string& name) const {
        return static_cast<int>(
            std::count_if(events.begin(), events.end(), [&](const LoggedEvent& e) { return e.name == name; }));
    }

    std::optional<GamePlaySceneFixture> f;
    std::vector<LoggedEvent> events;
};

}  // namespace

TEST_F(ScoringControl, FeverStartsAtTheLowerLimitLastsSevenSecondsAndTakesNoEnergyMeanwhile) {
    // A superrare ball that needs 10 Perfects less and adds a second, on "checkpoint:40, time:5".
    InGameControl* ctrl = Start({100.0f}, Effect::descreasepointtoactivefever, Rarity::superrare, "0:10:1",
                                "checkpoint:40, time:5, coinmax:6-3");
    EXPECT_EQ(ctrl->fever_energy_limit, 30);
    for (int i = 0; i < 29; ++i) Perfect(ctrl);
    EXPECT_FALSE(ctrl->isfever());
    EXPECT_NEAR(ctrl->feverfill->fillAmount.value(), 29.0f / 30.0f, 1e-5f);
    ASSERT_TRUE(ctrl->feversound);
    EXPECT_FALSE(ctrl->feversound->isPlaying());
    Perfect(ctrl);
    ASSERT_TRUE(ctrl->isfever());
    EXPECT_TRUE(ctrl->feversound->isPlaying());  // fever starts with its call
    EXPECT_TRUE(ctrl->mask->activeSelf);
    EXPECT_FALSE(ctrl->feverfill->gameObject()->activeSelf);
    for (int i = 0; i < 5; ++i) Perfect(ctrl);
    EXPECT_EQ(ctrl->fever_energy, 30);               // no energy during fever
    EXPECT_FLOAT_EQ(ctrl->feverscorebonus, 50.0f);   // but the fever bonus grows

    f->harness->stepSeconds(6.9);
    EXPECT_TRUE(ctrl->isfever());
    EXPECT_NEAR(ctrl->feverfillfx->fillAmount.value(), std::min(1.0f, ctrl->fevertime / 6.0f), 1e-5f);
    f->harness->stepSeconds(0.2);
    EXPECT_FALSE(ctrl->isfever());
    EXPECT_EQ(ctrl->fever_energy, 0);
    EXPECT_FALSE(ctrl->mask->activeSelf);
    EXPECT_FLOAT_EQ(ctrl->fevertime, 7.0f);  // the next fever lasts as long
}

TEST_F(ScoringControl, ComboCheckpointsPayOnceAtExactStreaksAndAResetPaysWhatIsInFlight) {
    // The second reward is written "04": the text shows it so.
    InGameControl* ctrl = Start({100.0f}, Effect::nobonus, Rarity::common, "1 : 3-5 : 2- 04");
    const int gems0 = f->store->dataConfig.diamond;
    Perfect(ctrl);
    EXPECT_EQ(ctrl->combotext->text, "");
    Perfect(ctrl);
    EXPECT_EQ(ctrl->combotext->text, "x 2");
    Perfect(ctrl);  // streak 3: the first reward flies
    EXPECT_EQ(ctrl->totalGem, 0);
    f->harness->stepSeconds(2.5);
    EXPECT_EQ(ctrl->totalGem, 2);
    EXPECT_EQ(f->store->dataConfig.diamond, gems0 + 2);
    EXPECT_EQ(ctrl->Finishtext->text, "+ 2");

    // A Great breaks the streak; 5 is met only by a new streak of exactly 5.
    EXPECT_EQ(ctrl->CheckPerfect(180.0f + 30.0f), scoring::kGreat);
    EXPECT_EQ(ctrl->perfectcount, 0);
    for (int i = 0; i < 6; ++i) Perfect(ctrl);
    f->harness->stepSeconds(2.5);
    EXPECT_EQ(ctrl->totalGem, 2 + 4);
    EXPECT_EQ(ctrl->Finishtext->text, "+ 04");
    EXPECT_EQ(ctrl->currentcomboreward, 2);
    for (int i = 0; i < 10; ++i) Perfect(ctrl);  // nothing left to pay
    f->harness->stepSeconds(2.5);
    EXPECT_EQ(ctrl->totalGem, 6);

    // A reward in flight when the run is reset still pays; the new run starts from nothing.
    ctrl->ResetGame();
    f->Tap();
    for (int i = 0; i < 3; ++i) Perfect(ctrl);
    const int before = f->store->dataConfig.diamond;
    ctrl->ResetGame();
    EXPECT_EQ(f->store->dataConfig.diamond, before + 2);
    EXPECT_EQ(ctrl->totalGem, 0);
    EXPECT_EQ(ctrl->currentcomboreward, 0);
    f->harness->stepSeconds(2.5);
    EXPECT_EQ(f->store->dataConfig.diamond, before + 2);  // and only once
}

TEST_F(ScoringControl, WithCombosOffPerfectsScoreButNoStreakCounts) {
    InGameControl* ctrl = Start({100.0f}, Effect::nobonus, Rarity::common, "not a combo text");
    EXPECT_EQ(ctrl->enablecomboreward, 0);
    for (int i = 0; i < 12; ++i) Perfect(ctrl);
    EXPECT_EQ(ctrl->Score(), 120);
    EXPECT_EQ(ctrl->perfectcount, 0);
    EXPECT_EQ(ctrl->totalperfect, 0);
    EXPECT_EQ(ctrl->fever_energy, 12);
}

TEST_F(ScoringControl, AFreeReviveStepsBackRestoresFeverAndMakesTheFatalGateWhole) {
    // An ultrarare ball with two free revives; fever on "checkpoint:5".
    InGameControl* ctrl = Start({3.0f, 20.0f}, Effect::freerevive, Rarity::ultrarare, "1:50:1", "a:5,b:10,c:1-1");
    EXPECT_EQ(ctrl->RebornTime, 3);
    for (int i = 0; i < 5; ++i) Perfect(ctrl);
    ASSERT_TRUE(ctrl->isfever());
    f->harness->stepSeconds(1.0);
    const float feverLeft = ctrl->fevertime;
    const float clock = ctrl->TimeRun();
    ASSERT_FALSE(ctrl->LtDoorAtv.empty());
    DoorItem* gate = ctrl->LtDoorAtv.front();
    HitWall(ctrl, gate);
    EXPECT_FALSE(ctrl->isfever());
    EXPECT_EQ(Logged("song_fail"), 1);
    f->harness->stepSeconds(1.6);
    ASSERT_TRUE(ctrl->RebornPn->activeSelf);
    EXPECT_TRUE(ctrl->freeface->activeSelf);
    EXPECT_FALSE(ctrl->QuitCotinue->activeSelf);

    ctrl->CNPlaybyVideo();
    EXPECT_EQ(ctrl->IsState(), S::Stop);
    EXPECT_FALSE(ctrl->RebornPn->activeSelf);
    EXPECT_TRUE(ctrl->isfever());
    EXPECT_FLOAT_EQ(ctrl->fevertime, feverLeft);
    EXPECT_NEAR(ctrl->TimeRun(), clock - 0.5f, 1e-4f);
    EXPECT_TRUE(gate->ColliderDoor->enabled);
    EXPECT_TRUE(gate->ColliderWall->enabled);
    EXPECT_EQ(ctrl->LtDoorAtv.front().get(), gate);
    EXPECT_EQ(ctrl->RebornTime, 2);
    EXPECT_EQ(ctrl->perfectcount, 0);
    EXPECT_EQ(ctrl->freerevivecount, 1);
    EXPECT_EQ(Logged("song_revive"), 0);  // a free revive logs no revive event
    EXPECT_EQ(PlayerPrefs::GetInt(Data::totalrevive), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("achiprocess8"), 1);
}

TEST_F(ScoringControl, TheStepBackStopsAtTheStartExtraRevivesComeWithTheBallAndEachOfferStartsClean) {
    // A veryrare bonusrevive ball: four revives, none of them free.
    InGameControl* ctrl = Start({0.3f, 20.0f}, Effect::bonusrevive, Rarity::veryrare);
    EXPECT_EQ(ctrl->RebornTime, 4);
    f->harness->stepSeconds(0.1);
    ASSERT_LT(ctrl->TimeRun(), 0.5f);
    const float z = f->player->transform()->position().z;
    HitWall(ctrl, ctrl->LtDoorAtv.front());
    f->harness->stepSeconds(1.6);
    ASSERT_TRUE(ctrl->RebornPn->activeSelf);
    EXPECT_TRUE(ctrl->adsface->activeSelf);
    // Without an advertisement to show, the pop-up stays and says so.
    ctrl->CNPlaybyVideo();
    EXPECT_EQ(ctrl->IsState(), S::Continue);
    EXPECT_EQ(ctrl->Errortxt->text, "Unsuccessful!");
    ctrl->CNPlaybyGem();
    EXPECT_EQ(ctrl->IsState(), S::Stop);
    EXPECT_FLOAT_EQ(ctrl->TimeRun(), 0.0f);
    EXPECT_GE(f->player->transform()->position().z, z - 0.5f * ctrl->Velocity() - 1e-3f);
    EXPECT_GE(ctrl->Tranf->position().z, -1e-3f);

    // The next offer starts clean: the earlier offer's message is gone.
    HitWall(ctrl, ctrl->LtDoorAtv.front());
    f->harness->stepSeconds(1.6);
    ASSERT_TRUE(ctrl->RebornPn->activeSelf);
    EXPECT_EQ(ctrl->Errortxt->text, "");
}

TEST_F(ScoringControl, NoRevivesLeftLosesAfterASecondAndTheDeclineButtonComesBelowThree) {
    InGameControl* ctrl = Start({3.0f, 20.0f});
    HitWall(ctrl, ctrl->LtDoorAtv.front());
    f->harness->stepSeconds(1.6);
    ASSERT_TRUE(ctrl->RebornPn->activeSelf);
    f->harness->stepSeconds(2.9);
    EXPECT_FALSE(ctrl->QuitCotinue->activeSelf);
    f->harness->stepSeconds(0.2);
    EXPECT_TRUE(ctrl->QuitCotinue->activeSelf);
    f->harness->stepSeconds(5.0);  // at 0 the pop-up waits
    EXPECT_EQ(ctrl->IsState(), S::Continue);
    EXPECT_EQ(ctrl->Reborntimetxt->text, "0");

    ctrl->Exit();
    EXPECT_EQ(ctrl->IsState(), S::Lose);
    EXPECT_TRUE(ctrl->ResultGame->activeSelf);
    EXPECT_EQ(Logged("continue_cancel"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(Data::interadsCount), 1);
    EXPECT_EQ(Logged("interstitial_ad_1"), 1);

    // The same run with every revive used: the next wall hit loses after a second, no pop-up.
    ctrl->ResetGame();
    f->Tap();
    ctrl->RebornTime = 0;
    HitWall(ctrl, ctrl->LtDoorAtv.front());
    f->harness->stepSeconds(0.9);
    EXPECT_EQ(ctrl->IsState(), S::Continue);
    f->harness->stepSeconds(0.2);
    EXPECT_EQ(ctrl->IsState(), S::Lose);
    EXPECT_FALSE(ctrl->RebornPn->activeSelf);
}

TEST_F(ScoringControl, AGiftSongsFirstClearShowsTheBoxAndTheFirstGiftIsFiftyGems) {
    InGameControl* ctrl = Start({100.0f});
    DataSongBase& record = f->store->dataConfig.dataSong[1];
    record.GiftState = Data::StateGiftSong::Unlock;
    const int gems0 = f->store->dataConfig.diamond;
    ctrl->IsState(S::Win);
    EXPECT_EQ(record.GiftState, Data::StateGiftSong::OpenGift);
    f->harness->stepSeconds(1.1);
    ASSERT_TRUE(ctrl->PanelGift->activeSelf);
    EXPECT_TRUE(ctrl->GuideGift->activeSelf);
    ctrl->OpenGift();
    ctrl->OpenGift();  // a second press while it opens does nothing
    EXPECT_EQ(record.GiftState, Data::StateGiftSong::OpenedGift);
    f->harness->stepSeconds(0.7);
    EXPECT_EQ(PlayerPrefs::GetInt(Data::gifttime), 1);
    EXPECT_EQ(f->store->dataConfig.diamond, gems0 + 50);
    EXPECT_EQ(ctrl->ValueGift->text, "50");
    EXPECT_TRUE(ctrl->Close->activeSelf);
    EXPECT_EQ(Logged("song_gift"), 1);
    EXPECT_FALSE(ctrl->ResultGame->activeSelf);  // no result behind the box

    ctrl->ExitGift();
    EXPECT_TRUE(ctrl->ResultGame->activeSelf);
    EXPECT_FALSE(ctrl->PanelGift->activeSelf);
    ctrl->SetResultGame();  // a late win-animation event does nothing more
    EXPECT_EQ(Logged("song_end"), 1);
}

TEST_F(ScoringControl, ASongGiftWithNothingLockedGivesFiftyGems) {
    InGameControl* ctrl = Start({100.0f});
    for (DataSongBase& song : f->store->dataConfig.dataSong) song.unlock = true;
    PlayerPrefs::SetInt(Data::gifttime, 1);  // the next gift is the second: a song
    f->store->dataConfig.dataSong[1].GiftState = Data::StateGiftSong::Unlock;
    const int gems0 = f->store->dataConfig.diamond;
    ctrl->IsState(S::Win);
    f->harness->stepSeconds(1.1);
    ctrl->OpenGift();
    f->harness->stepSeconds(0.7);
    EXPECT_EQ(PlayerPrefs::GetInt(Data::gifttime), 2);
    EXPECT_EQ(f->store->dataConfig.diamond, gems0 + 50);
    EXPECT_TRUE(ctrl->GetGem->activeSelf);
}

TEST_F(ScoringControl, AWinWithoutAGiftOpensTheResultAfterThreeSecondsOnce) {
    InGameControl* ctrl = Start({100.0f});
    PlayerPrefs::SetInt(Data::timeshowads, 30);
    f->store->dataConfig.dataSong[1].GiftState = Data::StateGiftSong::OpenedGift;
    ctrl->IsState(S::Win);
    f->harness->stepSeconds(2.9);
    EXPECT_FALSE(ctrl->ResultGame->activeSelf);
    f->harness->stepSeconds(0.2);
    EXPECT_TRUE(ctrl->ResultGame->activeSelf);
    // The run was shorter than "timeshowads": nothing counted, no result event.
    EXPECT_EQ(PlayerPrefs::GetInt(Data::interadsCount), 0);
    EXPECT_EQ(Logged("song_result"), 0);
    EXPECT_TRUE(ctrl->resultHandedOver());
}
