/*
 * Checks when scene loads take effect and which objects survive them. Each test builds a Harness
 * whose lambda fills the first scene, asks SceneManager for a load, and steps a frame to let it
 * happen. Recorders write to the shared event log, so a test clears it to compare just the frames
 * it cares about.
 */
#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "tests/engine/Recorder.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

using namespace engine;
using gatebeat::test::EventLog;
using gatebeat::test::Harness;
using gatebeat::test::LogCapture;
using gatebeat::test::Recorder;

namespace {

using Log = std::vector<std::string>;

struct Scenes : ::testing::Test {
    // The log is static and would otherwise still hold entries from the previous test.
    void SetUp() override { EventLog().clear(); }
};

TEST_F(Scenes, LoadSceneIsDeferredToTheEndOfTheFrameAndKeepsDontDestroyOnLoad) {
    Harness h([] {
        GameObject::Create("Menu")->AddComponent<Recorder>("menu");
        GameObject* kept = GameObject::Create("Database");
        kept->AddComponent<Recorder>("db");
        Object::DontDestroyOnLoad(kept);
    });
    h.registerScene(2, "GamePlay", [] { GameObject::Create("Play")->AddComponent<Recorder>("play"); });
    h.step();
    // Drops the wake-up and first frame of the old scene, so the next comparison covers just the
    // frame of the load.
    EventLog().clear();

    SceneManager::LoadScene("GamePlay");
    // The request alone changes nothing: the old scene stays active until the step below.
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Test");
    EXPECT_NE(GameObject::Find("Menu"), nullptr);
    h.step();
    // The old scene finished its frame, then went; the new one woke up; Start waits for next frame.
    EXPECT_EQ(EventLog(), (Log{"menu.FixedUpdate", "db.FixedUpdate", "menu.Update", "db.Update", "menu.LateUpdate",
                               "db.LateUpdate", "menu.OnDisable", "menu.OnDestroy", "play.Awake", "play.OnEnable"}));
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 2);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "GamePlay");
    EXPECT_EQ(GameObject::Find("Menu"), nullptr);
    EXPECT_NE(GameObject::Find("Database"), nullptr);
    EXPECT_EQ(GameObject::Find("Database")->scene().name, "DontDestroyOnLoad");
    EventLog().clear();
    h.step();
    EXPECT_EQ(EventLog().front(), "play.Start");
    // The kept object is older than the new one, so its FixedUpdate comes first, but Start of the
    // new object precedes both.
    EXPECT_EQ(EventLog()[1], "db.FixedUpdate");

    // Index 0 is the harness's own scene; loading it runs the setup lambda again, which brings
    // back a Menu.
    SceneManager::LoadScene(0);
    h.step();
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Test");
    EXPECT_NE(GameObject::Find("Menu"), nullptr);
    EXPECT_EQ(GameObject::Find("Play"), nullptr);
}

TEST_F(Scenes, UnknownSceneIsAnErrorAndChangesNothing) {
    LogCapture logs;
    Harness h([] { GameObject::Create("Menu"); });
    SceneManager::LoadScene("Nope");
    SceneManager::LoadScene(7);
    h.step();
    // One error for the unknown name and one for the unregistered index.
    EXPECT_EQ(logs.Count(LogType::Error), 2);
    EXPECT_NE(GameObject::Find("Menu"), nullptr);
}

TEST_F(Scenes, DontDestroyOnLoadOnAChildKeepsItsRoot) {
    LogCapture logs;
    Harness h([] {
        GameObject* root = GameObject::Create("Root");
        // The child is marked, yet the whole tree is kept from its root down, with one warning.
        Object::DontDestroyOnLoad(GameObject::Create("Child", root));
    });
    h.registerScene(1, "Other", [] {});
    SceneManager::LoadScene(1);
    h.step();
    EXPECT_NE(GameObject::Find("Root/Child"), nullptr);
    EXPECT_EQ(logs.Count(LogType::Warning), 1);
}

TEST_F(Scenes, RootsOfTheActiveScene) {
    Harness h([] {
        GameObject::Create("A");
        // C is created first, as the argument, and B goes beneath it, so the roots are A and C in
        // creation order.
        GameObject::Create("B", GameObject::Create("C"));
    });
    auto roots = SceneManager::GetActiveScene().GetRootGameObjects();
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->name, "A");
    EXPECT_EQ(roots[1]->name, "C");
}

}  // namespace
