// The front's settings: the endless-mode text, its first-run default, and the achievement rows.
#include "tests/services/AdsTestKit.h"

#include <cmath>
#include <limits>

#include "data/Data.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "services/UserPropertiesTracker.h"
#include "engine/PlayerPrefs.h"
#include "services/RemoteConfigController.h"
#include "tests/support/HomeStandIn.h"

namespace {

using namespace gatebeat::test;
using engine::PlayerPrefs;
using Melvaran::Utils::ApplyEnlessModeText;
using Melvaran::Utils::EnlessModeValues;

// The text is read by position and the values are written from left to right until one is refused.
// In "a:0,b:4.5,c:2" the flag is already switched off when 4.5 fails as a whole number, so revives
// stay 7 and the delay stays 9 although its own piece is fine. A missing item or colon is
// different: nothing is assigned at all.
TEST(EnlessModeText, GoodAndBadTexts) {
    struct Case {
        const char* text;
        // How many of the three values were written before reading stopped, from 0 to 3.
        int assigned;
        bool on;
        int revives;
        float delay;
    };
    // Start values: on, 7 revives, 9 s, so an unassigned value shows.
    const Case cases[] = {
        {"EnableEnlessMode:1,ReviveLimit:4, DelayTime:2", 3, true, 4, 2.0f},
        {"EnableEnlessMode:0,ReviveLimit:4,DelayTime:2.5", 3, false, 4, 2.5f},
        {"a: 3 ,b: -1 ,c: 0.25 ", 3, true, -1, 0.25f},
        {"x:1,y:2,z:3,extra:9", 3, true, 2, 3.0f},
        {"a:1:5,b:2,c:3", 3, true, 2, 3.0f},  // the second piece of each item
        {"EnableEnlessMode:1,ReviveLimit:4", 0, true, 7, 9.0f},
        {"EnableEnlessMode:1,ReviveLimit4,DelayTime:2", 0, true, 7, 9.0f},
        {"", 0, true, 7, 9.0f},
        {"a:yes,b:4,c:2", 0, true, 7, 9.0f},
        {"a:0,b:4.5,c:2", 1, false, 7, 9.0f},
        {"a:0,b:4,c:two", 2, false, 4, 9.0f},
        {"a:1,b:4,c:nan", 2, true, 4, 9.0f},
        {"a:1,b:4,c:inf", 2, true, 4, 9.0f},
        {"a:1,b:99999999999,c:1", 1, true, 7, 9.0f},
        {"a: +1 ,b:+4,c:+2.5", 3, true, 4, 2.5f},
        {"a:+-1,b:4,c:2", 0, true, 7, 9.0f},  // one sign only
        {"a:1,b:4,c:1e1", 2, true, 4, 9.0f},  // the delay is a plain decimal
    };
    for (const Case& c : cases) {
        // Built anew for each case because the call writes into it in place; a value left from the
        // case before would hide an unassigned one.
        EnlessModeValues values{true, 7, 9.0f};
        const auto result = ApplyEnlessModeText(c.text, values);
        EXPECT_EQ(result.assigned, c.assigned) << c.text;
        EXPECT_EQ(result.error.empty(), c.assigned == 3) << c.text;
        EXPECT_EQ(values.enlessmodeconfig, c.on) << c.text;
        EXPECT_EQ(values.numrevival, c.revives) << c.text;
        // Exact float comparison works here because the delays used (0.25, 2, 2.5, 3, 9) have
        // exact binary forms.
        EXPECT_EQ(values.delaytime, c.delay) << c.text;
    }
}

// Launches the front four times and relies on the preferences outliving each launch. The first run
// allows 1 revive although the text it stores says 4; the stored text takes effect from the next
// launch.
TEST_F(AdsTest, TheFirstRunStoresTheDefaultEndlessTextAndReadsItNextTime) {
    AdHelper* front = Launch();
    EXPECT_EQ(PlayerPrefs::GetString(AdHelper::kEnlessModeKey), "EnableEnlessMode:1,ReviveLimit:4, DelayTime:2");
    EXPECT_TRUE(front->enlessmodeconfig);
    EXPECT_EQ(front->numrevival, 1);
    EXPECT_EQ(front->delaytime, 2.0f);

    front = Launch();
    EXPECT_EQ(front->numrevival, 4);

    PlayerPrefs::SetString(AdHelper::kEnlessModeKey, "EnableEnlessMode:0,ReviveLimit:4, DelayTime:2.5");
    front = Launch();
    EXPECT_FALSE(front->enlessmodeconfig);
    EXPECT_EQ(front->delaytime, 2.5f);

    // A broken text leaves the creation values (off, 0, 0) and says why.
    PlayerPrefs::SetString(AdHelper::kEnlessModeKey, "garbage");
    front = Launch();
    EXPECT_FALSE(front->enlessmodeconfig);
    EXPECT_EQ(front->numrevival, 0);
    EXPECT_EQ(front->delaytime, 0.0f);
    // "garbage" has no comma, so it counts as a single item and is refused before any value is
    // read.
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "fewer than three items"));
}

TEST_F(AdsTest, OneFrontForTheProcessAndTheAchievementRowsOnStart) {
    AdHelper* front = Launch([] { engine::GameObject::Create("Second")->AddComponent<AdHelper>(); });
    // The checks on the duplicate and on the achievement rows come after this frame, not straight
    // after the launch.
    harness->step();
    EXPECT_EQ(AdHelper::instance, front);
    // Only the second component goes; its object "Second" must still be found, or this line would
    // dereference null.
    EXPECT_EQ(harness->find("Second")->GetComponent<AdHelper>(), nullptr);

    EXPECT_EQ(PlayerPrefs::GetString(Data::AchievementConfig), RemoteConfigController::kAchievementFallback);
    // One head entry plus rows 0 to 14 make 16, so a row's index in the list is its own number
    // plus one. Pieces keep their spaces, as the trailing one in "Enable- 1 " shows.
    ASSERT_EQ(front->achievedlist.size(), 16u);
    EXPECT_EQ(front->achievedlist[0], "Enable- 1 ");
    EXPECT_EQ(front->achievedlist[15], "14-All perfect 10 songs - 10 - 100-0");

    // A text already stored is kept and split at its comma into two entries, with no fallback put
    // over it.
    PlayerPrefs::SetString(Data::AchievementConfig, "head,0-One - 1 - 5-0");
    front = Launch();
    harness->step();
    EXPECT_EQ(front->achievedlist, (std::vector<std::string>{"head", "0-One - 1 - 5-0"}));
}

}  // namespace

namespace {

using namespace gatebeat::test;
using engine::PlayerPrefs;

TEST_F(AdsTest, AdEventsBumpTheirUserPropertyCountersAndPauseTheMenuMusic) {
    // Filled in by the launch callback, which captures it by reference, so it may be used only
    // after Launch has run that callback.
    engine::AudioSource* music = nullptr;
    AdHelper* front = Launch([&music] {
        engine::GameObject::Create("Tracker")->AddComponent<UserPropertiesTracker>();
        engine::GameObject* menu = engine::GameObject::Create("Menu");
        music = menu->AddComponent<engine::AudioSource>();
        menu->AddComponent<HomeStandIn>()->hub.audioBG = music;
    });
    front->Initialize("app-key", nullptr);
    // 80000 mono samples at 8000 Hz last 10 seconds, and the source loops as well. The music
    // therefore cannot run out during the test, and a stopped source can only mean that the ad
    // paused it.
    auto clip = engine::AudioClip::FromSamples("tone", 1, 8000, std::vector<float>(80000, 0.1f));
    ASSERT_TRUE(clip);
    music->clip = clip.clip;
    music->loop = true;
    music->Play();
    harness->stepSeconds(1.6);  // rewarded available, interstitial preloaded

    front->ShowRewardVideo(Melvaran::Utils::RewardType::Ruby, {}, {});
    // Short enough that the video is still open when the music is checked.
    harness->stepSeconds(0.2);
    EXPECT_FALSE(music->isPlaying());
    // Gives the rewarded video time to finish, so the interstitial is asked for on its own and
    // both finish counters can reach 1.
    harness->stepSeconds(3.0);
    front->ShowInterstitial({}, {}, Melvaran::Utils::ClickShowAdsType::IntertitialAds);
    harness->stepSeconds(3.0);

    // The expected values are totals, not differences, so they hold only if these keys start
    // unset.
    struct Counter {
        const char* key;
        int value;
    };
    // Each "VideoAds_Show" counts (opened and started); the provider adds a click to every shown
    // interstitial.
    for (const Counter& c : {Counter{"videoads_click", 1}, Counter{"videoads_show", 2}, Counter{"videoads_finish", 1},
                             Counter{"fullads_click", 2}, Counter{"fullads_show", 1}, Counter{"fullads_finish", 1}})
        EXPECT_EQ(PlayerPrefs::GetInt(c.key), c.value) << c.key;
}

}  // namespace
