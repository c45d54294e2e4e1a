// contentsdk/QsmProvider.h — the SDK's provider: loads the content configuration, resolves a song's
// file links, and builds and sends the event reports.
//
// Configuration load (DownloadConfig): the local copy (stored in the writable folder, else shipped
// in the streaming assets) is delivered at once when it parses; then the download runs (5 s per
// attempt, 3 retries). A downloaded configuration replaces the held one when there is no stored
// copy, when none is held, or when its timestamp is greater; it is then saved, byte for byte, as the
// stored copy. The completion is called once per load: with the local copy when there was one,
// otherwise with the download's outcome. Each load starts with the stored advertising id
// ("DeviceAdvertisingId") and asks the platform for the device's; an answer with an id replaces it
// and is stored (for the next load and the event reports).
//
// Event reports are switched off (eventsOff, set by the constructor; nothing in the game clears it):
// every SendEvent* returns at once. With sending on, each report is posted to Share::GetUrlApi(),
// and one that cannot be posted goes to the front's retry queue.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "contentsdk/EventPayload.h"
#include "contentsdk/IProvider.h"
#include "contentsdk/InitConfig.h"

namespace Melvaran::Qsm {

class QsmProvider : public IProvider, public std::enable_shared_from_this<QsmProvider> {
public:
    QsmProvider();

    bool isInitReady = false;
    std::string mp3ContentId;
    std::string midiContentId;
    std::string advertisingId;  // the device's, once the platform has answered; else the stored one
    std::optional<InitConfig> config;
    bool eventsOff = true;

    // Where a report that could not be posted goes (the front's retry queue).
    std::function<void(const std::string& json)> queueEvent;

    bool IsEventSendingEnabled() const { return !eventsOff; }

    engine::Coroutine Initialize(InitComplete onInitComplete, std::string keyQsm, std::string urlGetConfig) override;
    bool IsInitReady() const override { return isInitReady; }
    void GetFileMp3(const LookupComplete& onGetFileMp3Complete, const std::string& songID, int retryTime) override;
    void GetFileMidi(const LookupComplete& onGetFileMidiComplete, const std::string& songID, int retryTime) override;

    void DownloadConfig(InitComplete onInitComplete, const std::string& urlGetConfig, const std::string& adId);

    // The file a song's lookup picks: the first element typed exactly ".mp3" for the audio; for the
    // chart the first whose type holds ".blueprint" or does not hold ".mp3". Null when none does.
    static const ContentElement* AudioElement(const CrossElement& song);
    static const ContentElement* ChartElement(const CrossElement& song);

    void SendEventConfigStart(const std::string& advertisingId) override;
    void SendEventConfigFail(const std::string& reason) override;
    void SendEventConfigSuccess(int responseTime, int retryCount) override;
    void SendEventSongRequest(const std::string& songID) override;
    void SendEventSongStart(const std::string& songID, int level, const std::string& unlock) override;
    void SendEventSongEnd(const std::string& songID, int level, const std::string& unlock) override;
    void SendEventSongResult(const std::string& songID, int level, const std::string& unlock, int playtime) override;
    void SendEventSongFail(const std::string& songID, int level, const std::string& unlock) override;
    void SendEventGetMp3Start(const std::string& songID) override;
    void SendEventStartDownloadMp3Link(const std::string& songID, const std::string& url) override;
    void SendEventDownloadContentMp3Start(const std::string& songID) override;
    void SendEventGetMp3Fail(const std::string& songID, const std::string& reason) override;
    void SendEventGetMp3Success(const std::string& songID, int responseTime, int attempt) override;
    void SendEventDownloadContentMp3Finish(const std::string& songID, int responseTime, int attempt) override;
    void SendEventGetMidiStart(const std::string& songID) override;
    void SendEventStartDownloadMidiLink(const std::string& songID, const std::string& url) override;
    void SendEventDownloadContentMidiStart(const std::string& songID) override;
    void SendEventGetMidiFail(const std::string& songID, const std::string& reason) override;
    void SendEventGetMidiSuccess(const std::string& songID, int responseTime, int attempt) override;
    void SendEventDownloadContentMidiFinish(const std::string& songID, int responseTime, int attempt) override;
    void SendEventFirstOpen(const std::string& advertisingId) override;

    EventContext BuildEventContext(const std::string& adId) const;
    // Posts one report, or queues it when offline or when the post fails.
    void PostEvent(const std::string& json);

private:
    // Builds, traces and posts one report (sending on only).
    void Send(const char* operation, const char* eventName, EventValues values, const std::string& adId);
    void SendFileEvent(const char* operation, const char* eventName, const std::string& songID, EventValues values);
    std::vector<std::string> ContentIds() const;

    std::chrono::steady_clock::time_point configLoadStart_{};
};

}  // namespace Melvaran::Qsm
