/*
 * Hands requests for rewarded videos to AdHelper, and the follow-up of a granted reward to the
 * data store.
 */
#include "menus/MenuAds.h"

#include "data/database.h"
#include "engine/Debug.h"
#include "services/AdHelper.h"

namespace menuads {

void ShowRewardVideo(Reward reward, std::function<void()> watched, std::function<void()> failed) {
    using Melvaran::Utils::AdHelper;
    using Melvaran::Utils::RewardType;
    AdHelper* front = AdHelper::Instance();
    if (front == nullptr) {
        engine::Debug::LogWarning("menuads: no advertisement front; the rewarded video fails");
        // The caller still gets its answer when there is no front, so a screen waiting on it is
        // not left hanging.
        if (failed) failed();
        return;
    }
    front->ShowRewardVideo(reward == Reward::Ruby ? RewardType::Ruby : RewardType::Custom, std::move(watched),
                           std::move(failed));
}

void RewardGranted() {
    if (database* data = database::Instance) data->rsrwandfs();
}

}  // namespace menuads
