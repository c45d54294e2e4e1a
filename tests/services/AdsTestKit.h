// Shared set-up of the advertisement tests: the services' fresh state, the ad network stand-in
// with quick scripted timings, the front on a stepped engine, and a record of the analytics events.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "platform/ads/AdNetwork.h"
#include "services/AdHelper.h"
#include "services/AnalyticService.h"
#include "tests/services/ServicesTestKit.h"
#include "tests/support/Harness.h"
#include "tests/support/LoggedEvents.h"

namespace gatebeat::test {

class AdsTest : public ServicesTest {
protected:
    using AdHelper = Melvaran::Utils::AdHelper;
    using Words = std::vector<std::string>;

    void SetUp() override {
        ServicesTest::SetUp();
        platform::ads::AdNetwork::Reset();
        platform::ads::Settings settings;
        settings.loadDelay = 0.5;
        settings.openDelay = 0.1;
        settings.interstitialLength = 2.0;
        settings.rewardedLength = 2.0;
        settings.rewardedRetryDelay = 1.0;
        platform::ads::AdNetwork::SetSettings(settings);
        AnalyticService::testObserver = RecordInto(events);
    }
    void TearDown() override {
        harness.reset();
        platform::ads::AdNetwork::Reset();
        engine::Time::timeScale = 1.0f;
        ServicesTest::TearDown();
    }

    // A new process with the front on its own object; `extra` adds more to the scene.
    AdHelper* Launch(std::function<void()> extra = {}) {
        harness.reset();
        harness = std::make_unique<Harness>([extra] {
            engine::GameObject::Create("AdHelper")->AddComponent<AdHelper>();
            if (extra) extra();
        });
        return AdHelper::instance;
    }
    // Launched, initialised, and stepped until the first rewarded video is available.
    AdHelper* LaunchReady() {
        AdHelper* front = Launch();
        front->Initialize("app-key", nullptr);
        harness->stepSeconds(0.6);
        events.clear();
        return front;
    }

    // Names of the events logged so far whose name starts with `prefix`.
    Words Names(const std::string& prefix = "") const {
        Words out;
        for (const LoggedEvent& e : events)
            if (e.name.rfind(prefix, 0) == 0) out.push_back(e.name);
        return out;
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const LoggedEvent& e : events) n += e.name == name ? 1 : 0;
        return n;
    }
    const LoggedEvent* Last(const std::string& name) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }
    int NetworkCalls(const std::string& call) const {
        int n = 0;
        for (const std::string& c : platform::ads::AdNetwork::Calls()) n += c == call ? 1 : 0;
        return n;
    }

    std::unique_ptr<Harness> harness;
    std::vector<LoggedEvent> events;
};

// Counts how often a request's callbacks ran.
struct Outcome {
    int watched = 0;
    int failed = 0;
    std::function<void()> Watched() {
        return [this] { ++watched; };
    }
    std::function<void()> Failed() {
        return [this] { ++failed; };
    }
};

}  // namespace gatebeat::test
