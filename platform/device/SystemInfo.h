// platform/device/SystemInfo.h — what the app and the device say about themselves to outside
// services (the cross-promotion record, for one).
//
// The app's identity is fixed for this build. The device facts come from the machine: model is
// the hardware class (uname's machine, "x86_64"), name the host name, type "Desktop", operating
// system "<sysname> <release>" ("Linux 6.1.0-18-amd64"), language "English" (the game's only
// interface language). A fact that cannot be read is "Unknown".
// Any thread.
#pragma once

#include <string>

namespace platform {

class SystemInfo {
public:
    static std::string ApplicationIdentifier();  // "org.gatebeat.game"
    static std::string ApplicationVersion();     // "1.0.0"
    static std::string ProductName();            // "gatebeat"
    static std::string DeviceModel();
    static std::string DeviceName();
    static std::string DeviceTypeName();         // "Desktop"
    static std::string OperatingSystem();
    static std::string SystemLanguageName();     // "English"
};

}  // namespace platform
