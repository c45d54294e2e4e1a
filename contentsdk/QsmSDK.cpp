/*
 * Loads the content configuration for a key, then supplies each song's audio and chart from the
 * media folder or by download, and passes play events to the provider. A file request goes through
 * RequestFile, Lookup, OnLinkResolved and DownloadFile, after a configuration reload in
 * TimeOutCheckReady when none is ready, and is closed by EndRequest. It carries its kind's
 * generation number, by which late callbacks of a superseded request are recognised. Initialize
 * has to accept a key before files can be requested. Reports that could not be posted wait in a
 * database-backed queue, which the loop begun in Start sends again.
 */
#include "contentsdk/QsmSDK.h"

#include "chart/BinaryContentFile.h"

#include "contentsdk/DownloadFileUtil.h"
#include "contentsdk/EventCallback.h"
#include "contentsdk/EventData.h"
#include "contentsdk/QsmSettings.h"
#include "contentsdk/Share.h"
#include "contentsdk/Utilities.h"
#include "contentsdk/persistence/BoxDbHelper.h"
#include "engine/AudioClip.h"
#include "engine/Files.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Weak.h"

namespace Melvaran::Qsm {
namespace {

using ::Qsm::Persistance::BoxDbHelper;
using ::Qsm::Persistance::Dao;
using ::Qsm::Persistance::RequestEntity;
using ::Qsm::Persistance::RequestRepository;

// Limit on the wait for a configuration. Initialize starts it, and a file request that has to
// reload the configuration starts it afresh.
constexpr float kConfigTimeoutSeconds = 15.0f;
// Counted from the end of a configuration reload, so it spans the link lookup and the download
// together, retries included.
constexpr float kFileTimeoutSeconds = 10.0f;
// Handed to the downloader with each download; it is separate from the request-wide limit above.
constexpr int kFileRequestTimeoutSeconds = 10;
constexpr int kFileRetries = 3;
constexpr int kRequestDatabase = 3;

// The key goes into the configuration's URL path, so it may only hold what a key is made of.
bool IsKeyText(const std::string& key) {
    // Explicit ASCII ranges keep the test independent of the locale and of whether char is signed.
    // "my-key_1" passes, "a/b" and "a.b" do not, and an empty key is refused after the loop.
    for (char c : key)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
            return false;
    return !key.empty();
}

// The span is a view on the same memory, not a copy, so the text has to outlive it.
std::span<const std::uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

// A login page or an error text answered with status 200 is not a song file, and must never take
// a file's place in the media folder: the audio has to decode and the chart has to read. The audio
// is only decoded up to its first samples here; the song's player decodes it whole, once.
bool QsmSDK::IsFileOfKind(Kind kind, std::string_view bytes, std::string* why) {
    // The reason is written on failure alone and only when the caller passed a place for it; after
    // a success, why keeps whatever it held.
    if (kind == Kind::Mp3) {
        std::string problem;
        if (engine::AudioClip::Mp3HasSound(Bytes(bytes), &problem)) return true;
        if (why) *why = "the audio " + problem;
        return false;
    }
    // Reading without an error is not enough: a chart that parses but holds no tracks is refused
    // too, with its own reason.
    const auto chart = Melvaran::Synth::BinaryContent::BinaryContentFile::Load(Bytes(bytes));
    if (chart && !chart.file->Tracks.empty()) return true;
    if (why) *why = chart ? "the chart has no tracks" : "the chart does not read: " + chart.innerError;
    return false;
}

// The provider is held by shared pointer and may outlive this object, so its queue callback holds
// a weak reference and drops the report once the SDK is gone.
QsmSDK::QsmSDK() : urlConfigBase(QsmSettings::ConfigBase()), provider(std::make_shared<QsmProvider>()) {
    provider->queueEvent = [weak = engine::Weak<QsmSDK>(this)](const std::string& json) {
        if (QsmSDK* self = weak.get()) self->addRetryRequestEvent(json);
    };
}

// ---- start-up --------------------------------------------------------------------------------------

void QsmSDK::Initialize(const std::string& key, InitFail onInitFail, InitSuccess onInitSuccess) {
    // An empty argument falls back to the key from the settings. A malformed key is cleared below
    // and then takes the same exit as a missing one, and later file requests fail with the same
    // text because keyQsm stays empty.
    keyQsm = key.empty() ? QsmSettings::Current().key : key;
    if (!keyQsm.empty() && !IsKeyText(keyQsm)) {
        Utilities::OnTrace("The SDK key holds characters a key cannot have; it is ignored");
        keyQsm.clear();
    }
    if (keyQsm.empty()) {
        if (onInitFail) onInitFail(EventCallback::qsm_key_invalid);
        return;
    }
    // The parts are joined as they stand, so urlConfigBase and configVersion have to bring their
    // own separators. The key "abc" ends the address with "abc/Qsm_Config.json".
    urlGetConfig = urlConfigBase + configVersion + keyQsm + "/Qsm_Config.json";
    // The parameters hide the members of the same name, hence this->. Callbacks stored by an
    // earlier call stay in place if the key was refused above.
    this->onInitFail = std::move(onInitFail);
    this->onInitSuccess = std::move(onInitSuccess);
    // The timer has to exist before the load starts: a local copy can complete the load at once,
    // and OnConfigLoaded then needs a timer to stop. Started afterwards, it would run on and
    // report a timeout for a finished load.
    RestartConfigTimeout();
    engine::Weak<QsmSDK> weak(this);
    StartCoroutine(provider->Initialize(
        [weak](const std::optional<InitConfig>& config, const std::string& text) {
            if (QsmSDK* self = weak.get()) self->OnConfigLoaded(config, text);
        },
        keyQsm, urlGetConfig));
}

// Holding a configuration is not sufficient; one without a bundle_id counts as not ready, and a
// file request then reloads it.
bool QsmSDK::IsConfigReady() {
    return Share::HasInitConfig() && !Share::GetInHouseQsmInitConfig().bundle_id.empty();
}

// Returns an empty string when there is no key, no configuration or no song, so callers have to
// check before requesting a file with the result.
std::string QsmSDK::GetRandomSong() {
    if (keyQsm.empty() || !Share::HasInitConfig()) return {};
    const auto& songs = Share::GetInHouseQsmInitConfig().data;
    if (songs.empty()) return {};
    // The index relies on Range leaving out its upper bound: with 3 songs it picks 0, 1 or 2.
    return songs[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(songs.size())))].song_id;
}

// Stopping the previous timer first keeps a single one running, however many loads are begun.
void QsmSDK::RestartConfigTimeout() {
    StopCoroutine(configTimeout);
    configTimeout = StartCoroutine(TimeOutGetFileConfig());
}

// Shared end of the loads begun by Initialize, by a waiting file request and by a return of focus.
// The callbacks stay stored, so the success callback runs again after each later load that brings
// a configuration.
void QsmSDK::OnConfigLoaded(const std::optional<InitConfig>& config, const std::string&) {
    Utilities::OnTrace("Qsm Init Success");
    StopCoroutine(configTimeout);
    configTimeout = {};
    if (config) {
        // The callback is copied to a local before the call: it may call Initialize again, which
        // replaces the member while the function is still running.
        if (InitSuccess success = onInitSuccess) success(*config);
    } else if (InitFail fail = onInitFail) {
        fail(EventCallback::parse_config_failed);
        provider->SendEventConfigFail(EventCallback::parse_config_failed);
    }
}

engine::Coroutine QsmSDK::TimeOutGetFileConfig() {
    co_await engine::WaitForSecondsRealtime(kConfigTimeoutSeconds);
    // The handle is cleared first because this coroutine is about to finish; a callback that
    // starts a new load must not find it and stop the coroutine it is running in.
    configTimeout = {};
    if (!onInitFail) co_return;
    // The failure callback is used up here, so a load that fails after the timeout does not report
    // a second time. onInitSuccess is left alone, so a load that arrives late can still succeed.
    InitFail fail = std::move(onInitFail);
    onInitFail = nullptr;
    fail(EventCallback::request_config_timeout);
    provider->SendEventConfigFail(EventCallback::request_config_timeout);
}

// ---- song files ----------------------------------------------------------------------------------

namespace {

bool IsCachedElement(const ContentElement* element) {
    if (element == nullptr) return false;
    // The link is put together from the configuration's base and the element's own part. Its local
    // file name has to match the one DownloadFile derives, or cached files would not be found.
    const std::string link = Share::GetInHouseQsmInitConfig().link + element->content_link;
    const auto path = Utilities::GetMediaPath(Utilities::GetLocalFileName(link));
    // Looks at the size only; an absent or empty file gives 0 and counts as not cached. The
    // content is not checked here, so DownloadFile can still reject a file reported as cached and
    // fetch it again.
    return path && engine::Files::FileSize(*path).value_or(0) > 0;
}

}  // namespace

bool QsmSDK::IsFileMp3Cached(const std::string& songID) {
    const CrossElement* song = Share::GetCrossElementSong(songID);
    // A song id that is not in the configuration gives false rather than an error, as does a song
    // without an audio element.
    return song && IsCachedElement(QsmProvider::AudioElement(*song));
}

bool QsmSDK::IsFileMidiCached(const std::string& songID) {
    const CrossElement* song = Share::GetCrossElementSong(songID);
    return song && IsCachedElement(QsmProvider::ChartElement(*song));
}

void QsmSDK::GetFileMp3(const std::string& songID, FileFail onFail, FileSuccess onSuccess) {
    RequestFile(Kind::Mp3, songID, std::move(onFail), std::move(onSuccess));
}

void QsmSDK::GetFileMidi(const std::string& songID, FileFail onFail, FileSuccess onSuccess) {
    RequestFile(Kind::Midi, songID, std::move(onFail), std::move(onSuccess));
}

void QsmSDK::RequestFile(Kind kind, const std::string& songID, FileFail onFail, FileSuccess onSuccess) {
    Utilities::OnTrace(kind == Kind::Mp3 ? "GetFileMp3" : "GetFileMidi");
    if (keyQsm.empty()) {
        if (onFail) onFail(EventCallback::qsm_key_invalid);
        return;
    }
    // An empty song id ends the call without a callback and leaves a pending request of this kind
    // as it was.
    if (songID.empty()) return;

    // The new request supersedes any pending one of its kind: nothing of the old one reports again.
    KindState& state = StateOf(kind);
    // With request 4 still pending, a new one becomes 5; a download callback still carrying 4 then
    // fails the IsPending check. The number is passed along every later step for this reason.
    const std::uint64_t generation = ++state.generation;
    state.pending = true;
    state.songId = songID;
    // Both coroutines of the old request are stopped and their handles cleared before the new
    // callbacks go in, so an old timer cannot end the new request.
    StopCoroutine(ConfigWaitOf(kind));
    ConfigWaitOf(kind) = {};
    StopCoroutine(TimeoutOf(kind));
    TimeoutOf(kind) = {};
    FailOf(kind) = std::move(onFail);
    SuccessOf(kind) = std::move(onSuccess);
    attempt = 1;
    songId = songID;
    (kind == Kind::Mp3 ? mp3StartTime : midiStartTime) = std::chrono::steady_clock::now();

    TriggerStart(kind);
    if (IsConfigReady()) {
        Share::PlayType = "not_replay";
        Lookup(kind, generation);
    } else {
        // Without a usable configuration there is no link to look up, so the request stays pending
        // while the configuration is loaded again. Lookup then runs from that coroutine.
        ConfigWaitOf(kind) = StartCoroutine(TimeOutCheckReady(kind, generation));
    }
}

void QsmSDK::Lookup(Kind kind, std::uint64_t generation) {
    // A copy, not a reference: the lookup may finish inside the call, and a callback that starts
    // another request would overwrite the stored id while it is in use.
    const std::string id = StateOf(kind).songId;
    const auto done = [this, kind, generation](bool found, const std::string& linkOrError) {
        OnLinkResolved(kind, generation, found, linkOrError);
    };
    if (kind == Kind::Mp3)
        provider->GetFileMp3(done, id, attempt);
    else
        provider->GetFileMidi(done, id, attempt);
}

engine::Coroutine QsmSDK::TimeOutCheckReady(Kind kind, std::uint64_t generation) {
    // The reload is given a full configuration timeout of its own, since the timer from Initialize
    // may be used up or nearly so.
    RestartConfigTimeout();
    // The callback is a named local on purpose: GCC 12 destroys a temporary callable that is passed
    // to a coroutine inside a co_await operand twice.
    IProvider::InitComplete onLoaded = [weak = engine::Weak<QsmSDK>(this)](const std::optional<InitConfig>& config,
                                                                          const std::string& text) {
        if (QsmSDK* self = weak.get()) self->OnConfigLoaded(config, text);
    };
    // The result also goes through OnConfigLoaded, so the callbacks given to Initialize hear of
    // this reload as well as the file request.
    engine::Coroutine reload = provider->Initialize(std::move(onLoaded), keyQsm, urlGetConfig);
    co_await std::move(reload);
    // Cleared before anything else, since the wait is over and the lookup below can lead to a new
    // request, which stops whatever handle it finds here.
    ConfigWaitOf(kind) = {};
    if (!IsPending(kind, generation)) co_return;
    if (IsConfigReady()) {
        StopCoroutine(TimeoutOf(kind));
        // The timer starts before the lookup because the lookup can end the request at once, and
        // EndRequest has to find the timer in order to stop it.
        TimeoutOf(kind) = StartCoroutine(TimeOutGetFile(kind, generation));
        Lookup(kind, generation);
    } else {
        FailRequest(kind, generation,
                    kind == Kind::Mp3 ? EventCallback::config_not_found_mp3 : EventCallback::config_not_found_midi);
    }
}

engine::Coroutine QsmSDK::TimeOutGetFile(Kind kind, std::uint64_t generation) {
    co_await engine::WaitForSecondsRealtime(kFileTimeoutSeconds);
    // FailRequest leads to EndRequest, which stops the stored timer. Clearing the handle first
    // keeps this coroutine from stopping itself halfway.
    TimeoutOf(kind) = {};
    FailRequest(kind, generation, kind == Kind::Mp3 ? EventCallback::get_mp3_timeout : EventCallback::get_midi_timeout);
}

// The string has two meanings: the content link when found is true, otherwise the error text,
// which is passed to the caller unchanged.
void QsmSDK::OnLinkResolved(Kind kind, std::uint64_t generation, bool found, const std::string& linkOrError) {
    if (!IsPending(kind, generation)) return;
    if (!found) {
        // A lookup failure reports no event.
        auto [fail, success] = EndRequest(kind);
        if (fail) fail(linkOrError);
        return;
    }
    DownloadFile(kind, generation, linkOrError);
}

void QsmSDK::DownloadFile(Kind kind, std::uint64_t generation, const std::string& link) {
    if (!IsPending(kind, generation)) return;
    const char* failure = kind == Kind::Mp3 ? EventCallback::get_mp3_timeout : EventCallback::get_midi_timeout;
    const auto path = Utilities::GetMediaPath(Utilities::GetLocalFileName(link));
    if (!path) {
        Utilities::OnTrace("Refused the file name of a content link");
        // The failure is put off to the next frame, so that the caller's callback does not run
        // inside its own request call.
        StartCoroutine(FailNextFrame(kind, generation, failure));
        return;
    }
    // A copy in the media folder that loads is the file; an empty or broken one counts as absent
    // and is removed, so that it is downloaded again.
    if (engine::Files::FileSize(*path).value_or(0) > 0) {
        // The whole file is read and checked at once; if it is good, the same bytes are handed to
        // the caller, so it is not read from disk twice.
        engine::FileRead read = engine::Files::ReadFile(*path);
        std::string why;
        if (read && IsFileOfKind(kind, read.data, &why)) {
            StartCoroutine(DeliverCached(kind, generation, *path,
                                         std::make_shared<const std::string>(std::move(read.data))));
            return;
        }
        Utilities::OnTrace("Cached file does not load and is downloaded again: " + (read ? why : read.error));
        engine::Files::DeleteFile(*path);
    }

    // Reports the link of the first attempt; OnAttemptFailed reports it for the later ones. The
    // content start goes out only while attempt is still 1, the value set by RequestFile.
    TriggerLink(kind, link);
    if (attempt == 1) TriggerContentStart(kind);
    DownloadFileUtil* downloader = DownloadFileUtil::Instance();
    if (!downloader) {
        StartCoroutine(FailNextFrame(kind, generation, failure));
        return;
    }
    // A download can outlast this object, so the callbacks hold weak references and do nothing
    // once it is gone.
    engine::Weak<QsmSDK> weak(this);
    DownloadFileUtil::ProgressCallback progress;
    if (kind == Kind::Mp3) {
        progress = [weak, generation](float value) {
            QsmSDK* self = weak.get();
            if (!self || value <= 0.0f || !self->IsPending(Kind::Mp3, generation)) return;
            if (auto listener = self->OnEventPercentDownload) listener(value);
        };
    } else {
        auto sum = std::make_shared<float>(1.0f);
        progress = [weak, generation, sum](float value) {
            QsmSDK* self = weak.get();
            if (!self || value <= 0.0f || !self->IsPending(Kind::Midi, generation)) return;
            *sum += value;
            if (auto listener = self->OnEventPercentDownload) listener(*sum);
        };
    }
    // The target path is copied into the completion callback, so a file that arrives late is saved
    // under its own name even if another song has been requested meanwhile. The size cap depends
    // on the kind.
    downloader->OnDownloadFile(
        link,
        [weak, kind, generation, target = *path](const std::optional<ExtraInfoDownload>& result) {
            if (QsmSDK* self = weak.get()) self->OnDownloaded(kind, generation, target, result);
        },
        [weak, kind, generation](const std::string& error, int retryCount, const std::string& url) {
            if (QsmSDK* self = weak.get()) self->OnAttemptFailed(kind, generation, error, retryCount, url);
        },
        std::move(progress), kFileRequestTimeoutSeconds, kFileRetries, DownloadFileUtil::TypeCacheHeader::Not_Cache,
        kind == Kind::Mp3 ? engine::DownloadCap::kAudio : engine::DownloadCap::kChart);
}

// The text is taken by value because the coroutine resumes after its caller has returned; a
// reference could point to a string that no longer exists.
engine::Coroutine QsmSDK::FailNextFrame(Kind kind, std::uint64_t generation, std::string text) {
    co_await engine::NextFrame();
    FailRequest(kind, generation, text);
}

engine::Coroutine QsmSDK::DeliverCached(Kind kind, std::uint64_t generation, std::string path,
                                        std::shared_ptr<const std::string> bytes) {
    co_await engine::NextFrame();
    // A frame has passed, and a new request may have replaced this one in the meantime; its
    // callbacks must not be given the old file.
    if (!IsPending(kind, generation)) co_return;
    ExtraInfoDownload result;
    result.localBytes = std::move(bytes);
    result.fromCache = true;
    // Measured before the success callback, so that the caller's own work does not count as
    // response time.
    const int elapsed = ElapsedMs(kind);
    // The request is closed before the callback runs. A callback that asks for another file of
    // this kind then stores fresh callbacks that nothing here clears.
    auto [fail, success] = EndRequest(kind);
    if (success) success(result, path);
    TriggerSuccess(kind, elapsed);
    attempt = 1;
}

void QsmSDK::OnAttemptFailed(Kind kind, std::uint64_t generation, const std::string&, int retryCount,
                             const std::string& url) {
    if (!IsPending(kind, generation)) return;
    // The count is kept so that the later success and finish reports carry it: after a call with
    // retryCount 2, a successful download is reported as attempt 2.
    attempt = retryCount;
    TriggerLink(kind, url);
}

void QsmSDK::OnDownloaded(Kind kind, std::uint64_t generation, const std::string& path,
                          const std::optional<ExtraInfoDownload>& result) {
    // A missing result, an error text and an empty body all count as no file. The content check
    // runs only when none of these applies, so result is not dereferenced when absent.
    const bool whole = result && result->error().empty() && !result->bytes().empty();
    std::string why;
    const bool usable = whole && IsFileOfKind(kind, result->bytes(), &why);
    if (!IsPending(kind, generation)) {
        // Superseded or timed out: nobody is told, but a good file is still worth keeping.
        if (usable) Utilities::SaveFile(result->bytes(), path, true);
        return;
    }
    const char* failure = kind == Kind::Mp3 ? EventCallback::get_mp3_timeout : EventCallback::get_midi_timeout;
    if (!usable) {
        if (result && result->error().empty())
            Utilities::OnTrace(whole ? "Downloaded file is not kept: " + why : std::string("Downloaded file is empty"));
        FailRequest(kind, generation, failure);
        return;
    }
    // Has to be read before SaveFile, which would make the file exist in any case. The file can
    // already be there when an older request's download was kept by the branch above; no finish
    // report is sent then.
    const bool existed = engine::Files::FileSize(path).value_or(0) > 0;
    // A file that cannot be stored fails the request even though its bytes arrived, because
    // success promises the caller a path to a stored file.
    if (Utilities::SaveFile(result->bytes(), path, true) == Utilities::SaveResult::Failed) {
        FailRequest(kind, generation, failure);
        return;
    }
    const int elapsed = ElapsedMs(kind);
    if (!existed) TriggerContentFinish(kind, elapsed);
    auto [fail, success] = EndRequest(kind);
    if (success) success(*result, path);
    TriggerSuccess(kind, elapsed);
    attempt = 1;
}

void QsmSDK::FailRequest(Kind kind, std::uint64_t generation, const std::string& text) {
    // Whichever end comes first wins: if the timer fires at 10 s and the download fails at 12 s,
    // the second call finds nothing pending and stays silent.
    if (!IsPending(kind, generation)) return;
    auto [fail, success] = EndRequest(kind);
    // The audio's failed or timed-out download is reported under its own reason; the caller still
    // gets the download text.
    const bool audioDownload = kind == Kind::Mp3 && text == EventCallback::get_mp3_timeout;
    // The download text also stands for a refused file name, a missing downloader, a file that
    // failed its check and one that could not be saved, so for the audio these are reported under
    // the same reason.
    TriggerFail(kind, audioDownload ? EventCallback::getMp3FileTimeOut : text);
    if (fail) fail(text);
}

// Closes the request and hands its callbacks to the caller, who runs the one that applies. The
// song id stays stored, since the reports sent afterwards read it.
std::pair<QsmSDK::FileFail, QsmSDK::FileSuccess> QsmSDK::EndRequest(Kind kind) {
    StateOf(kind).pending = false;
    StopCoroutine(TimeoutOf(kind));
    TimeoutOf(kind) = {};
    std::pair<FileFail, FileSuccess> callbacks{std::move(FailOf(kind)), std::move(SuccessOf(kind))};
    // A moved-from std::function may still hold something, so both are emptied explicitly;
    // otherwise an old callback could be called again.
    FailOf(kind) = nullptr;
    SuccessOf(kind) = nullptr;
    return callbacks;
}

int QsmSDK::ElapsedMs(Kind kind) const {
    // The start is set in RequestFile, so the time includes any configuration reload and the
    // lookup. The steady clock is unaffected by changes to the device's time, and fractions are
    // cut off: 2.3459 s gives 2345.
    const auto start = kind == Kind::Mp3 ? mp3StartTime : midiStartTime;
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
}

// ---- event wrappers ------------------------------------------------------------------------------

void QsmSDK::TriggerStart(Kind kind) {
    // The id comes from the stored request state, so RequestFile has to fill that in before
    // calling this. As in the other wrappers, the trace is written even without a key, but nothing
    // is sent.
    const std::string& id = StateOf(kind).songId;
    if (kind == Kind::Mp3) {
        Utilities::OnTrace("Trigger SendEventGetMp3Start");
        if (!keyQsm.empty()) provider->SendEventGetMp3Start(id);
    } else {
        Utilities::OnTrace("Trigger SendEventGetMidiStart");
        if (!keyQsm.empty()) provider->SendEventGetMidiStart(id);
    }
}

void QsmSDK::TriggerLink(Kind kind, const std::string& url) {
    const std::string& id = StateOf(kind).songId;
    if (kind == Kind::Mp3) {
        Utilities::OnTrace("Trigger SendEventStartDownloadMp3Link");
        if (!keyQsm.empty()) provider->SendEventStartDownloadMp3Link(id, url);
    } else {
        Utilities::OnTrace("Trigger SendEventStartDownloadMidiLink");
        if (!keyQsm.empty()) provider->SendEventStartDownloadMidiLink(id, url);
    }
}

void QsmSDK::TriggerContentStart(Kind kind) {
    const std::string& id = StateOf(kind).songId;
    if (kind == Kind::Mp3) {
        Utilities::OnTrace("Trigger SendEventDownloadContentMp3Start");
        if (!keyQsm.empty()) provider->SendEventDownloadContentMp3Start(id);
    } else {
        Utilities::OnTrace("Trigger SendEventDownloadContentMidiStart");
        if (!keyQsm.empty()) provider->SendEventDownloadContentMidiStart(id);
    }
}

void QsmSDK::TriggerFail(Kind kind, const std::string& reason) {
    const std::string& id = StateOf(kind).songId;
    if (kind == Kind::Mp3) {
        Utilities::OnTrace("Trigger SendEventGetMp3Fail");
        if (!keyQsm.empty()) provider->SendEventGetMp3Fail(id, reason);
    } else {
        Utilities::OnTrace("Trigger SendEventGetMidiFail");
        if (!keyQsm.empty()) provider->SendEventGetMidiFail(id, reason);
    }
}

// Sent for a cached file as well as a downloaded one, whereas TriggerContentFinish follows only a
// download that put a new file in place.
void QsmSDK::TriggerSuccess(Kind kind, int responseMs) {
    const std::string& id = StateOf(kind).songId;
    if (kind == Kind::Mp3) {
        Utilities::OnTrace("Trigger SendEventGetMp3Success");
        if (!keyQsm.empty()) provider->SendEventGetMp3Success(id, responseMs, attempt);
    } else {
        Utilities::OnTrace("Trigger SendEventGetMidiSuccess");
        if (!keyQsm.empty()) provider->SendEventGetMidiSuccess(id, responseMs, attempt);
    }
}

void QsmSDK::TriggerContentFinish(Kind kind, int responseMs) {
    const std::string& id = StateOf(kind).songId;
    if (kind == Kind::Mp3) {
        Utilities::OnTrace("Trigger SendEventDownloadContentMp3Finish");
        if (!keyQsm.empty()) provider->SendEventDownloadContentMp3Finish(id, responseMs, attempt);
    } else {
        Utilities::OnTrace("Trigger SendEventDownloadContentMidiFinish");
        if (!keyQsm.empty()) provider->SendEventDownloadContentMidiFinish(id, responseMs, attempt);
    }
}

void QsmSDK::SendEventSongRequest(const std::string& songID) {
    Utilities::OnTrace("Trigger SendEventSongRequest");
    if (!keyQsm.empty()) provider->SendEventSongRequest(songID);
}

void QsmSDK::SendEventSongStart(const std::string& songID, int level, const std::string& unlock) {
    Utilities::OnTrace("Trigger SendEventSongStart");
    if (!keyQsm.empty()) provider->SendEventSongStart(songID, level, unlock);
}

void QsmSDK::SendEventSongEnd(const std::string& songID, int level, const std::string& unlock) {
    Utilities::OnTrace("Trigger SendEventSongEnd");
    if (!keyQsm.empty()) provider->SendEventSongEnd(songID, level, unlock);
}

void QsmSDK::SendEventSongResult(const std::string& songID, int level, const std::string& unlock, int playtime) {
    Utilities::OnTrace("Trigger SendEventSongResult");
    // Set before the report goes out, and even without a key. The next file request made with the
    // configuration ready turns it back to "not_replay".
    Share::PlayType = "replay";
    if (!keyQsm.empty()) provider->SendEventSongResult(songID, level, unlock, playtime);
}

void QsmSDK::SendEventSongFail(const std::string& songID, int level, const std::string& unlock) {
    Utilities::OnTrace("Trigger SendEventSongFail");
    if (!keyQsm.empty()) provider->SendEventSongFail(songID, level, unlock);
}

// ---- the event retry queue -----------------------------------------------------------------------

void QsmSDK::EnsureQueue() {
    // Each part is created only if it is absent, so the method can be called before every use. The
    // instance that opens the database is recorded as its owner, and CloseDatabase acts for that
    // instance alone.
    if (!requestDatabase) {
        requestDatabase = BoxDbHelper::BuildDatabase(kRequestDatabase);
        databaseOwner_ = this;
    }
    if (!requestQueue) {
        requestQueue = std::make_unique<RequestRepository>(Dao<RequestEntity>(requestDatabase, BoxDbHelper::RequestTable));
        requestQueue->Initialize();
    }
}

void QsmSDK::addRetryRequestEvent(const std::string& json) {
    EnsureQueue();
    // The flag marks the first report of a caching period, so the start time is taken once and not
    // moved by later reports.
    if (engine::PlayerPrefs::GetInt(EventData::STATUS_CACHE_EVENT, 0) == 0) {
        Share::TimeBeginCacheEvent = std::chrono::system_clock::now();
        engine::PlayerPrefs::SetInt(EventData::STATUS_CACHE_EVENT, 1);
    }
    // The oldest reports make room for the new one: with a limit of 100 and 100 stored, one is
    // removed and the count returns to 100. The test for an empty queue ends the loop when the
    // limit is zero or negative.
    while (requestQueue->Count() > 0 && static_cast<long long>(requestQueue->Count()) >= maxQueuedRequests)
        requestQueue->Dequeue();
    requestQueue->Enqueue(RequestEntity(json, EventData::GetUnixTime()));
}

engine::Coroutine QsmSDK::checkRequestEvents() {
    // The queue's age is that of its oldest report; past the limit the whole queue is dropped.
    if (requestQueue && engine::PlayerPrefs::GetInt(EventData::STATUS_CACHE_EVENT, 0) == 1) {
        const RequestEntity* oldest = requestQueue->Peek();
        // Hours become seconds, to match the Unix times; a value of 24 would give 86400. Widening
        // before the multiplication avoids int overflow. This check runs once, before the loop,
        // and a report exactly at the limit is kept.
        const std::int64_t limit = static_cast<std::int64_t>(EventData::HOURSCACHEEVENT) * 3600;
        if (oldest && EventData::GetUnixTime() - oldest->CreatedAt > limit) {
            requestQueue->Clear();
            engine::PlayerPrefs::SetInt(EventData::STATUS_CACHE_EVENT, 0);
            Share::TimeBeginCacheEvent.reset();
        }
    }
    while (true) {
        if (Share::IsNetworkCondition() && requestQueue && requestQueue->Count() > 0) {
            const std::string url = Share::GetUrlApi();
            // A snapshot is walked because the queue can change while a post is awaited. A report
            // that fails stays queued and is tried again in a later pass.
            for (const RequestEntity& entry : requestQueue->Snapshot()) {
                DownloadFileUtil* downloader = DownloadFileUtil::Instance();
                if (!downloader) break;
                bool posted = false;
                // The callback writes to a local of this coroutine; that local stays alive because
                // the post is awaited to its end before the next pass. A null request means the
                // post failed.
                DownloadFileUtil::ReportCallback onPosted = [&posted](std::shared_ptr<engine::WebRequest> request) {
                    posted = request != nullptr;
                };
                engine::Coroutine post = downloader->OnReportToServerRoutine(url, entry.Json, std::move(onPosted));
                co_await std::move(post);
                // Remove the very entry that was posted: others may have come or gone meanwhile.
                if (posted && requestQueue) requestQueue->Remove(entry.Id);
            }
        }
        // The pause also applies when the network is down or the queue is empty; without it the
        // loop would spin without giving up control.
        co_await engine::WaitForSecondsRealtime(static_cast<float>(resendInterval));
    }
}

void QsmSDK::CloseDatabase() {
    // An instance that does not own the database leaves it open. The owner is cleared below, so
    // the second call, from OnDestroy after OnApplicationQuit, does nothing.
    if (databaseOwner_ != this) return;
    // The queue works through the database, so it goes first, before the database is closed.
    requestQueue.reset();
    if (requestDatabase) requestDatabase->Close();
    requestDatabase.reset();
    databaseOwner_ = nullptr;
}

// ---- engine callbacks ----------------------------------------------------------------------------

void QsmSDK::Awake() {
    // Make sure the downloader exists before the first request needs it.
    DownloadFileUtil::Instance();
}

void QsmSDK::Start() {
    engine::Object::DontDestroyOnLoad(gameObject());
    // When another instance already owns the database, this one warns and does not open the queue
    // itself.
    if (requestDatabase && databaseOwner_ != this)
        engine::Debug::LogWarning("Qsm why you call twice ? ");
    else
        EnsureQueue();
    // Stopping the earlier loop first keeps this instance from running two of them, which would
    // post the same reports twice.
    StopCoroutine(resendLoop_);
    resendLoop_ = StartCoroutine(checkRequestEvents());
}

void QsmSDK::OnApplicationFocus(bool focused) {
    // Reloads only when focus returns, and only once a first load has completed, so a start-up
    // still under way is not doubled. No configuration timer is started for this refresh.
    if (!focused || !provider->IsInitReady() || !Utilities::LoadsConfiguration()) return;
    engine::Weak<QsmSDK> weak(this);
    StartCoroutine(provider->Initialize(
        [weak](const std::optional<InitConfig>& config, const std::string& text) {
            if (QsmSDK* self = weak.get()) self->OnConfigLoaded(config, text);
        },
        keyQsm, urlGetConfig));
}

void QsmSDK::OnApplicationQuit() {
    // The database is closed before the base class does its own shutdown work; OnDestroy keeps the
    // same order.
    CloseDatabase();
    SingletonQsm<QsmSDK>::OnApplicationQuit();
}

void QsmSDK::OnDestroy() {
    CloseDatabase();
    SingletonQsm<QsmSDK>::OnDestroy();
}

}  // namespace Melvaran::Qsm
