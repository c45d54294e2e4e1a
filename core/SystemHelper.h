// core/SystemHelper.h — the device id the game shows to its services.
//
// deviceUniqueID(): "ANR_" + the platform's per-install id (platform/device/DeviceInfo.h) without
// '-' and in lower case, worked out once per process. If the platform cannot give one, the id is
// "Default" for the rest of the process and the failure is logged as an error.
// deviceNetworkUniqueID(): the id set for testing, else deviceUniqueID().
// SetNewDeviceId(id) replaces the id for this process and stores it under "DEVICE_ID_PREF".
//
// Main thread only (the first call reads the key-value store).
#pragma once

#include <optional>
#include <string>

namespace Melvaran::Utils {

class SystemHelper {
public:
    SystemHelper() = delete;

    static constexpr const char* kDeviceIdPref = "DEVICE_ID_PREF";

    static const std::string& deviceUniqueID();
    static const std::string& deviceNetworkUniqueID();
    static void SetNewDeviceId(const std::string& id);
    static void ChangeNetworkIdForTesting(const std::string& id);

    // Forgets both ids, as a new process would (tests).
    static void ResetForTesting();

private:
    static inline std::optional<std::string> _deviceUniqueID;
    static inline std::optional<std::string> _networkUniqueID;
};

}  // namespace Melvaran::Utils
