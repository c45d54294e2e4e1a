#include "menus/MenuAds.h"

#include "engine/Debug.h"

namespace menuads {

void ShowRewardVideo(Reward, std::function<void()>, std::function<void()> failed) {
    engine::Debug::LogWarning("menuads: no advertisement front; the rewarded video fails");
    if (failed) failed();
}

void RewardGranted() {}

}  // namespace menuads
