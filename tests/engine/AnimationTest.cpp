// Animator state machine (pure) and the animation components.
#include "engine/anim/AnimatorController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

using namespace engine;
using ::testing::ElementsAre;

namespace {

// A glow with an idle loop, a fever loop entered and left by a bool, a one-shot "Flash" on a trigger
// that returns to idle by itself, and an instant state chained after it.
std::shared_ptr<AnimatorController> GlowController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Glow";
    c->states = {
        {"Idle", 1.0f, true, 1.0f, {{0.0f, "IdleStart"}, {0.5f, "IdleHalf"}}},
        {"Fever", 0.5f, true, 1.0f, {}},
        {"Flash", 0.3f, false, 1.0f, {{0.1f, "FlashHit"}, {0.3f, "FlashEnd"}}},
        {"Settle", 0.0f, false, 1.0f, {}},
    };
    c->parameters = {{"fever", AnimatorParameterType::Bool, false}, {"flash", AnimatorParameterType::Trigger, false}};
    c->transitions = {
        {"Idle", "Fever", {{AnimatorConditionMode::If, "fever"}}, false},
        {"Fever", "Idle", {{AnimatorConditionMode::IfNot, "fever"}}, false},
        {"", "Flash", {{AnimatorConditionMode::If, "flash"}}, false},
        {"Flash", "Settle", {}, true},
        {"Settle", "Idle", {}, true},
    };
    return c;
}

struct Recorder {
    std::vector<std::string> fired;
    AnimatorMachine::EventSink sink() {
        return [this](const std::string& f) { fired.push_back(f); };
    }
};

}  // namespace

TEST(AnimatorMachine, StartsInDefaultStateAndFiresEntryAndLoopEvents) {
    AnimatorMachine m(GlowController());
    Recorder r;
    EXPECT_EQ(m.currentState(), "Idle");
    m.Advance(0.25f, r.sink());
    EXPECT_THAT(r.fired, ElementsAre("IdleStart"));
    m.Advance(0.5f, r.sink());  // 0.75: passes the half mark
    m.Advance(0.5f, r.sink());  // 1.25: wraps, the start event fires again
    m.Advance(2.0f, r.sink());  // 3.25: two whole loops in one frame
    EXPECT_THAT(r.fired, ElementsAre("IdleStart", "IdleHalf", "IdleStart", "IdleHalf", "IdleStart", "IdleHalf", "IdleStart"));
}

TEST(AnimatorMachine, BoolAndTriggerTransitions) {
    AnimatorMachine m(GlowController());
    Recorder r;
    m.SetBool("fever", true);
    m.Advance(0.02f, r.sink());
    EXPECT_EQ(m.currentState(), "Fever");
    m.Advance(0.02f, r.sink());
    EXPECT_EQ(m.currentState(), "Fever") << "a held bool does not re-enter";
    m.SetBool("fever", false);
    m.Advance(0.02f, r.sink());
    EXPECT_EQ(m.currentState(), "Idle");

    // The trigger takes the any-state transition once and is used up; the one-shot state then runs to
    // its end, passes through the instant state and comes back to idle within the same frame.
    m.SetTrigger("flash");
    m.Advance(0.2f, r.sink());
    EXPECT_EQ(m.currentState(), "Flash");
    EXPECT_FALSE(m.GetBool("flash"));
    m.Advance(0.15f, r.sink());
    EXPECT_EQ(m.currentState(), "Idle");
    EXPECT_NEAR(m.stateTime(), 0.05f, 1e-5f) << "time left over carries into the next state";
    EXPECT_THAT(m.stateLog(), ElementsAre("Idle", "Fever", "Idle", "Flash", "Settle", "Idle"));
    EXPECT_THAT(r.fired, ::testing::IsSupersetOf({"FlashHit", "FlashEnd"}));
}

TEST(AnimatorMachine, PlayAndBadNames) {
    AnimatorMachine m(GlowController());
    Recorder r;
    m.Advance(0.4f, r.sink());
    EXPECT_TRUE(m.Play("Idle"));
    EXPECT_NEAR(m.stateTime(), 0.4f, 1e-6f) << "playing the current state carries on";
    EXPECT_TRUE(m.Play("Idle", 0.0f));
    EXPECT_EQ(m.stateTime(), 0.0f) << "with a time it restarts";
    EXPECT_FALSE(m.Play("Nope"));
    EXPECT_EQ(m.currentState(), "Idle");
    EXPECT_FALSE(m.SetBool("flash", true)) << "a trigger is not a bool";
    EXPECT_FALSE(m.SetTrigger("missing"));
    m.Advance(-1.0f, r.sink());
    EXPECT_EQ(m.stateTime(), 0.0f);

    // A one-shot state without a way out holds at its end and fires nothing more.
    m.Play("Flash");
    m.Advance(0.2f, r.sink());
    AnimatorMachine held(std::make_shared<AnimatorController>(AnimatorController{
        "One", {{"Once", 0.3f, false, 1.0f, {{0.3f, "End"}}}}, {}, {}, ""}));
    Recorder h;
    held.Advance(1.0f, h.sink());
    held.Advance(1.0f, h.sink());
    EXPECT_THAT(h.fired, ElementsAre("End"));
    EXPECT_EQ(held.currentState(), "Once");
    EXPECT_GT(held.normalizedTime(), 1.0f);
}

TEST(AnimatorMachine, EventThatSwitchesStateStopsTheOldStatesEvents) {
    auto c = std::make_shared<AnimatorController>();
    c->states = {{"A", 1.0f, false, 1.0f, {{0.2f, "First"}, {0.4f, "Second"}}}, {"B", 1.0f, false, 1.0f, {{0.0f, "BStart"}}}};
    AnimatorMachine m(c);
    std::vector<std::string> fired;
    m.Advance(1.0f, [&](const std::string& f) {
        fired.push_back(f);
        if (f == "First") m.Play("B");
    });
    EXPECT_EQ(m.currentState(), "B");
    m.Advance(0.1f, [&](const std::string& f) { fired.push_back(f); });
    EXPECT_THAT(fired, ElementsAre("First", "BStart"));
}

TEST(AnimatorMachine, InstantCycleCannotHang) {
    auto c = std::make_shared<AnimatorController>();
    c->states = {{"A", 0.0f, false, 1.0f, {}}, {"B", 0.0f, false, 1.0f, {}}};
    c->transitions = {{"A", "B", {}, true}, {"B", "A", {}, true}};
    AnimatorMachine m(c);
    m.Advance(0.02f, nullptr);
    EXPECT_LE(m.stateLog().size(), 66u);
}
