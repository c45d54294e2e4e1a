// platform/device/DeviceInfo.h — what the game may ask about the device it runs on.
//
// DeviceUniqueIdentifier(): a random id made once per install and kept in the key-value store
// (key "DeviceUniqueIdentifier"), so it survives restarts but says nothing about the machine or the
// person: a new data folder is a new install with a new id. 32 lower-case hexadecimal digits.
// Main thread (it reads and writes the key-value store the first time).
//
// SystemMemorySizeMB(): installed memory in MB, 0 when it cannot be read. Any thread.
#pragma once

#include <string>

namespace platform {

inline constexpr const char* kDeviceIdKey = "DeviceUniqueIdentifier";

std::string DeviceUniqueIdentifier();
int SystemMemorySizeMB();

}  // namespace platform
