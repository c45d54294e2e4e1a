/*
 * Lets a rewarded-video request through only when there is a connection, notes its source and
 * reward, then hands it on.
 */
#include "menus/RewardedAd.h"

#include "data/database.h"
#include "engine/Debug.h"
#include "platform/device/Reachability.h"

namespace rewardedad {

// True means only that the device was online: it is also returned when `failed` has just run.
bool Show(Request request, const std::function<void()>& offline) {
    if (!platform::IsInternetReachable()) {
        if (offline) offline();
        return false;
    }
    if (database* data = database::Instance) {
        data->SourceRewardads = request.source;
        data->TypeReward = request.reward;
    }
    Melvaran::Utils::AdHelper* front = Melvaran::Utils::AdHelper::instance;
    if (front == nullptr) {
        engine::Debug::LogWarning("rewardedad: no advertisement front; the rewarded video for \"" + request.reward +
                                  "\" fails");
        if (request.failed) request.failed();
        return true;
    }
    // Both callbacks are moved out, so `request` must not call them afterwards.
    front->ShowRewardVideo(request.type, std::move(request.watched), std::move(request.failed));
    return true;
}

}  // namespace rewardedad
