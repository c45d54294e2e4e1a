// The start-up object and the advertising front it starts.
#include "tests/services/AdsTestKit.h"

#include <memory>

#include "engine/GameObject.h"
#include "platform/ads/AdNetwork.h"
#include "services/AdHelper.h"
#include "services/UserPropertiesTracker.h"
#include "startup/GameInitialManager.h"
#include "tests/support/Harness.h"

namespace {

using namespace gatebeat::test;

// The start-up object as the game builds it: the front starts 0.1 s after the settings are read,
// with the settings' key, and the tracker beside it counts the ad events.
TEST_F(AdsTest, StartUpStartsTheFrontWithTheSettingsKey) {
    for (bool readable : {true, false}) {
        platform::ads::AdNetwork::Reset();
        harness.reset();
        harness = std::make_unique<Harness>([readable] {
            engine::GameObject* startUp = engine::GameObject::Create("StartUp");
            auto* manager = startUp->AddComponent<GameInitialManager>();
            manager->settingJson = readable ? R"({"mediation_android_key": "C0FFEE42"})" : "{broken";
            startUp->AddComponent<UserPropertiesTracker>();
            startUp->AddComponent<AdHelper>();
        });
        harness->step(3);
        EXPECT_TRUE(platform::ads::AdNetwork::Calls().empty());
        harness->step(3);
        AdHelper* front = AdHelper::instance;
        ASSERT_NE(front, nullptr);
        EXPECT_EQ(front->rewardVideoProviders.size(), readable ? 1u : 0u);
        EXPECT_EQ(platform::ads::AdNetwork::StartedWithKey(), readable);
        EXPECT_FALSE(log.Contains(engine::LogType::Log, "C0FFEE42"));
        EXPECT_FALSE(log.Contains(engine::LogType::Warning, "C0FFEE42"));
    }
}

}  // namespace
