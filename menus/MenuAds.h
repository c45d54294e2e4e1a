// menus/MenuAds.h — the home screen's road to rewarded advertisements.
//
// The home screen asks for rewarded videos in two kinds (gems, and a song unlock) and, after a
// granted reward, starts the interstitial pause of the ad pacing. Everything goes through the
// advertisement front (AdHelper); without one the request fails at once, the way the front fails
// a request no provider can take.
#pragma once

#include <functional>

namespace menuads {

enum class Reward { Ruby, Custom };

// Shows a rewarded video: `watched` when the reward was earned, `failed` otherwise. Each runs at
// most once for the request.
void ShowRewardVideo(Reward reward, std::function<void()> watched, std::function<void()> failed);
// The pause of interstitials after a granted reward (the data store's rsrwandfs).
void RewardGranted();

}  // namespace menuads
