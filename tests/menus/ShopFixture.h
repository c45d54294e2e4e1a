// Shared set-up of the shop and mode panel tests: a temporary writable folder, a data store with
// a small catalog and the built-in ball, trail and theme definitions, the achievement table read
// afresh, the ad network stand-in with quick timings, and a record of the analytics events.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/Data.h"
#include "data/DefinitionAssets.h"
#include "data/SFXControl.h"
#include "data/database.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "menus/ControllMenu.h"
#include "menus/HomeScene.h"
#include "menus/SelectMode.h"
#include "menus/ShopBallControll.h"
#include "menus/ShopthemeCtrl.h"
#include "platform/ads/AdNetwork.h"
#include "platform/device/Reachability.h"
#include "play/AchievementTable.h"
#include "services/AdHelper.h"
#include "services/AnalyticService.h"
#include "tests/support/Harness.h"
#include "tests/support/LoggedEvents.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiDriver.h"

namespace gatebeat::test {

// A catalog song: index i, unlocked by `unlock` ("" free, "diamond", "ads") at `price`.
inline BaseSong CatalogSong(int i, const std::string& unlock = "", int price = 0) {
    BaseSong song;
    song.id = 100 + i;
    song.Sort_By = i;
    song.Name_Song = "Song " + std::to_string(i);
    song.Type_Unlock = unlock;
    song.Price = price;
    song.bpm = 100;
    return song;
}

class ShopTest : public ::testing::Test {
public:
    using AdHelper = Melvaran::Utils::AdHelper;
    using Words = std::vector<std::string>;

    void SetUp() override {
        engine::Debug::SetEcho(false);
        platform::SetOffline(false);
        platform::ads::AdNetwork::Reset();
        platform::ads::Settings settings;
        settings.loadDelay = 0.2;
        settings.openDelay = 0.1;
        settings.rewardedLength = 1.0;
        settings.rewardedRetryDelay = 0.5;
        platform::ads::AdNetwork::SetSettings(settings);
        achievements::AchievementTable::ResetForTests();
        AnalyticService::testObserver = RecordInto(events);
    }
    void TearDown() override {
        ui.reset();
        harness.reset();
        AnalyticService::testObserver = {};
        achievements::AchievementTable::ResetForTests();
        platform::ads::AdNetwork::Reset();
        platform::SetOffline(false);
        engine::Time::timeScale = 1.0f;
        engine::Debug::SetEcho(true);
    }

    // A fresh process: the data store (its start-up road switched off) with `catalog`, fresh
    // progress (free songs unlocked) and ownership lines for every definition; then `extra`
    // builds the rest of the scene.
    database* Launch(std::vector<BaseSong> catalog, std::function<void(database&)> extra = {}) {
        ui.reset();
        harness.reset();
        harness = std::make_unique<Harness>([catalog = std::move(catalog), extra] {
            engine::GameObject* store = engine::GameObject::Create("database");
            database* data = store->AddComponent<database>();
            data->SetEnabled(false);  // no catalog download, no scene load
            data->dataBaseSong.data = catalog;
            FillProgress(*data);
            if (extra) extra(*data);
        });
        return database::Instance;
    }

    // Ends the running process and forgets everything stored, for a next case in the same test.
    void Fresh() {
        ui.reset();
        harness.reset();
        engine::PlayerPrefs::DeleteAll();
        achievements::AchievementTable::ResetForTests();
        platform::ads::AdNetwork::Reset();
        platform::SetOffline(false);
        events.clear();
    }

    // The home screen as the game builds it (with the shop's screens), over a data store with
    // `catalog`; `prepare` runs on the filled store before the home scene is built. The menu is
    // not on its first run ("FirstLogin" set), and a ready advertisement front is there.
    database* LaunchHome(std::vector<BaseSong> catalog, std::function<void(database&)> prepare = {}) {
        engine::PlayerPrefs::SetInt(Data::FirstLogin, 1);
        database* data = Launch(std::move(catalog), [prepare](database& store) {
            auto* sfx = store.gameObject()->AddComponent<SFXControl>();
            store.sfxcontrol = sfx;
            if (prepare) prepare(store);
            BuildHomeScene();
        });
        ui = std::make_unique<UiDriver>(*harness);
        harness->step();
        menu = ControllMenu::Instance;
        StartAds();
        events.clear();
        return data;
    }

    // Four songs with the built-in archive's files: two free, one by an advertisement, one for
    // 150 gems.
    static std::vector<BaseSong> BuiltInSongs() {
        std::vector<BaseSong> songs{CatalogSong(0), CatalogSong(1), CatalogSong(2, Data::LockByads),
                                    CatalogSong(3, Data::LockByGem, 150)};
        const char* files[] = {"first_steps", "neon_drift", "copper_sky", "night_circuit"};
        for (int i = 0; i < 4; ++i) {
            songs[static_cast<std::size_t>(i)].File_name = files[i];
            songs[static_cast<std::size_t>(i)].Qsm_id = "0";
        }
        return songs;
    }

    bool Shown(const std::string& path) const {
        engine::GameObject* go = harness->find(path);
        return go != nullptr && go->activeInHierarchy();
    }
    std::string Text(const std::string& path) const { return ui->TextAt(path); }
    // The message pop-up's text, or "(none)" when it is hidden.
    std::string Popup() const {
        return Shown("Vornell/Popup/PanelOutOf") ? ui->TextAt("Vornell/Popup/PanelOutOf/Box/Text") : std::string("(none)");
    }
    void ClosePopup() { ui->Click("Vornell/Popup/PanelOutOf/Box/OkButton"); }

    // ---- Paths and openers of the shop's screens -----------------------------------------------
    static constexpr const char* kMode = "Vornell/Home/SelectModePanel/Box/";
    static constexpr const char* kPicker = "Vornell/Home/SelectModePanel/Box/Picker/Viewport/Content/";
    static constexpr const char* kShop = "Vornell/Home/Panels/PanelShop/Box/Page1/BallShop/";
    static constexpr const char* kBalls = "Vornell/Home/Panels/PanelShop/Box/Page1/BallShop/ScrollBall/Viewport/Content/";
    static constexpr const char* kTrails = "Vornell/Home/Panels/PanelShop/Box/Page1/BallShop/ScrollTail/Viewport/Content/";
    static constexpr const char* kThemes = "Vornell/Home/Panels/PanelShop/Box/Page2/ThemeShop/";

    static std::string At(const char* base, const std::string& rest) { return std::string(base) + rest; }

    // The song mode panel as a catalog row opens it for `song`.
    SelectMode* OpenMode(int song, bool endless = false);
    // The shop panel on its ball page (tab 1: the trail tab) or its theme page.
    ShopBallControll* OpenBallShop(int tab = 0);
    ShopthemeCtrl* OpenThemeShop();

    // Progress and ownership as a first run makes them: free songs open, ball 0, trail 0 and
    // theme 2 owned.
    static void FillProgress(database& data) {
        DataConfig& config = data.dataConfig;
        config.dataSong.clear();
        for (const BaseSong& song : data.dataBaseSong.data) {
            DataSongBase entry;
            entry.id = song.id;
            entry.sortBy = song.Sort_By;
            entry.nameSong = song.Name_Song;
            entry.unlock = song.Type_Unlock.empty();
            entry.GiftState = entry.unlock ? Data::StateGiftSong::Unlock : Data::StateGiftSong::Lock;
            config.dataSong.push_back(entry);
        }
        config.dataNV.clear();
        for (const baseCharacter& ball : data.baseNV)
            config.dataNV.push_back({ball.nameCharacter, ball.charIndex, ball.lockType == baseCharacter::kOwned});
        config.dataTrail.clear();
        for (const BaseTrail& trail : data.baseTrail) config.dataTrail.push_back({trail.Id, trail.Locktype == 0});
        config.dataTheme.clear();
        for (const baseTheme& theme : data.baseTheme) config.dataTheme.push_back({theme.themeId, theme.lockType == 0, theme.nameTheme});
    }

    // The advertisement front, initialised and stepped until a rewarded video is ready.
    AdHelper* StartAds() {
        engine::GameObject* go = engine::GameObject::Create("AdHelper");
        AdHelper* front = go->AddComponent<AdHelper>();
        front->Initialize("test-key", nullptr);
        harness->stepSeconds(0.5);
        return front;
    }

    // The advertisement front's own events ("VideoAds_...", "FullAds_...", "video_ad_N").
    static bool IsAdEvent(const std::string& name) {
        for (const char* p : {"VideoAds", "FullAds", "video_ad"})
            if (name.rfind(p, 0) == 0) return true;
        return false;
    }
    // Names of the game's events (not the advertisement front's) starting with `prefix`.
    Words Names(const std::string& prefix = "") const {
        Words out;
        for (const LoggedEvent& e : events)
            if (e.name.rfind(prefix, 0) == 0 && !IsAdEvent(e.name)) out.push_back(e.name);
        return out;
    }
    const LoggedEvent* Last(const std::string& name) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }

    TempDataDir dir;  // first: outlives everything below
    std::unique_ptr<Harness> harness;
    std::unique_ptr<UiDriver> ui;
    ControllMenu* menu = nullptr;
    std::vector<LoggedEvent> events;
};


inline SelectMode* ShopTest::OpenMode(int song, bool endless) {
    engine::GameObject* panel = harness->find("Vornell/Home/SelectModePanel");
    SelectMode* mode = panel ? panel->GetComponent<SelectMode>() : nullptr;
    if (mode == nullptr || !mode->OpenFor(song, endless)) return nullptr;
    harness->step();
    return mode;
}

inline ShopBallControll* ShopTest::OpenBallShop(int tab) {
    menu->OpenShop(1);
    harness->step(2);
    if (tab == 1) ui->Click(At(kShop, "TabTrails"));
    return ShopBallControll::Instance;
}

inline ShopthemeCtrl* ShopTest::OpenThemeShop() {
    menu->OpenShop(2);
    harness->step(2);
    return ShopthemeCtrl::instance;
}

}  // namespace gatebeat::test
