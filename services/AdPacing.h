// services/AdPacing.h — when an interstitial may follow a run.
//
// Interstitials are spaced by the data store's three countdown timers (database.timestartads,
// delaybwfs, delayrwandfs; a timer below 0 has run out), by a minimum run length (the stored
// whole seconds "timeshowads", 0 when absent) and by the remote switch "EnableBehaviourads"
// (database::EnableBehaviourads), which sets the gaps after ads at all. The play controller takes
// the two decisions with these functions:
//
//     if (AdPacing::ShouldShowAtLose(*database::Instance, runClock, endless)) ShowInterstitial(...)
//     if (AdPacing::RunLongEnough(runClock)) { if (AdPacing::TimersAllowAtResult(...)) ...; count }
//
// and counts each interstitial opportunity under "InterAdsCount", logging the milestones 1, 5
// and 10 to the attribution sink (LogInterstitialMilestone). Its interstitial callback, run on
// success and on failure alike, is AfterInterstitial().
//
// Pure functions except where noted. Main thread only.
#pragma once

class database;

class AdPacing {
public:
    AdPacing() = delete;

    struct Timers {
        float timestartads = 0.0f;
        float delaybwfs = 0.0f;
        float delayrwandfs = 0.0f;
    };
    static Timers TimersOf(const database& store);

    // End of a lost run: the first-interstitial delay at most 0, both gaps below 0.
    static bool TimersAllowAtLose(const Timers& timers);
    // On the way to the result screen: all three below 0.
    static bool TimersAllowAtResult(const Timers& timers);
    // The run clock (seconds) is greater than the minimum run length in whole seconds.
    static bool RunLongEnough(double runClock, int timeshowads);
    // The same against the stored "timeshowads".
    static bool RunLongEnough(double runClock);
    static int StoredTimeShowAds();

    // The whole decisions. An endless run has no run-length test at a loss.
    static bool ShouldShowAtLose(const database& store, double runClock, bool endless);
    static bool ShouldShowAtResult(const database& store, double runClock);

    // "interstitial_ad_1", "_5" or "_10" (parameter of the same name = the count) to the attribution
    // sink when the count is exactly one of those; nothing otherwise.
    static void LogInterstitialMilestone(int count);

    // What follows every interstitial request, shown or not: with the switch on the gap after an
    // interstitial (20 s) starts again; the time scale goes back to 1; the network is asked to
    // load the next interstitial.
    static void AfterInterstitial(database& store);
    static constexpr float kInterstitialGap = 20.0f;
};
