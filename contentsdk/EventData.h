// contentsdk/EventData.h — the SDK's constants and the device facts that go into event reports.
//
// The two service addresses are settings (see QsmSettings.h); the rest is fixed.
#pragma once

#include <cstdint>
#include <string>

namespace Melvaran::Qsm {

class EventData {
public:
    static constexpr const char* VERSION_SDK = "2.1";
    static constexpr int HOURSCACHEEVENT = 72;
    // Key-value store keys.
    static constexpr const char* FIRST_OPEN = "FirstOpen";
    static constexpr const char* STATUS_CACHE_EVENT = "StatusCacheEvent";
    static constexpr const char* DEVICE_ADVERTISING_ID = "DeviceAdvertisingId";

    // The fallback media base ("https://<media host>/Qdv/media/").
    static std::string GOOGLE_FILE();
    // The built-in event endpoint ("https://<event host>/initEvent").
    static std::string URL_API_REQUEST();

    // Device facts for event reports.
    static std::string GetAppVersion();
    static std::string GetBundleId();  // also the "bundleID" cookie of every download
    static std::string GetProductName();
    static std::string GetPlatform();  // "android", "iOS", or empty elsewhere
    static std::string GetSystemLanguage();
    static std::string GetDeviceInfo();  // model + " " + operating system
    static std::int64_t GetUnixTime();   // whole seconds since 1970-01-01 UTC
};

}  // namespace Melvaran::Qsm
