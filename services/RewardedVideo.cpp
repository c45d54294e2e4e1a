/*
 * Checks the connection, records the request's source and reward in the data store, then hands the
 * callbacks to the advertisement front, with the store's follow-up call joined to the reward one.
 */
#include "services/RewardedVideo.h"

#include <utility>

#include "data/database.h"
#include "engine/Debug.h"
#include "platform/device/Reachability.h"

namespace Melvaran::Utils {

bool RewardedVideo::Show(RewardedRequest request, const std::function<void()>& offline) {
    if (!platform::IsInternetReachable()) {
        if (offline) offline();
        return false;
    }
    // Written before the front is looked up, so the store holds this source and reward even when
    // the request then fails.
    if (database* data = database::Instance) {
        data->SourceRewardads = request.source;
        data->TypeReward = request.reward;
    }
    AdHelper* front = AdHelper::Instance();
    if (front == nullptr) {
        engine::Debug::LogWarning("RewardedVideo: no advertisement front; the rewarded video for \"" + request.reward +
                                  "\" fails");
        if (request.failed) request.failed();
        return true;
    }
    // Moved into the lambda, so request.watched must not be used after this line.
    auto watched = [onWatched = std::move(request.watched)] {
        if (onWatched) onWatched();
        // The store lives for the whole process; looked up again, as the reward may come late.
        if (database* data = database::Instance) data->rsrwandfs();
    };
    front->ShowRewardVideo(request.type, std::move(watched), std::move(request.failed));
    return true;
}

}  // namespace Melvaran::Utils
