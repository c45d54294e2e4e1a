/*
 * Derives the reachability answers from one atomic offline switch and passes changes on to the
 * engine's web requests.
 */
#include "platform/device/Reachability.h"

#include "engine/WebRequest.h"

#include <atomic>

namespace platform {
namespace {

std::atomic<bool>& offlineFlag() {
    static std::atomic<bool> offline{false};
    return offline;
}

}  // namespace

NetworkReachability InternetReachability() {
    return offlineFlag().load() ? NetworkReachability::NotReachable : NetworkReachability::ReachableViaLocalAreaNetwork;
}

bool IsInternetReachable() { return InternetReachability() != NetworkReachability::NotReachable; }

void SetOffline(bool offline) {
    offlineFlag().store(offline);
    // The two switches are set one after the other, so another thread may briefly see them differ.
    engine::WebRequest::SetOffline(offline);
}

bool IsOffline() { return offlineFlag().load(); }

}  // namespace platform
