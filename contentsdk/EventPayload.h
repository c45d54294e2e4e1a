// contentsdk/EventPayload.h — the JSON documents of the SDK's event reports.
//
// Each event has a fixed list of fields (EventShapeOf); BuildEventPayload writes them in that order
// from the values given. Keys: "event_name", "reason", "response_time", "retry_count", "extra" (a
// text no event fills), "song_id", "level", "unlock", "play_type", "content_ids" (the audio's and
// then the chart's content id, each only when known), "context", "play_time", "url", "attempt".
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/JsonRecord.h"

namespace Melvaran::Qsm {

struct EventContext {
    std::string app_version;
    std::string sdk_version;
    std::string bundle_id;
    std::string product_name;
    std::string platform;
    std::string system_language;
    std::string local_ip;
    std::string device;
    std::string advertising_id;
    std::int64_t unix_time = 0;
};
GB_JSON_RECORD(EventContext, app_version, sdk_version, bundle_id, product_name, platform, system_language, local_ip,
               device, advertising_id, unix_time)

enum class EventField { Name, Reason, ResponseMs, RetryCount, Blank, SongId, Level, Unlock, PlayType, Ids, Context,
                        PlayTime, Url, Attempt };

struct EventValues {
    std::string songId;
    std::string reason;
    std::string url;
    std::string unlock;
    std::string playType;
    std::vector<std::string> ids;
    int level = 0;
    int playTime = 0;
    int responseMs = 0;
    int retryCount = 0;
    int attempt = 0;
    EventContext context;
};

// The fields of an event, in order; empty for an unknown name.
std::span<const EventField> EventShapeOf(std::string_view eventName);
// The payload of one event as JSON text; empty for an unknown name.
std::string BuildEventPayload(std::string_view eventName, const EventValues& values);

}  // namespace Melvaran::Qsm
