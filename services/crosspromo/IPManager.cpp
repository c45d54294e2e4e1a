/*
 * Lists the device's IPv4 addresses and picks one. GetLocalIPAddress uses the scripted list if one
 * is set, otherwise a fresh system list, and PickAddress chooses from either.
 */
#include "services/crosspromo/IPManager.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <utility>

namespace Melvaran::CrossPromotion {
namespace {

std::optional<std::vector<IPManager::Interface>>& Override() {
    static std::optional<std::vector<IPManager::Interface>> interfaces;
    return interfaces;
}

}  // namespace

std::optional<std::string> IPManager::GetLocalIPAddress() {
    // An empty scripted list still counts as set and gives nullopt, with no fallback to the
    // system.
    if (const auto& scripted = Override()) return PickAddress(*scripted);
    return PickAddress(SystemInterfaces());
}

std::optional<std::string> IPManager::PickAddress(const std::vector<Interface>& interfaces) {
    std::optional<std::string> loopback;
    for (const Interface& entry : interfaces) {
        if (!entry.up || entry.ipv4.empty()) continue;
        if (!entry.loopback) return entry.ipv4;
        // Only the first loopback address is kept, and the loop goes on, since a later entry of
        // another kind still wins.
        if (!loopback) loopback = entry.ipv4;
    }
    return loopback;
}

std::vector<IPManager::Interface> IPManager::SystemInterfaces() {
    std::vector<Interface> out;
    ifaddrs* list = nullptr;
    // On failure the empty list makes GetLocalIPAddress return nullopt.
    if (getifaddrs(&list) != 0) return out;
    for (const ifaddrs* it = list; it != nullptr; it = it->ifa_next) {
        // An entry may carry no address, so the pointer is tested before its family is read.
        if (it->ifa_addr == nullptr || it->ifa_addr->sa_family != AF_INET) continue;
        const auto* address = reinterpret_cast<const sockaddr_in*>(it->ifa_addr);
        char text[INET_ADDRSTRLEN] = {};
        if (inet_ntop(AF_INET, &address->sin_addr, text, sizeof text) == nullptr) continue;
        out.push_back({it->ifa_name ? it->ifa_name : "", text, (it->ifa_flags & IFF_UP) != 0,
                       (it->ifa_flags & IFF_LOOPBACK) != 0});
    }
    // Names and addresses were copied into strings above, so the result outlives this list.
    freeifaddrs(list);
    return out;
}

void IPManager::SetInterfacesForTesting(std::optional<std::vector<Interface>> interfaces) {
    Override() = std::move(interfaces);
}

}  // namespace Melvaran::CrossPromotion
