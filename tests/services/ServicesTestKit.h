// Shared set-up of the services tests: a temporary writable folder, every stand-in and static
// flag back to a fresh process's state, and a capture of the engine log.
#pragma once

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "core/DoOnMainThread.h"
#include "engine/Debug.h"
#include "platform/ads/AdNetwork.h"
#include "platform/analytics/AnalyticsLog.h"
#include "platform/attribution/AttributionSdk.h"
#include "platform/cloud/CloudStandIn.h"
#include "platform/device/Reachability.h"
#include "services/AnalyticService.h"
#include "services/CloudServicesManager.h"
#include "services/RemoteConfigController.h"
#include "tests/support/TempDir.h"

namespace gatebeat::test {

// Takes over the engine's single log callback for its lifetime and turns the echo off. Entries are
// added and read under a lock, so logging from a worker thread cannot disturb a reader.
class ServiceLog {
public:
    ServiceLog() {
        engine::Debug::SetEcho(false);
        // The callback holds a pointer to this object, so it must be cleared before the object
        // goes away, which the destructor does.
        engine::Debug::SetCallback([this](const std::string& m, const std::string&, engine::LogType t) {
            std::lock_guard lock(mutex_);
            entries_.push_back({t, m});
        });
    }
    ~ServiceLog() {
        engine::Debug::ClearCallback();
        engine::Debug::SetEcho(true);
    }
    bool Contains(engine::LogType type, const std::string& text) const {
        std::lock_guard lock(mutex_);
        for (const auto& e : entries_)
            if (e.type == type && e.message.find(text) != std::string::npos) return true;
        return false;
    }
    // Returns a copy made under the lock, so the caller can walk it while more messages arrive.
    std::vector<std::string> All() const {
        std::lock_guard lock(mutex_);
        std::vector<std::string> out;
        for (const auto& e : entries_) out.push_back(e.message);
        return out;
    }

private:
    struct Entry {
        engine::LogType type;
        std::string message;
    };
    // Mutable so that the const readers can lock it.
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
};

// All of this is process-wide state that would otherwise pass from one test to the next. A new
// static hook or flag in the services needs its reset here too.
inline void ResetServices() {
    platform::cloud::CloudStandIn::Reset();
    platform::ads::AdNetwork::Reset();
    platform::attribution::AttributionSdk::Reset();
    platform::analytics::AnalyticsLog::ClearRecorded();
    platform::SetOffline(false);
    CloudServicesManager::ResetForTests();
    RemoteConfigController::OnFetchDone.Clear();
    AnalyticService::testObserver = {};
    Melvaran::Utils::DoOnMainThread::ClearTasks();
}

class ServicesTest : public ::testing::Test {
protected:
    // Reset on both sides: before, because tests outside this fixture may have left state behind,
    // and after, so that no observer or queued task keeps references to a finished test.
    void SetUp() override { ResetServices(); }
    void TearDown() override { ResetServices(); }

    TempDataDir data;  // first, so it outlives everything the test makes
    // Destroyed before the folder but after TearDown, so messages logged during the final reset
    // are still captured.
    ServiceLog log;
};

}  // namespace gatebeat::test
