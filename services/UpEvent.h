// services/UpEvent.h — timing reports of a song's audio and chart fetched through the content SDK.
//
// The song loader calls these around its two content-SDK requests, in this order:
//   Downloadmp3start, Getmp3Start, (audio request), Downloadmidistart, Getmidistart, (chart request)
//   audio result: Downloadmp3Fin then Getmp3success, or Getmp3fail
//   chart result: DownloadmidiFin then Getmidisuccess, or Getmidifail
// Every report is the one analytics event "get_mp3_start", told apart by its parameters, sent to
// every back-end except attribution. "response_time" is the whole seconds since the matching
// start (cut, not rounded) on the real-time clock, so a wait behind an interstitial that froze the
// game clock still counts. A report that fails is swallowed: reporting never disturbs the loader.
//
// Whether a fetch counts as a download is the content SDK's answer: its media folder holds the
// song's file (QsmSDK::IsFileMp3Cached / IsFileMidiCached, by the song's content id). A song the
// SDK's configuration does not know yet counts as a download.
//
// Only the last fetch's name, times and flags are kept; a new start overwrites them.
// Main thread only.
#pragma once

#include <string>

#include "core/SingletonMono.h"

class UpEvent : public SingletonMono<UpEvent> {
public:
    float timeclose = 0.0f;       // not used
    float MidiDown = 0.0f;        // when the chart fetch started (real seconds since start)
    float Mp3Down = 0.0f;         // when the audio fetch started
    std::string NameScene;        // not used
    std::string NameSong;         // the song file name of the current fetch
    bool DowntoCloudmd = false;   // the chart was not cached, so its download was reported
    bool DowntoCloudmp3 = false;  // the audio was not cached, so its download was reported

    void Downloadmp3start(const std::string& name, const std::string& songID);
    void Getmp3Start(const std::string& name);
    void Downloadmidistart(const std::string& name, const std::string& songID);
    void Getmidistart(const std::string& name);
    void Getmp3success();
    void Downloadmp3Fin();
    void Getmp3fail();
    void Getmidisuccess();
    void DownloadmidiFin();
    void Getmidifail();

private:
    // "low_connection" while the device reports any reachability, else "no_connection".
    static std::string FailReason();
    static float Now();
};
