/*
 * Holds the current configuration and a song index that each new configuration adds to, and picks
 * the event address from them or the built-in one. No lock guards this state.
 */
#include "contentsdk/Share.h"

#include "contentsdk/EventData.h"
#include "platform/device/Reachability.h"

namespace Melvaran::Qsm {

void Share::SetInHouseQsmInitConfig(const InitConfig& initconfig) {
    initConfig_ = initconfig;
    SetCrossElementSong(initconfig.data);
}

const InitConfig& Share::GetInHouseQsmInitConfig() {
    // The empty configuration made here counts as set, so HasInitConfig() is true afterwards.
    if (!initConfig_) initConfig_.emplace();
    return *initConfig_;
}

bool Share::HasInitConfig() { return initConfig_.has_value(); }

void Share::SetCrossElementSong(const std::vector<CrossElement>& crossElements) {
    // A repeated song_id overwrites its entry in place, so pointers from GetCrossElementSong()
    // stay valid until Reset().
    for (const CrossElement& element : crossElements) crossElementCache_[element.song_id] = element;
}

const CrossElement* Share::GetCrossElementSong(std::string_view songID) {
    const auto it = crossElementCache_.find(songID);
    return it == crossElementCache_.end() ? nullptr : &it->second;
}

std::string Share::GetUrlApi() {
    if (initConfig_ && !initConfig_->url_api.empty()) return initConfig_->url_api;
    return EventData::URL_API_REQUEST();
}

bool Share::IsNetworkCondition() { return platform::IsInternetReachable(); }

void Share::Reset() {
    PlayType = "not_replay";
    TimeBeginCacheEvent.reset();
    initConfig_.reset();
    crossElementCache_.clear();
}

}  // namespace Melvaran::Qsm
