#include "contentsdk/QsmProvider.h"

#include "contentsdk/DownloadFileUtil.h"
#include "contentsdk/EventCallback.h"
#include "contentsdk/EventData.h"
#include "contentsdk/Share.h"
#include "contentsdk/Utilities.h"
#include "engine/Files.h"
#include "engine/PlayerPrefs.h"
#include "platform/device/AdvertisingId.h"

namespace Melvaran::Qsm {
namespace {

constexpr int kConfigTimeoutSeconds = 5;
constexpr int kConfigRetries = 3;

}  // namespace

QsmProvider::QsmProvider() : eventsOff(true) {}

// ---- configuration -------------------------------------------------------------------------------

engine::Coroutine QsmProvider::Initialize(InitComplete onInitComplete, std::string keyQsm, std::string urlGetConfig) {
    Utilities::OnTrace(std::string("Qsm SDK send events: ") + (eventsOff ? "NO" : "YES"));
    isInitReady = true;
    if (Utilities::LoadsConfiguration()) {
        advertisingId = engine::PlayerPrefs::GetString(EventData::DEVICE_ADVERTISING_ID, "");
        // The answer comes later; the load goes on with the id as it stands now. A device without
        // an id (a desktop) answers empty with an error, which keeps the stored one.
        std::weak_ptr<QsmProvider> weak = weak_from_this();
        platform::RequestAdvertisingIdentifierAsync([weak](const std::string& id, bool, const std::string& error) {
            const auto self = weak.lock();
            if (!self || id.empty() || !error.empty()) return;
            self->advertisingId = id;
            engine::PlayerPrefs::SetString(EventData::DEVICE_ADVERTISING_ID, id);
        });
        DownloadConfig(std::move(onInitComplete), urlGetConfig, advertisingId);
    }
    co_await engine::WaitForSecondsRealtime(1.0f);
}

void QsmProvider::DownloadConfig(InitComplete onInitComplete, const std::string& urlGetConfig,
                                 const std::string& adId) {
    configLoadStart_ = std::chrono::steady_clock::now();
    SendEventConfigStart(adId);

    const auto storedName = engine::Files::SafeFileName(Utilities::GetLocalFileName(urlGetConfig));
    bool localDelivered = false;
    if (const auto text = Utilities::GetAndCheckLocalFileWithStreamingAsset(urlGetConfig)) {
        std::string error;
        if (auto parsed = InitConfig::Parse(*text, &error)) {
            config = std::move(*parsed);
            Share::SetInHouseQsmInitConfig(*config);
            localDelivered = true;
            SendEventConfigSuccess(0, 1);
            if (onInitComplete) onInitComplete(config, "");
        } else {
            Utilities::OnTrace("Local config unreadable: " + error);
        }
    }

    DownloadFileUtil* downloader = DownloadFileUtil::Instance();
    const auto failed = [onInitComplete, localDelivered](QsmProvider& self) {
        if (localDelivered) return;
        self.SendEventConfigFail(EventCallback::getConfigNull);
        if (onInitComplete) onInitComplete(std::nullopt, EventCallback::getConfigNull);
    };
    if (!downloader || !storedName) {
        failed(*this);
        return;
    }
    std::weak_ptr<QsmProvider> weak = weak_from_this();
    downloader->OnDownloadFile(
        urlGetConfig,
        [weak, onInitComplete, localDelivered, failed, name = *storedName](const std::optional<ExtraInfoDownload>& result) {
            const auto self = weak.lock();
            if (!self) return;
            if (!result || !result->error().empty()) {
                failed(*self);
                return;
            }
            const std::string_view body = result->bytes();
            if (body.empty()) return;
            std::string error;
            auto parsed = InitConfig::Parse(body, &error);
            if (!parsed) {
                Utilities::OnTrace("Downloaded config unreadable: " + error);
                failed(*self);
                return;
            }
            const bool stored = Utilities::IsFileExist(name, false);
            const bool heldUsable = self->config && self->config->Usable();
            if (parsed->Usable()) {
                if (!stored || !heldUsable || parsed->timestamp > self->config->timestamp) {
                    self->config = std::move(*parsed);
                    Share::SetInHouseQsmInitConfig(*self->config);
                    Utilities::SaveFile(body, name, false);
                }
            } else if (!heldUsable) {
                // Better than nothing for this run, but never kept in place of the stored copy.
                self->config = std::move(*parsed);
                Share::SetInHouseQsmInitConfig(*self->config);
            } else {
                Utilities::OnTrace("Downloaded config has no bundle; the held one stays");
            }
            if (!localDelivered) {
                const auto elapsed = std::chrono::steady_clock::now() - self->configLoadStart_;
                self->SendEventConfigSuccess(
                    static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()), 1);
                if (onInitComplete) onInitComplete(self->config, "");
            }
        },
        [](const std::string& error, int, const std::string&) { Utilities::OnTrace("[GetFileConfigFail] " + error); },
        nullptr, kConfigTimeoutSeconds, kConfigRetries, DownloadFileUtil::TypeCacheHeader::Not_Cache,
        engine::DownloadCap::kConfig);
}

// ---- lookups -------------------------------------------------------------------------------------

const ContentElement* QsmProvider::AudioElement(const CrossElement& song) {
    for (const ContentElement& element : song.content_link)
        if (element.file_type == ".mp3") return &element;
    return nullptr;
}

const ContentElement* QsmProvider::ChartElement(const CrossElement& song) {
    for (const ContentElement& element : song.content_link)
        if (Utilities::acceptBlueprint(element.file_type) || !Utilities::acceptMp3(element.file_type)) return &element;
    return nullptr;
}

void QsmProvider::GetFileMp3(const LookupComplete& onGetFileMp3Complete, const std::string& songID, int) {
    const CrossElement* song = Share::GetCrossElementSong(songID);
    if (const ContentElement* element = song ? AudioElement(*song) : nullptr) {
        const std::string link = (config ? config->link : Share::GetInHouseQsmInitConfig().link) + element->content_link;
        if (onGetFileMp3Complete) onGetFileMp3Complete(true, link);
        mp3ContentId = element->id;
        return;
    }
    if (onGetFileMp3Complete) onGetFileMp3Complete(false, EventCallback::SongDataEmpty);
}

void QsmProvider::GetFileMidi(const LookupComplete& onGetFileMidiComplete, const std::string& songID, int) {
    const CrossElement* song = Share::GetCrossElementSong(songID);
    if (const ContentElement* element = song ? ChartElement(*song) : nullptr) {
        const std::string link = (config ? config->link : Share::GetInHouseQsmInitConfig().link) + element->content_link;
        if (onGetFileMidiComplete) onGetFileMidiComplete(true, link);
        midiContentId = element->id;
        return;
    }
    if (onGetFileMidiComplete) onGetFileMidiComplete(false, EventCallback::midiSongIdNull);
}

// ---- events --------------------------------------------------------------------------------------

EventContext QsmProvider::BuildEventContext(const std::string& adId) const {
    EventContext context;
    context.app_version = EventData::GetAppVersion();
    context.sdk_version = EventData::VERSION_SDK;
    context.bundle_id = EventData::GetBundleId();
    context.product_name = EventData::GetProductName();
    context.platform = EventData::GetPlatform();
    context.system_language = EventData::GetSystemLanguage();
    context.local_ip = Utilities::IPManager::GetLocalIPAddress();
    context.device = EventData::GetDeviceInfo();
    context.advertising_id = adId;
    context.unix_time = EventData::GetUnixTime();
    return context;
}

std::vector<std::string> QsmProvider::ContentIds() const {
    std::vector<std::string> ids;
    if (!mp3ContentId.empty()) ids.push_back(mp3ContentId);
    if (!midiContentId.empty()) ids.push_back(midiContentId);
    return ids;
}

void QsmProvider::PostEvent(const std::string& json) {
    if (json.empty()) return;
    DownloadFileUtil* downloader = Share::IsNetworkCondition() ? DownloadFileUtil::Instance() : nullptr;
    if (!downloader) {
        if (queueEvent) queueEvent(json);
        return;
    }
    std::weak_ptr<QsmProvider> weak = weak_from_this();
    downloader->OnReportToServer(Share::GetUrlApi(), json, [weak, json](std::shared_ptr<engine::WebRequest> request) {
        if (request) return;
        if (const auto self = weak.lock(); self && self->queueEvent) self->queueEvent(json);
    });
}

void QsmProvider::Send(const char* operation, const char* eventName, EventValues values, const std::string& adId) {
    values.context = BuildEventContext(adId);
    Utilities::OnTrace(operation);
    PostEvent(BuildEventPayload(eventName, values));
}

void QsmProvider::SendFileEvent(const char* operation, const char* eventName, const std::string& songID,
                                EventValues values) {
    values.songId = songID;
    Send(operation, eventName, std::move(values), advertisingId);
}

void QsmProvider::SendEventConfigStart(const std::string& adId) {
    if (!IsEventSendingEnabled()) return;
    Send("SendEventConfigStart", EventCallback::get_config_start, {}, adId);
    if (engine::PlayerPrefs::GetInt(EventData::FIRST_OPEN, 0) == 0) {
        SendEventFirstOpen(adId);
        engine::PlayerPrefs::SetInt(EventData::FIRST_OPEN, 1);
    }
}

void QsmProvider::SendEventConfigFail(const std::string& reason) {
    if (!IsEventSendingEnabled()) return;
    EventValues v;
    v.reason = reason;
    Send("SendEventConfigFail", EventCallback::get_config_fail, std::move(v), advertisingId);
}

void QsmProvider::SendEventConfigSuccess(int responseTime, int retryCount) {
    if (!IsEventSendingEnabled()) return;
    EventValues v;
    v.responseMs = responseTime;
    v.retryCount = retryCount;
    Send("SendEventConfigSuccess", EventCallback::get_config_success, std::move(v), advertisingId);
}

void QsmProvider::SendEventSongRequest(const std::string& songID) {
    if (!IsEventSendingEnabled()) return;
    SendFileEvent("SendEventSongRequest", EventCallback::song_request, songID, {});
}

namespace {
EventValues SongValues(int level, const std::string& unlock, std::vector<std::string> ids) {
    EventValues v;
    v.level = level;
    v.unlock = unlock;
    v.playType = Share::PlayType;
    v.ids = std::move(ids);
    return v;
}
}  // namespace

void QsmProvider::SendEventSongStart(const std::string& songID, int level, const std::string& unlock) {
    if (!IsEventSendingEnabled()) return;
    SendFileEvent("SendEventSongStart", EventCallback::song_start, songID, SongValues(level, unlock, ContentIds()));
}

void QsmProvider::SendEventSongEnd(const std::string& songID, int level, const std::string& unlock) {
    if (!IsEventSendingEnabled()) return;
    SendFileEvent("SendEventSongEnd", EventCallback::song_end, songID, SongValues(level, unlock, ContentIds()));
}

void QsmProvider::SendEventSongResult(const std::string& songID, int level, const std::string& unlock, int playtime) {
    if (!IsEventSendingEnabled()) return;
    EventValues v = SongValues(level, unlock, ContentIds());
    v.playTime = playtime;
    SendFileEvent("SendEventSongResult", EventCallback::song_result, songID, std::move(v));
}

void QsmProvider::SendEventSongFail(const std::string& songID, int level, const std::string& unlock) {
    if (!IsEventSendingEnabled()) return;
    SendFileEvent("SendEventSongFail", EventCallback::song_fail, songID, SongValues(level, unlock, ContentIds()));
}

void QsmProvider::SendEventGetMp3Start(const std::string& songID) {
    if (!IsEventSendingEnabled()) return;
    SendFileEvent("SendEventGetMp3Start", EventCallback::get_mp3_start, songID, {});
}

void QsmProvider::SendEventStartDownloadMp3Link(const std::string& songID, const std::string& url) {
    if (!IsEventSendingEnabled()) return;
    EventValues v;
    v.url = url;
    SendFileEvent("SendEventStartDownloadMp3Link", EventCallback::start_download_mp3_link, songID, std::move(v));
}

void QsmProvider::SendEventDownloadContentMp3Start(const std::string& songID) {
    if (!IsEventSendingEnabled()) return;
    SendFileEvent("SendEventDownloadContentMp3Start", EventCallback::download_content_mp3_start, songID, {});
}

void QsmProvider::SendEventGetMp3Fail(const std::string& songID, const std::string& reason) {
    if (!IsEventSendingEnabled()) return;
    EventValues v;
    v.reason = reason;
    SendFileEvent("SendEventGetMp3Fail", EventCallback::get_mp3_fail, songID, std::move(v));
}

void QsmProvider::SendEventGetMp3Success(const std::string& songID, int responseTime, int attempt) {
    if (!IsEventSendingEnabled()) return;
    EventValues v;
    v.responseMs = responseTime;
    v.attempt = attempt;
    SendFileEvent("SendEventGetMp3Success", EventCallback::get_mp3_success, songID, std::move(v));
}

void QsmProvider::SendEventDownloadContentMp3Finish(const std::string& songID, int responseTime, int attempt) {
    if (!IsEventSendingEnabled()) return;
    EventValues v;
    v.responseMs = responseTime;
    v.attempt = attempt;
    SendFileEvent("SendEventDownloadContentMp3Finish", EventCallback::download_content_mp3_finish, songID,
                  std::move(v));
}

void QsmProvider::SendEventGetMidiStart(const std::string& songID) {
    if (!IsEventSendingEnabled()) return;
    SendFileEvent("SendEventGetMidiStart", EventCallback::get_midi_start, songID, {});
}

void QsmProvider::SendEventStartDownloadMidiLink(const std::string& songID, const std::string& url) {
    if (!IsEventSendingEnabled()) return;
    EventValues v;
    v.url = url;
    SendFileEvent("SendEventStartDownloadMidiLink", EventCallback::start_download_midi_link, songID, std::move(v));
}

void QsmProvider::SendEventDownloadContentMidiStart(const std::string& songID) {
    if (!IsEventSendingEnabled()) return;
    SendFileEvent("SendEventDownloadContentMidiStart", EventCallback::download_content_midi_start, songID, {});
}

void QsmProvider::SendEventGetMidiFail(const std::string& songID, const std::string& reason) {
    if (!IsEventSendingEnabled()) return;
    EventValues v;
    v.reason = reason;
    SendFileEvent("SendEventGetMidiFail", EventCallback::get_midi_fail, songID, std::move(v));
}

void QsmProvider::SendEventGetMidiSuccess(const std::string& songID, int responseTime, int attempt) {
    if (!IsEventSendingEnabled()) return;
    EventValues v;
    v.responseMs = responseTime;
    v.attempt = attempt;
    SendFileEvent("SendEventGetMidiSuccess", EventCallback::get_midi_success, songID, std::move(v));
}

void QsmProvider::SendEventDownloadContentMidiFinish(const std::string& songID, int responseTime, int attempt) {
    if (!IsEventSendingEnabled()) return;
    EventValues v;
    v.responseMs = responseTime;
    v.attempt = attempt;
    SendFileEvent("SendEventDownloadContentMidiFinish", EventCallback::download_content_midi_finish, songID,
                  std::move(v));
}

void QsmProvider::SendEventFirstOpen(const std::string& adId) {
    if (!IsEventSendingEnabled()) return;
    Send("SendEventFirstOpen", EventCallback::first_open, {}, adId);
}

}  // namespace Melvaran::Qsm
