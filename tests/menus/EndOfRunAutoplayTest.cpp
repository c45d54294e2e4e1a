// Whole runs through the scripted player from a fresh install: the result screen's final score and
// records on every built-in song, the best scores kept across a restart, and a planned miss that
// ends in the revive offer (declined, or taken for free with a ball that allows it).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "data/database.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "play/InGameControl.h"
#include "tests/menus/AutoplayRun.h"

using S = Data::StateGame;

namespace {

class EndOfRunAutoplay : public gatebeat::test::AutoplayRun {};

}  // namespace

TEST_F(EndOfRunAutoplay, EveryBuiltInSongEndsWithThreeStarsAndItsFinalScore) {
    for (int song = 0; song < 3; ++song) {
        SCOPED_TRACE(song);
        Launch({.song = song});
        ASSERT_TRUE(RunToTheEnd()) << failure;
        EXPECT_EQ(report->state, S::Win);
        EXPECT_EQ(report->stars, 3);
        // Every gate Perfect: the base score and the Perfect sum both count (more with fever).
        EXPECT_GE(report->score, 20 * report->perfect);
        EXPECT_GT(report->gems, 0);
        const DataSongBase& record = database::Instance->dataConfig.dataSong[static_cast<std::size_t>(song)];
        EXPECT_EQ(record.star, 3);
        EXPECT_EQ(record.normalsscore, report->score);
        EXPECT_EQ(record.rank, 100);
    }
}

TEST_F(EndOfRunAutoplay, ASecondRunKeepsTheBestScoresInTheSavedProgress) {
    Launch({.song = 0});
    ASSERT_TRUE(RunToTheEnd()) << failure;
    const int best = report->score;
    database::Instance->OnApplicationQuit();  // what closing the game does

    // The second run misses a gate and is lost with a lower score.
    Launch({.song = 0, .misses = {2}});
    ASSERT_TRUE(RunToTheEnd()) << failure;
    EXPECT_EQ(report->state, S::Lose);
    EXPECT_LT(report->score, best);
    ASSERT_TRUE(database::Instance->SaveAll());
    const std::string saved = engine::PlayerPrefs::GetString(database::kDataConfigKey);
    EXPECT_NE(saved.find("\"star\":3,\"normalsscore\":" + std::to_string(best)), std::string::npos) << saved.substr(0, 300);
}

TEST_F(EndOfRunAutoplay, AMissWithoutFreeRevivesShowsTheOfferAndDeclinesToLose) {
    Launch({.song = 0, .misses = {4}});
    ASSERT_TRUE(RunToTheEnd()) << failure;
    EXPECT_EQ(report->state, S::Lose);
    EXPECT_EQ(report->wallHits, 1);
    ASSERT_EQ(trace.size(), 1u);
    EXPECT_EQ(trace[0], "autoplay state=Continue gate=4");
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Data::interadsCount), 1);
}

TEST_F(EndOfRunAutoplay, AMissWithAFreeReviveBallRevivesAndWins) {
    Launch({.song = 0, .misses = {4}});
    ASSERT_TRUE(StepUntil([] { return InGameControl::Instance != nullptr && InGameControl::Instance->isActiveAndEnabled(); }, 60.0))
        << failure;
    database* store = database::Instance;
    const auto guardian = std::find_if(store->baseNV.begin(), store->baseNV.end(), [](const baseCharacter& b) {
        return b.Rarity == baseCharacter::rarity::superrare && b.EffectSkin == baseCharacter::bonuseffect::freerevive;
    });
    ASSERT_NE(guardian, store->baseNV.end());
    store->dataConfig.CharacterCurrent = static_cast<int>(guardian - store->baseNV.begin());
    InGameControl::Instance->RestartGame();  // the new current ball plays from this run on

    ASSERT_TRUE(RunToTheEnd()) << failure;
    EXPECT_EQ(report->state, S::Win);
    EXPECT_EQ(report->wallHits, 1);
    EXPECT_EQ(InGameControl::Instance->reviveevent, 1);
    EXPECT_EQ(InGameControl::Instance->freerevivecount, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Data::totalrevive), 1);
}

// Asked to take the revive that costs a video while the device is offline: the offer says so,
// no video comes, and the scripted player declines as before.
TEST_F(EndOfRunAutoplay, ARevivePaidByAVideoThatCannotComeIsDeclined) {
    Launch({.song = 0, .misses = {4}, .reviveByAd = true});
    ASSERT_TRUE(RunToTheEnd()) << failure;
    EXPECT_EQ(report->state, S::Lose);
    EXPECT_EQ(report->wallHits, 1);
    EXPECT_EQ(InGameControl::Instance->reviveevent, 0);
    ASSERT_NE(InGameControl::Instance->Errortxt.get(), nullptr);
    EXPECT_EQ(InGameControl::Instance->Errortxt->text, "Internet connection error!");
}
