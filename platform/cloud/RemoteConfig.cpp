/*
 * Keeps keyed text values in one process-wide, mutex-guarded state and moves them through three
 * stages: an answer fills the fetched map, activation copies that to the active map and to disk,
 * and lookups read active before defaults. A fetch chooses its outcome on the calling thread, then
 * leaves the rest to a queued answer that updates the state and calls the game back. Downloads run
 * on a further thread and release their answer when finished. The lock is not recursive, so
 * callbacks and warnings wait until it is released.
 */
#include "platform/cloud/RemoteConfig.h"

#include "engine/Debug.h"
#include "engine/Files.h"
#include "engine/JsonRecord.h"
#include "engine/Paths.h"
#include "engine/Text.h"
#include "platform/cloud/CloudStandIn.h"
#include "platform/device/Reachability.h"

#include <curl/curl.h>

#include <array>
#include <charconv>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>

namespace platform::cloud {
namespace {

constexpr long kDownloadTimeoutSeconds = 10;
// 1 << 20 is 1048576 bytes. A body of exactly that size still passes; one byte more ends the
// transfer.
constexpr std::size_t kMaxBodyBytes = 1 << 20;

using ValueMap = std::map<std::string, std::string>;

// Everything below the mutex is read and written only with it held. Because the mutex cannot be
// locked twice by one thread, code holding it must not call a RemoteConfig method that locks;
// SourceFile and ActiveFile do not.
struct ConfigState {
    std::mutex mutex;
    ValueMap defaults;
    // Stays filled after activation; fetchedPending, not emptiness, tells whether there is
    // something to activate, so an empty answer can be activated too.
    ValueMap fetched;
    ValueMap active;
    std::string activeLoadedFrom;  // the file `active` was read from ("": not read yet)
    bool fetchedPending = false;  // fetched since the last activation
    // Kept apart from lastSuccess because 0.0 is also a possible clock reading.
    bool haveSuccess = false;
    // Measured on detail::Now(), so it compares only with that clock, not with calendar time.
    double lastSuccess = 0.0;
    ConfigInfo info;
    bool developerMode = false;
    std::string sourceUrl;
    std::deque<FetchScript> scripts;
};

// A function-local static is built on first use, and the language makes that safe when several
// threads arrive at once. The fields still need the lock.
ConfigState& state() {
    static ConfigState s;
    return s;
}

// Remote values may carry blanks around the number.
constexpr engine::text::NumberForm kValueNumber{.blanks = true};

// to_chars without a precision gives the shortest text that reads back as the same double,
// whatever the locale: 0.5 gives "0.5" and 5.0 gives "5". That form also makes a zero cache time
// show up as "Fetch(0)" in the call log.
std::string NumberText(double v) {
    std::array<char, 64> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v);
    return ec == std::errc() ? std::string(buffer.data(), end) : std::string("0");
}

// 32 characters hold any 64-bit integer, whose longest text is 20 characters, sign included.
template <class I>
std::string IntegerText(I v) {
    std::array<char, 32> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v);
    return ec == std::errc() ? std::string(buffer.data(), end) : std::string("0");
}

// When ok is true an empty map is a valid answer; when it is false only error counts. The braces
// used below, such as {false, {}, text}, depend on this member order.
struct FetchedValues {
    bool ok = false;
    ValueMap values;
    std::string error;
};

// The body of a fetch answer: one JSON object of key -> value.
FetchedValues ParseValues(const std::string& text, const std::string& where) {
    FetchedValues out;
    std::string error;
    const std::optional<engine::Json> parsed = engine::ParseJson(text, &error);
    if (!parsed) {
        out.error = where + " is not JSON: " + error;
        return out;
    }
    if (!parsed->is_object()) {
        out.error = where + " must hold one JSON object of key/value pairs";
        return out;
    }
    for (const auto& [key, value] : parsed->items()) {
        // A null leaves the key out altogether, so a lookup falls through to the default instead
        // of finding an empty remote text.
        if (value.is_null()) continue;
        if (value.is_string()) {
            out.values[key] = value.get<std::string>();
        } else if (value.is_boolean()) {
            out.values[key] = value.get<bool>() ? "true" : "false";
        } else if (value.is_number_unsigned()) {
            // Unsigned numbers have a case of their own so that one above 9223372036854775807 is
            // never forced through int64_t.
            out.values[key] = IntegerText(value.get<std::uint64_t>());
        } else if (value.is_number_integer()) {
            out.values[key] = IntegerText(value.get<std::int64_t>());
        } else if (value.is_number_float()) {
            // The number is written anew from the double, so 0.50 becomes "0.5" and 1.0 becomes
            // "1".
            out.values[key] = NumberText(value.get<double>());
        } else {
            out.values[key] = engine::DumpJson(value);
        }
    }
    out.ok = true;
    return out;
}

// FetchAsync calls this inside the queued answer, so the file is read when the answer is given; an
// edit made during the delay still counts.
FetchedValues ReadSourceFile() {
    const std::string path = RemoteConfig::SourceFile();
    if (!engine::Files::FileExists(path)) return FetchedValues{true, {}, {}};
    engine::FileRead read = engine::Files::ReadFile(path);
    if (!read) return FetchedValues{false, {}, read.error};
    return ParseValues(read.data, path);
}

// The activated values live on in the writable folder, as the service keeps them on a device, so
// a later start that cannot fetch still reads what was activated before. Called with the lock
// held; what went wrong comes back as text, to be logged once the lock is released.
std::string EnsureActiveLoaded(ConfigState& s) {
    const std::string path = RemoteConfig::ActiveFile();
    if (s.activeLoadedFrom == path) return {};
    // Noted before the read, so a broken file is reported once and not reopened on each lookup. A
    // different path, after the writable folder changes, fails the test above and loads afresh.
    s.activeLoadedFrom = path;
    s.active.clear();
    if (!engine::Files::FileExists(path)) return {};
    engine::FileRead read = engine::Files::ReadFile(path);
    FetchedValues stored = read ? ParseValues(read.data, path) : FetchedValues{false, {}, read.error};
    if (!stored.ok)
        return "Remote configuration: the activated values on disk are unreadable and are not used (" +
               stored.error + ")";
    s.active = std::move(stored.values);
    return {};
}

void LogWarning(const std::string& warning) {
    if (!warning.empty()) engine::Debug::LogWarning(warning);
}

// Every value is written as a JSON string, so reading the file back takes the string case of
// ParseValues and returns the exact text: "007" stays "007" and "true" is not turned into a
// boolean.
std::string ActiveText(const ValueMap& values) {
    engine::Json doc = engine::Json::object();
    for (const auto& [key, value] : values) doc[key] = value;
    return engine::DumpJson(doc);
}

// curl may call this many times for one body, so the limit is tested against the total gathered so
// far. Returning fewer bytes than were offered makes curl stop.
size_t CollectBody(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<std::string*>(user);
    const size_t n = size * count;
    if (body->size() + n > kMaxBodyBytes) return 0;  // ends the transfer as a write error
    body->append(data, n);
    return n;
}

// A nonzero return makes curl abort the transfer, which lets Shutdown join the download thread
// without waiting for the full timeout.
int StopWhenAsked(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
}

// Blocks until the transfer ends, so it belongs on a background thread. The body, the error buffer
// and the stop flag are handed to curl by address and must outlive the handle.
FetchedValues Download(const std::string& url, const std::atomic<bool>& stopping) {
    CURL* curl = curl_easy_init();
    if (curl == nullptr) return FetchedValues{false, {}, "cannot start a download"};
    std::string body;
    std::array<char, CURL_ERROR_SIZE> errorBuffer{};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are limited separately, so a server cannot send the transfer on to another scheme.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, kDownloadTimeoutSeconds);
    // Keeps curl from using signals for its timeouts, which is needed because this runs beside
    // other threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &CollectBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    // curl calls the progress function only when this is 0; without it the stop flag would never
    // be looked at.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &StopWhenAsked);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &stopping);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer.data());
    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    // The status has to be read before the cleanup, which destroys the handle.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);

    if (code != CURLE_OK) {
        // curl does not fill the buffer for every error; the general text for the code stands in
        // when it is empty.
        const std::string detail = errorBuffer[0] != '\0' ? errorBuffer.data() : curl_easy_strerror(code);
        return FetchedValues{false, {}, "download of the remote configuration failed: " + detail};
    }
    // curl counts a 404 or 500 as a completed transfer, so the status needs its own test, or an
    // error page would be parsed as values.
    if (status < 200 || status > 299)
        return FetchedValues{false, {}, "the remote configuration server answered status " + IntegerText(status)};
    return ParseValues(body, "the remote configuration from " + url);
}

// Applies the outcome of a fetch to the state and returns the task result handed to the game.
FetchResult Apply(FetchScript script, const FetchedValues* values, bool fromCache) {
    FetchResult result;
    ConfigState& s = state();
    std::string warning;
    {
        std::lock_guard lock(s.mutex);
        const double now = detail::Now();
        switch (script) {
            case FetchScript::Cancel:
                result.cancelled = true;
                s.info.lastFetchStatus = LastFetchStatus::Failure;
                s.info.lastFetchFailureReason = FetchFailureReason::Error;
                break;
            case FetchScript::Fault:
                result.faulted = true;
                result.error = "the fetch failed";
                s.info.lastFetchStatus = LastFetchStatus::Failure;
                s.info.lastFetchFailureReason = FetchFailureReason::Error;
                break;
            case FetchScript::Throttle:
                result.faulted = true;
                result.error = "fetch throttled";
                s.info.lastFetchStatus = LastFetchStatus::Failure;
                s.info.lastFetchFailureReason = FetchFailureReason::Throttled;
                break;
            case FetchScript::Normal:
                // A cached answer leaves lastSuccess alone, so repeated fetches do not stretch the
                // cache time, and leaves fetchedPending alone, so values already activated are not
                // offered again.
                if (fromCache) {
                    s.info.lastFetchStatus = LastFetchStatus::Success;
                    s.info.lastFetchFailureReason = FetchFailureReason::None;
                } else if (values != nullptr && values->ok) {
                    s.fetched = values->values;
                    s.fetchedPending = true;
                    s.haveSuccess = true;
                    s.lastSuccess = now;
                    s.info = ConfigInfo{LastFetchStatus::Success, FetchFailureReason::None, now};
                } else {
                    result.faulted = true;
                    result.error = values != nullptr ? values->error : "no answer";
                    s.info.lastFetchStatus = LastFetchStatus::Failure;
                    s.info.lastFetchFailureReason = FetchFailureReason::Error;
                    warning = "Remote configuration fetch failed: " + result.error;
                }
                break;
        }
    }
    if (!warning.empty()) engine::Debug::LogWarning(warning);
    return result;
}

// `done` may be empty, and calling an empty std::function would throw. The result is an argument,
// so Apply has finished and released the lock before `done` runs; the callback can therefore call
// ActivateFetched or GetValue directly.
void Answer(const std::function<void(const FetchResult&)>& done, const FetchResult& result) {
    if (done) done(result);
}

}  // namespace

// ---- ConfigValue ---------------------------------------------------------------------------

std::optional<double> ConfigValue::DoubleValue() const {
    // A key with no value answers 0 here without its empty text reaching the parser, which keeps
    // "not configured" apart from "not a number".
    if (source == ValueSource::Static) return 0.0;
    return engine::text::ParseDouble(data, kValueNumber);
}

std::optional<int64_t> ConfigValue::LongValue() const {
    if (source == ValueSource::Static) return int64_t{0};
    return engine::text::ParseInt64(data, kValueNumber);
}

std::optional<bool> ConfigValue::BooleanValue() const {
    if (source == ValueSource::Static) return false;
    // Blanks and case are dropped first, so " Yes " is true and a text of blanks alone matches the
    // "" entry and is false. A text in neither list, such as "2", gives nullopt.
    const std::string lower = engine::text::Lower(engine::text::Trim(data));
    static constexpr std::array<const char*, 6> kTrue{"1", "true", "t", "yes", "y", "on"};
    static constexpr std::array<const char*, 7> kFalse{"0", "false", "f", "no", "n", "off", ""};
    for (const char* t : kTrue)
        if (lower == t) return true;
    for (const char* f : kFalse)
        if (lower == f) return false;
    return std::nullopt;
}

// ---- RemoteConfig --------------------------------------------------------------------------

std::string RemoteConfig::DefaultText(const DefaultValue& value) {
    // Giving defaults the same text form as remote values lets ConfigValue read both with the same
    // code. `if constexpr` compiles only the branch that fits each alternative.
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) return v ? "true" : "false";
            else if constexpr (std::is_same_v<T, int64_t>) return IntegerText(v);
            else if constexpr (std::is_same_v<T, double>) return NumberText(v);
            else return v;
        },
        value);
}

// Only the keys go into the recorded call. A key named twice in one call keeps its last value.
void RemoteConfig::SetDefaults(const std::vector<std::pair<std::string, DefaultValue>>& defaults) {
    std::string call = "SetDefaults(";
    {
        std::lock_guard lock(state().mutex);
        bool first = true;
        for (const auto& [key, value] : defaults) {
            state().defaults[key] = DefaultText(value);
            call += (first ? "" : ",") + key;
            first = false;
        }
    }
    detail::RecordCall(call + ")");
}

void RemoteConfig::SetDeveloperMode(bool on) {
    {
        std::lock_guard lock(state().mutex);
        state().developerMode = on;
    }
    detail::RecordCall(std::string("SetDeveloperMode(") + (on ? "true" : "false") + ")");
}

bool RemoteConfig::DeveloperMode() {
    std::lock_guard lock(state().mutex);
    return state().developerMode;
}

// The outcome is chosen in a fixed order: script, cache, offline, file or download. `done` is
// never called from inside this method, and it is not called at all if Shutdown drops the answer
// first.
void RemoteConfig::FetchAsync(double cacheExpirationSeconds, std::function<void(const FetchResult&)> done) {
    detail::RecordCall("Fetch(" + NumberText(cacheExpirationSeconds) + ")");
    ConfigState& s = state();
    FetchScript script = FetchScript::Normal;
    bool fromCache = false;
    std::string url;
    {
        std::lock_guard lock(s.mutex);
        // One script is used up by each call, even when the cache could have answered, and it
        // takes precedence over the cache in Apply.
        if (!s.scripts.empty()) {
            script = s.scripts.front();
            s.scripts.pop_front();
        }
        // With a last success at 100 s and an expiration of 60, a call at 130 s is cached (30 <
        // 60) and one at 160 s fetches again (60 < 60 is false). An expiration of 0 always
        // fetches.
        fromCache = s.haveSuccess && cacheExpirationSeconds > 0.0 &&
                    detail::Now() - s.lastSuccess < cacheExpirationSeconds;
        url = s.sourceUrl;
    }

    if (script != FetchScript::Normal || fromCache) {
        detail::PostAnswer([done = std::move(done), script, fromCache] { Answer(done, Apply(script, nullptr, fromCache)); });
        return;
    }
    if (platform::IsOffline()) {
        const FetchedValues offline{false, {}, "no network connection"};
        detail::PostAnswer([done = std::move(done), offline] { Answer(done, Apply(FetchScript::Normal, &offline, false)); });
        return;
    }
    if (url.empty()) {
        detail::PostAnswer([done = std::move(done)] {
            const FetchedValues values = ReadSourceFile();
            Answer(done, Apply(FetchScript::Normal, &values, false));
        });
        return;
    }
    // The download runs beside the answer's delay; the answer waits for both.
    auto downloaded = std::make_shared<FetchedValues>();
    // Posted before the download starts because the download needs the id to release it. Both
    // lambdas share the result, so it stays alive whichever of them ends first.
    const std::uint64_t id = detail::PostAnswer(
        [done = std::move(done), downloaded] { Answer(done, Apply(FetchScript::Normal, downloaded.get(), false)); },
        /*ready=*/false);
    // The result must be complete before MarkReady, since the answer may read it on the worker
    // thread straight after.
    detail::RunBackground([url, downloaded, id](const std::atomic<bool>& stopping) {
        *downloaded = Download(url, stopping);
        detail::MarkReady(id);
    });
}

bool RemoteConfig::ActivateFetched() {
    bool activated = false;
    std::string warning;
    {
        std::lock_guard lock(state().mutex);
        ConfigState& s = state();
        if (s.fetchedPending) {
            EnsureActiveLoaded(s);  // only for the path: the fetched values replace what it read
            s.active = s.fetched;
            s.fetchedPending = false;
            activated = true;
            // Written with the lock still held, so two activations cannot leave the file and the
            // memory with different values. If the write fails the values are still active for
            // this run, and the method still returns true.
            if (auto written = engine::Files::WriteFileAtomic(s.activeLoadedFrom, ActiveText(s.active)); !written)
                warning = "Remote configuration: the activated values could not be kept on disk (" + written.error + ")";
        }
    }
    LogWarning(warning);
    detail::RecordCall("ActivateFetched");
    return activated;
}

ConfigValue RemoteConfig::GetValue(const std::string& key) {
    ConfigValue value;
    std::string warning;
    {
        std::lock_guard lock(state().mutex);
        ConfigState& s = state();
        warning = EnsureActiveLoaded(s);
        // The test is for the key, not for its text, so a remote "" wins over a default.
        if (auto it = s.active.find(key); it != s.active.end())
            value = ConfigValue{ValueSource::Remote, it->second};
        else if (auto at = s.defaults.find(key); at != s.defaults.end())
            value = ConfigValue{ValueSource::Default, at->second};
    }
    LogWarning(warning);
    return value;
}

std::vector<std::string> RemoteConfig::Keys() {
    // The map both merges keys found in the two layers and sorts them.
    std::map<std::string, bool> keys;
    std::string warning;
    {
        std::lock_guard lock(state().mutex);
        warning = EnsureActiveLoaded(state());
        for (const auto& [k, v] : state().defaults) keys[k] = true;
        for (const auto& [k, v] : state().active) keys[k] = true;
    }
    LogWarning(warning);
    std::vector<std::string> out;
    for (const auto& [k, v] : keys) out.push_back(k);
    return out;
}

// Uses the same parser as a fetch but touches no shared state, so nothing becomes fetched or
// active.
std::optional<std::map<std::string, std::string>> RemoteConfig::ParseAnswer(std::string_view text,
                                                                          std::string* error) {
    FetchedValues parsed = ParseValues(std::string(text), "the answer");
    if (!parsed.ok) {
        if (error) *error = parsed.error;
        return std::nullopt;
    }
    return std::move(parsed.values);
}

// Returns a copy. Starting a fetch does not set Pending again, so until the answer comes this
// shows the previous outcome.
ConfigInfo RemoteConfig::Info() {
    std::lock_guard lock(state().mutex);
    return state().info;
}

// FetchAsync copies the address when called, so a change affects later fetches, not one under way.
void RemoteConfig::SetSourceUrl(std::string url) {
    std::lock_guard lock(state().mutex);
    state().sourceUrl = std::move(url);
}

std::string RemoteConfig::SourceUrl() {
    std::lock_guard lock(state().mutex);
    return state().sourceUrl;
}

std::string RemoteConfig::SourceFile() { return engine::Paths::persistentDataPath() + "/remote_config.json"; }

// Worked out on each call, which is how EnsureActiveLoaded notices that the writable folder has
// moved.
std::string RemoteConfig::ActiveFile() { return engine::Paths::persistentDataPath() + "/remote_config_active.json"; }

void RemoteConfig::ScriptNextFetch(FetchScript script) {
    std::lock_guard lock(state().mutex);
    state().scripts.push_back(script);
}

void RemoteConfig::ResetForTests() {
    std::lock_guard lock(state().mutex);
    ConfigState& s = state();
    s.defaults.clear();
    s.fetched.clear();
    s.active.clear();
    s.activeLoadedFrom.clear();  // like a new process: the activated values are read from disk again
    s.fetchedPending = false;
    s.haveSuccess = false;
    s.lastSuccess = 0.0;
    s.info = ConfigInfo{};
    s.developerMode = false;
    s.sourceUrl.clear();
    s.scripts.clear();
}

}  // namespace platform::cloud
