// data/InitialSettingData.h — the settings read at start-up from the text asset "InitialSetting".
//
// Keys are the field names. The keys of the ad mediation and attribution SDKs are secrets: the
// asset in the repository leaves them empty and a release build's asset supplies them. They go to
// their SDK and nowhere else — never to the log, never to remote configuration.
#pragma once

#include <string>

#include "engine/JsonRecord.h"

struct InitialSettingData {
    std::string mediation_android_key;       // secret; handed to the ad front
    std::string mediation_ios_key;           // secret; not read
    bool is_banner_active = true;            // banners may be shown
    bool is_intertitial_reward_active = true;  // not read
    std::string attribution_dev_key;         // secret; handed to the attribution SDK
    std::string attribution_ios_app_id;      // not read
    bool enable_attribution = true;          // not read
    bool enable_log_analytics = true;        // the game's log switch
    std::string ios_team_developer_id;       // not read
};
GB_JSON_RECORD(InitialSettingData, mediation_android_key, mediation_ios_key, is_banner_active,
               is_intertitial_reward_active, attribution_dev_key, attribution_ios_app_id, enable_attribution,
               enable_log_analytics, ios_team_developer_id)
