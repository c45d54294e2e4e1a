/*
 * Decides whether an interstitial may follow a run and restarts the pacing after one. Each
 * decision copies three timers out of the store and combines them with the run clock. Nothing here
 * counts the timers down; they are read for a decision and a new gap is set only after an
 * interstitial.
 */
#include "services/AdPacing.h"

#include <string>

#include "data/Data.h"
#include "data/database.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "platform/ads/AdNetwork.h"
#include "services/AdHelper.h"
#include "services/AnalyticService.h"

AdPacing::Timers AdPacing::TimersOf(const database& store) {
    return {store.timestartads, store.delaybwfs, store.delayrwandfs};
}

bool AdPacing::TimersAllowAtLose(const Timers& t) {
    // A first timer at exactly 0 passes here but not in TimersAllowAtResult; a gap timer at
    // exactly 0 blocks both.
    return t.timestartads <= 0.0f && t.delaybwfs < 0.0f && t.delayrwandfs < 0.0f;
}

bool AdPacing::TimersAllowAtResult(const Timers& t) {
    return t.timestartads < 0.0f && t.delaybwfs < 0.0f && t.delayrwandfs < 0.0f;
}

// Strict comparison: with a minimum of 30, a clock of 30.0 fails and 30.5 passes.
bool AdPacing::RunLongEnough(double runClock, int timeshowads) { return runClock > static_cast<double>(timeshowads); }

bool AdPacing::RunLongEnough(double runClock) { return RunLongEnough(runClock, StoredTimeShowAds()); }

int AdPacing::StoredTimeShowAds() { return engine::PlayerPrefs::GetInt(Data::timeshowads, 0); }

bool AdPacing::ShouldShowAtLose(const database& store, double runClock, bool endless) {
    // The timers are tested first, so they hold back an endless run too.
    if (!TimersAllowAtLose(TimersOf(store))) return false;
    return endless || RunLongEnough(runClock);
}

bool AdPacing::ShouldShowAtResult(const database& store, double runClock) {
    return RunLongEnough(runClock) && TimersAllowAtResult(TimersOf(store));
}

void AdPacing::LogInterstitialMilestone(int count) {
    const std::string event = Melvaran::Utils::MilestoneEvent("interstitial_ad_", count);
    if (event.empty()) return;
    if (AnalyticService* analytics = AnalyticService::Instance())
        analytics->LogEvent(event, AnalyticParams{{event, int32_t{count}}}, ANALYTIC_MODULE::ATTRIBUTION);
}

void AdPacing::AfterInterstitial(database& store) {
    if (store.EnableBehaviourads()) {
        store.delaybwfs = kInterstitialGap;
        store.Resetdelayads();
    }
    engine::Time::timeScale = 1.0f;
    platform::ads::AdNetwork::LoadInterstitial();
}
