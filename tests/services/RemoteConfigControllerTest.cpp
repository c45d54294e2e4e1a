// Remote configuration: stored values, the fetch across the worker thread, mirrors and pushes.
#include "services/RemoteConfigController.h"

#include "data/Data.h"
#include "data/database.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "platform/cloud/CloudStandIn.h"
#include "platform/cloud/RemoteConfig.h"
#include "tests/services/ServicesTestKit.h"
#include "tests/support/Harness.h"

namespace {

using engine::PlayerPrefs;
using gatebeat::test::Harness;
using platform::cloud::CloudStandIn;
namespace cloud = platform::cloud;

// Every mirror key the controller writes.
const std::vector<std::string> kMirrorKeys = {
    "Option_Effect", "AchievementConfig", "EnlessModecf", "BannerConfig", "QsmConfig", "ComboRewardConfig",
    "themeDefaultName", "timeshowads", "FeverModeConfig", "ScrollConfig", "SfxConfig", "EnableBehaviourads",
    "sfxConfigIngame", "CameraConfig"};

// The link uses https, so this record is accepted, whether it arrives as the remote value or is
// already in the stored preferences.
const char* kHttpsQsm = R"({"EnableQsm":true,"Link":"https://cdn.example/list.csv"})";

// Pairs a controller with a store whose mirrored fields can be read directly. Cloud answers are
// held back until a test releases them, so the state can be checked between the worker's answer
// and the main-thread step that applies it.
class RemoteConfigControllerTest : public gatebeat::test::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // Without the hold, an answer could arrive before the checks that expect nothing to have
        // changed yet.
        CloudStandIn::SetHoldAnswers(true);
        // A data store that never starts: only its mirrored fields matter here.
        engine::GameObject* storeObject = engine::GameObject::Create("Store");
        // Deactivated before the component is added, so that adding it cannot set off the store's
        // start-up.
        storeObject->SetActive(false);
        store = storeObject->AddComponent<database>();
        store->ComboRewardConfigtxt = "1: 10-20-30-50-100 : 1-3-5-10-20";  // what a created store holds
        database::Instance = store;
        RemoteConfigController::OnFetchDone.Add([this] { ++fetchDone; });
    }
    void TearDown() override {
        // Cleared before the base class tears down, so that nothing run there can reach the store
        // through the static pointer.
        database::Instance = nullptr;
        ServicesTest::TearDown();
    }
    // ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper. The
    // document has to be written before the fetch is answered.
    void WriteRemote(const std::string& json) {
        ASSERT_TRUE(engine::Files::WriteFileAtomic(cloud::RemoteConfig::SourceFile(), json));
    }
    // Starts the controller and takes it through its dependency check and fetch, leaving the
    // fetch's answer given on the worker but not yet taken by the main thread.
    RemoteConfigController* StartUntilFetchAnswered() {
        // Creates the controller when there is none, which is why tests can destroy one and call
        // this again for a fresh start.
        RemoteConfigController* c = RemoteConfigController::GetInstance();
        harness.step();                  // Start: stored values, dependency check asked
        CloudStandIn::ReleaseAnswers();  // the check answers on the worker
        harness.step();                  // defaults and the fetch, on the main thread
        // The completion is now waiting for the main thread; the caller's next harness.step() runs
        // it.
        CloudStandIn::ReleaseAnswers();  // the fetch answers on the worker
        return c;
    }

    Harness harness;
    database* store = nullptr;
    // Counts how often OnFetchDone is raised, so a test can tell one completion from none or from
    // a repeated one.
    int fetchDone = 0;
};

TEST_F(RemoteConfigControllerTest, FetchedValuesReachTheGameOnlyThroughTheMainThreadQueue) {
    // QsmConfig is a text that itself holds JSON. Wrapping kHttpsQsm in a Json value and dumping
    // it adds the quotes and escapes needed to place it inside the outer document.
    WriteRemote(std::string(R"({"SfxConfig": 0, "CameraConfig": 0.9, "ScrollConfig": 3, "sfxConfigIngame": 0,
        "ComboRewardConfig": "2 : 5-10 : 1-2", "FeverModeConfig": "checkpoint:10", "themeDefaultName": 4,
        "QsmConfig": )") + engine::DumpJson(engine::Json(kHttpsQsm)) + "}");
    const std::string comboAtStart = store->ComboRewardConfigtxt;

    RemoteConfigController* c = StartUntilFetchAnswered();
    // The worker has answered; nothing in the game has changed yet.
    EXPECT_FALSE(PlayerPrefs::HasKey("SfxConfig"));
    // The remote document has no timeshowads, yet the completion writes its mirror too, so a
    // missing key here shows that the saving step has not run.
    EXPECT_FALSE(PlayerPrefs::HasKey("timeshowads"));
    EXPECT_EQ(c->SfxConfig, 1);
    EXPECT_TRUE(store->SfxConfig);
    EXPECT_FALSE(c->IsFetch);
    EXPECT_EQ(fetchDone, 0);

    harness.step();  // the dispatcher runs the completion
    EXPECT_TRUE(c->IsFetch);
    EXPECT_EQ(fetchDone, 1);
    // All mirrors are written, including those of values the remote document leaves out:
    // timeshowads ends up as 30, the value the controller already had.
    for (const auto& key : kMirrorKeys) EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
    // The default of -1 keeps a missing key apart from a stored 0.
    EXPECT_EQ(PlayerPrefs::GetInt("SfxConfig", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("timeshowads", -1), 30);
    EXPECT_EQ(PlayerPrefs::GetInt("themeDefaultName", -1), 4);
    EXPECT_EQ(PlayerPrefs::GetString("ComboRewardConfig"), "2 : 5-10 : 1-2");
    // The mirror key is spelled differently from the remote key, EnlessModeConfig. Mixing up the
    // two would lose the stored value.
    EXPECT_EQ(PlayerPrefs::GetString("EnlessModecf"), RemoteConfigController::kDefaultEnlessModeConfig);
    // Pushed into the data store at once...
    EXPECT_FALSE(store->SfxConfig);
    EXPECT_FALSE(store->SfxConfigIngame);
    EXPECT_FALSE(store->Cameraconfig);  // 0.9 is truncated to 0
    EXPECT_EQ(store->ScrollConfig, 3);
    EXPECT_EQ(store->FeverModeConfigtxt, "checkpoint:10");
    EXPECT_TRUE(store->Qsmremote.EnableQsm);
    EXPECT_EQ(store->Qsmremote.Link, "https://cdn.example/list.csv");
    // ...except the combo rewards, which the store reads at its next start.
    EXPECT_EQ(store->ComboRewardConfigtxt, comboAtStart);
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Save Config Done"));
}

TEST_F(RemoteConfigControllerTest, DefaultsAreTheFourteenCurrentValuesInFieldOrder) {
    // Stored before the controller starts, so the defaults handed to the service must carry 3 and
    // not the built-in 1.
    PlayerPrefs::SetInt("Option_Effect", 3);
    StartUntilFetchAnswered();
    const auto calls = CloudStandIn::Calls();
    ASSERT_FALSE(calls.empty());
    // The call is recorded as one text, so this checks the names and their order together. These
    // are the remote names, which differ from the mirror keys in places.
    EXPECT_NE(std::find(calls.begin(), calls.end(),
                        "SetDefaults(Option_Effect,BannerConfig,EnlessModeConfig,AchievementConfig,ComboRewardConfig,"
                        "themeDefaultName,FeverModeConfig,QsmConfig,timeshowads,ScrollConfig,SfxConfig,"
                        "EnableBehaviourads,sfxConfigIngame,CameraConfig)"),
              calls.end());
    // This test writes no remote document, so the values read back are the defaults the controller
    // has just set.
    EXPECT_EQ(cloud::RemoteConfig::GetValue("Option_Effect").LongValue(), 3);
    EXPECT_EQ(cloud::RemoteConfig::GetValue("AchievementConfig").StringValue(), RemoteConfigController::kAchievementFallback);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Fetch(0)"), calls.end());
}

// Fetched values are read one by one in a fixed order, and the first that cannot be converted
// stops the reading. In the second case Option_Effect 2 and BannerConfig 5 are taken, ScrollConfig
// true fails and stays 1, and CameraConfig keeps 1 although the remote says 0. The mirrors are
// written all the same.
TEST_F(RemoteConfigControllerTest, AWrongTypedValueEndsTheReadingAndEverythingIsStillSaved) {
    struct Case {
        const char* what;
        const char* remote;
        // The values expected in the controller afterwards. A field that was not reached holds its
        // built-in value: 1, 0, 1 and 1 in this order.
        int effect, banner, scroll, camera;
    };
    // Read order: Option_Effect, BannerConfig, ..., timeshowads, ScrollConfig, ..., CameraConfig.
    const std::vector<Case> cases = {
        {"first value is text", R"({"Option_Effect": "abc", "BannerConfig": 5, "ScrollConfig": 7, "CameraConfig": 0})",
         1, 0, 1, 1},
        {"a later one is a boolean", R"({"Option_Effect": 2, "BannerConfig": 5, "ScrollConfig": true, "CameraConfig": 0})",
         2, 5, 1, 1},
        {"out of 32-bit range", R"({"Option_Effect": 2, "timeshowads": 1e12, "ScrollConfig": 7, "CameraConfig": 0})",
         2, 0, 1, 1},
        {"negative fractions truncate toward zero", R"({"Option_Effect": -2.7, "CameraConfig": -0.5})", -2, 0, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteRemote(c.remote);
        RemoteConfigController* controller = RemoteConfigController::GetInstance();
        // Called directly, so the fetch goes out without waiting for the dependency check, and a
        // single release is enough to answer it.
        controller->InitData();
        CloudStandIn::ReleaseAnswers();
        harness.step();
        EXPECT_EQ(controller->_EffectOption, c.effect);
        EXPECT_EQ(controller->BannerConfig, c.banner);
        EXPECT_EQ(controller->ScrollConfig, c.scroll);
        EXPECT_EQ(controller->CameraConfig, c.camera);
        for (const auto& key : kMirrorKeys) EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
        // No case expects 99, so a missing key cannot pass for a stored value.
        EXPECT_EQ(PlayerPrefs::GetInt("Option_Effect", 99), c.effect);
        // Back to a fresh controller for the next case.
        Destroy(controller->gameObject());
        // The destruction takes effect during this step; before it, GetInstance could still hand
        // back the old controller.
        harness.step();
        cloud::RemoteConfig::ResetForTests();
        // Mirrors are the starting values of the next controller. Left in place, the BannerConfig
        // of 5 from the second case would show up in the third, which expects 0.
        PlayerPrefs::DeleteAll();
    }
}

TEST_F(RemoteConfigControllerTest, TextsAreStoredAsTheyComeAndOnlyAnHttpsQsmConfigReplacesTheRecord) {
    // A good record is stored first, so the test can see that the fetched http one does not
    // displace it.
    PlayerPrefs::SetString("QsmConfig", kHttpsQsm);
    // The number 12 is read as the text "12", and the achievement text is stored without any check
    // of its form. Only QsmConfig is examined before it is kept.
    WriteRemote(R"({"QsmConfig": "{\"EnableQsm\":false,\"Link\":\"http://plain.example/list.csv\"}",
                    "EnlessModeConfig": 12, "AchievementConfig": "not, a, table"})");
    RemoteConfigController* c = StartUntilFetchAnswered();
    harness.step();
    // Refusing one record does not make the fetch count as failed.
    EXPECT_TRUE(c->IsFetch);
    EXPECT_EQ(PlayerPrefs::GetString("QsmConfig"), kHttpsQsm);
    EXPECT_EQ(store->Qsmremote.Link, "https://cdn.example/list.csv");
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "not an https address"));
    EXPECT_EQ(PlayerPrefs::GetString("EnlessModecf"), "12");
    EXPECT_EQ(PlayerPrefs::GetString("AchievementConfig"), "not, a, table");
}

TEST(QsmConfigAcceptanceTest, OnlyReadableRecordsWithAnHttpsLink) {
    struct Case {
        const char* text;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {R"({"EnableQsm":true,"Link":"https://a.example/x.csv"})", true},
        {R"({"EnableQsm":true,"Link":"HTTPS://a.example/x.csv"})", true},
        {R"({"EnableQsm":true})", true},  // the built-in default link is https
        {R"({"EnableQsm":true,"Link":"http://a.example/x.csv"})", false},
        {R"({"EnableQsm":true,"Link":"file:///etc/passwd"})", false},
        {R"({"EnableQsm":true,"Link":"https://"})", false},
        {R"({"EnableQsm":true,"Link":""})", false},
        {"not json", false},
        {"[1]", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RemoteConfigController::AcceptQsmConfig(c.text).has_value(), c.accepted);
    }
}

TEST_F(RemoteConfigControllerTest, StoredValuesAndFirstRunFallbacks) {
    // A stored 0 is a real value and must not be taken for a missing one, for which the fallback
    // would be 1.
    PlayerPrefs::SetInt("Option_Effect", 0);
    PlayerPrefs::SetString("EnlessModecf", "EnableEnlessMode:0");
    PlayerPrefs::SetString("themeDefaultName", "not an int");  // wrong kind: the fallback
    store->ComboRewardConfigtxt.clear();
    RemoteConfigController* c = RemoteConfigController::GetInstance();
    // Called without a frame step or a fetch, so the results come only from the stored
    // preferences, the store and the built-in fallbacks.
    c->LoadDefaultValue();
    EXPECT_EQ(c->_EffectOption, 0);
    EXPECT_EQ(c->EnlessModeConfig, "EnableEnlessMode:0");
    EXPECT_EQ(c->_themeDefaultName, 2);
    EXPECT_EQ(c->AchievementConfig, RemoteConfigController::kAchievementFallback);
    EXPECT_EQ(c->ComboRewardConfig, RemoteConfigController::kStoredComboRewardFallback);
    EXPECT_EQ(c->timeshowads, 30);
    // First run: the fever settings are stored and handed to the data store.
    EXPECT_EQ(PlayerPrefs::GetString("FeverModeConfig"), RemoteConfigController::kFirstRunFeverModeConfig);
    EXPECT_EQ(store->FeverModeConfigtxt, RemoteConfigController::kFirstRunFeverModeConfig);
    // An empty combo text in the store gets the built-in one.
    EXPECT_EQ(PlayerPrefs::GetString("ComboRewardConfig"), RemoteConfigController::kStoredComboRewardFallback);
    EXPECT_EQ(c->LoadValue(), 0);
}

TEST_F(RemoteConfigControllerTest, FailedFetchOrUnavailableServiceKeepsTheStoredValues) {
    // Offline: the fetch faults; the previous values are still mirrored, OnFetchDone is not raised.
    platform::SetOffline(true);
    // Differs from the built-in 1, so finding 0 in the mirror and false in the store shows that
    // the stored value was used.
    PlayerPrefs::SetInt("CameraConfig", 0);
    RemoteConfigController* c = StartUntilFetchAnswered();
    harness.step();
    EXPECT_FALSE(c->IsFetch);
    EXPECT_EQ(fetchDone, 0);
    EXPECT_EQ(PlayerPrefs::GetInt("CameraConfig", -1), 0);
    EXPECT_FALSE(store->Cameraconfig);

    // Service unavailable on the device: no defaults, no fetch.
    Destroy(c->gameObject());
    harness.step();
    // Drops the calls recorded for the first controller, so the list compared at the end belongs
    // to the second one alone. The hold is then requested again.
    CloudStandIn::Reset();
    CloudStandIn::SetHoldAnswers(true);
    cloud::CloudApp::ScriptDependencyStatus(cloud::DependencyStatus::UnavailableDisabled);
    RemoteConfigController::GetInstance();
    harness.step();
    CloudStandIn::ReleaseAnswers();
    // Leaves room for a SetDefaults or Fetch call to show up if the controller made one despite
    // the unavailable service.
    harness.step(2);
    EXPECT_EQ(CloudStandIn::Calls(), std::vector<std::string>{"CheckAndFixDependencies"});
}

TEST_F(RemoteConfigControllerTest, AStartThatCannotFetchKeepsTheValuesOfTheLastGoodFetch) {
    WriteRemote(R"({"BannerConfig": 2, "FeverModeConfig": "checkpoint:10, time:3, coinmax:4-4, coinmin:1",
                    "timeshowads": 45, "ScrollConfig": 3, "SfxConfig": 0, "EnableBehaviourads": 0,
                    "CameraConfig": 0})");
    RemoteConfigController* c = StartUntilFetchAnswered();
    harness.step();
    ASSERT_TRUE(c->IsFetch);
    // Checks mirrors and store fields together, and is run after each of the three starts. The
    // trace text names the stage in a failure message.
    const auto expectFetched = [this](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(PlayerPrefs::GetInt("BannerConfig", -1), 2);
        EXPECT_EQ(PlayerPrefs::GetString("FeverModeConfig"), "checkpoint:10, time:3, coinmax:4-4, coinmin:1");
        EXPECT_EQ(PlayerPrefs::GetInt("timeshowads", -1), 45);
        EXPECT_EQ(PlayerPrefs::GetInt("ScrollConfig", -1), 3);
        EXPECT_EQ(PlayerPrefs::GetInt("SfxConfig", -1), 0);
        EXPECT_EQ(PlayerPrefs::GetInt("EnableBehaviourads", -1), 0);
        EXPECT_EQ(PlayerPrefs::GetInt("CameraConfig", -1), 0);
        EXPECT_EQ(store->ScrollConfig, 3);
        EXPECT_FALSE(store->SfxConfig);
        EXPECT_EQ(store->FeverModeConfigtxt, "checkpoint:10, time:3, coinmax:4-4, coinmin:1");
    };
    expectFetched("after the fetch");

    // The next start is offline: its fetch faults, and nothing goes back to the built-in values.
    Destroy(c->gameObject());
    harness.step();
    CloudStandIn::Reset();  // a new process: only what is on disk remains
    CloudStandIn::SetHoldAnswers(true);
    platform::SetOffline(true);
    // Emptied so that the later check proves this offline start pushed the text again, and did not
    // just find what the first fetch had left.
    store->FeverModeConfigtxt.clear();
    c = StartUntilFetchAnswered();
    harness.step();
    EXPECT_FALSE(c->IsFetch);
    EXPECT_EQ(c->EnableBehaviourads, 0);
    EXPECT_EQ(c->timeshowads, 45);
    expectFetched("after an offline start");

    // Even without the service's own copy, the mirrors are what the controller starts from.
    Destroy(c->gameObject());
    harness.step();
    // With this copy gone, the stored preferences are the only place the fetched values can come
    // from.
    ASSERT_TRUE(engine::Files::DeleteFile(cloud::RemoteConfig::ActiveFile()));
    CloudStandIn::Reset();
    CloudStandIn::SetHoldAnswers(true);
    c = StartUntilFetchAnswered();
    harness.step();
    expectFetched("without the service's copy");
}

TEST_F(RemoteConfigControllerTest, ADeeplyNestedRemoteTextFaultsTheFetchAndNothingElse) {
    PlayerPrefs::SetInt("ScrollConfig", 3);
    // The brackets are balanced, so it is the depth and not the syntax that makes the fetch fault.
    // ScrollConfig stands before the nested part, yet its 1 is not taken: unlike a wrong-typed
    // value, a document that cannot be parsed yields nothing.
    WriteRemote("{\"ScrollConfig\": 1, \"x\": " + std::string(70000, '[') + std::string(70000, ']') + "}");
    RemoteConfigController* c = StartUntilFetchAnswered();
    harness.step();
    EXPECT_FALSE(c->IsFetch);
    EXPECT_EQ(PlayerPrefs::GetInt("ScrollConfig", -1), 3);
}

TEST_F(RemoteConfigControllerTest, AnAnswerAfterTheControllerIsGoneChangesNothing) {
    RemoteConfigController* c = RemoteConfigController::GetInstance();
    // Start asks for the dependency check here. Its answer stays held, so it is still pending when
    // the controller is destroyed.
    harness.step();
    Destroy(c->gameObject());
    harness.step();
    EXPECT_EQ(RemoteConfigController::instance, nullptr);
    CloudStandIn::ReleaseAnswers();
    harness.step();
    // A live controller would have gone on to set defaults and fetch; the check standing alone
    // shows that the late answer was dropped.
    EXPECT_EQ(CloudStandIn::Calls(), std::vector<std::string>{"CheckAndFixDependencies"});
}

}  // namespace
