// contentsdk/QsmSettings.h — where the content SDK talks to, and with which key.
//
// The SDK key and the three hosts (configuration, fallback media, events) are settings, never
// built in. They are read once, on first use, from (later wins):
//   1. the defaults below (reserved ".invalid" hosts that never resolve, an empty key),
//   2. the JSON file <writable folder>/qsm_settings.json, keys "key", "configHost", "mediaHost",
//      "eventHost", "loopbackHttp" (any of them may be left out),
//   3. the environment: GATEBEAT_QSM_KEY, GATEBEAT_QSM_HOST (configuration host),
//      GATEBEAT_QSM_MEDIA_HOST, GATEBEAT_QSM_EVENT_HOST, GATEBEAT_QSM_LOOPBACK_HTTP ("1" or "0").
// A host is a name with an optional port ("cdn.example.com", "127.0.0.1:8080"); anything else
// (a scheme, a path, spaces) is refused with a warning and the earlier value stays.
//
// Only https reaches the network. Plain http is allowed for one case: loopbackHttp is on and the
// host is the local machine (127.0.0.1, localhost, [::1]) — the test servers. IsAllowedUrl is the
// gate every SDK request passes.
//
// The key is secret: it is never logged, and Redact() strips it from any text before the SDK
// traces it (the configuration URL carries the key in its path).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Melvaran::Qsm {

struct QsmSettingsData {
    std::string key;
    std::string configHost = "qsm-config.gatebeat.invalid";
    std::string mediaHost = "qsm-media.gatebeat.invalid";
    std::string eventHost = "qsm-events.gatebeat.invalid";
    bool loopbackHttp = false;
};

class QsmSettings {
public:
    // The settings in force (loaded on first call). Thread-safe.
    static QsmSettingsData Current();
    // Replaces the settings (tests, or a developer tool). Reset() forgets them so the next
    // Current() reads the file and the environment again.
    static void Set(QsmSettingsData data);
    static void Reset();

    // Reads the settings as described above, without keeping them.
    static QsmSettingsData Load();
    // Applies one settings file's JSON text over `data`; a syntax error changes nothing and says why.
    static bool ApplyJson(std::string_view text, QsmSettingsData& data, std::string* error = nullptr);

    // "https://<configHost>/Qdv/Config/" (http for a loopback test host).
    static std::string ConfigBase();
    // "https://<mediaHost>/Qdv/media/": where download retries 2 and 3 go.
    static std::string FallbackMediaBase();
    // "https://<eventHost>/initEvent": the built-in event endpoint.
    static std::string EventUrl();

    // True for an https URL, or an http URL to the local machine while loopbackHttp is on.
    static bool IsAllowedUrl(std::string_view url);
    // The text with every occurrence of the current key replaced by "***".
    static std::string Redact(std::string_view text);

    // A host as accepted above, or nullopt.
    static std::optional<std::string> ValidHost(std::string_view host);
    static bool IsLoopbackHost(std::string_view hostWithPort);
};

}  // namespace Melvaran::Qsm
