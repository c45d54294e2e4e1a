/*
 * Answers identity queries from fixed strings and machine queries with a new system call each
 * time, so nothing is cached or shared between calls.
 */
#include "platform/device/SystemInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <array>

namespace platform {
namespace {

constexpr const char* kUnknown = "Unknown";

bool ReadUname(utsname& out) { return uname(&out) == 0; }

}  // namespace

std::string SystemInfo::ApplicationIdentifier() { return "org.gatebeat.game"; }
std::string SystemInfo::ApplicationVersion() { return "1.0.0"; }
std::string SystemInfo::ProductName() { return "gatebeat"; }

std::string SystemInfo::DeviceModel() {
    utsname info{};
    // A failed call and an empty field both give kUnknown, so callers never get an empty model.
    if (!ReadUname(info) || info.machine[0] == '\0') return kUnknown;
    return info.machine;
}

std::string SystemInfo::DeviceName() {
    // Zero-filled and one byte longer than the length passed, so a name cut at 255 characters
    // still ends in a null.
    std::array<char, 256> name{};
    if (gethostname(name.data(), name.size() - 1) != 0 || name[0] == '\0') return kUnknown;
    return name.data();
}

std::string SystemInfo::DeviceTypeName() { return "Desktop"; }

std::string SystemInfo::OperatingSystem() {
    utsname info{};
    if (!ReadUname(info) || info.sysname[0] == '\0') return kUnknown;
    std::string text = info.sysname;
    if (info.release[0] != '\0') {
        text += ' ';
        text += info.release;
    }
    return text;
}

std::string SystemInfo::SystemLanguageName() { return "English"; }

}  // namespace platform
