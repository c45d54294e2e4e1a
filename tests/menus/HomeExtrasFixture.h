// The home screen with a clean slate for the achievements, settings and rating pieces: the
// process's achievement table and pop-up queue, the audio pause, the recorded browser pages, the
// safe area and the quality level are put back before and after each test.
#pragma once

#include <functional>
#include <string>

#include "engine/Application.h"
#include "engine/AudioListener.h"
#include "engine/QualitySettings.h"
#include "menus/AchievementManager.h"
#include "menus/achievedItem.h"
#include "play/AchievementTable.h"
#include "platform/device/OpenUrl.h"
#include "tests/menus/HomeFixture.h"

namespace home_test {

struct CleanExtras {
    CleanExtras() { Reset(); }
    ~CleanExtras() { Reset(); }
    static void Reset() {
        achievements::AchievementTable::ResetForTests();
        engine::AudioListener::pause = false;
        platform::ClearOpenedUrls();
        platform::SetUrlOpener({});
        engine::Screen::ResetSafeArea();
        engine::QualitySettings::SetQualityLevel(engine::QualitySettings::kLevelCount - 1);
    }
};

// Paths of the pieces.
inline const std::string kAchievements = "Vornell/Home/Achievements";
inline const std::string kAchievementPanel = kAchievements + "/Panel";
inline const std::string kRows = kAchievementPanel + "/Box/List/Viewport/Content";
inline const std::string kDot = "Vornell/Home/AchievementButton/Dot";
inline const std::string kNoti = "Vornell/Notice/SafeArea/Noti";
inline const std::string kSettings = "Vornell/Home/PanelSetting";
inline const std::string kRate = "Vornell/Home/PanelRate";

// Achievement i reached and waiting, as the counting steps leave it (progress `count`).
inline void Reach(int i, int count) {
    engine::PlayerPrefs::SetInt(achievements::ProcessKey(i), count);
    engine::PlayerPrefs::SetInt(achievements::UnlockKey(i), 1);
    engine::PlayerPrefs::SetInt(achievements::ClaimKey(i), 0);
}

struct ExtrasFixture {
    CleanExtras clean;  // first: it outlives the scene
    HomeFixture f;

    explicit ExtrasFixture(std::function<void(database&)> prepare = {}) : f(std::move(prepare)) {}

    AchievementManager& panel() const { return *AchievementManager::instance; }
    achievedItem& row(int id) const { return *f.Find(kRows + "/Row" + std::to_string(id))->GetComponent<achievedItem>(); }
    std::string rowPath(int id) const { return kRows + "/Row" + std::to_string(id); }
    int gems() const { return f.store->dataConfig.diamond; }
    int claimEvents(const std::string& position) const {
        int n = 0;
        for (const LoggedEvent& e : f.events)
            if (e.name == "achievement_claim" && e.Text("position") == position) ++n;
        return n;
    }
};

}  // namespace home_test
