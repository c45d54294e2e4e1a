/*
 * Keeps one process-wide copy of the settings behind a mutex, built on first use from the
 * defaults, then the JSON file, then the environment, with each host from those two sources
 * checked before it replaces the earlier value. The URL builders, the URL gate and the key masking
 * take a copy through Current() and work on that. Loading runs with the settings lock held, so
 * nothing it calls may come back to Current().
 */
#include "contentsdk/QsmSettings.h"

#include <cstdlib>
#include <mutex>

#include "engine/Debug.h"
#include "engine/Files.h"
#include "engine/JsonRecord.h"
#include "engine/Paths.h"
#include "engine/Text.h"

namespace Melvaran::Qsm {
namespace {

constexpr const char* kSettingsFile = "qsm_settings.json";

std::mutex& SettingsMutex() {
    static std::mutex mutex;
    return mutex;
}

// Empty until the first Current() or Set(), and again after Reset(). Callers hold SettingsMutex()
// for as long as they use the reference.
std::optional<QsmSettingsData>& Held() {
    static std::optional<QsmSettingsData> held;
    return held;
}

std::optional<std::string> Env(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to an empty text counts as unset, so it cannot blank a key that came from the
    // file.
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}

bool IsHostChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
           c == '_';
}

void ApplyHost(std::string& slot, std::string_view value, const char* what) {
    if (auto host = QsmSettings::ValidHost(value)) {
        slot = *host;
    } else {
        engine::Debug::LogWarning(std::string("Qsm settings: ignored an invalid ") + what + " host");
    }
}

// "scheme://host[:port]/..." split into its scheme and authority; false when it is not that shape.
bool SplitUrl(std::string_view url, std::string_view& scheme, std::string_view& authority) {
    const auto sep = url.find("://");
    if (sep == std::string_view::npos || sep == 0) return false;
    scheme = url.substr(0, sep);
    std::string_view rest = url.substr(sep + 3);
    const auto end = rest.find_first_of("/?#");
    authority = rest.substr(0, end);
    return !authority.empty();
}

std::string Base(const QsmSettingsData& data, const std::string& host, const char* path) {
    const bool plain = data.loopbackHttp && QsmSettings::IsLoopbackHost(host);
    return std::string(plain ? "http://" : "https://") + host + path;
}

}  // namespace

QsmSettingsData QsmSettings::Current() {
    std::lock_guard lock(SettingsMutex());
    if (!Held()) Held() = Load();
    return *Held();
}

void QsmSettings::Set(QsmSettingsData data) {
    std::lock_guard lock(SettingsMutex());
    Held() = std::move(data);
}

void QsmSettings::Reset() {
    std::lock_guard lock(SettingsMutex());
    Held().reset();
}

// Logs through Debug and not through Utilities::OnTrace, whose Redact() calls Current(): when
// Current() runs this, the non-recursive mutex is already held and that call would deadlock.
QsmSettingsData QsmSettings::Load() {
    QsmSettingsData data;
    if (auto path = engine::Files::SafeJoin(engine::Paths::persistentDataPath(), kSettingsFile);
        path && engine::Files::FileExists(*path)) {
        const engine::FileRead read = engine::Files::ReadFile(*path);
        std::string error;
        if (!read) {
            engine::Debug::LogWarning("Qsm settings: cannot read " + std::string(kSettingsFile) + ": " + read.error);
        } else if (!ApplyJson(read.data, data, &error)) {
            engine::Debug::LogWarning("Qsm settings: " + std::string(kSettingsFile) + " ignored: " + error);
        }
    }
    if (auto key = Env("GATEBEAT_QSM_KEY")) data.key = *key;
    if (auto host = Env("GATEBEAT_QSM_HOST")) ApplyHost(data.configHost, *host, "configuration");
    if (auto host = Env("GATEBEAT_QSM_MEDIA_HOST")) ApplyHost(data.mediaHost, *host, "media");
    if (auto host = Env("GATEBEAT_QSM_EVENT_HOST")) ApplyHost(data.eventHost, *host, "event");
    // A non-empty value other than "1" switches the flag off, even when the file switched it on.
    if (auto flag = Env("GATEBEAT_QSM_LOOPBACK_HTTP")) data.loopbackHttp = *flag == "1";
    return data;
}

bool QsmSettings::ApplyJson(std::string_view text, QsmSettingsData& data, std::string* error) {
    auto json = engine::ParseJson(text, error);
    if (!json) return false;
    if (!json->is_object()) {
        if (error) *error = "not a JSON object";
        return false;
    }
    // Fields change on a copy that replaces data at the end. An invalid host is skipped with its
    // warning; the other fields still apply and the result is true.
    QsmSettingsData next = data;
    const auto text_of = [&](const char* name) -> std::optional<std::string> {
        const auto it = json->find(name);
        // A field of another type counts as left out. An empty "key" is still a string and clears
        // the key.
        if (it == json->end() || !it->is_string()) return std::nullopt;
        return it->get<std::string>();
    };
    if (auto key = text_of("key")) next.key = *key;
    if (auto host = text_of("configHost")) ApplyHost(next.configHost, *host, "configuration");
    if (auto host = text_of("mediaHost")) ApplyHost(next.mediaHost, *host, "media");
    if (auto host = text_of("eventHost")) ApplyHost(next.eventHost, *host, "event");
    if (const auto it = json->find("loopbackHttp"); it != json->end() && it->is_boolean())
        next.loopbackHttp = it->get<bool>();
    data = std::move(next);
    return true;
}

std::string QsmSettings::ConfigBase() {
    // One copy supplies both host and flag, so a Set() from another thread cannot pair an old host
    // with a new flag.
    const auto data = Current();
    return Base(data, data.configHost, "/Qdv/Config/");
}

std::string QsmSettings::FallbackMediaBase() {
    const auto data = Current();
    return Base(data, data.mediaHost, "/Qdv/media/");
}

std::string QsmSettings::EventUrl() {
    const auto data = Current();
    return Base(data, data.eventHost, "/initEvent");
}

bool QsmSettings::IsAllowedUrl(std::string_view url) {
    std::string_view scheme, authority;
    if (!SplitUrl(url, scheme, authority)) return false;
    // No credentials in the address: "https://good@evil" is refused rather than guessed at.
    if (authority.find('@') != std::string_view::npos) return false;
    const std::string lowered = engine::text::Lower(scheme);
    if (lowered == "https") return true;
    if (lowered == "http") return Current().loopbackHttp && IsLoopbackHost(authority);
    return false;
}

std::string QsmSettings::Redact(std::string_view text) {
    std::string out(text);
    const std::string key = Current().key;
    // An empty key would match at every position, and the loop would insert stars without end.
    if (key.empty()) return out;
    for (std::size_t at = out.find(key); at != std::string::npos; at = out.find(key, at + 3))
        out.replace(at, key.size(), "***");
    return out;
}

std::optional<std::string> QsmSettings::ValidHost(std::string_view host) {
    if (host.empty() || host.size() > 253) return std::nullopt;
    std::string_view name = host;
    std::string_view port;
    if (host.front() == '[') {  // an IPv6 literal: "[::1]" or "[::1]:8080"
        const auto close = host.find(']');
        if (close == std::string_view::npos || close < 2) return std::nullopt;
        for (char c : host.substr(1, close - 1))
            if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == ':'))
                return std::nullopt;
        const std::string_view after = host.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return std::nullopt;
            port = after.substr(1);
            if (port.empty()) return std::nullopt;
        }
        // The address is already checked, so the name is emptied: the character loop has nothing
        // to do, and the bracket test after it lets the empty name through.
        name = {};
    } else if (const auto colon = host.find(':'); colon != std::string_view::npos) {
        // Cuts at the first colon: a second one, as in "a:b:1", lands in the port and fails the
        // digit check. A bare "::1" gives an empty name and is refused.
        name = host.substr(0, colon);
        port = host.substr(colon + 1);
        if (port.empty()) return std::nullopt;
    }
    for (char c : name)
        if (!IsHostChar(c)) return std::nullopt;
    if (host.front() != '[' && name.empty()) return std::nullopt;
    if (port.size() > 5) return std::nullopt;
    for (char c : port)
        if (c < '0' || c > '9') return std::nullopt;
    return std::string(host);
}

bool QsmSettings::IsLoopbackHost(std::string_view hostWithPort) {
    std::string_view name = hostWithPort;
    if (!name.empty() && name.front() == '[') {
        const auto close = name.find(']');
        if (close == std::string_view::npos) return false;
        return name.substr(1, close - 1) == "::1";
    }
    if (const auto colon = name.find(':'); colon != std::string_view::npos) name = name.substr(0, colon);
    const std::string lowered = engine::text::Lower(name);
    return lowered == "127.0.0.1" || lowered == "localhost";
}

}  // namespace Melvaran::Qsm
