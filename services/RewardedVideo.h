// services/RewardedVideo.h — how every screen of the game asks for a rewarded video.
//
//     RewardedVideo::Show({RewardType::Custom, "shop", "unlockball",
//                          [self] { if (self) self->OnComplete(); },
//                          [self] { if (self) self->OnFails(); }},
//                         [] { Message("Internet connection error!"); });
//
// Show() checks the connection first: without one only `offline` runs and nothing is asked for.
// Otherwise it writes the reward context the front's analytics read (database.SourceRewardads =
// `source`, database.TypeReward = `reward`) and hands the request to the advertisement front
// (AdHelper::ShowRewardVideo, whose promises hold: each callback at most once, never inside the
// call except when no provider can take the request). When the reward is earned it runs
// `watched` and then starts the data store's gap after a rewarded video (database.rsrwandfs), so
// no caller has to remember it; the gap starts even when the caller has gone or no longer wants
// the reward, since the player watched the video all the same. Without a front `failed` runs at
// once, as the front itself fails a request no provider can take.
//
// Main thread only.
#pragma once

#include <functional>
#include <string>

#include "services/AdHelper.h"

namespace Melvaran::Utils {

struct RewardedRequest {
    RewardType type = RewardType::Custom;  // feeds the front's events only
    std::string source;                    // the screen: "home", "shop", "result_game", "continue_game"
    std::string reward;                    // what it earns: "unlocksong", "getdiamond", "continue" ...
    std::function<void()> watched;
    std::function<void()> failed;
};

class RewardedVideo {
public:
    RewardedVideo() = delete;

    // False when the device is offline (`offline` ran, nothing was asked for); true once the
    // request went to the front or failed for want of one.
    static bool Show(RewardedRequest request, const std::function<void()>& offline);
};

}  // namespace Melvaran::Utils
