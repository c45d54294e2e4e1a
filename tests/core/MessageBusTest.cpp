// The message bus: delivery order, handlers that change the list mid-delivery, the queue and its
// per-frame budget.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/MessageBus.h"
#include "tests/core/LogLines.h"
#include "tests/support/Harness.h"

using gatebeat::test::Harness;
using gatebeat::test::LogLines;
using Melvaran::Utils::Message;
using Melvaran::Utils::MessageBus;
using Melvaran::Utils::MessageBusType;

namespace {

class MessageBusTest : public ::testing::Test {
protected:
    void TearDown() override { MessageBus::SetClock({}); }
};

TEST_F(MessageBusTest, HandlersRunInSubscriptionOrderAndUnsubscribeRemovesOneSubscription) {
    Harness h;
    MessageBus* bus = MessageBus::Instance();
    std::vector<std::string> calls;
    auto record = [&](const char* tag) { return [&, tag](const Message&) { calls.push_back(tag); }; };
    const int a1 = bus->Subscribe(MessageBusType::XPChanged, record("a"));
    bus->Subscribe(MessageBusType::XPChanged, record("b"));
    bus->Subscribe(MessageBusType::XPChanged, record("a"));  // the same function again
    bus->Subscribe(MessageBusType::SongBought, record("other kind"));

    MessageBus::AnnouceHighPriorityMessage(Message(MessageBusType::XPChanged));
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a"}));

    calls.clear();
    bus->Unsubscribe(MessageBusType::XPChanged, a1);
    bus->Unsubscribe(MessageBusType::LanguageChanged, a1);  // a kind nobody subscribed to
    bus->Unsubscribe(MessageBusType::XPChanged, 9999);
    bus->DispatchMessage(Message(MessageBusType::XPChanged, 5));
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "a"}));

    calls.clear();
    bus->DispatchMessage(Message(MessageBusType::UserLevelChanged));  // no list: nothing
    EXPECT_TRUE(calls.empty());
}

TEST_F(MessageBusTest, HandlersMaySubscribeAndUnsubscribeWhileAMessageIsDelivered) {
    Harness h;
    MessageBus* bus = MessageBus::Instance();
    std::vector<std::string> calls;
    int self = 0, victim = 0;
    self = bus->Subscribe(MessageBusType::DiamondChanged, [&](const Message&) {
        calls.push_back("once");
        bus->Unsubscribe(MessageBusType::DiamondChanged, self);
    });
    bus->Subscribe(MessageBusType::DiamondChanged, [&](const Message&) {
        calls.push_back("killer");
        bus->Unsubscribe(MessageBusType::DiamondChanged, victim);
        bus->Subscribe(MessageBusType::DiamondChanged, [&](const Message&) { calls.push_back("late"); });
        bus->Subscribe(MessageBusType::ProgressLoading, [&](const Message&) {});  // a new kind mid-delivery
    });
    victim = bus->Subscribe(MessageBusType::DiamondChanged, [&](const Message&) { calls.push_back("victim"); });
    bus->Subscribe(MessageBusType::DiamondChanged, [&](const Message&) { calls.push_back("last"); });

    bus->DispatchMessage(Message(MessageBusType::DiamondChanged));
    // The one that left keeps no place; the one removed by another is not called; the one added
    // waits for the next message; the rest are not skipped.
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "killer", "last"}));

    calls.clear();
    bus->DispatchMessage(Message(MessageBusType::DiamondChanged));
    EXPECT_EQ(calls, (std::vector<std::string>{"killer", "last", "late"}));
}

TEST_F(MessageBusTest, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    LogLines log;
    Harness h;
    MessageBus* bus = MessageBus::Instance();
    int after = 0;
    bus->Subscribe(MessageBusType::NONE, [](const Message&) { throw std::runtime_error("handler broke"); });
    bus->Subscribe(MessageBusType::NONE, {});  // an empty handler is skipped
    bus->Subscribe(MessageBusType::NONE, [&](const Message& m) { after = std::any_cast<int>(m.data); });
    bus->SendMessage(Message(MessageBusType::NONE, 7), true);
    EXPECT_EQ(after, 7);
    EXPECT_TRUE(log.Contains(engine::LogType::Exception, "handler broke"));
}

TEST_F(MessageBusTest, QueuedMessagesWaitForAFrameAndKeepTheirOrder) {
    Harness h;
    MessageBus* bus = MessageBus::Instance();
    std::vector<int> seen;
    bus->Subscribe(MessageBusType::ProgressLoading, [&](const Message& m) { seen.push_back(std::any_cast<int>(m.data)); });

    // Sent before the bus's first frame: kept, not dropped when it starts.
    MessageBus::Annouce(Message(MessageBusType::ProgressLoading, 1));
    bus->SendMessage(Message(MessageBusType::ProgressLoading, 2), false);
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(bus->isInit());
    h.step();
    EXPECT_TRUE(bus->isInit());
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(bus->QueuedCount(), 0u);
}

TEST_F(MessageBusTest, TheFrameBudgetLeavesTheRestForLaterFramesInOrder) {
    Harness h;
    MessageBus* bus = MessageBus::Instance();
    h.step();  // started

    // Each delivery costs 10 ms of the scripted clock: two fit in a budget of 1/60 s.
    double now = 100.0;
    MessageBus::SetClock([&] { return now; });
    std::vector<int> seen;
    bus->Subscribe(MessageBusType::ShowHideTransition, [&](const Message& m) {
        seen.push_back(std::any_cast<int>(m.data));
        now += 0.010;
    });
    for (int i = 1; i <= 5; ++i) MessageBus::Annouce(Message(MessageBusType::ShowHideTransition, i));

    h.step();
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    MessageBus::Annouce(Message(MessageBusType::ShowHideTransition, 6));  // joins behind the older ones
    h.step();
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4}));
    h.step();
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6}));

    // One handler far over the budget still gets its message out; the next waits a frame.
    seen.clear();
    bus->Subscribe(MessageBusType::XPChanged, [&](const Message&) { now += 1.0; seen.push_back(-1); });
    MessageBus::Annouce(Message(MessageBusType::XPChanged));
    MessageBus::Annouce(Message(MessageBusType::XPChanged));
    h.step();
    EXPECT_EQ(seen.size(), 1u);
    h.step();
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(MessageBusTest, AnnouncingWithoutARunningEngineDoesNothing) {
    LogLines log;
    MessageBus::Annouce(Message(MessageBusType::XPChanged));
    MessageBus::AnnouceHighPriorityMessage(Message(MessageBusType::XPChanged));
    SUCCEED();
}

}  // namespace
