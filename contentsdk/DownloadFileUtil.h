// contentsdk/DownloadFileUtil.h — the SDK's one downloader: GET with retries, and the event POST.
//
// OnDownloadFile starts a download and returns its id. Each download keeps its own callbacks for its
// whole life, retries included, so two downloads of one URL never report to each other's callers.
// A download makes up to 1 + maxRetry attempts, one after the other with no pause: retry 1 goes to
// the same URL, retries 2 and up to the fallback media host (the configuration's `link` prefix
// swapped for the fallback media base). Every failed attempt writes the trace
// "Failed to download. " + error and calls the attempt-failure callback (error, retry count, URL);
// the progress callback gets the running attempt's progress every frame; the result callback is
// called exactly once, with the result or, when every attempt failed, with nothing.
//
// Only addresses QsmSettings::IsAllowedUrl accepts go out; any other fails its attempt with
// "Refused address: only https is allowed".
//
// Every request carries the cookie "bundleID=<application identifier>". Callbacks run on the main
// thread, in later frames, never inside OnDownloadFile. Routines run on this component's object.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "contentsdk/ExtraInfoDownload.h"
#include "contentsdk/SingletonQsm.h"
#include "engine/Coroutine.h"
#include "engine/WebRequest.h"

namespace Melvaran::Qsm {

class DownloadFileUtil : public SingletonQsm<DownloadFileUtil> {
public:
    static constexpr const char* kFullTypeName = "Melvaran.Qsm.DownloadFileUtil";
    static constexpr const char* kRefusedAddress = "Refused address: only https is allowed";

    enum class TypeCacheHeader { Cache = 0, Not_Cache = 1 };

    using ResultCallback = std::function<void(const std::optional<ExtraInfoDownload>& result)>;
    using AttemptFailCallback = std::function<void(const std::string& error, int retryCount, const std::string& url)>;
    using ProgressCallback = std::function<void(float progress)>;
    using ReportCallback = std::function<void(std::shared_ptr<engine::WebRequest> request)>;

    // Starts a download; 0 (and nothing else) for an empty URL. A negative time-out becomes 1 s.
    // A body longer than maxBodyBytes (0: no limit) fails its attempt as soon as it passes it.
    std::uint64_t OnDownloadFile(const std::string& url, ResultCallback resultCallback,
                                 AttemptFailCallback resultCallBackFail, ProgressCallback processCallback,
                                 int secondTimeout, int maxRetry,
                                 TypeCacheHeader typeCacheHeader = TypeCacheHeader::Not_Cache,
                                 std::size_t maxBodyBytes = engine::DownloadCap::kAudio);
    // Forgets a download's callbacks: it runs on but reports nothing.
    void Forget(std::uint64_t downloadId);
    bool IsRunning(std::uint64_t downloadId) const { return downloads_.count(downloadId) != 0; }

    // One POST of the form field "data" = jsonData, 10 s time-out. The callback gets the finished
    // request, or null on a network or HTTP error (or a refused address).
    void OnReportToServer(const std::string& url, const std::string& jsonData, ReportCallback resultCallback);
    // The same as a routine to await (the resend loop waits for each post in turn).
    engine::Coroutine OnReportToServerRoutine(std::string url, std::string jsonData, ReportCallback resultCallback);

    // The URL of retry `retryCount`: for 2 and up, every occurrence of the current configuration's
    // `link` replaced by the fallback media base; otherwise (or with no link) unchanged.
    static std::string GetRetryUrl(int retryCount, const std::string& url);

private:
    struct Download {
        ResultCallback result;
        AttemptFailCallback attemptFailed;
        ProgressCallback progress;
        std::size_t maxBodyBytes = 0;
    };

    engine::Coroutine OnDownloadFileRoutine(std::uint64_t id, std::string url, int secondTimeout, int maxRetry,
                                            TypeCacheHeader typeCacheHeader);
    // The download's record, or null once it was forgotten.
    Download* Find(std::uint64_t id);

    std::map<std::uint64_t, Download> downloads_;
    std::uint64_t nextId_ = 1;
};

}  // namespace Melvaran::Qsm
