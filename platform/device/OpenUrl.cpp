/*
 * Checks web addresses, records those that pass and hands them to a replaceable opener. The check
 * comes first in OpenURL, so a refused address reaches neither the list nor the opener. The opener
 * and the list are unlocked statics, hence the single-thread rule.
 */
#include "platform/device/OpenUrl.h"

#include "engine/Debug.h"
#include "engine/SafeCall.h"

namespace platform {
namespace {

constexpr std::string_view kScheme = "https://";

UrlOpener& Opener() {
    static UrlOpener opener;
    return opener;
}

std::vector<std::string>& Opened() {
    static std::vector<std::string> opened;
    return opened;
}

bool IsAddressChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    // UTF-8 bytes of non-ASCII text are 0x80 or above and are refused; such text has to arrive
    // percent-encoded.
    if (u <= 0x20 || u >= 0x7f) return false;
    switch (c) {
        case '"': case '<': case '>': case '\\': case '`': case '{': case '}': case '|': case '^': return false;
        default: return true;
    }
}

bool StartsWithScheme(std::string_view url) {
    if (url.size() < kScheme.size()) return false;
    for (std::size_t i = 0; i < kScheme.size(); ++i) {
        char c = url[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != kScheme[i]) return false;
    }
    return true;
}

}  // namespace

bool IsOpenableUrl(std::string_view url) {
    if (url.size() > kMaxUrlLength || !StartsWithScheme(url)) return false;
    for (char c : url)
        if (!IsAddressChar(c)) return false;
    const std::string_view rest = url.substr(kScheme.size());
    const std::size_t hostEnd = rest.find_first_of("/?#");
    const std::string_view authority = rest.substr(0, hostEnd);
    // A host is needed, and no user part: "https://store@elsewhere" must not pass for our store.
    return !authority.empty() && authority.front() != ':' && authority.find('@') == std::string_view::npos;
}

bool OpenURL(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        // Logs the length only, which keeps the refused text and its possible control characters
        // out of the log.
        engine::Debug::LogWarning("OpenURL: refused an address that is not a plain https address (" +
                                  std::to_string(url.size()) + " bytes)");
        return false;
    }
    std::string address(url);
    // Recorded before the opener runs, so an address the opener fails on is listed too.
    Opened().push_back(address);
    UrlOpener& opener = Opener();
    if (!opener) {
        engine::Debug::Log("OpenURL: " + address + " (no browser here)");
        return true;
    }
    // Stays false if the opener throws, which then counts as not opened.
    bool opened = false;
    engine::SafeCall(nullptr, "the URL opener", [&] { opened = opener(address); });
    if (!opened) engine::Debug::LogWarning("OpenURL: the browser did not open " + address);
    return opened;
}

void SetUrlOpener(UrlOpener opener) { Opener() = std::move(opener); }

// Refers to the live list, so later OpenURL and ClearOpenedUrls calls change what the caller sees.
const std::vector<std::string>& OpenedUrls() { return Opened(); }

void ClearOpenedUrls() { Opened().clear(); }

}  // namespace platform
