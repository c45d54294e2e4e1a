/*
 * Plain rules that turn stored values into what the settings and rating screens show, and pick the
 * addresses they open. The looks and star fills depend on their arguments alone, while the two
 * addresses are worked out once and then kept.
 */
#include "menus/SettingsRules.h"

#include "engine/Debug.h"
#include "platform/device/OpenUrl.h"

// Both come from the build settings (menus/CMakeLists.txt); empty means our own default.
#ifndef GATEBEAT_PRIVACY_URL
#define GATEBEAT_PRIVACY_URL ""
#endif
#ifndef GATEBEAT_STORE_URL
#define GATEBEAT_STORE_URL ""
#endif

namespace settingsrules {

SwitchLook QualityLook(int stored) { return stored <= 0 ? SwitchLook{true, kQualityHigh} : SwitchLook{false, kQualityLow}; }

int NextQuality(int stored) { return stored <= 0 ? 1 : 0; }

SwitchLook SoundLook(bool paused) { return paused ? SwitchLook{false, kSoundOff} : SwitchLook{true, kSoundOn}; }

// With count 5 and stars 3 the result is true, true, true, false, false. More stars than count
// fills them all, and a count of 0 gives an empty list.
std::vector<bool> StarFills(int count, int stars) {
    std::vector<bool> fills;
    for (int i = 0; i < count; ++i) fills.push_back(i < stars);
    return fills;
}

std::string RateEventName(int stars) { return "Rate " + std::to_string(stars) + " stars"; }

std::string HttpsOr(const std::string& configured, const char* fallback) {
    if (configured.empty()) return fallback;
    if (platform::IsOpenableUrl(configured)) return configured;
    engine::Debug::LogWarning("settings: the configured address \"" + configured + "\" is not a plain https address; using " +
                              fallback);
    return fallback;
}

std::string PrivacyPolicyUrl() {
    // The static is set on the first call, so the check, and its possible warning, happens once.
    static const std::string url = HttpsOr(GATEBEAT_PRIVACY_URL, kDefaultPrivacyUrl);
    return url;
}

std::string StoreUrl() {
    static const std::string url = HttpsOr(GATEBEAT_STORE_URL, kDefaultStoreUrl);
    return url;
}

}  // namespace settingsrules
