// Re-entrant and unusual uses of the object model: callbacks that change what is being walked.
#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Weak.h"
#include "tests/engine/Recorder.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace engine;
using gatebeat::test::EventLog;
using gatebeat::test::Harness;
using gatebeat::test::LogCapture;
using gatebeat::test::Recorder;

namespace {

using Log = std::vector<std::string>;

// The event log is shared by the tests, so it is emptied before each one; otherwise the exact
// comparisons would see an earlier test's entries.
struct Edge : ::testing::Test {
    void SetUp() override { EventLog().clear(); }
};

TEST_F(Edge, OnEnableThatDisablesItselfEndsDisabled) {
    struct Shy : Recorder {
        void OnEnable() override {
            // The base call comes first so that R.OnEnable is logged before the R.OnDisable that
            // SetEnabled triggers from inside this callback.
            Recorder::OnEnable();
            SetEnabled(false);
        }
    };
    Harness h;
    Shy* s = GameObject::Create("A")->AddComponent<Shy>();
    h.step();
    // No Start or Update entry follows although a frame was stepped: the component was already
    // disabled by then.
    EXPECT_EQ(EventLog(), (Log{"R.Awake", "R.OnEnable", "R.OnDisable"}));
    EXPECT_FALSE(s->enabled);
}

// AddComponent runs Awake at once, and the object is inactive when Awake returns, so OnEnable is
// held back. Activating the object later delivers it without a second Awake.
TEST_F(Edge, AwakeThatDeactivatesItsObjectGetsNoOnEnable) {
    struct Hider : Recorder {
        void Awake() override {
            Recorder::Awake();
            gameObject()->SetActive(false);
        }
    };
    Harness h;
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Hider>();
    EXPECT_EQ(EventLog(), (Log{"R.Awake"}));
    go->SetActive(true);
    EXPECT_EQ(EventLog(), (Log{"R.Awake", "R.OnEnable"}));
}

TEST_F(Edge, DestroyTwiceAndMutualDestroyInOnDestroyRunCallbacksOnce) {
    struct Pair : Recorder {
        using Recorder::Recorder;
        // Weak, because the two objects point at each other and one may be gone when the other's
        // OnDestroy uses it.
        Weak<GameObject> other;
        void OnDestroy() override {
            Recorder::OnDestroy();
            Destroy(other);
        }
    };
    Harness h;
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    a->AddComponent<Pair>("a")->other = b;
    b->AddComponent<Pair>("b")->other = a;
    Destroy(a);
    // A second request for the same object must not queue its callbacks twice.
    Destroy(a);
    EventLog().clear();
    h.engine().Step();
    // Ten entries are five callbacks for two recorders: Pause(false), Start, FixedUpdate, Update
    // and LateUpdate. They run even though a is already waiting to be destroyed. What remains is
    // the destruction, with b going in the same frame although it was only requested from
    // a.OnDestroy.
    EventLog().erase(EventLog().begin(), EventLog().begin() + 10);  // the frame's own callbacks
    EXPECT_EQ(EventLog(), (Log{"a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy"}));
    EXPECT_TRUE(h.roots().empty());
}

TEST_F(Edge, DelayedDestroyFollowsScaledTime) {
    Harness h;
    GameObject* go = GameObject::Create("A");
    Weak<GameObject> w(go);
    Destroy(go, 0.1f);
    // Four frames of 0.02 s make 0.08 s, short of the 0.1 s delay; the fifth reaches it.
    h.step(4);
    EXPECT_TRUE(w);
    h.step();
    EXPECT_FALSE(w);
}

TEST_F(Edge, DestroyImmediateFromInsideARoutineIsSafe) {
    struct Doomed : Behaviour {
        // Points at a counter in the test body, which can still be read once the component is
        // gone.
        int* after;
        explicit Doomed(int* a) : after(a) {}
        Coroutine Run() {
            co_await NextFrame();
            // Destroys the object whose routine is running. The line after it still executes, but
            // the next wait is never resumed, so the counter ends at 1 and not 2.
            DestroyImmediate(gameObject());
            ++*after;  // our memory lasts until the frame ends
            co_await NextFrame();
            ++*after;
        }
    };
    Harness h;
    int after = 0;
    Doomed* d = GameObject::Create("A")->AddComponent<Doomed>(&after);
    d->StartCoroutine(d->Run());
    h.step(3);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(h.engine().routines().runningCount(), 0u);
}

TEST_F(Edge, StoppingAParentStopsTheChildItAwaits) {
    struct Nest : Behaviour {
        int childSteps = 0;
        bool parentResumed = false;
        Coroutine Child() {
            while (true) {
                ++childSteps;
                co_await NextFrame();
            }
        }
        Coroutine Parent() {
            // Awaiting the child directly ties it to the parent, so stopping the parent has to end
            // both; a child left behind would keep the running count above 0.
            co_await Child();
            parentResumed = true;
        }
    };
    Harness h;
    Nest* n = GameObject::Create("A")->AddComponent<Nest>();
    CoroutineHandle parent = n->StartCoroutine(n->Parent());
    h.step(2);
    // StartCoroutine runs up to the first wait at once, which counts 1, and the two frames add 2.
    EXPECT_EQ(n->childSteps, 3);
    n->StopCoroutine(parent);
    h.step(2);
    EXPECT_EQ(n->childSteps, 3);
    EXPECT_FALSE(n->parentResumed);
    EXPECT_EQ(h.engine().routines().runningCount(), 0u);
}

TEST_F(Edge, WaitersOfAStoppedRoutineGoOn) {
    struct W : Behaviour {
        CoroutineHandle target;
        bool resumed = false;
        Coroutine Forever() {
            while (true) co_await NextFrame();
        }
        Coroutine Waiter() {
            // Waits on the handle of a routine that was started on its own. Stopping that routine
            // counts as its end, so the waiter resumes instead of hanging forever.
            co_await target;
            resumed = true;
        }
    };
    Harness h;
    W* w = GameObject::Create("A")->AddComponent<W>();
    // The target has to be set before Waiter starts, because Waiter reads it during the
    // StartCoroutine call.
    w->target = w->StartCoroutine(w->Forever());
    w->StartCoroutine(w->Waiter());
    h.step(2);
    w->StopCoroutine(w->target);
    h.step();
    EXPECT_TRUE(w->resumed);
}

TEST_F(Edge, RoutineStoppingItselfEndsAtItsNextWait) {
    struct S : Behaviour {
        int steps = 0;
        Coroutine Run() {
            ++steps;
            // The stop does not unwind the running body. The increment below still happens and the
            // routine ends at its co_await, which leaves steps at 2.
            StopAllCoroutines();
            ++steps;
            co_await NextFrame();
            ++steps;
        }
    };
    Harness h;
    S* s = GameObject::Create("A")->AddComponent<S>();
    s->StartCoroutine(s->Run());
    h.step(2);
    EXPECT_EQ(s->steps, 2);
}

TEST_F(Edge, StopCoroutineOfAnotherOwnersRoutineIsRefused) {
    struct Loop : Behaviour {
        int steps = 0;
        Coroutine Run() {
            while (true) {
                ++steps;
                co_await NextFrame();
            }
        }
    };
    // Declared before the harness so that it is destroyed after it and still captures during the
    // engine's teardown.
    LogCapture logs;
    Harness h;
    Loop* a = GameObject::Create("A")->AddComponent<Loop>();
    Loop* b = GameObject::Create("B")->AddComponent<Loop>();
    CoroutineHandle handle = a->StartCoroutine(a->Run());
    // The handle belongs to a, so b's request only logs a warning and the routine stays running.
    b->StopCoroutine(handle);
    h.step();
    EXPECT_TRUE(handle.IsRunning());
    EXPECT_EQ(logs.Count(LogType::Warning), 1);
}

TEST_F(Edge, ThrowingPrefabFactoryIsLoggedAndReturnsNull) {
    LogCapture logs;
    Harness h;
    // The explicit return type is needed: the body only throws, so the lambda would otherwise be
    // deduced to return void.
    GameObject* made = Instantiate([](Transform*) -> GameObject* { throw std::runtime_error("bad prefab"); });
    EXPECT_EQ(made, nullptr);
    EXPECT_TRUE(logs.Contains("bad prefab"));
    // An empty prefab gives null as well, without a factory to call.
    EXPECT_EQ(Instantiate(Prefab{}), nullptr);
}

TEST_F(Edge, RoutinesStartedInAFactoryDieWhenTheFactoryHidesTheObject) {
    struct Loop : Behaviour {
        int steps = 0;
        Coroutine Run() {
            while (true) {
                ++steps;
                co_await NextFrame();
            }
        }
    };
    Harness h;
    Loop* loop = nullptr;
    Instantiate([&](Transform*) {
        GameObject* go = GameObject::Create("Row");
        loop = go->AddComponent<Loop>();
        // Runs to the first wait at once, so steps is 1 before the object is hidden. Deactivation
        // then ends the routine; had it survived, three frames would have raised the count to 4.
        loop->StartCoroutine(loop->Run());
        go->SetActive(false);
        return go;
    });
    h.step(3);
    EXPECT_EQ(loop->steps, 1);
}

TEST_F(Edge, StepInsideAFrameIsRefused) {
    struct Nested : Behaviour {
        void Update() override { Engine::Instance()->Step(); }
    };
    LogCapture logs;
    Harness h;
    GameObject::Create("A")->AddComponent<Nested>();
    h.step();
    // The inner Step is turned away with an error and does not advance the frame count, so only
    // the outer frame is counted.
    EXPECT_EQ(Time::frameCount, 1);
    EXPECT_EQ(logs.Count(LogType::Error), 1);
}

TEST_F(Edge, TeardownWithRunningRoutinesAndPendingCallsIsClean) {
    struct Busy : Behaviour {
        Coroutine Run() {
            while (true) co_await WaitForSeconds(10.0f);
        }
        void Start() override {
            StartCoroutine(Run());
            Invoke("Never", 100.0f, [] {});
        }
    };
    {
        // The inner scope destroys the engine while a routine is in the middle of a 10 s wait and
        // a call is due in 100 s.
        Harness h;
        GameObject::Create("A")->AddComponent<Busy>();
        h.step();
        // Only the routine counts as running; the pending Invoke does not.
        EXPECT_EQ(h.engine().routines().runningCount(), 1u);
    }
    EXPECT_EQ(Engine::Instance(), nullptr);
}

TEST_F(Edge, WeakToAChildReadsNullOnceItsParentIsGone) {
    Harness h;
    GameObject* parent = GameObject::Create("P");
    Recorder* r = GameObject::Create("C", parent)->AddComponent<Recorder>();
    // Converting to a Weak of the base type must keep tracking the object. The child is never
    // destroyed directly, only through its parent.
    Weak<Behaviour> asBase = Weak<Recorder>(r);
    DestroyImmediate(parent);
    EXPECT_FALSE(asBase);
    EXPECT_EQ(asBase, nullptr);
}

TEST_F(Edge, LoadSceneFromUpdateTakesEffectAfterTheFrame) {
    struct Loader : Behaviour {
        // The request is made while the old scene's objects are being updated, so the switch waits
        // until that walk is over, yet is complete when the step returns.
        void Update() override { SceneManager::LoadScene("Next"); }
    };
    Harness h([] { GameObject::Create("Old")->AddComponent<Loader>(); });
    h.registerScene(1, "Next", [] { GameObject::Create("New"); });
    h.step();
    EXPECT_EQ(GameObject::Find("Old"), nullptr);
    EXPECT_NE(GameObject::Find("New"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Next");
}

}  // namespace

namespace {

TEST_F(Edge, ObjectWaitingForItsDestroyStillFollowsActivation) {
    Harness h;
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Recorder>();
    // Destroy only marks the object. Until the end of the frame it can be switched off and on and
    // can take new components, which get their Awake and OnEnable at once.
    Destroy(go);
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_NE(go->AddComponent<Recorder>("late"), nullptr);
    h.step();
    // Both components live through one full frame before they go. Within one object the OnDisable
    // calls all come before the first OnDestroy.
    EXPECT_EQ(EventLog(), (Log{"R.Awake", "R.OnEnable", "R.OnDisable", "R.OnEnable", "late.Awake", "late.OnEnable",
                               "R.Pause(false)", "late.Pause(false)", "R.Start", "late.Start", "R.FixedUpdate", "late.FixedUpdate", "R.Update",
                               "late.Update", "R.LateUpdate", "late.LateUpdate", "R.OnDisable", "late.OnDisable",
                               "R.OnDestroy", "late.OnDestroy"}));
}

}  // namespace
