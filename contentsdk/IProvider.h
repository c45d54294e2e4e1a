// contentsdk/IProvider.h — what the SDK front needs from its provider: the configuration load, the
// two file lookups and the 21 event reports.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "contentsdk/InitConfig.h"
#include "engine/Coroutine.h"

namespace Melvaran::Qsm {

class IProvider {
public:
    // Called with the configuration (or nothing) and a text when a configuration load completes.
    using InitComplete = std::function<void(const std::optional<InitConfig>& config, const std::string& text)>;
    // Called with (found, link) or (not found, failure text), before the lookup returns.
    using LookupComplete = std::function<void(bool found, const std::string& linkOrError)>;

    virtual ~IProvider() = default;

    // The initialisation routine: its first step runs inside the call that starts it.
    virtual engine::Coroutine Initialize(InitComplete onInitComplete, std::string keyQsm, std::string urlGetConfig) = 0;
    virtual bool IsInitReady() const = 0;
    virtual void GetFileMp3(const LookupComplete& onGetFileMp3Complete, const std::string& songID, int retryTime) = 0;
    virtual void GetFileMidi(const LookupComplete& onGetFileMidiComplete, const std::string& songID, int retryTime) = 0;

    virtual void SendEventConfigStart(const std::string& advertisingId) = 0;
    virtual void SendEventConfigFail(const std::string& reason) = 0;
    virtual void SendEventConfigSuccess(int responseTime, int retryCount) = 0;
    virtual void SendEventSongRequest(const std::string& songID) = 0;
    virtual void SendEventSongStart(const std::string& songID, int level, const std::string& unlock) = 0;
    virtual void SendEventSongEnd(const std::string& songID, int level, const std::string& unlock) = 0;
    virtual void SendEventSongResult(const std::string& songID, int level, const std::string& unlock, int playtime) = 0;
    virtual void SendEventSongFail(const std::string& songID, int level, const std::string& unlock) = 0;
    virtual void SendEventGetMp3Start(const std::string& songID) = 0;
    virtual void SendEventStartDownloadMp3Link(const std::string& songID, const std::string& url) = 0;
    virtual void SendEventDownloadContentMp3Start(const std::string& songID) = 0;
    virtual void SendEventGetMp3Fail(const std::string& songID, const std::string& reason) = 0;
    virtual void SendEventGetMp3Success(const std::string& songID, int responseTime, int attempt) = 0;
    virtual void SendEventDownloadContentMp3Finish(const std::string& songID, int responseTime, int attempt) = 0;
    virtual void SendEventGetMidiStart(const std::string& songID) = 0;
    virtual void SendEventStartDownloadMidiLink(const std::string& songID, const std::string& url) = 0;
    virtual void SendEventDownloadContentMidiStart(const std::string& songID) = 0;
    virtual void SendEventGetMidiFail(const std::string& songID, const std::string& reason) = 0;
    virtual void SendEventGetMidiSuccess(const std::string& songID, int responseTime, int attempt) = 0;
    virtual void SendEventDownloadContentMidiFinish(const std::string& songID, int responseTime, int attempt) = 0;
    virtual void SendEventFirstOpen(const std::string& advertisingId) = 0;
};

}  // namespace Melvaran::Qsm
