/*
 * Works out the device id on first use and keeps it, like the network id, in a process-wide
 * optional, where an empty optional means not yet known. Setting an id fills its optional, so the
 * platform is not asked while a value is held.
 */
#include "core/SystemHelper.h"

#include <algorithm>
#include <exception>

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "platform/device/DeviceInfo.h"

namespace Melvaran::Utils {

const std::string& SystemHelper::deviceUniqueID() {
    if (!_deviceUniqueID) {
        try {
            std::string raw = platform::DeviceUniqueIdentifier();
            raw.erase(std::remove(raw.begin(), raw.end(), '-'), raw.end());
            // Only ASCII letters change, whatever the locale: a raw "AB-1C" ends up as "ANR_ab1c".
            std::transform(raw.begin(), raw.end(), raw.begin(),
                           [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
            _deviceUniqueID = "ANR_" + raw;
        } catch (const std::exception& e) {
            _deviceUniqueID = "Default";
            engine::Debug::LogError(std::string("Vh Can't not get DeviceID ") + e.what());
        }
    }
    return *_deviceUniqueID;
}

const std::string& SystemHelper::deviceNetworkUniqueID() {
    // The device id is copied on the first read, and that copy is returned until
    // ChangeNetworkIdForTesting or ResetForTesting changes it.
    if (!_networkUniqueID) _networkUniqueID = deviceUniqueID();
    return *_networkUniqueID;
}

void SystemHelper::SetNewDeviceId(const std::string& id) {
    _deviceUniqueID = id;
    engine::PlayerPrefs::SetString(kDeviceIdPref, id);
}

void SystemHelper::ChangeNetworkIdForTesting(const std::string& id) { _networkUniqueID = id; }

void SystemHelper::ResetForTesting() {
    _deviceUniqueID.reset();
    _networkUniqueID.reset();
}

}  // namespace Melvaran::Utils
