/*
 * Runs each download as a coroutine that knows its callbacks only by id, through the downloads_
 * map. OnDownloadFile stores the record and starts the routine, which looks the record up again
 * after each wait, because Forget may have erased it meanwhile. GetRetryUrl picks the address of
 * each attempt, and the result callback ends the routine. Reports take a simpler path: one POST,
 * no record and no retry.
 */
#include "contentsdk/DownloadFileUtil.h"

#include "contentsdk/EventData.h"
#include "contentsdk/QsmSettings.h"
#include "contentsdk/Share.h"
#include "contentsdk/Utilities.h"
#include "engine/PlayerPrefs.h"

namespace Melvaran::Qsm {
namespace {

// Serves both as the response header's name and as the PlayerPrefs key its value is kept under.
constexpr const char* kLastModifiedKey = "Last-Modified";
constexpr int kReportTimeoutSeconds = 10;

// Form encoding of one field value (RFC 3986 unreserved characters stay, the rest is %XX).
std::string FormEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3 / 2);
    // The bytes must be unsigned: with a signed char, those above 127 would make c >> 4 negative
    // and index outside kHex.
    for (unsigned char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            // High half first: '{' is 0x7B, so 7 and 11 pick '7' and 'B' and give %7B.
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0F]);
        }
    }
    return out;
}

}  // namespace

std::string DownloadFileUtil::GetRetryUrl(int retryCount, const std::string& url) {
    if (retryCount < 2) return url;
    if (!Share::HasInitConfig()) return url;
    const std::string& link = Share::GetInHouseQsmInitConfig().link;
    // An empty link would match at every position without moving from forward, and the loop below
    // would never end.
    if (link.empty()) return url;
    const std::string fallback = EventData::GOOGLE_FILE();
    std::string out;
    std::size_t from = 0;
    // The search goes on in the original url, past the last match, so a fallback that itself
    // contains link is not replaced again. With link "ab", "abxab" becomes fallback, "x",
    // fallback.
    for (std::size_t at = url.find(link); at != std::string::npos; at = url.find(link, from)) {
        out.append(url, from, at - from);
        out += fallback;
        from = at + link.size();
    }
    out.append(url, from, std::string::npos);
    return out;
}

std::uint64_t DownloadFileUtil::OnDownloadFile(const std::string& url, ResultCallback resultCallback,
                                               AttemptFailCallback resultCallBackFail,
                                               ProgressCallback processCallback, int secondTimeout, int maxRetry,
                                               TypeCacheHeader typeCacheHeader, std::size_t maxBodyBytes) {
    if (url.empty()) return 0;
    // Ids start at 1, which leaves 0 free to mean that nothing was started.
    const std::uint64_t id = nextId_++;
    // The record must be in place before the routine starts, since the routine finds its callbacks
    // and size limit there.
    downloads_[id] = Download{std::move(resultCallback), std::move(resultCallBackFail), std::move(processCallback),
                              maxBodyBytes};
    // Only negative values are replaced; a time-out of 0 is passed on as it is.
    StartCoroutine(OnDownloadFileRoutine(id, url, secondTimeout < 0 ? 1 : secondTimeout, maxRetry, typeCacheHeader));
    return id;
}

void DownloadFileUtil::Forget(std::uint64_t downloadId) { downloads_.erase(downloadId); }

// The pointer holds until the record is erased, so don't keep it across a co_await or a callback;
// look it up again instead.
DownloadFileUtil::Download* DownloadFileUtil::Find(std::uint64_t id) {
    const auto it = downloads_.find(id);
    return it == downloads_.end() ? nullptr : &it->second;
}

// The strings are taken by value because the coroutine outlives the call, and references could
// dangle after the first wait.
engine::Coroutine DownloadFileUtil::OnDownloadFileRoutine(std::uint64_t id, std::string url, int secondTimeout,
                                                          int maxRetry, TypeCacheHeader typeCacheHeader) {
    // Callbacks never run inside OnDownloadFile, not even for a refused address.
    co_await engine::NextFrame();
    // The exit test is at the bottom, so one attempt is made even with maxRetry 0; with maxRetry
    // 2, retryCount runs 0, 1, 2.
    for (int retryCount = 0;; ++retryCount) {
        const std::string attemptUrl = GetRetryUrl(retryCount, url);
        std::string error;
        std::shared_ptr<engine::WebRequest> request;
        if (!QsmSettings::IsAllowedUrl(attemptUrl)) {
            error = kRefusedAddress;
        } else {
            request = engine::WebRequest::Get(attemptUrl);
            request->SetRequestHeader("Cookie", "bundleID=" + EventData::GetBundleId());
            if (typeCacheHeader == TypeCacheHeader::Cache) {
                const std::string lastModified = engine::PlayerPrefs::GetString(kLastModifiedKey, "");
                if (!lastModified.empty()) request->SetRequestHeader("If-Modified-Since", lastModified);
            }
            request->timeout = secondTimeout;
            if (const Download* d = Find(id)) request->maxBodyBytes = d->maxBodyBytes;
            request->SendWebRequest();
            while (!request->isDone()) {
                if (Download* d = Find(id); d && d->progress) {
                    const float progress = request->downloadProgress();
                    // Called through a copy, because the callback may call Forget, which would
                    // destroy the stored function while it runs.
                    ProgressCallback progressCallback = d->progress;
                    progressCallback(progress);
                }
                co_await engine::NextFrame();
            }
            error = request->error();
        }

        if (error.empty()) {
            // A forgotten download stops here, before its Last-Modified date is saved.
            Download* d = Find(id);
            if (!d) co_return;
            ExtraInfoDownload extra;
            extra.webRequest = request;
            extra.retryTime = retryCount;
            // The callback is moved out and the record erased before the call, so inside it
            // IsRunning is already false and Forget does no harm.
            ResultCallback done = std::move(d->result);
            downloads_.erase(id);
            if (typeCacheHeader == TypeCacheHeader::Cache) {
                const std::string lastModified = request->GetResponseHeader(kLastModifiedKey);
                if (!lastModified.empty()) engine::PlayerPrefs::SetString(kLastModifiedKey, lastModified);
            }
            if (done) done(extra);
            co_return;
        }

        Utilities::OnTrace("Failed to download. " + error);
        if (Download* d = Find(id); d && d->attemptFailed) {
            // Copied rather than moved, as later attempts need it again.
            AttemptFailCallback failed = d->attemptFailed;
            failed(error, retryCount, attemptUrl);
        }
        if (retryCount + 1 > maxRetry) {
            // Looked up afresh, since the failure callback may just have forgotten this download.
            // Forgetting does not cut the retries short; they run on silently to this point.
            Download* d = Find(id);
            if (!d) co_return;
            ResultCallback done = std::move(d->result);
            downloads_.erase(id);
            if (done) done(std::nullopt);
            co_return;
        }
    }
}

void DownloadFileUtil::OnReportToServer(const std::string& url, const std::string& jsonData,
                                        ReportCallback resultCallback) {
    StartCoroutine(OnReportToServerRoutine(url, jsonData, std::move(resultCallback)));
}

engine::Coroutine DownloadFileUtil::OnReportToServerRoutine(std::string url, std::string jsonData,
                                                            ReportCallback resultCallback) {
    std::shared_ptr<engine::WebRequest> request;
    if (QsmSettings::IsAllowedUrl(url)) {
        request = engine::WebRequest::Post(url, "data=" + FormEncode(jsonData));
        request->timeout = kReportTimeoutSeconds;
        request->SendWebRequest();
        while (!request->isDone()) co_await engine::NextFrame();
    } else {
        Utilities::OnTrace(std::string("Event report not sent. ") + kRefusedAddress);
        // A refusal waits a frame as well, so its callback does not run within the call that
        // started the report.
        co_await engine::NextFrame();
    }
    // request is still null after a refusal, so it has to be tested first.
    const bool ok = request && request->result() == engine::WebRequest::Result::Success && request->error().empty();
    if (resultCallback) resultCallback(ok ? request : nullptr);
}

}  // namespace Melvaran::Qsm
