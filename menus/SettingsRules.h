// menus/SettingsRules.h — the settings panel's and the rating pop-up's rules as values, and the
// addresses the settings open.
//
// settingController and starControl call these; the tests hit them directly.
//
// The privacy-policy page and the game's store page are build settings (GATEBEAT_PRIVACY_URL,
// GATEBEAT_STORE_URL) with defaults of our own. Only an https address is taken; anything else
// in the build setting falls back to the default, with a warning the first time it is read.
#pragma once

#include <string>
#include <vector>

namespace settingsrules {

// ---- Graphics quality ("Quanlity": absent or 0 or less = high, 1 or more = low) ----------------

inline constexpr const char* kQualityHigh = "Hight";
inline constexpr const char* kQualityLow = "Low";

struct SwitchLook {
    bool on;            // the on sprite (sprON) or the off one (sprOff)
    const char* label;
};
SwitchLook QualityLook(int stored);
// The value the quality button stores next: 1 when it was 0 or less, else 0.
int NextQuality(int stored);

// ---- Sound ---------------------------------------------------------------------------------

inline constexpr const char* kSoundOn = "ON";
inline constexpr const char* kSoundOff = "OFF";
// The look after the sound button switched to `paused` (all audio paused or not).
SwitchLook SoundLook(bool paused);

// ---- Rating --------------------------------------------------------------------------------

inline constexpr int kStarCount = 5;
// Which of `count` stars are filled for `stars` given: star i (from 0) when i < stars.
std::vector<bool> StarFills(int count, int stars);
// "Rate " + stars + " stars", the name the rating is logged under.
std::string RateEventName(int stars);

// ---- Addresses -----------------------------------------------------------------------------

inline constexpr const char* kDefaultPrivacyUrl = "https://gatebeat.example/privacy-policy";
inline constexpr const char* kDefaultStoreUrl = "https://gatebeat.example/store";

// `configured` when it is an https address we are willing to hand to the browser (see
// platform/device/OpenUrl.h), else `fallback`.
std::string HttpsOr(const std::string& configured, const char* fallback);
std::string PrivacyPolicyUrl();
std::string StoreUrl();

}  // namespace settingsrules
