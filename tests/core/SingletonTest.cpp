// Single-instance bases: find-or-create of scene components, lazily made plain objects.
#include <gtest/gtest.h>

#include "core/SingletonMono.h"
#include "engine/SceneManager.h"
#include "tests/core/LogLines.h"
#include "tests/support/Harness.h"

using gatebeat::test::Harness;
using gatebeat::test::LogLines;

namespace {

// Tests that Instance() returns a component already in the scene if there is one and otherwise
// makes an object for it, and that the plain Singleton holds one object per template copy. The
// probes derive from different SingletonMono copies, which do not behave alike everywhere, for
// example in what instance() does with no engine running. A Harness supplies the running engine
// for the component tests, except the one that checks its absence.
class GlobalProbe : public SingletonMono<GlobalProbe> {
public:
    // Counts the runs, so a test can tell that Awake happened exactly once before Instance()
    // returned.
    int awakes = 0;
    void Awake() override { ++awakes; }
};

class ConsoleProbe : public Tarq::GMConsole::SingletonMono<ConsoleProbe> {};

}  // namespace

namespace Melvaran::Utils {
// Lives in a namespace so that its qualified name has a prefix the object name must lose.
class UtilsProbe : public SingletonMono<UtilsProbe> {};
}  // namespace Melvaran::Utils

namespace {

struct Plain {
    int value = 0;
};

// Adds up both places searched for roots, the harness's own and the DontDestroyOnLoad scene, so a
// second object made in either is counted.
int CountRootsNamed(Harness& h, const std::string& name) {
    int n = 0;
    for (auto* root : h.roots()) n += root->name == name;
    for (auto* root : engine::Scene{-1, "DontDestroyOnLoad"}.GetRootGameObjects()) n += root->name == name;
    return n;
}

TEST(SingletonMono, CreatesOneNamedObjectAndKeepsReturningIt) {
    Harness h;
    GlobalProbe* first = GlobalProbe::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name, "[@GlobalProbe]");
    EXPECT_EQ(first->awakes, 1);  // Awake ran inside the call
    EXPECT_EQ(GlobalProbe::Instance(), first);
    EXPECT_EQ(GlobalProbe::instance(), first);
    EXPECT_TRUE(GlobalProbe::IsInstanceValid());
    EXPECT_EQ(CountRootsNamed(h, "[@GlobalProbe]"), 1);

    // The name drops the namespaces.
    EXPECT_EQ(Melvaran::Utils::UtilsProbe::Instance()->gameObject()->name, "[@UtilsProbe]");
}

TEST(SingletonMono, PrefersAnObjectAlreadyInTheScene) {
    // The callback places the component before the first Instance() call, which must then adopt it
    // without making or renaming an object.
    Harness h([] { engine::GameObject::Create("Placed")->AddComponent<ConsoleProbe>(); });
    ConsoleProbe* probe = ConsoleProbe::Instance();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->gameObject()->name, "Placed");
    EXPECT_EQ(CountRootsNamed(h, "[@ConsoleProbe]"), 0);
}

TEST(SingletonMono, ADestroyedInstanceIsReplaced) {
    Harness h;
    GlobalProbe* first = GlobalProbe::Instance();
    engine::Object::Destroy(first->gameObject());
    // A full frame runs before the check, which gives the requested destruction time to take
    // place.
    h.step();
    EXPECT_FALSE(GlobalProbe::IsInstanceValid());

    // With another one in the scene, that one is found...
    engine::GameObject* other = engine::GameObject::Create("Other");
    GlobalProbe* found = other->AddComponent<GlobalProbe>();
    EXPECT_EQ(GlobalProbe::Instance(), found);

    // ...and with none left, a new object is made.
    engine::Object::DestroyImmediate(other);
    h.step();
    GlobalProbe* made = GlobalProbe::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name, "[@GlobalProbe]");
}

TEST(SingletonMono, WithoutAnEngineThereIsNoInstance) {
    LogLines log;
    EXPECT_EQ(GlobalProbe::instance(), nullptr);
    // Checked before ConsoleProbe is asked, because that call logs an error into the same capture.
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);  // instance() just answers "not playing"
    EXPECT_EQ(ConsoleProbe::instance(), nullptr);      // the console copy asks Instance(), which says why
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "ConsoleProbe"));
}

TEST(SingletonMono, ResetNamesTheObjectAfterTheType) {
    Harness h([] { engine::GameObject::Create("Whatever")->AddComponent<ConsoleProbe>(); });
    ConsoleProbe* probe = ConsoleProbe::Instance();
    probe->Reset();
    // Reset uses the bare type name, without the "[@...]" that a created object carries.
    EXPECT_EQ(probe->gameObject()->name, "ConsoleProbe");
}

TEST(Singleton, MakesOneObjectPerCopy) {
    Plain* utils = Melvaran::Utils::Singleton<Plain>::Instance();
    ASSERT_NE(utils, nullptr);
    EXPECT_EQ(Melvaran::Utils::Singleton<Plain>::instance(), utils);
    utils->value = 7;
    EXPECT_EQ(Melvaran::Utils::Singleton<Plain>::Instance()->value, 7);
    // Each namespace's copy holds its own.
    EXPECT_NE(Tarq::Samples::Singleton<Plain>::Instance(), utils);
}

}  // namespace
