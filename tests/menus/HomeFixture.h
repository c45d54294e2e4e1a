// The home screen on a stepped engine for the menu tests: a data store with its start-up switched
// off (the test fills the catalog and the progress), the sound effects, and the home scene as the
// game builds it — all in a fresh writable folder with a fresh key-value store.
//
//     HomeFixture f([](database& db) { db.dataConfig.diamond = 50; });
//     f.ui.Click("Vornell/Home/CD");
//     EXPECT_TRUE(f.Shown("Vornell/Loading/LoadingGame"));
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/BaseSong.h"
#include "data/SFXControl.h"
#include "data/database.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "menus/ControllMenu.h"
#include "menus/HomeScene.h"
#include "platform/ads/AdNetwork.h"
#include "platform/device/Reachability.h"
#include "services/AdHelper.h"
#include "services/AnalyticService.h"
#include "songs/PlayHandOver.h"
#include "tests/support/Harness.h"
#include "tests/support/LoggedEvents.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiDriver.h"

namespace home_test {

using gatebeat::test::LoggedEvent;

// The four songs of the built-in archive: two free, one unlocked by an advertisement, one by gems.
inline BaseSong Row(int id, const std::string& file, const std::string& name, const std::string& unlock, int price,
                    int theme, float bpm) {
    BaseSong song;
    song.id = id;
    song.Sort_By = id - 1;
    song.File_name = file;
    song.Name_Song = name;
    song.Type_Unlock = unlock;
    song.Price = price;
    song.Theme = theme;
    song.Qsm_id = "0";
    song.bpm = bpm;
    return song;
}

inline void FillBuiltInCatalog(database& db) {
    db.dataBaseSong.data = {Row(1, "first_steps", "First Steps", "", 0, 2, 90),
                            Row(2, "neon_drift", "Neon Drift", "", 0, 1, 110),
                            Row(3, "copper_sky", "Copper Sky", Data::LockByads, 0, 3, 120),
                            Row(4, "night_circuit", "Night Circuit", Data::LockByGem, 150, 5, 128)};
    db.dataConfig.dataSong.clear();
    for (const BaseSong& song : db.dataBaseSong.data) {
        DataSongBase progress;
        progress.id = song.id;
        progress.sortBy = song.Sort_By;
        progress.nameSong = song.Name_Song;
        progress.unlock = song.Type_Unlock.empty();
        progress.theme = song.Theme;
        progress.GiftState = progress.unlock ? Data::StateGiftSong::Unlock : Data::StateGiftSong::Lock;
        db.dataConfig.dataSong.push_back(progress);
    }
    db.dataConfig.dataNV.resize(db.baseNV.size());
}

class HomeFixture {
public:
    gatebeat::test::TempDataDir data;  // first: it outlives everything below
    std::unique_ptr<gatebeat::test::Harness> h;
    std::unique_ptr<gatebeat::test::UiDriver> ui;
    database* store = nullptr;
    ControllMenu* menu = nullptr;
    std::vector<LoggedEvent> events;

    // `prepare` runs on the filled store before the home scene is built (its enable reads the
    // store); `firstLogin` false leaves "FirstLogin" absent, a first run.
    explicit HomeFixture(std::function<void(database&)> prepare = {}, bool firstLogin = true) {
        PlayHandOver::Clear();
        platform::ads::AdNetwork::Reset();
        platform::SetOffline(false);
        engine::Time::timeScale = 1.0f;
        if (firstLogin) engine::PlayerPrefs::SetInt(Data::FirstLogin, 1);
        AnalyticService::testObserver = gatebeat::test::RecordInto(events);
        h = std::make_unique<gatebeat::test::Harness>([this, prepare] {
            engine::GameObject* storeObject = engine::GameObject::Create("database");
            SFXControl* sfx = storeObject->AddComponent<SFXControl>();
            store = storeObject->AddComponent<database>();
            store->sfxcontrol = sfx;
            store->SetEnabled(false);  // no start-up: no catalog download, no saving on quit
            FillBuiltInCatalog(*store);
            if (prepare) prepare(*store);
            BuildHomeScene();
        });
        menu = ControllMenu::Instance;
        ui = std::make_unique<gatebeat::test::UiDriver>(*h);
        h->step();  // Start of everything
    }

    ~HomeFixture() {
        ui.reset();
        h.reset();
        platform::ads::AdNetwork::Reset();
        AnalyticService::testObserver = nullptr;
        PlayHandOver::Clear();
        platform::SetOffline(false);
        engine::Time::timeScale = 1.0f;
    }

    // The advertisement front, started, with a rewarded video ready; `shows` script what the
    // next videos do.
    Melvaran::Utils::AdHelper* EnableAds(std::vector<platform::ads::RewardedShow> shows = {}) {
        platform::ads::Settings settings;
        settings.loadDelay = 0.2;
        settings.openDelay = 0.1;
        settings.rewardedLength = 1.0;
        platform::ads::AdNetwork::SetSettings(settings);
        auto* front = engine::GameObject::Create("AdHelper")->AddComponent<Melvaran::Utils::AdHelper>();
        front->Initialize("app-key", nullptr);
        if (!shows.empty()) platform::ads::AdNetwork::QueueRewardedShows(std::move(shows));
        h->stepSeconds(0.5);
        events.clear();
        return front;
    }

    engine::GameObject* Find(const std::string& path) const { return h->find(path); }
    bool Shown(const std::string& path) const {
        engine::GameObject* go = h->find(path);
        return go != nullptr && go->activeInHierarchy();
    }
    std::string Text(const std::string& path) const { return ui->TextAt(path); }
    std::string Popup() const {
        return Shown("Vornell/Popup/PanelOutOf") ? ui->TextAt("Vornell/Popup/PanelOutOf/Box/Text") : std::string("(none)");
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const LoggedEvent& e : events) names.push_back(e.name);
        return names;
    }
    const LoggedEvent* Last(const std::string& name) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }
    // Steps until `done` or `seconds` pass.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const int frames = static_cast<int>(seconds * 50.0);
        for (int i = 0; i < frames && !done(); ++i) h->step();
        return done();
    }
};

}  // namespace home_test
