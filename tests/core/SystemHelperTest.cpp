// The device id shown to services: derived once from the platform's per-install id, replaceable.
#include <gtest/gtest.h>

#include "core/SystemHelper.h"
#include "engine/PlayerPrefs.h"
#include "platform/device/DeviceInfo.h"
#include "tests/support/TempDir.h"

using gatebeat::test::TempDataDir;
using Melvaran::Utils::SystemHelper;

namespace {

// Checks how SystemHelper derives the device id, keeps it and lets callers replace it. Its ids are
// static state, so the fixture resets them on both sides of a test; otherwise an id computed or
// set in one would still answer in the next.
class SystemHelperTest : public ::testing::Test {
protected:
    void SetUp() override { SystemHelper::ResetForTesting(); }
    void TearDown() override { SystemHelper::ResetForTesting(); }
};

TEST_F(SystemHelperTest, DeviceIdIsPrefixedLowerCaseWithoutDashesAndStable) {
    TempDataDir data;
    const std::string platformId = platform::DeviceUniqueIdentifier();
    const std::string& id = SystemHelper::deviceUniqueID();
    EXPECT_EQ(id, "ANR_" + platformId);
    EXPECT_EQ(id.find('-'), std::string::npos);
    EXPECT_EQ(SystemHelper::deviceNetworkUniqueID(), id);

    // Worked out once: a later change underneath does not move it.
    engine::PlayerPrefs::SetString(platform::kDeviceIdKey, "ffffffffffffffffffffffffffffffff");
    EXPECT_EQ(SystemHelper::deviceUniqueID(), "ANR_" + platformId);
}

TEST_F(SystemHelperTest, NewAndTestingIdsReplaceTheComputedOnes) {
    TempDataDir data;
    // Set before either id has been asked for, so the override does not depend on a computed
    // value.
    SystemHelper::ChangeNetworkIdForTesting("net-test");
    EXPECT_EQ(SystemHelper::deviceNetworkUniqueID(), "net-test");

    SystemHelper::SetNewDeviceId("ANR_custom");
    EXPECT_EQ(SystemHelper::deviceUniqueID(), "ANR_custom");
    EXPECT_EQ(engine::PlayerPrefs::GetString(SystemHelper::kDeviceIdPref), "ANR_custom");
    // Replacing the device id leaves the network override alone; where neither was replaced the
    // two are equal, as the test above shows.
    EXPECT_EQ(SystemHelper::deviceNetworkUniqueID(), "net-test");
}

}  // namespace
