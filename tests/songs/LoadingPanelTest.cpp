// The loading panel on the stepped clock (50 frames a second): the count-up, the 1 s wait before
// the load, the 2 s wait after it, the hand-over to play, and one load per showing.
#include <gtest/gtest.h>

#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/songs/LoaderScene.h"

namespace {

using loader_test::LoaderScene;

// Steps until the counter stops moving for a few frames; returns the frames that took.
int StepUntilCounterRests(LoaderScene& s) {
    int frames = 0, still = 0, last = s.panel->Numberic;
    while (still < 5 && frames < 500) {
        s.h->step();
        ++frames;
        still = s.panel->Numberic == last ? still + 1 : 0;
        last = s.panel->Numberic;
    }
    return frames - still;
}

TEST(LoadingPanel, CountsUpLoadsAfterOneSecondWaitsTwoMoreAndOpensPlay) {
    LoaderScene s;
    s.AddBuiltIn("first_steps");
    engine::Image* bar = s.loadingGame->AddComponent<engine::Image>();
    engine::Text* number = s.loadingGame->AddComponent<engine::Text>();
    s.panel->processing = bar;
    s.panel->Number = number;

    const double shown = engine::Time::time;
    s.StartSong(0);
    EXPECT_EQ(s.panel->Numberic, 1);  // the first step counts at once
    const int frames = StepUntilCounterRests(s);
    const int plateau = s.panel->Numberic;
    EXPECT_GE(plateau, 60);
    EXPECT_LT(plateau, 90);
    EXPECT_EQ(frames, plateau - 1);  // one step a frame
    EXPECT_EQ(number->text, std::to_string(plateau) + "<size=20>%</size>");
    EXPECT_FLOAT_EQ(bar->fillAmount, plateau / 100.0f);

    // The built-in song's notes were ready at 1 s; the count goes on 2 s after that.
    while (engine::Time::time < shown + 2.9) s.h->step();
    EXPECT_EQ(s.panel->Numberic, plateau);
    EXPECT_FALSE(s.Notes().empty());
    EXPECT_FALSE(s.PlayOpened());

    ASSERT_TRUE(s.RunUntil([&] { return s.panel->Numberic == 100; }, 0.2 + (100 - plateau) / 50.0));
    EXPECT_TRUE(s.RunUntil([&] { return s.PlayOpened(); }, 0.1));
    EXPECT_EQ(s.playScenesBuilt, 1);
    EXPECT_NEAR(engine::Time::time - shown, 3.0 + (100 - plateau) / 50.0, 0.1);
    EXPECT_FALSE(s.panel->IsLoading());
}

TEST(LoadingPanel, ALaterSongShowsTheExistingPlayRootInsteadOfLoadingTheScene) {
    LoaderScene s;
    s.AddBuiltIn("first_steps");
    engine::GameObject* root = engine::GameObject::Create("PlayRootKept");
    engine::Object::DontDestroyOnLoad(root);
    root->SetActive(false);
    PlayHandOver::playRoot = [root] { return root; };

    s.StartSong(0);
    ASSERT_TRUE(s.RunUntil([&] { return root->activeSelf; }, 6.0));
    EXPECT_EQ(s.playScenesBuilt, 0);
    EXPECT_FALSE(s.PlayOpened());
}

TEST(LoadingPanel, ShowingThePanelAgainWhileItLoadsStartsNoSecondLoad) {
    LoaderScene s;
    s.AddBuiltIn("first_steps");
    int handOvers = 0;
    s.StartSong(0);
    s.h->stepSeconds(1.1);  // the load has run: the list is ready, play opens in 2 s
    ASSERT_TRUE(s.panel->IsLoading());
    s.Notes().clear();      // a second load would fill the list again

    s.panel->SetEnabled(false);  // shown again (the panel's component re-enabled)
    s.panel->SetEnabled(true);
    s.h->stepSeconds(1.5);
    EXPECT_TRUE(s.Notes().empty());

    PlayHandOver::playRoot = [&handOvers]() -> engine::GameObject* {
        ++handOvers;
        return nullptr;
    };
    ASSERT_TRUE(s.RunUntil([&] { return s.PlayOpened(); }, 4.0));
    s.h->stepSeconds(3.0);
    EXPECT_EQ(handOvers, 1);
    EXPECT_EQ(s.playScenesBuilt, 1);
}

TEST(LoadingPanel, APanelHiddenBeforeItsLoadStartsDropsThatLoad) {
    LoaderScene s;
    s.AddBuiltIn("first_steps");
    s.StartSong(0);
    s.h->stepSeconds(0.5);
    s.loadingGame->SetActive(false);
    s.h->stepSeconds(4.0);
    EXPECT_TRUE(s.Notes().empty());
    EXPECT_FALSE(s.PlayOpened());
    EXPECT_FALSE(s.panel->IsLoading());

    s.StartSong(0);  // the next showing starts afresh
    EXPECT_TRUE(s.RunUntil([&] { return s.PlayOpened(); }, 6.0));
}

TEST(LoadingPanel, ANetworkSongWithoutCacheWhileOfflineSaysInternetConnectionError) {
    LoaderScene s;
    s.AddRow("net_song", "http://cdn.invalid/net_song.mp3");
    platform::SetOffline(true);
    s.StartSong(0);
    s.h->stepSeconds(1.1);
    EXPECT_FALSE(s.loadingGame->activeSelf);
    EXPECT_FALSE(s.popup->activeSelf);  // the message follows 0.5 s later
    ASSERT_TRUE(s.RunUntil([&] { return s.popup->activeSelf; }, 1.0));
    EXPECT_EQ(s.PopupText(), "Internet connection error!");
}

}  // namespace
