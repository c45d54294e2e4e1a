// platform/analytics/CloudAnalytics.h — the analytics half of the cloud service (stand-in).
//
// Events carry typed parameters: 64-bit integers, doubles and texts, the three kinds the cloud
// service knows. Each event reaches analytics/cloud.jsonl and the recorder exactly as sent (see
// AnalyticsLog.h) while collection is on; collection is on until switched off, as on a phone.
// The user id and user properties are kept in memory (they are not events).
//
// Scripting for tests: FailNextCalls(n, text) makes the next n LogEvent calls throw
// std::runtime_error(text) without recording anything, the way a broken SDK call would.
// Reset() puts everything back as at process start.
//
// Any thread (the game switches collection on from a service worker thread).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace platform::analytics {

struct CloudParameter {
    std::string name;
    std::variant<int64_t, double, std::string> value;

    static CloudParameter Int(std::string name, int64_t v) { return {std::move(name), v}; }
    static CloudParameter Float(std::string name, double v) { return {std::move(name), v}; }
    static CloudParameter Text(std::string name, std::string v) { return {std::move(name), std::move(v)}; }
};

class CloudAnalytics {
public:
    static void SetAnalyticsCollectionEnabled(bool enabled);
    static bool IsCollectionEnabled();

    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, const std::vector<CloudParameter>& parameters);

    static void SetUserId(const std::string& id);
    static std::string UserId();
    static void SetUserProperty(const std::string& name, const std::string& value);
    static std::map<std::string, std::string> UserProperties();

    // ---- scripting ----
    static void FailNextCalls(int count, std::string message);
    static void Reset();
};

}  // namespace platform::analytics
