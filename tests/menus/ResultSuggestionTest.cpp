// The result screen of the game's play scene with the menus' suggested-song card, registered as
// the game registers it: the card shows the suggested song, and hides its song part when there is
// none.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "menus/ShopScene.h"
#include "menus/SuggestItem.h"
#include "play/ResultGameControl.h"
#include "play/SuggestCard.h"
#include "tests/play/ResultScreenFixture.h"

namespace {

class ResultScreen : public playtest::ResultScreenFixture {
protected:
    void SetUp() override {
        shopscene::RegisterSuggestCard();
        ResultScreenFixture::SetUp();
    }
    void TearDown() override {
        ResultScreenFixture::TearDown();
        SuggestCard::build = nullptr;
    }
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
