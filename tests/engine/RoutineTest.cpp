/*
 * Pins down, in frame numbers, when routines resume, what ends them and when delayed calls fire. A
 * test starts work on a behaviour, moves the engine on with h.step, then compares the counters or
 * logged frames. The first part of a routine runs inside StartCoroutine, so its effects show
 * before any step. The Harness is built before any object, and tests that change Time::timeScale
 * do so after that.
 */
#include "engine/Behaviour.h"
#include "engine/Coroutine.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "tests/engine/Recorder.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace engine;
using gatebeat::test::Harness;
using gatebeat::test::LogCapture;

namespace {

// A host for routines that counts what they did.
struct Host : Behaviour {
    std::vector<std::string> log;
    int steps = 0;

    // The first count happens in StartCoroutine, so n steps later the total is n + 1.
    Coroutine CountEveryFrame() {
        while (true) {
            ++steps;
            co_await NextFrame();
        }
    }
    // Counts into the test's variable, which outlives the host.
    Coroutine CountInto(int& counter) {
        while (true) {
            ++counter;
            co_await NextFrame();
        }
    }
    // One log entry means the routine is still waiting, two mean it has finished.
    Coroutine WaitThen(float seconds, bool realtime = false) {
        log.push_back("begin@" + std::to_string(Time::frameCount));
        if (realtime)
            co_await WaitForSecondsRealtime(seconds);
        else
            co_await WaitForSeconds(seconds);
        log.push_back("end@" + std::to_string(Time::frameCount));
    }
};

struct RoutineFixture : ::testing::Test {
    // Members are initialised from top to bottom, so the harness exists before the object and its
    // component are created.
    Harness h;
    GameObject* go = GameObject::Create("Host");
    Host* host = go->AddComponent<Host>();
};

using Routines = RoutineFixture;

TEST_F(Routines, RunSynchronouslyUpToTheFirstWait) {
    host->StartCoroutine(host->WaitThen(1.0f));
    // The missing "end" entry shows that the routine stopped at its wait.
    EXPECT_EQ(host->log, (std::vector<std::string>{"begin@0"}));
}

// frame k has Time::time = 0.02 k; a wait of s begun at frame 0 ends on the first frame with
// 0.02 k >= s, and never on the frame it began.
struct WaitCase {
    float seconds;
    float timeScale;
    bool realtime;
    // A negative value means that the wait must not end within the steps the test runs.
    int endFrame;
};

class WaitForSecondsCases : public ::testing::TestWithParam<WaitCase> {};

TEST_P(WaitForSecondsCases, EndsOnTheFirstFrameAtOrPastTheDeadline) {
    const WaitCase c = GetParam();
    Harness h;
    Host* host = GameObject::Create("Host")->AddComponent<Host>();
    // Set before the routine starts, so one scale applies to the whole wait.
    Time::timeScale = c.timeScale;
    host->StartCoroutine(host->WaitThen(c.seconds, c.realtime));
    // The longest finite case ends at frame 50, so 60 steps leave room to notice a late end.
    h.step(60);
    if (c.endFrame < 0) {
        EXPECT_EQ(host->log.size(), 1u);
    } else {
        ASSERT_EQ(host->log.size(), 2u);
        EXPECT_EQ(host->log[1], "end@" + std::to_string(c.endFrame));
    }
}

// At scale 2, 0.5 s takes 12.5 frames and so ends on frame 13. A deadline met exactly counts as
// reached: 25 frames of 0.02 s end a 0.5 s wait on frame 25, not 26.
INSTANTIATE_TEST_SUITE_P(Table, WaitForSecondsCases,
                         ::testing::Values(WaitCase{1.0f, 1.0f, false, 50},   // exactly 50 frames
                                           WaitCase{0.5f, 1.0f, false, 25},
                                           WaitCase{0.03f, 1.0f, false, 2},   // 0.04 is the first >= 0.03
                                           WaitCase{0.0f, 1.0f, false, 1},    // at least one frame
                                           WaitCase{-1.0f, 1.0f, false, 1},
                                           WaitCase{0.5f, 2.0f, false, 13},   // 0.04 per frame
                                           WaitCase{0.5f, 0.0f, false, -1},   // frozen
                                           WaitCase{0.5f, 0.0f, true, 25},    // real time ignores the scale
                                           WaitCase{0.5f, 2.0f, true, 25}));

TEST_F(Routines, NullAndNextFrameWaitExactlyOneFrame) {
    struct Y : Behaviour {
        std::vector<int> frames;
        Coroutine Run() {
            frames.push_back(Time::frameCount);
            co_await nullptr;
            frames.push_back(Time::frameCount);
            // Yielding null must cost the same single frame as awaiting it.
            co_yield nullptr;
            frames.push_back(Time::frameCount);
            co_await NextFrame();
            frames.push_back(Time::frameCount);
        }
    };
    Y* y = go->AddComponent<Y>();
    h.step(1);
    y->StartCoroutine(y->Run());  // started outside a frame, after frame 1
    h.step(5);
    // The start records frame 1 and the three waits record 2, 3 and 4. The five steps run to frame
    // 6, so an extra wait would show as a wrong number, not as a missing entry.
    EXPECT_EQ(y->frames, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(Routines, WaitUntilAndWaitWhileAreCheckedFromTheNextFrame) {
    struct W : Behaviour {
        bool flag = true;
        int doneAt = -1;
        int whileDoneAt = -1;
        Coroutine Until() {
            // The lambda reads flag through this each time it is called, so a change made by the
            // test between steps is seen.
            co_await WaitUntil([this] { return flag; });
            doneAt = Time::frameCount;
        }
        Coroutine While() {
            co_await WaitWhile([this] { return flag; });
            whileDoneAt = Time::frameCount;
        }
    };
    W* w = go->AddComponent<W>();
    w->StartCoroutine(w->Until());
    EXPECT_EQ(w->doneAt, -1);  // already true, but a wait always lasts a frame
    h.step();
    EXPECT_EQ(w->doneAt, 1);
    w->StartCoroutine(w->While());
    // The routine started at frame 1 and flag is still true, so it is held through frames 2 to 4.
    // Clearing flag then lets it end on frame 5.
    h.step(3);
    EXPECT_EQ(w->whileDoneAt, -1);
    w->flag = false;
    h.step();
    EXPECT_EQ(w->whileDoneAt, 5);
}

TEST_F(Routines, AwaitingAChildRoutineContinuesInTheFrameTheChildEnds) {
    struct N : Behaviour {
        std::vector<std::string> log;
        Coroutine Child() {
            log.push_back("child begin@" + std::to_string(Time::frameCount));
            co_await NextFrame();
            co_await NextFrame();
            log.push_back("child end@" + std::to_string(Time::frameCount));
        }
        Coroutine Instant() {
            log.push_back("instant");
            // Without a wait in the body, co_return is what makes this function a coroutine.
            co_return;
        }
        Coroutine Parent() {
            // The child begins at once, within the same StartCoroutine call, which is why it logs
            // frame 0.
            co_await Child();
            log.push_back("parent after child@" + std::to_string(Time::frameCount));
            co_await Instant();
            log.push_back("parent after instant@" + std::to_string(Time::frameCount));
        }
    };
    N* n = go->AddComponent<N>();
    n->StartCoroutine(n->Parent());
    h.step(4);
    // Two one-frame waits end the child on frame 2. The parent goes on in that same frame, and a
    // child that never waits adds no frame, so the last entry is also at 2.
    EXPECT_EQ(n->log, (std::vector<std::string>{"child begin@0", "child end@2", "parent after child@2", "instant",
                                                "parent after instant@2"}));
}

TEST_F(Routines, AwaitingAHandleWaitsForThatRoutine) {
    struct A : Behaviour {
        CoroutineHandle other;
        int resumedAt = -1;
        Coroutine Waiter() {
            co_await other;
            resumedAt = Time::frameCount;
        }
    };
    A* a = go->AddComponent<A>();
    // Five frames of 0.02 s make 0.1 s. The handle must be stored before Waiter starts, because
    // Waiter reads it during StartCoroutine. The awaited routine runs on another component, so the
    // wait crosses owners.
    a->other = host->StartCoroutine(host->WaitThen(0.1f));  // ends at frame 5
    a->StartCoroutine(a->Waiter());
    h.step(10);
    EXPECT_EQ(a->resumedAt, 5);
    EXPECT_FALSE(a->other.IsRunning());
}

TEST_F(Routines, StopCoroutineAndStopAllCoroutines) {
    CoroutineHandle handle = host->StartCoroutine(host->CountEveryFrame());
    EXPECT_TRUE(handle.IsRunning());
    h.step(3);
    // One count at the start plus three frames.
    EXPECT_EQ(host->steps, 4);
    host->StopCoroutine(handle);
    EXPECT_FALSE(handle.IsRunning());
    h.step(3);
    EXPECT_EQ(host->steps, 4);
    host->StartCoroutine(host->CountEveryFrame());
    host->StartCoroutine(host->CountEveryFrame());
    host->StopAllCoroutines();
    h.step(2);
    // The two new routines each count once on starting, taking 4 to 6; being stopped before the
    // next step, they add nothing more.
    EXPECT_EQ(host->steps, 6);
}

// Owner rules: what happens to a running routine and a pending delayed call.
struct OwnerCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture. It is called once,
    // after the routine and the delayed call are started and before the first step.
    void (*act)(GameObject* go, Host* host);
    bool routineSurvives;
    bool invokeFires;
};

class OwnerRules : public ::testing::TestWithParam<OwnerCase> {};

TEST_P(OwnerRules, RoutinesAndDelayedCalls) {
    const OwnerCase c = GetParam();
    Harness h;
    GameObject* parent = GameObject::Create("Parent");
    GameObject* go = GameObject::Create("Host", parent);
    Host* host = go->AddComponent<Host>();
    bool fired = false;
    // Kept outside the host because some cases destroy it before the result is read.
    int steps = 0;
    host->StartCoroutine(host->CountInto(steps));
    host->Invoke("Later", 0.1f, [&] { fired = true; });
    c.act(go, host);
    h.step(10);
    // A surviving routine reaches 11, one at the start and one for each of ten frames; one ended
    // by the action must stay below 10. The delayed call is due at frame 5, well inside the ten
    // steps.
    EXPECT_EQ(steps >= 10, c.routineSurvives) << c.name;
    EXPECT_EQ(fired, c.invokeFires) << c.name;
}

// The two kinds of work follow different rules. Disabling the component stops neither, an inactive
// object or parent ends the routine but not the delayed call, and destruction ends both.
// StopAllCoroutines and CancelInvoke each leave the other kind alone.
INSTANTIATE_TEST_SUITE_P(
    Table, OwnerRules,
    ::testing::Values(
        OwnerCase{"nothing", [](GameObject*, Host*) {}, true, true},
        OwnerCase{"component disabled", [](GameObject*, Host* b) { b->SetEnabled(false); }, true, true},
        OwnerCase{"object inactive", [](GameObject* g, Host*) { g->SetActive(false); }, false, true},
        OwnerCase{"parent inactive", [](GameObject* g, Host*) { g->transform()->parent()->gameObject()->SetActive(false); },
                  false, true},
        OwnerCase{"inactive then active again",
                  [](GameObject* g, Host*) {
                      // Going inactive ends the routine for good; activating the object again does
                      // not revive it.
                      g->SetActive(false);
                      g->SetActive(true);
                  },
                  false, true},
        OwnerCase{"StopAllCoroutines", [](GameObject*, Host* b) { b->StopAllCoroutines(); }, false, true},
        OwnerCase{"CancelInvoke by name", [](GameObject*, Host* b) { b->CancelInvoke("Later"); }, true, false},
        OwnerCase{"CancelInvoke all", [](GameObject*, Host* b) { b->CancelInvoke(); }, true, false},
        OwnerCase{"object destroyed", [](GameObject* g, Host*) { Destroy(g); }, false, false},
        OwnerCase{"component destroyed", [](GameObject*, Host* b) { Destroy(b); }, false, false}),
    [](const auto& info) {
        std::string n = info.param.name;
        // GoogleTest accepts only letters, digits and underscores in these names, so "object
        // inactive" becomes "object_inactive". The cast matters because isalnum is undefined for
        // negative char values.
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(Routines, StartCoroutineOnInactiveObjectIsRefused) {
    LogCapture logs;
    go->SetActive(false);
    CoroutineHandle handle = host->StartCoroutine(host->CountEveryFrame());
    EXPECT_FALSE(handle);
    // Not even the part before the first wait may run when the start is refused.
    EXPECT_EQ(host->steps, 0);
    EXPECT_TRUE(logs.Contains("inactive"));
}

TEST_F(Routines, RoutineThatDeactivatesItsOwnObjectStopsAtItsNextWait) {
    struct S : Behaviour {
        int after = 0;
        Coroutine Run() {
            gameObject()->SetActive(false);
            ++after;  // the rest of this step still runs
            co_await NextFrame();
            ++after;
        }
    };
    S* s = go->AddComponent<S>();
    s->StartCoroutine(s->Run());
    // Active again before any step, so a count that stays at 1 proves the routine was ended and
    // not merely paused.
    go->SetActive(true);
    h.step(3);
    EXPECT_EQ(s->after, 1);
    EXPECT_EQ(h.engine().routines().runningCount(), 0u);
}

TEST_F(Routines, ExceptionInRoutineIsLoggedAndEndsOnlyThatRoutine) {
    struct T : Behaviour {
        Coroutine Bad() {
            // Waiting first makes the throw happen during a frame step instead of inside
            // StartCoroutine.
            co_await NextFrame();
            throw std::runtime_error("broken routine");
        }
    };
    LogCapture logs;
    T* t = go->AddComponent<T>();
    t->StartCoroutine(t->Bad());
    host->StartCoroutine(host->CountEveryFrame());
    h.step(3);
    EXPECT_TRUE(logs.Contains("broken routine"));
    // The throwing component is a T, so the quoted name is that of its game object.
    EXPECT_TRUE(logs.Contains("'Host'"));
    EXPECT_EQ(logs.Count(LogType::Exception), 1);
    EXPECT_EQ(host->steps, 4);
}

TEST_F(Routines, CustomYieldInstructionIsAwaitable) {
    struct Flag : CustomYieldInstruction {
        // Points at the component's own flag, which the test changes while the routine waits.
        bool* done;
        explicit Flag(bool* d) : done(d) {}
        bool keepWaiting() const override { return !*done; }
    };
    struct C : Behaviour {
        bool done = false;
        bool resumed = false;
        Coroutine Run() {
            // The temporary lives in the coroutine frame until the whole await expression ends, so
            // it stays valid across the wait.
            co_await Flag(&done);
            resumed = true;
        }
    };
    C* c = go->AddComponent<C>();
    c->StartCoroutine(c->Run());
    h.step(3);
    EXPECT_FALSE(c->resumed);
    c->done = true;
    h.step();
    EXPECT_TRUE(c->resumed);
}

TEST_F(Routines, DelayedCallsFireOnScaledTimeInDueOrder) {
    std::vector<std::string> order;
    host->Invoke("B", 0.1f, [&] { order.push_back("B@" + std::to_string(Time::frameCount)); });
    host->Invoke("A", 0.04f, [&] { order.push_back("A@" + std::to_string(Time::frameCount)); });
    // A zero delay still waits for the next frame, so it fires at frame 1 and not inside Invoke.
    host->Invoke("Zero", 0.0f, [&] { order.push_back("Zero@" + std::to_string(Time::frameCount)); });
    EXPECT_TRUE(host->IsInvoking("A"));
    EXPECT_FALSE(host->IsInvoking("C"));
    h.step(6);
    // Calls were registered as B, A, Zero but run by due time: 0.04 s is frame 2 and 0.1 s is
    // frame 5.
    EXPECT_EQ(order, (std::vector<std::string>{"Zero@1", "A@2", "B@5"}));
    EXPECT_FALSE(host->IsInvoking());
    Time::timeScale = 0.0f;
    host->Invoke("Frozen", 0.02f, [&] { order.push_back("Frozen"); });
    // At scale 0 the scaled time stands still, so five frames bring the call no nearer.
    h.step(5);
    EXPECT_EQ(order.size(), 3u);
    Time::timeScale = 1.0f;
    // One frame at normal scale adds the 0.02 s that the call was waiting for.
    h.step();
    EXPECT_EQ(order.back(), "Frozen");
}

TEST_F(Routines, InvokeRepeatingAndCancelInsideTheCall) {
    int count = 0;
    host->InvokeRepeating("Tick", 0.02f, 0.04f, [&] {
        // The call removes itself while it is running. It is due at frames 1, 3 and 5; without the
        // cancel, 20 steps would give about ten calls.
        if (++count == 3) host->CancelInvoke("Tick");
    });
    h.step(20);
    EXPECT_EQ(count, 3);
    EXPECT_FALSE(host->IsInvoking("Tick"));
}

TEST_F(Routines, ExceptionInDelayedCallIsLogged) {
    LogCapture logs;
    bool second = false;
    host->Invoke("Bad", 0.0f, [] { throw std::runtime_error("bad call"); });
    // Due in the same frame as the throwing call, so it shows that the exception does not cost
    // later calls their turn.
    host->Invoke("Good", 0.0f, [&] { second = true; });
    h.step();
    EXPECT_TRUE(logs.Contains("delayed call 'Bad'"));
    EXPECT_TRUE(second);
}

}  // namespace
