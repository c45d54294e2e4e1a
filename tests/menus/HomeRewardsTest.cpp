// The home screen's rewards: the song gift panel with its count-up and doubling, the gems for an
// advertisement, the shop's pages and stamina purchase, and the dormant stamina timer.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/ControllPanelShop.h"
#include "menus/HomeRules.h"
#include "tests/menus/HomeFixture.h"

namespace {

using home_test::HomeFixture;
using platform::ads::RewardedOutcome;

// Index into dataSong. The gift event is expected to name this song "Neon Drift", so changing the
// index also changes the song_id check below.
constexpr int kGiftSong = 1;
constexpr const char* kPanel = "Vornell/Home/GiftPanel";

// Holds the home screen by pointer so that one test can drop it and open another. There is no
// SetUp, so a test must call Open before it touches f.
class GiftPanel : public ::testing::Test {
protected:
    // Builds a home with 20 gems and one waiting gift, with shows as the scripted advertisements.
    // An ASSERT that fails in here returns from Open alone; the test body still goes on.
    void Open(std::vector<platform::ads::RewardedShow> shows = {}) {
        f = std::make_unique<HomeFixture>([](database& db) {
            db.dataConfig.diamond = 20;
            db.dataConfig.dataSong[kGiftSong].GiftState = Data::StateGiftSong::OpenGift;
        });
        f->EnableAds(std::move(shows));
        // The music has to be playing before a test starts, or the later check that it resumes
        // after a video would have nothing to resume.
        ASSERT_TRUE(f->RunUntil([&] { return f->menu->audioBG->isPlaying(); }, 1.0));
        // What the row's gift button does.
        row = engine::GameObject::Create("Row")->AddComponent<MenuRoutines>();
        // The callback counts how often the menu reports the gift as opened to the row that was
        // selected.
        f->menu->SelectThanhSong(row, kGiftSong, [this] { ++rowOpened; });
        f->menu->ShowGiftPanel();
        // Opening the panel may log events of its own; dropping them means Last finds only what
        // the test itself causes.
        f->events.clear();
    }
    // Resetting an empty pointer does nothing, so a test that has already dropped its home ends
    // cleanly too.
    void TearDown() override { f.reset(); }
    // Reads the stored balance, not the label, so a wrong text and a wrong balance show up as
    // separate failures.
    int Gems() const { return f->store->dataConfig.diamond; }
    std::string Panel(const std::string& child) const { return std::string(kPanel) + "/" + child; }

    std::unique_ptr<HomeFixture> f;
    MenuRoutines* row = nullptr;
    // Open does not set this back to zero, so a test that opens two homes counts both.
    int rowOpened = 0;
};

// Follows one gift along its time line: at the tap the state, the row's callback and the event
// change at once, while the 100 gems and the buttons come only when the count-up ends, 0.6 s
// later.
TEST_F(GiftPanel, OpeningAWaitingGiftGivesAHundredGemsAfterTheCountUp) {
    Open();
    EXPECT_TRUE(f->Shown(kPanel));
    EXPECT_TRUE(f->Shown(Panel("GuideGift")));
    for (const char* hidden : {"GetGem", "X2Gift", "Close"}) EXPECT_FALSE(f->Shown(Panel(hidden))) << hidden;
    auto* anim = f->Find(Panel("GiftBox"))->GetComponent<engine::Animator>();
    EXPECT_EQ(anim->currentState(), "Appear");

    EXPECT_TRUE(f->ui->Click(Panel("GiftBox")));
    // The moment of the tap is the zero point for the two timed loops below.
    const double tapped = engine::Time::time;
    EXPECT_EQ(anim->currentState(), "Open");
    EXPECT_FALSE(f->Shown(Panel("GuideGift")));
    // The gift is marked opened at the tap, while the balance is still 20; the gems follow later.
    EXPECT_EQ(f->store->dataConfig.dataSong[kGiftSong].GiftState, Data::StateGiftSong::OpenedGift);
    EXPECT_EQ(rowOpened, 1);
    const auto* gift = f->Last(Data::Gift_Song);
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->Text("song_id"), "Neon Drift");
    EXPECT_EQ(gift->Text("type"), "currency");
    // The next check dereferences this pointer, so an absent value must stop the test here.
    // std::get then throws if the value is held as another type than int32_t.
    ASSERT_NE(gift->params->Find("value"), nullptr);
    EXPECT_EQ(std::get<int32_t>(*gift->params->Find("value")), 100);  // a number, not a text
    EXPECT_EQ(gift->module, ANALYTIC_MODULE::CLOUD);

    while (engine::Time::time < tapped + 0.58) f->h->step();
    // The loop ends on the first frame at or past 0.58 s, and the gems must still be missing
    // there. This needs frames shorter than 0.02 s, since a longer one could step over 0.6 s and
    // into the grant.
    EXPECT_EQ(Gems(), 20);
    EXPECT_EQ(f->Find(Panel("Fire"))->GetComponent<engine::ParticleSystem>()->playCount(), 1);
    EXPECT_FALSE(f->Shown(Panel("Close")));
    while (engine::Time::time < tapped + 0.6) f->h->step();
    // 20 + 100 = 120, by the first frame at or past 0.6 s. The stored balance, the top bar and the
    // panel's own amount must all have changed by then.
    EXPECT_EQ(Gems(), 120);
    EXPECT_EQ(f->Text("Vornell/Home/TopBar/Gems/Value"), "120");
    EXPECT_EQ(f->Text(Panel("GetGem/Value")), "100");
    for (const char* shown : {"GetGem", "X2Gift", "Close"}) EXPECT_TRUE(f->Shown(Panel(shown))) << shown;

    // A second tap finds the gift opened: nothing more.
    f->events.clear();
    // The box still takes the tap, so it is the gift's state and not a dead button that keeps the
    // balance at 120.
    EXPECT_TRUE(f->ui->Click(Panel("GiftBox")));
    f->h->stepSeconds(1.0);
    EXPECT_EQ(Gems(), 120);
    EXPECT_EQ(f->Last(Data::Gift_Song), nullptr);
    EXPECT_EQ(rowOpened, 1);

    EXPECT_TRUE(f->ui->Click(Panel("Close")));
    EXPECT_FALSE(f->Shown(kPanel));
}

// The menu's routines are stopped at 0.3 s, halfway through the 0.6 s count-up. The reward must
// not hang on a routine that StopAllCoroutines ends, or the player would lose the gems and be left
// without a way to close the panel.
TEST_F(GiftPanel, AScrollDuringTheCountUpLosesNeitherTheGemsNorTheCloseButton) {
    Open();
    EXPECT_TRUE(f->ui->Click(Panel("GiftBox")));
    f->h->stepSeconds(0.3);
    f->menu->StopAllCoroutines();  // what a scroll of the song list does to the menu's routines
    // 0.3 + 0.5 = 0.8 s after the tap, which is past the moment the gems are due.
    f->h->stepSeconds(0.5);
    EXPECT_EQ(Gems(), 120);
    EXPECT_TRUE(f->Shown(Panel("Close")));
}

// The box must look opened once the gift is, and wrapped again when the next gift comes, at its
// own size each time (the movements of its states end where they started).
TEST_F(GiftPanel, TheBoxLooksOpenedOnlyFromItsOpeningToTheNextGift) {
    Open();
    engine::GameObject* box = f->Find(Panel("GiftBox"));
    auto* picture = box->GetComponent<engine::Image>();
    // Gives the box's first movement time to end, since the scale is expected to be 1 only at
    // rest.
    f->h->stepSeconds(1.0);
    // The picture ids are read from the running screen instead of being written here, so renaming
    // a picture does not break the test.
    const std::string wrapped = picture->sprite;
    EXPECT_NEAR(box->transform()->localScale.x, 1.0f, 1e-3f);

    EXPECT_TRUE(f->ui->Click(Panel("GiftBox")));
    f->h->stepSeconds(1.0);
    const std::string opened = picture->sprite;
    EXPECT_NE(opened, wrapped);
    EXPECT_NEAR(box->transform()->localScale.x, 1.0f, 1e-3f);
    EXPECT_NEAR(box->transform()->localScale.y, 1.0f, 1e-3f);

    // A tap on the opened box leaves it opened; the next gift's panel shows it wrapped.
    EXPECT_TRUE(f->ui->Click(Panel("GiftBox")));
    f->h->stepSeconds(0.5);
    EXPECT_EQ(picture->sprite, opened);
    EXPECT_TRUE(f->ui->Click(Panel("Close")));
    // Puts the same song's gift back to waiting, which serves as the next gift; the song chosen in
    // Open is still selected.
    f->store->dataConfig.dataSong[kGiftSong].GiftState = Data::StateGiftSong::OpenGift;
    f->menu->ShowGiftPanel();
    f->h->stepSeconds(1.0);
    EXPECT_EQ(picture->sprite, wrapped);
    EXPECT_NEAR(box->transform()->localScale.x, 1.0f, 1e-3f);
}

// The panel is already up when the state changes, so the tap itself has to look at the state
// again. A refused tap changes nothing: the guide stays, the balance stays at 20 and no event is
// logged.
TEST_F(GiftPanel, AGiftThatIsNotWaitingDoesNotOpen) {
    Open();
    f->store->dataConfig.dataSong[kGiftSong].GiftState = Data::StateGiftSong::Unlock;
    EXPECT_TRUE(f->ui->Click(Panel("GiftBox")));
    f->h->stepSeconds(1.0);
    EXPECT_EQ(Gems(), 20);
    EXPECT_TRUE(f->Shown(Panel("GuideGift")));
    EXPECT_EQ(f->Last(Data::Gift_Song), nullptr);
}

// Both cases reach 120 gems first (20 + 100). A completed video makes it 220 and takes the double
// button away; one closed early leaves 120, shows a message and keeps the button, so the player
// can try again.
TEST_F(GiftPanel, TheDoubleAddsAHundredMoreOnlyForAWatchedVideo) {
    struct Case {
        RewardedOutcome outcome;
        int gems;
        const char* value;
        bool x2Left;
        const char* popup;
    };
    for (const Case& c : {Case{RewardedOutcome::Complete, 220, "200", false, "(none)"},
                          Case{RewardedOutcome::ClosedEarly, 120, "100", true, "Claim Fail!"}}) {
        SCOPED_TRACE(c.popup);
        Open({{c.outcome, 0.1, 0.5}});
        EXPECT_TRUE(f->ui->Click(Panel("GiftBox")));
        f->h->stepSeconds(0.7);
        // 0.7 s is past the 0.6 s count-up. The sums below build on this 120, so the test stops
        // here if it is wrong.
        ASSERT_EQ(Gems(), 120);
        f->events.clear();
        EXPECT_TRUE(f->ui->Click(Panel("X2Gift")));
        EXPECT_EQ(f->Last(Data::button_click)->Text("name"), "Watch ads to receive x2 gift");
        // The kind of reward is already stored when the click returns, before the video has had
        // any time to run.
        EXPECT_EQ(f->store->TypeReward, "x2diamond");
        f->h->stepSeconds(2.0);
        EXPECT_EQ(Gems(), c.gems);
        EXPECT_EQ(f->Text(Panel("GetGem/Value")), c.value);
        EXPECT_EQ(f->Shown(Panel("X2Gift")), c.x2Left);
        EXPECT_EQ(f->Popup(), c.popup);
        EXPECT_TRUE(f->menu->audioBG->isPlaying());  // the music resumes either way
        // Without this the next Open would build its home while the old one still exists, because
        // make_unique runs before the assignment frees the previous object.
        f.reset();
    }
}

// Each case starts at 10 gems in a home of its own, so only a watched video ends at 110. The label
// must agree with the stored balance in the failing cases as well.
TEST(GemsForAVideo, AWatchedVideoGivesAHundredGemsAndAnythingElseNone) {
    struct Case {
        const char* name;
        bool offline;
        // Left empty when offline: no show is scripted for that case.
        std::optional<RewardedOutcome> outcome;
        int gems;
        const char* popup;
    };
    const std::vector<Case> cases{{"watched", false, RewardedOutcome::Complete, 110, "(none)"},
                                  {"failed", false, RewardedOutcome::ShowFail, 10, "Watch ads Failed!"},
                                  {"offline", true, std::nullopt, 10, "Internet connection error!"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HomeFixture f([](database& db) { db.dataConfig.diamond = 10; });
        std::vector<platform::ads::RewardedShow> shows;
        if (c.outcome) shows.push_back({*c.outcome, 0.1, 0.5});
        f.EnableAds(shows);
        // Set in every pass, also to false, so no case depends on the one before it.
        platform::SetOffline(c.offline);
        EXPECT_TRUE(f.ui->Click("Vornell/Home/TopBar/GemsAdd"));
        EXPECT_EQ(f.Last(Data::button_click)->Text("name"), "Watch ads to receive gem");
        f.h->stepSeconds(2.0);
        EXPECT_EQ(f.store->dataConfig.diamond, c.gems);
        EXPECT_EQ(f.Text("Vornell/Home/TopBar/Gems/Value"), std::to_string(c.gems));
        EXPECT_EQ(f.Popup(), c.popup);
        if (!c.offline) {
            EXPECT_EQ(f.store->TypeReward, "getdiamond");
        }
        // Game time must run at normal speed again after every outcome; a scale left at 0 would
        // freeze everything that counts scaled time.
        EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.0f);
    }
}

// OpenShop(1) goes straight to the second page and logs no click. Page 0 holds the gems, and
// choosing its tab logs "Open Shop Gem".
TEST(ShopPanel, PagesSwitchAndOnlyTheGemPageIsLogged) {
    HomeFixture f;
    f.menu->OpenShop(1);
    f.h->step();
    EXPECT_TRUE(f.Shown("Vornell/Home/Panels/PanelShop"));
    EXPECT_TRUE(f.Shown("Vornell/Home/Panels/PanelShop/Box/Page1"));
    EXPECT_FALSE(f.Shown("Vornell/Home/Panels/PanelShop/Box/Page0"));
    EXPECT_EQ(f.Last(Data::button_click), nullptr);
    EXPECT_TRUE(f.ui->Click("Vornell/Home/Panels/PanelShop/Box/TabGems"));
    EXPECT_TRUE(f.Shown("Vornell/Home/Panels/PanelShop/Box/Page0"));
    EXPECT_EQ(f.Last(Data::button_click)->Text("name"), "Open Shop Gem");
}

// The shop's tabs look alike, so the page shown marks its own tab: one mark, right under it.
TEST(ShopPanel, TheTabOfThePageShownIsMarked) {
    HomeFixture f;
    f.menu->OpenShop(0);
    f.h->step();
    const std::string box = "Vornell/Home/Panels/PanelShop/Box/";
    const std::vector<std::string> tabs{"TabGems", "TabBalls", "TabTrails"};
    // The position in the list is also the page number: TabBalls is at 1 and belongs to Page1. The
    // first pass taps the tab of the page already open, which must keep its mark.
    for (std::size_t shown = 0; shown < tabs.size(); ++shown) {
        SCOPED_TRACE(tabs[shown]);
        ASSERT_TRUE(f.ui->Click(box + tabs[shown]));
        f.h->step();
        for (std::size_t page = 0; page < tabs.size(); ++page) {
            const std::string mark = box + "Page" + std::to_string(page) + "/TabMark";
            EXPECT_EQ(f.ui->IsVisible(mark), page == shown) << mark;
        }
        const engine::Rect tab = f.ui->RectAt(box + tabs[shown]);
        const engine::Rect mark = f.ui->RectAt(box + "Page" + std::to_string(shown) + "/TabMark");
        EXPECT_GT(mark.center().x, tab.xMin());
        EXPECT_LT(mark.center().x, tab.xMax());
        // Heights grow upwards, so the mark's top edge must not rise above the tab's lower edge
        // and must be less than 40 units below it. With a tab ending at 500, the mark's top may
        // lie above 460 and up to 500.
        EXPECT_LE(mark.yMax(), tab.yMin());
        EXPECT_GT(mark.yMax(), tab.yMin() - 40.0f) << "the mark is far below its tab";
    }
}

// Offer 3 costs 25 gems for 5 stamina: 30 - 25 = 5 gems and 2 + 5 = 7 stamina. Offer 2 costs 10,
// more than the 5 left, so it only brings the message.
TEST(ShopPanel, StaminaCostsGemsAndTooFewGemsBuyNothing) {
    HomeFixture f([](database& db) {
        db.dataConfig.diamond = 30;
        db.dataConfig.stamina = 2;
    });
    ControllPanelShop* shop = f.menu->shop;
    shop->buyStamina(3);
    EXPECT_EQ(f.store->dataConfig.stamina, 7);
    EXPECT_EQ(f.store->dataConfig.diamond, 5);
    EXPECT_EQ(f.Text("Vornell/Home/TopBar/Gems/Value"), "5");
    shop->buyStamina(2);
    EXPECT_EQ(f.Popup(), "Out of gems");
    EXPECT_EQ(f.store->dataConfig.stamina, 7);
    // There is no offer 9, so the call must leave the balance alone.
    shop->buyStamina(9);
    EXPECT_EQ(f.store->dataConfig.diamond, 5);
}

TEST(StaminaTimer, TicksOnlyWhileSwitchedOnAndRefillsAtZero) {
    HomeFixture f([](database& db) { db.dataConfig.stamina = 4; });
    // The timer writes its countdown into txtTimeStamina, so the test makes a label and hands it
    // over before starting.
    engine::GameObject* textObject = engine::GameObject::CreateUI("Stamina", f.Find("Vornell/Home")->transform());
    f.menu->txtTimeStamina = textObject->AddComponent<engine::Text>();
    f.menu->CounterTimeStamina();
    f.h->stepSeconds(3.0);
    EXPECT_EQ(f.menu->timecurrent, 300);  // not switched on: no tick

    f.menu->RunTime = true;
    f.menu->timecurrent = 2;
    f.menu->CounterTimeStamina();
    // Slightly more than a second, so that the first tick surely falls inside the wait.
    f.h->stepSeconds(1.01);
    EXPECT_EQ(f.menu->timecurrent, 1);
    EXPECT_EQ(f.menu->txtTimeStamina->text, "00 : 01");
    f.h->stepSeconds(2.0);
    // After 3.01 s the count has passed zero: stamina goes from 4 to 5 and the wait starts again
    // at 300. One tick into it 299 s are left, which reads 04 : 59.
    EXPECT_EQ(f.store->dataConfig.stamina, 5);
    EXPECT_EQ(f.menu->txtTimeStamina->text, "04 : 59");
    f.menu->RunTime = false;
}

// 1000 s away hold three whole waits of 300 s: 8 + 3 is cut to 10, while 12 is already above the
// limit and stays. A time in the future, an unreadable text and a missing key all give nothing.
TEST(StaminaTimer, TimeAwayRefillsFromAReadableStoredTimeOnly) {
    HomeFixture f;
    // Read once for the whole test. The next refill would come at 1200 s, so a few seconds lost
    // while running do not change the results for 1000 s.
    const long long now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    struct Case {
        std::optional<std::string> stored;
        int before, after;
    };
    const std::vector<Case> cases{{homerules::IsoUtc(now - 1000), 8, 10},
                                  {homerules::IsoUtc(now - 1000), 12, 12},
                                  {homerules::IsoUtc(now + 100000), 3, 3},  // a clock that went back
                                  {std::string("3/5/2024 7:08:09 AM"), 3, 3},
                                  {std::nullopt, 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or("<absent>"));
        // The cases share one home and its stored key, so the absent case has to delete what the
        // case before it wrote.
        if (c.stored)
            engine::PlayerPrefs::SetString(Data::KeyTimeOut, *c.stored);
        else
            engine::PlayerPrefs::DeleteKey(Data::KeyTimeOut);
        f.store->dataConfig.stamina = c.before;
        f.menu->TimeInGame();
        EXPECT_EQ(f.store->dataConfig.stamina, c.after);
    }
    f.menu->TimeoutGame();
    const auto stored = homerules::ParseIsoUtc(engine::PlayerPrefs::GetString(Data::KeyTimeOut));
    ASSERT_TRUE(stored);
    // The 5 s allow for the time between reading now at the top and TimeoutGame storing its own.
    EXPECT_NEAR(static_cast<double>(*stored), static_cast<double>(now), 5.0);
}

}  // namespace

namespace {

// The pause comes at 0.3 s, before the gems are due at 0.6 s. They must be credited and written at
// once, because a game that is paused may never come back to finish the count-up.
TEST_F(GiftPanel, LeavingTheGameDuringTheCountUpKeepsTheGiftsGemsInTheSave) {
    Open();
    EXPECT_TRUE(f->ui->Click(Panel("GiftBox")));
    f->h->stepSeconds(0.3);
    engine::Engine::SendPause(true);
    EXPECT_EQ(Gems(), 120);
    const std::string saved = engine::PlayerPrefs::GetString(database::kDataConfigKey);
    // Looks in the raw saved text, because the value in memory alone would not survive the end of
    // the game.
    EXPECT_NE(saved.find("\"diamond\":120"), std::string::npos) << saved.substr(0, 200);
    engine::Engine::SendPause(false);
    // Runs to 0.8 s, past the usual moment of the grant, so a second grant would show here as 220.
    f->h->stepSeconds(0.5);
    EXPECT_EQ(Gems(), 120);  // granted once
    EXPECT_TRUE(f->Shown(Panel("Close")));
}

}  // namespace
