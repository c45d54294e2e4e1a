// contentsdk/QsmSDK.h — the content SDK's front: start-up with the SDK key, readiness, the song
// file requests and the event retry queue.
//
//     auto* sdk = Melvaran::Qsm::SingletonQsm<Melvaran::Qsm::QsmSDK>::Instance();
//     sdk->Initialize(key, onInitFail, onInitSuccess);
//     sdk->GetFileMp3(songId, onFail, onSuccess);   // onSuccess(result, localPath)
//     sdk->GetFileMidi(songId, onFail, onSuccess);
//
// Initialize(key, onInitFail, onInitSuccess):
// - An empty key (and no key in the settings, see QsmSettings.h) reports the key text through
//   onInitFail before the call returns; nothing else happens.
// - onInitSuccess gets the configuration each time a load completes with one: before Initialize
//   returns when a stored or shipped copy parses, else when the download completes, and again after
//   each later reload (focus regained, a file request that found the SDK not ready).
// - onInitFail gets "Can't parse config data." when a load completes with nothing, and "Request
//   config file timed out." when 15 s pass after the latest time-out start without a completed load;
//   after the time-out text onInitFail is dropped.
// The SDK is ready (IsConfigReady) once the current configuration has a non-empty bundle_id.
//
// GetFileMp3 / GetFileMidi(songID, onFail, onSuccess):
// - No key: onFail gets the key text before the call returns. An empty songID: nothing, ever.
// - Otherwise exactly one of the two callbacks fires, on the main thread: a lookup failure on a ready
//   configuration before the call returns, every other outcome in a later frame.
// - onSuccess gets the download result and the path of the file in <writable folder>/qsm/. A file
//   already there that loads is served from disk without a request.
// - One request per kind is pending at a time. A newer request of a kind supersedes the older one:
//   the older request's callbacks never fire (its file is still cached when it arrives whole).
// - Not ready at the call: the configuration is reloaded; after about 1 s the lookup runs, and the
//   request then has 10 s to complete before it fails with the time-out text (a later result is
//   dropped).
// - A download that fails after its retries, arrives empty, is not a file of its kind (audio that
//   does not decode, a chart that does not read: an HTML page answered with status 200), or cannot
//   be saved fails with "Failed to download mp3 file, request timed out." (the chart reports the
//   same text); such a body is never saved. A cached copy that does not load is removed and
//   downloaded again.
//
// Every wait of the SDK runs on real time, so it keeps going while an interstitial holds the time
// scale at 0. Event reports are off (see QsmProvider.h); the stored retry queue and its resend loop
// still run.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "contentsdk/ExtraInfoDownload.h"
#include "contentsdk/InitConfig.h"
#include "contentsdk/QsmProvider.h"
#include "contentsdk/SingletonQsm.h"
#include "contentsdk/persistence/RequestRepository.h"
#include "engine/Coroutine.h"
#include "platform/objectdb/ObjectDatabase.h"

namespace Melvaran::Qsm {

class QsmSDK : public SingletonQsm<QsmSDK> {
public:
    static constexpr const char* kFullTypeName = "Melvaran.Qsm.QsmSDK";

    using InitFail = std::function<void(const std::string& error)>;
    using InitSuccess = std::function<void(const InitConfig& config)>;
    using FileFail = std::function<void(const std::string& error)>;
    using FileSuccess = std::function<void(const ExtraInfoDownload& result, const std::string& path)>;

    QsmSDK();

    std::string keyQsm;
    int maxAttempts = 3;
    std::string urlConfigBase;  // from the settings: "https://<configuration host>/Qdv/Config/"
    std::string configVersion = "v2/";
    std::string urlGetConfig;
    std::shared_ptr<QsmProvider> provider;
    std::string songId;
    int attempt = 1;

    engine::CoroutineHandle configTimeout;
    engine::CoroutineHandle mp3ConfigWait, midiConfigWait, mp3Timeout, midiTimeout, mp3RetryLookup, midiRetryLookup;

    InitFail onInitFail;
    InitSuccess onInitSuccess;
    FileFail onGetFileMp3Fail;
    FileSuccess onGetFileMp3Success;
    FileFail onGetFileMidiFail;
    FileSuccess onGetFileMidiSuccess;
    std::function<void(float)> OnEventPercentDownload;

    static inline std::shared_ptr<platform::ObjectDatabase> requestDatabase;
    std::int64_t resendInterval = 30;
    int maxQueuedRequests = 5000;
    static inline std::unique_ptr<::Qsm::Persistance::RequestRepository> requestQueue;

    std::chrono::steady_clock::time_point mp3StartTime{}, midiStartTime{};

    // ---- start-up and readiness ----
    void Initialize(const std::string& key, InitFail onInitFail, InitSuccess onInitSuccess);
    static bool IsConfigReady();
    // A uniformly chosen song id of the current configuration; empty without a key or songs.
    std::string GetRandomSong();

    // ---- song files ----
    // Whether a request for the song's audio (chart) would be served from the media folder,
    // without a download: the configuration knows the song and its file is there, not empty.
    // False while the configuration does not know the song.
    static bool IsFileMp3Cached(const std::string& songID);
    static bool IsFileMidiCached(const std::string& songID);
    void GetFileMp3(const std::string& songID, FileFail onGetFileMp3Fail, FileSuccess onGetFileMp3Success);
    void GetFileMidi(const std::string& songID, FileFail onGetFileMidiFail, FileSuccess onGetFileMidiSuccess);

    // ---- event reports (traced; sent by the provider only while sending is on) ----
    void SendEventSongRequest(const std::string& songID);
    void SendEventSongStart(const std::string& songID, int level, const std::string& unlock);
    void SendEventSongEnd(const std::string& songID, int level, const std::string& unlock);
    void SendEventSongResult(const std::string& songID, int level, const std::string& unlock, int playtime);
    void SendEventSongFail(const std::string& songID, int level, const std::string& unlock);
    // Queues one report for the resend loop (the oldest goes when 5000 are waiting).
    void addRetryRequestEvent(const std::string& json);

    // ---- engine callbacks ----
    void Awake() override;
    void Start() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    // The configuration load's completion and its 15 s time-out.
    void OnConfigLoaded(const std::optional<InitConfig>& config, const std::string& text);
    engine::Coroutine TimeOutGetFileConfig();

private:
    enum class Kind { Mp3, Midi };
    // Whether the bytes are a file of the kind: audio that decodes to some sound, a chart that
    // reads with at least one track.
    static bool IsFileOfKind(Kind kind, std::string_view bytes, std::string* why);
    // The pending request of a kind: its generation (bumped by every new request, so a result of a
    // superseded one is recognised), whether it still waits for its outcome, and its song id.
    struct KindState {
        std::uint64_t generation = 0;
        bool pending = false;
        std::string songId;
    };

    // Per-kind views of the fields above.
    FileFail& FailOf(Kind kind) { return kind == Kind::Mp3 ? onGetFileMp3Fail : onGetFileMidiFail; }
    FileSuccess& SuccessOf(Kind kind) { return kind == Kind::Mp3 ? onGetFileMp3Success : onGetFileMidiSuccess; }
    engine::CoroutineHandle& ConfigWaitOf(Kind kind) { return kind == Kind::Mp3 ? mp3ConfigWait : midiConfigWait; }
    engine::CoroutineHandle& TimeoutOf(Kind kind) { return kind == Kind::Mp3 ? mp3Timeout : midiTimeout; }
    KindState& StateOf(Kind kind) { return kind == Kind::Mp3 ? mp3State_ : midiState_; }

    void RequestFile(Kind kind, const std::string& songID, FileFail onFail, FileSuccess onSuccess);
    void RestartConfigTimeout();
    void Lookup(Kind kind, std::uint64_t generation);
    engine::Coroutine TimeOutCheckReady(Kind kind, std::uint64_t generation);
    engine::Coroutine TimeOutGetFile(Kind kind, std::uint64_t generation);
    void OnLinkResolved(Kind kind, std::uint64_t generation, bool found, const std::string& linkOrError);
    void DownloadFile(Kind kind, std::uint64_t generation, const std::string& link);
    engine::Coroutine DeliverCached(Kind kind, std::uint64_t generation, std::string path,
                                    std::shared_ptr<const std::string> bytes);
    void OnAttemptFailed(Kind kind, std::uint64_t generation, const std::string& error, int retryCount,
                         const std::string& url);
    void OnDownloaded(Kind kind, std::uint64_t generation, const std::string& path,
                      const std::optional<ExtraInfoDownload>& result);
    // Ends the pending request of the kind with a failure (event and callback), if it is still pending.
    void FailRequest(Kind kind, std::uint64_t generation, const std::string& text);
    bool IsPending(Kind kind, std::uint64_t generation) {
        return StateOf(kind).pending && StateOf(kind).generation == generation;
    }
    // Takes the pending request's callbacks off the front and stops its time-out.
    std::pair<FileFail, FileSuccess> EndRequest(Kind kind);
    engine::Coroutine FailNextFrame(Kind kind, std::uint64_t generation, std::string text);
    int ElapsedMs(Kind kind) const;

    // The event queue.
    void EnsureQueue();
    engine::Coroutine checkRequestEvents();
    void CloseDatabase();

    // The event wrappers of the file flows.
    void TriggerStart(Kind kind);
    void TriggerLink(Kind kind, const std::string& url);
    void TriggerContentStart(Kind kind);
    void TriggerFail(Kind kind, const std::string& reason);
    void TriggerSuccess(Kind kind, int responseMs);
    void TriggerContentFinish(Kind kind, int responseMs);

    KindState mp3State_, midiState_;
    engine::CoroutineHandle resendLoop_;
    static inline const QsmSDK* databaseOwner_ = nullptr;
};

}  // namespace Melvaran::Qsm
