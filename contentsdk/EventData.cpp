#include "contentsdk/EventData.h"

#include <chrono>

#include "contentsdk/QsmSettings.h"
#include "contentsdk/Utilities.h"
#include "platform/device/SystemInfo.h"

namespace Melvaran::Qsm {

std::string EventData::GOOGLE_FILE() { return QsmSettings::FallbackMediaBase(); }
std::string EventData::URL_API_REQUEST() { return QsmSettings::EventUrl(); }

std::string EventData::GetAppVersion() { return platform::SystemInfo::ApplicationVersion(); }
std::string EventData::GetBundleId() { return platform::SystemInfo::ApplicationIdentifier(); }
std::string EventData::GetProductName() { return platform::SystemInfo::ProductName(); }

std::string EventData::GetPlatform() {
    if (Utilities::IsAndroid()) return "android";
    if (Utilities::IsIOS()) return "iOS";
    return {};
}

std::string EventData::GetSystemLanguage() { return "English"; }
std::string EventData::GetDeviceInfo() { return "Desktop Linux"; }

std::int64_t EventData::GetUnixTime() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace Melvaran::Qsm
