/*
 * Turns the start, finish and failure of a song's audio and chart fetches into analytics events.
 * The start methods save the song name and a clock reading in members, and the later methods build
 * their reports from those, so a start must come before its finish or failure. Audio and chart
 * have their own start times and cache flags but share one song name.
 */
#include "services/UpEvent.h"

#include <exception>

#include "contentsdk/QsmSDK.h"
#include "data/Data.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "platform/device/Reachability.h"
#include "services/AnalyticService.h"

namespace {

// Runs one report; a failure inside is logged and dropped.
template <class Fn>
void Guarded(const char* what, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(std::string("UpEvent.") + what + ": " + e.what());
    } catch (...) {
        engine::Debug::LogWarning(std::string("UpEvent.") + what + ": unknown failure");
    }
}

// Without an analytics service the report is dropped silently.
void Send(AnalyticParams params) {
    if (AnalyticService* analytics = AnalyticService::Instance())
        analytics->LogEvent(Data::get_mp3_start, std::move(params), ANALYTIC_MODULE::ALL_EXCLUDE_ATTRIBUTION);
}

// A start at 10.0 and a finish at 12.9 report 2; a start later than now reports 0 instead of a
// negative time. The retry count is the constant 1.
AnalyticParams Finished(const std::string& name, float startedAt, float now) {
    const float elapsed = now - startedAt;
    const int32_t seconds = elapsed > 0.0f ? static_cast<int32_t>(elapsed) : 0;
    return AnalyticParams{{"song_name", name}, {"response_time", seconds}, {"retry_time", int32_t{1}}};
}

}  // namespace

float UpEvent::Now() { return static_cast<float>(engine::Time::realtimeSinceStartup); }

// Reachability is read when the failure is reported, not when the fetch began.
std::string UpEvent::FailReason() { return platform::IsInternetReachable() ? "low_connection" : "no_connection"; }

void UpEvent::Downloadmp3start(const std::string& name, const std::string& songID) {
    Guarded("Downloadmp3start", [&] {
        NameSong = name;
        Mp3Down = Now();
        // Downloadmp3Fin tests this flag rather than the cache, so a song cached at the start gets
        // neither of the two download reports.
        DowntoCloudmp3 = !Melvaran::Qsm::QsmSDK::IsFileMp3Cached(songID);
        if (DowntoCloudmp3) Send({{"song_name", name}});
    });
}

void UpEvent::Getmp3Start(const std::string& name) {
    Guarded("Getmp3Start", [&] {
        NameSong = name;
        // Restarts the audio clock: when this follows Downloadmp3start, the finish reports count
        // from here.
        Mp3Down = Now();
        Send({{"song_name", name}});
    });
}

void UpEvent::Downloadmidistart(const std::string& name, const std::string& songID) {
    Guarded("Downloadmidistart", [&] {
        NameSong = name;
        MidiDown = Now();
        DowntoCloudmd = !Melvaran::Qsm::QsmSDK::IsFileMidiCached(songID);
        if (DowntoCloudmd) Send({{"song_name", name}});
    });
}

void UpEvent::Getmidistart(const std::string& name) {
    Guarded("Getmidistart", [&] {
        NameSong = name;
        MidiDown = Now();
        Send({{"song_name", name}});
    });
}

void UpEvent::Getmp3success() {
    Guarded("Getmp3success", [&] { Send(Finished(NameSong, Mp3Down, Now())); });
}

void UpEvent::Downloadmp3Fin() {
    Guarded("Downloadmp3Fin", [&] {
        if (DowntoCloudmp3) Send(Finished(NameSong, Mp3Down, Now()));
    });
}

void UpEvent::Getmp3fail() {
    Guarded("Getmp3fail", [&] { Send({{"song_name", NameSong}, {"reason", FailReason()}}); });
}

void UpEvent::Getmidisuccess() {
    Guarded("Getmidisuccess", [&] { Send(Finished(NameSong, MidiDown, Now())); });
}

void UpEvent::DownloadmidiFin() {
    Guarded("DownloadmidiFin", [&] {
        // Nothing is reset here, so Getmidisuccess can still measure from the same MidiDown.
        if (DowntoCloudmd) Send(Finished(NameSong, MidiDown, Now()));
    });
}

void UpEvent::Getmidifail() {
    Guarded("Getmidifail", [&] { Send({{"song_name", NameSong}, {"reason", FailReason()}}); });
}
