// The result screen of the game's play scene with the menus' suggested-song card, registered as
// the game registers it: the card shows the suggested song, and hides its song part when there is
// none.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/GameObject.h"
#include "menus/ShopScene.h"
#include "menus/SuggestItem.h"
#include "play/AchievementTable.h"
#include "play/ResultGameControl.h"
#include "play/SuggestCard.h"
#include "tests/play/GamePlaySceneFixture.h"

using playtest::GamePlaySceneFixture;
using S = Data::StateGame;

namespace {

class ResultScreen : public ::testing::Test {
protected:
    void SetUp() override {
        shopscene::RegisterSuggestCard();
        achievements::AchievementTable::ResetForTests();
        f.emplace(std::vector<float>{100.0f});
        ctrl = f->ctrl;
    }
    void TearDown() override {
        f.reset();
        achievements::AchievementTable::ResetForTests();
        SuggestCard::build = nullptr;
    }

    // A won run with this base score and stars, handed to the result screen.
    ResultGameControl* Show(int base, float perfect, float fever, int stars) {
        ctrl->Score(base);
        ctrl->perfectscore = perfect;
        ctrl->feverscorebonus = fever;
        ctrl->Star(stars);
        ctrl->totalGem = 0;
        ctrl->IsState(S::Win);
        ctrl->SetResultGame();
        return ResultGameControl::Instance;
    }

    std::optional<GamePlaySceneFixture> f;
    InGameControl* ctrl = nullptr;
};

}  // namespace

TEST_F(ResultScreen, TheSuggestionIsTheFirstLockedAdvertisementSongAndNoneWhenAllAreOpen) {
    f->store->dataBaseSong.data[0].Type_Unlock = Data::LockByads;
    f->store->dataConfig.dataSong[0].unlock = false;
    ResultGameControl* r = Show(100, 0.0f, 0.0f, 1);
    EXPECT_EQ(r->SongSuggest, 0);
    ASSERT_NE(r->SuggestObj.get(), nullptr);
    SuggestItem* card = r->SuggestObj->GetComponent<SuggestItem>();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->Song->activeSelf);

    f->store->dataConfig.dataSong[0].unlock = true;
    ctrl->ResetGame();
    r = Show(100, 0.0f, 0.0f, 1);
    EXPECT_EQ(r->SongSuggest, -1);
    EXPECT_FALSE(card->Song->activeSelf);
}
