// platform/cloud/RemoteConfig.h — the cloud service's remote configuration (stand-in).
//
// Values are texts under keys, as the service keeps them; ConfigValue reads one as text, number or
// boolean. Three layers, first hit wins: the activated values of the last fetch (source Remote),
// the defaults the game handed in (Default), else nothing (Static: "", 0, false).
//
// - SetDefaults merges key by key: a later call replaces the keys it names and keeps the others.
// - FetchAsync answers on the stand-in's worker thread (CloudStandIn.h). The fetched values come
//   from the configured URL when there is one (http or https only, 10 s limit, 1 MiB at most, a
//   2xx status), otherwise from <writable folder>/remote_config.json; a missing file is a server
//   with nothing configured (success, no values). The body is one JSON object: strings are taken
//   as they are, numbers and booleans as their JSON text, objects and arrays as compact JSON, null
//   as "no value". Anything else (unreadable, not JSON, not an object, an HTTP error) faults the
//   fetch and keeps what was fetched before. Offline (platform::SetOffline) every fetch faults.
//   A fetch within `cacheExpirationSeconds` of the last successful one answers from that one.
// - Fetched values take effect only with ActivateFetched(). The activated values are kept in
//   <writable folder>/remote_config_active.json and read again by the next start, so a start whose
//   fetch faults still reads the values activated before.
// Values are never written to the log or to the call log (defaults may hold secrets).
//
// Any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform::cloud {

enum class ValueSource { Static, Default, Remote };

struct ConfigValue {
    ValueSource source = ValueSource::Static;
    std::string data;

    // The reads below give nullopt when the text is not of that kind (a remote "abc" read as a
    // number). A Static value reads as "", 0, 0.0 and false.
    std::string StringValue() const { return data; }
    // Decimal text, surrounding blanks allowed; nullopt for non-finite or out-of-range numbers.
    std::optional<double> DoubleValue() const;
    // Decimal integer text within 64 bits.
    std::optional<int64_t> LongValue() const;
    // "true"/"t"/"yes"/"y"/"on"/"1" and "false"/"f"/"no"/"n"/"off"/"0"/"" (any case).
    std::optional<bool> BooleanValue() const;
};

using DefaultValue = std::variant<bool, int64_t, double, std::string>;

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { None, Invalid, Throttled, Error };

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::None;
    double fetchTime = 0.0;  // the stand-in's clock at the last successful fetch
};

// How the fetch's asynchronous task ended.
struct FetchResult {
    bool completed = true;
    bool cancelled = false;
    bool faulted = false;
    std::string error;  // why it faulted
    bool ok() const { return completed && !cancelled && !faulted; }
};

// A scripted outcome for the next fetch (tests).
enum class FetchScript { Normal, Cancel, Fault, Throttle };

class RemoteConfig {
public:
    static void SetDefaults(const std::vector<std::pair<std::string, DefaultValue>>& defaults);
    static void SetDeveloperMode(bool on);
    static bool DeveloperMode();

    static void FetchAsync(double cacheExpirationSeconds, std::function<void(const FetchResult&)> done);
    // Makes the last fetched values the active ones; false when nothing new was fetched.
    static bool ActivateFetched();

    static ConfigValue GetValue(const std::string& key);
    // Every key with a default or an active value, sorted.
    static std::vector<std::string> Keys();
    static ConfigInfo Info();

    // The values of a fetch answer's body, read as described above; nullopt (with the reason)
    // when it is not one JSON object.
    static std::optional<std::map<std::string, std::string>> ParseAnswer(std::string_view text,
                                                                         std::string* error = nullptr);

    // The text form a default is kept in ("true", "5", "0.5", the text itself).
    static std::string DefaultText(const DefaultValue& value);

    // ---- configuration and scripting ----
    // Fetch from this address instead of the file ("" goes back to the file).
    static void SetSourceUrl(std::string url);
    static std::string SourceUrl();
    // <writable folder>/remote_config.json
    static std::string SourceFile();
    // <writable folder>/remote_config_active.json: the activated values of the last fetch.
    static std::string ActiveFile();
    // Outcomes for the next fetches, used one per fetch, in order.
    static void ScriptNextFetch(FetchScript script);
    // Forgets everything held in memory, as a new process would (the activated values on disk stay).
    static void ResetForTests();
};

}  // namespace platform::cloud
