/*
 * Keeps the start-up settings, a log of calls and scripted failures in one state behind one mutex,
 * and turns rich events into entries of the shared analytics log. The setters and SendEvent each
 * add to the call log, in the order they get the lock. Only SendEvent reaches AnalyticsLog, and it
 * does so after leaving the lock. SetDevKey has to come before StartSdk for the key check to
 * succeed.
 */
#include "platform/attribution/AttributionSdk.h"

#include "platform/analytics/AnalyticsLog.h"

#include <mutex>
#include <stdexcept>

namespace platform::attribution {
namespace {

struct SdkState {
    std::mutex mutex;
    std::string devKey;
    std::string appId;
    bool started = false;
    bool startedWithKey = false;
    std::string conversionTarget;
    std::vector<std::string> calls;
    int failuresLeft = 0;
    std::string failureMessage;
};

SdkState& state() {
    static SdkState s;
    return s;
}

}  // namespace

void AttributionSdk::SetDevKey(const std::string& devKey) {
    std::lock_guard lock(state().mutex);
    state().devKey = devKey;
    state().calls.emplace_back("SetDevKey");
}

void AttributionSdk::SetAppId(const std::string& appId) {
    std::lock_guard lock(state().mutex);
    state().appId = appId;
    state().calls.push_back("SetAppId(" + appId + ")");
}

void AttributionSdk::StartSdk(const std::string& devKey) {
    std::lock_guard lock(state().mutex);
    SdkState& s = state();
    s.started = true;
    // Compared once, at this moment: from a fresh state, SetDevKey("k") then StartSdk("k") gives
    // true, the reverse order gives false, and a later SetDevKey does not change the result.
    // started is true in either case.
    s.startedWithKey = !devKey.empty() && devKey == s.devKey;
    s.calls.emplace_back("StartSdk");
}

void AttributionSdk::GetConversionData(const std::string& objectName) {
    std::lock_guard lock(state().mutex);
    state().conversionTarget = objectName;
    state().calls.push_back("GetConversionData(" + objectName + ")");
}

void AttributionSdk::TrackAppLaunch() {
    std::lock_guard lock(state().mutex);
    state().calls.emplace_back("TrackAppLaunch");
}

void AttributionSdk::SendEvent(const std::string& name, const EventValues& values) {
    {
        std::unique_lock lock(state().mutex);
        SdkState& s = state();
        // Logged before the failure check, so a call that throws still shows in Calls().
        s.calls.push_back("SendEvent(" + name + ")");
        if (s.failuresLeft > 0) {
            --s.failuresLeft;
            const std::string message = s.failureMessage;
            lock.unlock();
            throw std::runtime_error(message);
        }
    }
    analytics::Params params;
    params.reserve(values.size());
    for (const auto& [key, value] : values) params.emplace_back(key, analytics::Value(value));
    // The address is passed even when the map is empty, so the line holds {} and not null.
    analytics::AnalyticsLog::Append(analytics::Backend::Attribution, name, &params);
}

bool AttributionSdk::IsStarted() {
    std::lock_guard lock(state().mutex);
    return state().started;
}

bool AttributionSdk::StartedWithKey() {
    std::lock_guard lock(state().mutex);
    return state().startedWithKey;
}

std::string AttributionSdk::AppId() {
    std::lock_guard lock(state().mutex);
    return state().appId;
}

std::string AttributionSdk::ConversionDataTarget() {
    std::lock_guard lock(state().mutex);
    return state().conversionTarget;
}

std::vector<std::string> AttributionSdk::Calls() {
    std::lock_guard lock(state().mutex);
    return state().calls;
}

void AttributionSdk::FailNextEvents(int count, std::string message) {
    std::lock_guard lock(state().mutex);
    // Overwrites the count left from an earlier script; zero or less lets events through.
    state().failuresLeft = count;
    state().failureMessage = std::move(message);
}

void AttributionSdk::Reset() {
    std::lock_guard lock(state().mutex);
    SdkState& s = state();
    s.devKey.clear();
    s.appId.clear();
    s.started = false;
    s.startedWithKey = false;
    s.conversionTarget.clear();
    s.calls.clear();
    s.failuresLeft = 0;
    s.failureMessage.clear();
}

}  // namespace platform::attribution
