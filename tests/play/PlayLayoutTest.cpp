// What a player reads on the play display: the stars on the progress bar light as they are won
// and, with the gift mark and the gem counter, stay clear of the pause button; the revive pop-up
// and the result screen show every text clear of the others, in each of their faces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/backend/sdl/TextFit.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/device/Reachability.h"
#include "play/ResultGameControl.h"
#include "play/ResultScene.h"
#include "tests/play/GamePlaySceneFixture.h"
#include "tests/support/UiDriver.h"

using playtest::GamePlaySceneFixture;
using S = Data::StateGame;

namespace {

constexpr const char* kHud = "GamePlayControl/PlayDisplay";

std::string At(const std::string& leaf) { return std::string(kHud) + "/" + leaf; }

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
}

}  // namespace

TEST(PlayLayout, StarsLightAsTheyAreWonAndTheCornerIsLeftToThePauseButton) {
    GamePlaySceneFixture f({60.0f});
    gatebeat::test::UiDriver ui(*f.harness);
    const std::vector<std::string> stars{At("WayNorm/Star1"), At("WayNorm/Star2"), At("WayNorm/Star3")};
    for (const std::string& star : stars) EXPECT_EQ(ui.SpriteAt(star), f.ctrl->StarNot) << star;

    for (int won = 1; won <= 3; ++won) {
        f.ctrl->Star(won);
        f.harness->stepSeconds(0.4);  // the star's pop has settled
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(ui.SpriteAt(stars[static_cast<std::size_t>(i)]), i < won ? f.ctrl->StarSL : f.ctrl->StarNot)
                << won << " stars, star " << i + 1;
    }
    f.ctrl->Star(0);
    for (const std::string& star : stars) EXPECT_EQ(ui.SpriteAt(star), f.ctrl->StarNot) << star;

    f.ctrl->WaytoGift->SetActive(true);
    const engine::Rect pause = ui.RectAt(At("PauseButton"));
    for (const std::string& neighbour : {stars[0], stars[1], stars[2], At("WaytoGift"), At("GemTotal"), At("GemIcon"),
                                         At("NameSong"), At("WayNorm")})
        EXPECT_FALSE(pause.Overlaps(ui.RectAt(neighbour))) << neighbour;
    // Mid-run, with the streak, a grade and a combo reward's gems up beside a seven-digit score.
    f.ctrl->Score(1234567);
    f.ctrl->combotext->text = "x25";
    f.ctrl->Finishtext->text = "+ 5";
    f.ctrl->pefectobj->color = engine::Color::white;
    EXPECT_EQ(Joined(ui.OverlappingTexts(kHud)), "");
}

TEST(PlayLayout, TheRevivePopupReadsClearlyInBothFacesWithItsDeclineAndMessage) {
    GamePlaySceneFixture f({3.0f, 20.0f});
    gatebeat::test::UiDriver ui(*f.harness);
    f.Tap();
    f.ctrl->IsState(S::Continue);
    f.harness->stepSeconds(1.6);
    ASSERT_TRUE(ui.IsVisible(At("RebornPn")));
    EXPECT_TRUE(ui.IsVisible(At("RebornPn/Card/Revive/watchadsimg")));
    EXPECT_FALSE(ui.IsVisible(At("RebornPn/Card/Revive/freeimg")));
    EXPECT_EQ(Joined(ui.OverlappingTexts(At("RebornPn"))), "");

    // Offline, the video face says why it cannot play; the decline button comes below 3 s.
    platform::SetOffline(true);
    EXPECT_TRUE(ui.Click(At("RebornPn/Card/Revive")));
    platform::SetOffline(false);
    f.harness->stepSeconds(3.5);
    EXPECT_TRUE(ui.IsVisible(At("RebornPn/Card/QuitCotinue")));
    EXPECT_NE(ui.DisplayTextAt(At("RebornPn/Card/Errortxt")), "");
    EXPECT_EQ(Joined(ui.OverlappingTexts(At("RebornPn"))), "");

    // The free face, as a ball with free revives shows it.
    f.ctrl->freeface->SetActive(true);
    f.ctrl->adsface->SetActive(false);
    EXPECT_EQ(Joined(ui.OverlappingTexts(At("RebornPn"))), "");
}

TEST(PlayLayout, TheResultScreenNamesEveryNumberAndNothingRunsIntoAnything) {
    GamePlaySceneFixture f({100.0f});
    gatebeat::test::UiDriver ui(*f.harness);
    f.ctrl->Score(1234567);
    f.ctrl->Star(3);
    f.ctrl->totalGem = 240;
    f.ctrl->IsState(S::Win);
    f.ctrl->SetResultGame();
    ResultGameControl* r = ResultGameControl::Instance;
    ASSERT_NE(r, nullptr);
    for (int i = 0; i < 50 * 20 && !r->recordsStored(); ++i) f.harness->step();
    f.harness->stepSeconds(1.0);

    const std::string panel = At("ResultGame");
    for (const char* caption : {"ScoreCaption", "RankCaption", "hiscoreimg/BestCaption", "Gems/GemsCaption"})
        EXPECT_TRUE(ui.IsVisible(panel + "/" + caption)) << caption;
    EXPECT_TRUE(ui.IsVisible(panel + "/rankimg"));
    EXPECT_EQ(Joined(ui.OverlappingTexts(panel)), "");
    // The achievement notice that comes over the result covers none of its numbers.
    const float noticeBottom = engine::Canvas::kReferenceHeight - kNoticeBottomFromTop;
    for (const char* part : {"SongNametxt", "ScoreCaption", "Scoretxt", "RankCaption", "rankimg", "hiscoreimg", "Stars"})
        EXPECT_LE(ui.RectAt(panel + "/" + part).yMax(), noticeBottom) << part;

    // With every badge up at once (the doubled gems and the suggestion's plus), and the toast or
    // the loading line above.
    r->Gemx2->SetActive(true);
    r->PlusGem->SetActive(true);
    r->LoadSong->SetActive(true);
    EXPECT_EQ(Joined(ui.OverlappingTexts(panel)), "");
    r->LoadSong->SetActive(false);
    r->SetMessage("Internet connection error!");
    EXPECT_EQ(Joined(ui.OverlappingTexts(panel)), "");
}

// An own song is named after its file: a title of any length stays on its line on the play
// display and on the result screen, at the window's width and at the canvas's.
TEST(PlayLayout, ALongSongTitleEndsInsideItsLine) {
    GamePlaySceneFixture f({100.0f});
    const std::string title(120, 'W');
    f.ctrl->NameSongtxt->text = title;
    f.ctrl->IsState(S::Win);
    f.ctrl->SetResultGame();
    ResultGameControl* r = ResultGameControl::Instance;
    ASSERT_NE(r, nullptr);
    r->SongNametxt->text = title;
    f.harness->step();
    for (const float width : {540.0f, 1080.0f}) {
        std::string error;
        for (const engine::sdl::TextOverflow& o : engine::sdl::FindTextOverflows(width, error))
            EXPECT_NE(o.text, title) << o.path << " needs " << o.textWidth << " px in " << o.boxWidth << " at " << width;
        EXPECT_TRUE(error.empty()) << error;
    }
}
