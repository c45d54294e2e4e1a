// platform/device/Reachability.h — whether the device has a network connection.
//
// A desktop has no carrier or Wi-Fi state worth asking, so the answer is a switch: reachable over the
// local network unless the app runs offline (`--offline`, or a test). Going offline also makes the
// engine's network requests fail at once, as they would on a phone with no connection, so an offline
// run never touches the network and stays repeatable. Safe to call from any thread.
#pragma once

namespace platform {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// NotReachable while offline, else ReachableViaLocalAreaNetwork.
NetworkReachability InternetReachability();
// InternetReachability() != NotReachable.
bool IsInternetReachable();

void SetOffline(bool offline);
bool IsOffline();

}  // namespace platform
