// menus/RewardedAd.h — how the shop, the mode panel and the suggested song ask for a rewarded
// advertisement.
//
// Show() checks the connection first: without one it shows `offlineMessage` (through `message`)
// and asks for nothing. Otherwise it records where the advertisement is shown and what it earns
// (database.SourceRewardads and TypeReward, read by the front's analytics) and hands the request
// to the advertisement front. Without a front the request fails at once, as the front itself fails
// a request no network can take.
#pragma once

#include <functional>
#include <string>

#include "services/AdHelper.h"

namespace rewardedad {

struct Request {
    Melvaran::Utils::RewardType type = Melvaran::Utils::RewardType::Custom;
    std::string source;      // database.SourceRewardads: "home", "shop", "result_game"
    std::string reward;      // database.TypeReward: "unlocksong", "unlockball", "getdiamond"
    std::function<void()> watched;
    std::function<void()> failed;
};

// Returns false when the device is offline (nothing was asked for; `offline` ran).
bool Show(Request request, const std::function<void()>& offline);

}  // namespace rewardedad
