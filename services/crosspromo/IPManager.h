// services/crosspromo/IPManager.h — the device's local IPv4 address for the promotion record.
//
// GetLocalIPAddress(): the first IPv4 address of an interface that is up, taking any other
// interface before the loopback one (which counts only when it is all there is); nullopt, with
// kNoAddressMessage for the log, when there is none. Interfaces are read with getifaddrs, in the
// system's order. Tests replace the list with SetInterfacesForTesting.
// Any thread (but the testing override is not synchronised).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Melvaran::CrossPromotion {

class IPManager {
public:
    static constexpr const char* kNoAddressMessage = "No network adapters with an IPv4 address in the system!";

    struct Interface {
        std::string name;
        std::string ipv4;  // dotted text; empty when the interface has no IPv4 address
        bool up = true;
        bool loopback = false;
    };

    static std::optional<std::string> GetLocalIPAddress();

    // The choice among a list of interfaces (rules above).
    static std::optional<std::string> PickAddress(const std::vector<Interface>& interfaces);
    // The system's interfaces, one entry per IPv4 address.
    static std::vector<Interface> SystemInterfaces();
    // nullopt: the system's interfaces again.
    static void SetInterfacesForTesting(std::optional<std::vector<Interface>> interfaces);
};

}  // namespace Melvaran::CrossPromotion
