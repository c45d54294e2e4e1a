/*
 * Keeps the collection switch, user data and scripted failures behind one mutex and passes
 * admitted events to AnalyticsLog. Both LogEvent forms ask Admit first, which either throws,
 * refuses or lets the event through. The state's lock is released before an event is appended or a
 * call is recorded, so it is not held while those take locks of their own.
 */
#include "platform/analytics/CloudAnalytics.h"

#include "platform/analytics/AnalyticsLog.h"
#include "platform/cloud/CloudStandIn.h"

#include <mutex>
#include <stdexcept>

namespace platform::analytics {
namespace {

struct CloudState {
    std::mutex mutex;
    bool collectionEnabled = true;
    std::string userId;
    std::map<std::string, std::string> userProperties;
    int failuresLeft = 0;
    std::string failureMessage;
};

CloudState& state() {
    static CloudState s;
    return s;
}

// True when the event should be recorded; throws when a failure is scripted.
bool Admit() {
    // Failures are tested before the collection switch, so they throw even with collection off.
    // After FailNextCalls(2, text) two calls throw and the third returns the switch.
    CloudState& s = state();
    std::unique_lock lock(s.mutex);
    if (s.failuresLeft > 0) {
        --s.failuresLeft;
        // Copied under the lock, since another thread may replace the text once it is released.
        const std::string message = s.failureMessage;
        lock.unlock();
        throw std::runtime_error(message);
    }
    return s.collectionEnabled;
}

}  // namespace

void CloudAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    {
        std::lock_guard lock(state().mutex);
        state().collectionEnabled = enabled;
    }
    cloud::detail::RecordCall(std::string("SetAnalyticsCollectionEnabled(") + (enabled ? "true" : "false") + ")");
}

bool CloudAnalytics::IsCollectionEnabled() {
    std::lock_guard lock(state().mutex);
    return state().collectionEnabled;
}

void CloudAnalytics::LogEvent(const std::string& name) {
    if (Admit()) AnalyticsLog::Append(Backend::Cloud, name, nullptr);
}

void CloudAnalytics::LogEvent(const std::string& name, const std::vector<CloudParameter>& parameters) {
    if (!Admit()) return;
    Params params;
    params.reserve(parameters.size());
    // Each kind maps to the same type in the wider Value: an int64_t 5 stays an int64_t.
    for (const auto& p : parameters)
        params.emplace_back(p.name, std::visit([](const auto& v) { return Value(v); }, p.value));
    AnalyticsLog::Append(Backend::Cloud, name, &params);
}

void CloudAnalytics::SetUserId(const std::string& id) {
    {
        std::lock_guard lock(state().mutex);
        state().userId = id;
    }
    cloud::detail::RecordCall("SetUserId");
}

std::string CloudAnalytics::UserId() {
    std::lock_guard lock(state().mutex);
    return state().userId;
}

void CloudAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    std::lock_guard lock(state().mutex);
    state().userProperties[name] = value;
}

std::map<std::string, std::string> CloudAnalytics::UserProperties() {
    std::lock_guard lock(state().mutex);
    return state().userProperties;
}

void CloudAnalytics::FailNextCalls(int count, std::string message) {
    std::lock_guard lock(state().mutex);
    // Replaces what is left rather than adding to it; zero or less means no failures.
    state().failuresLeft = count;
    state().failureMessage = std::move(message);
}

void CloudAnalytics::Reset() {
    std::lock_guard lock(state().mutex);
    CloudState& s = state();
    s.collectionEnabled = true;
    s.userId.clear();
    s.userProperties.clear();
    s.failuresLeft = 0;
    s.failureMessage.clear();
}

}  // namespace platform::analytics
