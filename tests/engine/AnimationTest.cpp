// Animator state machine (pure) and the animation components.
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/Recorder.h"
#include "tests/support/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

using namespace engine;
using gatebeat::test::Harness;
using gatebeat::test::LogCapture;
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
    // An empty source name means any state. The last flag makes a transition wait until its state
    // has run its full length; with false it is taken as soon as its conditions hold.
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
        // The sink points at this recorder, so the recorder must outlive every Advance that uses
        // it and must not be moved in between.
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
    // The last four events come from the single 2.0 step, which crosses 1.5, 2.0, 2.5 and 3.0.
    // They fire in time order and a long frame drops none.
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
    // The switch is made before the step's time is counted, so Flash stands at 0.2 after this. The
    // next step reaches 0.35, which is 0.05 past the end at 0.3; Settle has no length and uses
    // none of it, so Idle starts at 0.05.
    m.Advance(0.2f, r.sink());
    EXPECT_EQ(m.currentState(), "Flash");
    EXPECT_FALSE(m.GetBool("flash"));
    m.Advance(0.15f, r.sink());
    EXPECT_EQ(m.currentState(), "Idle");
    EXPECT_NEAR(m.stateTime(), 0.05f, 1e-5f) << "time left over carries into the next state";
    // The log keeps each state entered, so Settle appears although currentState never returned it
    // here.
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
    // An unknown name, or one of the wrong kind, is reported by the return value and changes
    // nothing.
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
    // Time is not held at the state's length, so a value above 1 tells a finished one-shot state
    // from a running one.
    EXPECT_GT(held.normalizedTime(), 1.0f);
}

TEST(AnimatorMachine, EventThatSwitchesStateStopsTheOldStatesEvents) {
    auto c = std::make_shared<AnimatorController>();
    c->states = {{"A", 1.0f, false, 1.0f, {{0.2f, "First"}, {0.4f, "Second"}}}, {"B", 1.0f, false, 1.0f, {{0.0f, "BStart"}}}};
    AnimatorMachine m(c);
    std::vector<std::string> fired;
    // One step of 1.0 crosses both 0.2 and 0.4, and the sink switches state from inside Advance.
    // The machine has to notice this after First, or Second would fire for a state already left.
    m.Advance(1.0f, [&](const std::string& f) {
        fired.push_back(f);
        if (f == "First") m.Play("B");
    });
    EXPECT_EQ(m.currentState(), "B");
    // Both sinks fill the same list, so BStart is shown to fire once over the two steps.
    m.Advance(0.1f, [&](const std::string& f) { fired.push_back(f); });
    EXPECT_THAT(fired, ElementsAre("First", "BStart"));
}

TEST(AnimatorMachine, InstantCycleCannotHang) {
    auto c = std::make_shared<AnimatorController>();
    // Neither state has any length, so going round uses up no time, and a loop that runs until the
    // step is spent would never end. Advance must limit its switches per call; the log size shows
    // that it does.
    c->states = {{"A", 0.0f, false, 1.0f, {}}, {"B", 0.0f, false, 1.0f, {}}};
    c->transitions = {{"A", "B", {}, true}, {"B", "A", {}, true}};
    AnimatorMachine m(c);
    m.Advance(0.02f, nullptr);
    EXPECT_LE(m.stateLog().size(), 66u);
}

// ---- the components, in a running engine ----

TEST(AnimatorComponent, AdvancesInTheFrameAndCallsEventMethodsByName) {
    LogCapture log;
    Harness h;
    GameObject* glow = GameObject::Create("Glow");
    auto* animator = glow->AddComponent<Animator>();
    animator->SetController(GlowController());
    int halves = 0;
    animator->SetEventMethod("IdleHalf", [&] { ++halves; });
    // IdleStart fires at time 0 and again at each wrap, so this throws once in the first 0.52 s
    // and again after 1.0 s.
    animator->SetEventMethod("IdleStart", [] { throw std::runtime_error("broken effect"); });

    h.step(26);  // just past half a second at 1/50 s a frame
    EXPECT_EQ(halves, 1);
    EXPECT_EQ(log.Count(LogType::Exception), 1) << "a throwing method is logged and the frame goes on";

    // 76 frames in all make about 1.52 s, which crosses the wrap at 1.0 and the half mark at 1.5.
    h.step(50);
    EXPECT_EQ(halves, 2);
    EXPECT_EQ(log.Count(LogType::Exception), 2);

    // An event nobody registered is warned about once per name.
    animator->SetTrigger("flash");
    h.step(30);
    EXPECT_TRUE(log.Contains("'FlashHit' has no method"));
    EXPECT_EQ(log.Count(LogType::Warning), 2);  // FlashHit and FlashEnd
    animator->SetTrigger("flash");
    h.step(30);
    EXPECT_EQ(log.Count(LogType::Warning), 2);
    EXPECT_THAT(animator->stateLog(), ElementsAre("Idle", "Flash", "Settle", "Idle", "Flash", "Settle", "Idle"));
}

TEST(AnimatorComponent, TimeScaleHiddenObjectAndReenable) {
    Harness h;
    GameObject* glow = GameObject::Create("Glow");
    auto* animator = glow->AddComponent<Animator>();
    animator->SetController(GlowController());
    h.step();
    Time::timeScale = 0.0f;
    float before = animator->machine().stateTime();
    h.step(10);
    EXPECT_EQ(animator->machine().stateTime(), before);
    // Unscaled time ignores the time scale of 0, so ten frames of 1/50 s add 0.2.
    animator->unscaledTime = true;
    h.step(10);
    EXPECT_NEAR(animator->machine().stateTime(), before + 0.2f, 1e-4f);
    Time::timeScale = 1.0f;

    // Hidden, it does not advance; shown again it starts over in its default state.
    animator->SetBool("fever", true);
    h.step();
    ASSERT_EQ(animator->currentState(), "Fever");
    glow->SetActive(false);
    h.step(10);
    EXPECT_EQ(animator->currentState(), "Fever");
    glow->SetActive(true);
    // Checked without a step in between: the reset happens inside SetActive(true), not in the next
    // frame. Parameters are reset too, since a fever still held would lead straight back to Fever.
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_FALSE(animator->GetBool("fever"));
}

namespace {

// Scale grows from 0 to 2 over the whole 0.5 s. Alpha fades from 1 to 0 in the second half only
// and takes its value from the first of the three numbers. The event sits exactly on the end, so
// it shows whether the last instant is missed.
AnimationClip PopClip() {
    AnimationClip c;
    c.name = "Pop";
    c.length = 0.5f;
    c.tweens = {
        {TweenProperty::LocalScale, 0.0f, 0.5f, {0, 0, 0}, {2, 2, 2}, false},
        {TweenProperty::Alpha, 0.25f, 0.5f, {1, 0, 0}, {0, 0, 0}, false},
    };
    c.events = {{0.5f, "Popped"}};
    return c;
}

}  // namespace

TEST(AnimationComponent, PlaysClipTweensAndEndsOnce) {
    Harness h;
    GameObject* go = GameObject::Create("Gate");
    auto* sprite = go->AddComponent<SpriteRenderer>();
    auto* anim = go->AddComponent<Animation>();
    anim->AddClip(PopClip());
    int popped = 0;
    anim->SetEventMethod("Popped", [&] { ++popped; });
    EXPECT_FALSE(anim->isPlaying()) << "added after the object was shown: nothing plays by itself";

    ASSERT_TRUE(anim->Play());
    EXPECT_EQ(go->transform()->localScale, Vector3(0, 0, 0)) << "the first frame is shown at once";
    h.step(10);  // 0.2 s
    // The tween is linear: 0.2 of 0.5 s is 0.4 of the way to 2, which is 0.8. The alpha tween
    // starts at 0.25 and has not touched the sprite yet.
    EXPECT_NEAR(go->transform()->localScale.x, 0.8f, 1e-4f);
    EXPECT_FLOAT_EQ(sprite->color.a, 1.0f);
    h.step(5);  // 0.3 s
    // 0.05 s into a 0.25 s fade is a fifth of the way, so alpha is 0.8.
    EXPECT_NEAR(sprite->color.a, 0.8f, 1e-4f);
    h.step(10);  // past the end
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(go->transform()->localScale, Vector3(2, 2, 2)) << "the last frame stays";
    EXPECT_FLOAT_EQ(sprite->color.a, 0.0f);
    EXPECT_EQ(popped, 1);
    EXPECT_THAT(anim->log(), ElementsAre("play Pop", "end Pop"));
}

TEST(AnimationComponent, PlayWhilePlayingDoesNotRewindButStopThenPlayDoes) {
    Harness h;
    GameObject* go = GameObject::Create("Ball");
    auto* anim = go->AddComponent<Animation>();
    anim->AddClip(PopClip());
    // x runs from 0 to 1 in one second, so it equals the time within the loop: 1.2 s gives 0.2.
    AnimationClip spin{"Spin", 1.0f, WrapMode::Loop, {}, {{TweenProperty::LocalPosition, 0, 1, {0, 0, 0}, {1, 0, 0}, false}}};
    anim->AddClip(spin);

    anim->Play("Pop");
    h.step(10);
    anim->Play("Pop");
    EXPECT_NEAR(anim->time(), 0.2f, 1e-4f);
    anim->Stop();
    anim->Play("Pop");
    EXPECT_EQ(anim->time(), 0.0f);

    // Another clip takes over; a looping clip wraps.
    anim->Play("Spin");
    EXPECT_FALSE(anim->IsPlaying("Pop"));
    h.step(60);  // 1.2 s
    EXPECT_TRUE(anim->IsPlaying("Spin"));
    EXPECT_NEAR(go->transform()->localPosition.x, 0.2f, 1e-3f);
    EXPECT_FALSE(anim->Play("Missing"));
    EXPECT_TRUE(anim->IsPlaying("Spin"));
    // A second Play of the running clip is not logged, a takeover first logs a stop for the old
    // clip, and neither a wrap nor an unknown name leaves an entry.
    EXPECT_THAT(anim->log(), ElementsAre("play Pop", "stop Pop", "play Pop", "stop Pop", "play Spin"));
}

TEST(AnimationComponent, PlaysAutomaticallyWhenShownAndStopsWhenHidden) {
    Harness h;
    GameObject* go = GameObject::Create("Door");
    go->SetActive(false);
    auto* anim = go->AddComponent<Animation>();
    // The clip is added while the object is hidden, so showing the object is what starts playback.
    // In the tests above the clip came later and needed a call to Play.
    anim->AddClip(PopClip());
    go->SetActive(true);
    EXPECT_TRUE(anim->IsPlaying("Pop"));
    go->SetActive(false);
    EXPECT_FALSE(anim->isPlaying());
}
