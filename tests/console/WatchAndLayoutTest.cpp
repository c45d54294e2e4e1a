// The watch-value registry and the GUI scopes.
#include <gtest/gtest.h>

#include <string>

#include "console/Console.h"
#include "console/Layout.h"
#include "engine/Behaviour.h"
#include "tests/support/Harness.h"

namespace {

using TarqStudio::Console::Console;

// Checks the static watch registry, where values are filed under the address of their sender, and
// the scope object that runs a closing action once. Local integers serve as senders that are not
// scene objects, while components and a GameObject show how an entry finds its owner. The registry
// outlives a test, so it is cleared on both sides, and uniqueID goes back to 0 because generated
// names such as "#0" are compared literally.
class WatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        Console::ClearAll();
        Console::uniqueID = 0;
    }
    void TearDown() override { Console::ClearAll(); }
};

TEST_F(WatchTest, UnnamedValuesShareOneCounter) {
    int a = 0, b = 0;
    Console::Log(&a, "first", std::nullopt);
    EXPECT_EQ(Console::SenderCount(), 0u);  // no value, not even the sender

    // Only a sender's very first value may stay unnamed. Later ones take a number from a counter
    // shared by all senders: a gets "#0", b gets "#1" because "speed" is already there, and a then
    // gets "#2".
    Console::Log(&a, "", std::string("kept unnamed"));
    Console::Log(&a, "", std::string("x"));
    Console::Log(&b, "speed", std::string("1"));
    Console::Log(&b, "", std::string("y"));
    Console::Log(&a, "", std::string("z"), engine::Color::red);

    Console::DebugObject* entryA = Console::Entry(&a);
    ASSERT_NE(entryA, nullptr);
    EXPECT_TRUE(entryA->noMonobeh);
    ASSERT_EQ(entryA->values.size(), 3u);
    EXPECT_EQ(entryA->values[0].first, "");
    EXPECT_EQ(entryA->values[1].first, "#0");
    EXPECT_EQ(entryA->values[2].first, "#2");
    EXPECT_EQ(Console::Entry(&b)->values[1].first, "#1");
    EXPECT_EQ(entryA->color, engine::Color::red);

    entryA->RemoveEntry("#0");
    EXPECT_EQ(entryA->values.size(), 2u);
}

TEST_F(WatchTest, HistoryKeepsTheNewest128) {
    int sender = 0;
    Console::Log(&sender, "v", std::string("0"));
    // With the "0" logged before, 131 values go in and 128 stay, so 0, 1 and 2 fall out. The
    // history runs newest first and includes the current value.
    for (int i = 1; i <= 130; ++i) Console::Log(&sender, "v", std::to_string(i));
    const Console::DebugObject* v = Console::Entry(&sender)->Find("v");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->Value(), "130");
    ASSERT_EQ(v->history.size(), 128u);
    EXPECT_EQ(v->history.front().Value(), "130");
    EXPECT_EQ(v->history.back().Value(), "3");
}

TEST_F(WatchTest, ComponentSendersAreCappedAndOwnedByTheirObject) {
    gatebeat::test::Harness h;
    engine::GameObject* go = engine::GameObject::Create("Watched");
    std::vector<engine::Behaviour*> senders;
    // One more than the limit of 128, so the last component gets no entry and Entry returns null
    // for it.
    for (int i = 0; i < 129; ++i) senders.push_back(go->AddComponent<engine::Behaviour>());
    for (engine::Behaviour* s : senders) Console::Log(s, "hp", std::string("1"));
    EXPECT_EQ(Console::SenderCount(), 128u);
    EXPECT_EQ(Console::Entry(senders.back()), nullptr);
    EXPECT_EQ(Console::Entry(senders.front())->owner.get(), go);

    // The limit on components is already reached, yet the GameObject itself still gets an entry,
    // with itself as owner.
    Console::Log(go, "pos", std::string("(0, 0)"));
    EXPECT_EQ(Console::Entry(go)->owner.get(), go);
    EXPECT_FALSE(Console::Entry(go)->noMonobeh);
}

TEST(LayoutScopeTest, ASecondDisposeClosesNothing) {
    int closed = 0;
    {
        TarqStudio::Console::LayoutScope scope([&] { ++closed; });
        scope.Dispose();
        // Neither the second call nor the destructor at the end of the block runs the action
        // again, so closed stays at 1.
        scope.Dispose();
        EXPECT_TRUE(scope.disposed());
    }
    EXPECT_EQ(closed, 1);
    {
        TarqStudio::Console::LayoutScope moved;
        {
            TarqStudio::Console::LayoutScope scope([&] { ++closed; });
            // The move hands over the action, so the end of the inner scope closes nothing. The
            // action runs when moved is destroyed, which raises closed to 2.
            moved = std::move(scope);
        }
        EXPECT_EQ(closed, 1);
    }
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(TarqStudio::Console::ColorUtil::A(engine::Color::red, 0.5f), engine::Color(1.0f, 0.0f, 0.0f, 0.5f));
}

}  // namespace
