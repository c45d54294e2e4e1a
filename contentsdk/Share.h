// contentsdk/Share.h — the SDK's shared state: the current configuration, the song index and the
// event context that outlives a single request. Main thread only.
//
// The song index only grows: a song that a newer configuration no longer lists stays reachable, so
// a download already under way for it still resolves.
#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contentsdk/InitConfig.h"

namespace Melvaran::Qsm {

class Share {
public:
    static inline std::string PlayType = "not_replay";
    static inline std::optional<std::chrono::system_clock::time_point> TimeBeginCacheEvent;

    // Makes the configuration current and indexes its songs.
    static void SetInHouseQsmInitConfig(const InitConfig& initconfig);
    // The current configuration (an empty one when none was set).
    static const InitConfig& GetInHouseQsmInitConfig();
    static bool HasInitConfig();
    static void SetCrossElementSong(const std::vector<CrossElement>& crossElements);
    static const CrossElement* GetCrossElementSong(std::string_view songID);

    // The configuration's event endpoint when it names one, else the built-in one.
    static std::string GetUrlApi();
    // Whether the platform reports any internet reachability.
    static bool IsNetworkCondition();

    // Forgets everything (tests; the game never needs it).
    static void Reset();

private:
    static inline std::optional<InitConfig> initConfig_;
    static inline std::map<std::string, CrossElement, std::less<>> crossElementCache_;
};

}  // namespace Melvaran::Qsm
