// The game's log switch and the named objects kept across scene loads.
#include <gtest/gtest.h>

#include "core/Development.h"
#include "core/GlobalData.h"
#include "engine/SceneManager.h"
#include "tests/core/LogLines.h"
#include "tests/support/Harness.h"

using gatebeat::test::Harness;
using gatebeat::test::LogLines;

namespace {

// Checks two pieces of static state: the log switch, and the cache that lets one named object
// survive scene loads. The log test walks a table of switch and level pairs with a fresh LogLines
// for each row, then leaves the switch on. The object tests run a stepped engine and create
// objects through MakeKept, whose component applies the one-per-name rule. The cache is cleared
// around each of them because it would otherwise carry entries into the next test.
TEST(Development, PrintsOnlyErrorsAndExceptionsAndOnlyWhileSwitchedOn) {
    struct Case {
        bool on;
        int level;
        bool printed;
    };
    const Case cases[] = {
        {true, 0, true},  {true, 1, false}, {true, 2, false}, {true, 3, false}, {true, 4, true},
        {true, -1, true}, {true, 9, true},  {false, 0, false}, {false, 4, false},
    };
    for (const Case& c : cases) {
        LogLines log;
        Development::SetActiveLog(c.on);
        Development::Log("line", c.level);
        const auto entries = log.entries();
        if (c.printed) {
            ASSERT_EQ(entries.size(), 1u) << "on=" << c.on << " level=" << c.level;
            EXPECT_EQ(entries[0].type, engine::LogType::Error);
            EXPECT_EQ(entries[0].message, "line");
        } else {
            EXPECT_TRUE(entries.empty()) << "on=" << c.on << " level=" << c.level;
        }
    }
    Development::SetActiveLog(true);
    LogLines log;
    Development::Log("typed", engine::LogType::Exception);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "typed"));
}

class GlobalDataTest : public ::testing::Test {
protected:
    void SetUp() override { Melvaran::Utils::GlobalData::cache.clear(); }
    void TearDown() override { Melvaran::Utils::GlobalData::cache.clear(); }
};

// The uniqueness check runs inside AddComponent, so the returned object may already have been
// removed; callers ask IsAlive.
engine::GameObject* MakeKept(const std::string& name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->AddComponent<Melvaran::Utils::GlobalData>();
    return go;
}

TEST_F(GlobalDataTest, ASecondObjectOfTheSameNameRemovesItself) {
    Harness h;
    h.registerScene(1, "Next", [] { MakeKept("Music"); });
    engine::GameObject* music = MakeKept("Music");
    engine::GameObject* other = MakeKept("Other");

    engine::GameObject* twin = MakeKept("Music");
    // No frame has been stepped since the twin was made, so its removal is immediate and not left
    // for the end of a frame.
    EXPECT_FALSE(twin->IsAlive());
    EXPECT_TRUE(music->IsAlive());
    EXPECT_TRUE(other->IsAlive());

    // The kept ones outlive a scene load, and the next scene's own copy goes away.
    engine::SceneManager::LoadScene(1);
    // LoadScene only asks for the change; this step carries it out and runs the scene's builder,
    // which makes another "Music".
    h.step();
    EXPECT_TRUE(music->IsAlive());
    EXPECT_EQ(engine::GameObject::Find("Music"), music);
    int musics = 0;
    engine::GameObject::ForEachActive([&](engine::GameObject* go) {
        musics += go->name == "Music";
        // Returning true keeps the walk going, so every active object is counted.
        return true;
    });
    EXPECT_EQ(musics, 1);
}

TEST_F(GlobalDataTest, ANameWhoseObjectWasDestroyedIsFreeAgain) {
    Harness h;
    engine::GameObject* first = MakeKept("Music");
    engine::Object::Destroy(first);
    // The destruction is completed by a step. Without it the first object could still hold the
    // name when the second is made.
    h.step();
    engine::GameObject* second = MakeKept("Music");
    EXPECT_TRUE(second->IsAlive());
    // The cache entry must point at the new object and not keep the dead one.
    EXPECT_EQ(Melvaran::Utils::GlobalData::cache["Music"].get(), second);
}

}  // namespace
