/*
 * Steps a whole engine frame by frame and checks what game code sees: the order of callbacks and
 * services, the clock, pause, focus and quit events, and teardown. Recorder components and
 * services append lines to one shared EventLog, which many of the tests compare with an expected
 * list. Such a test builds a Harness, adds components, often clears the log to drop the entries
 * made while adding them, and then steps. The log outlives a harness, so the fixture empties it
 * before a test begins.
 */
#include "engine/Application.h"
#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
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

struct FrameLoop : ::testing::Test {
    void SetUp() override { EventLog().clear(); }
};

TEST_F(FrameLoop, OneFrameRunsTheStagesInOrder) {
    struct Staged : Recorder {
        Staged() : Recorder("b") {}
        Coroutine Routine() {
            // The wait comes before the note, so the pass begun in Start writes nothing and the
            // first "b.routine" appears in the second frame, after Update and before LateUpdate.
            while (true) {
                co_await NextFrame();
                Note("routine");
            }
        }
        void Start() override {
            // This override replaces the recorder's own Start, so that one is called here to keep
            // the "b.Start" entry.
            Recorder::Start();
            StartCoroutine(Routine());
            // A zero delay does not mean the same frame: set up in Start of frame one, the call
            // runs in frame two, just after Update.
            Invoke("Call", 0.0f, [this] { Note("invoke"); });
        }
    };
    Harness h;
    Engine::AddFrameService("frame", [] { EventLog().push_back("frame service"); });
    Engine::AddFixedService("fixed", [] { EventLog().push_back("fixed service"); });
    Engine::AddLateService("late", [] { EventLog().push_back("late service"); });
    GameObject::Create("A")->AddComponent<Staged>();
    EventLog().clear();
    h.step(2);
    // The first frame opens with the start-up resume a phone reports; later frames do not.
    EXPECT_EQ(EventLog(), (Log{"b.Pause(false)", "frame service", "b.Start", "b.FixedUpdate", "fixed service", "b.Update",
                               "b.LateUpdate", "late service",
                               "frame service", "b.FixedUpdate", "fixed service", "b.Update", "b.invoke",
                               "b.routine", "b.LateUpdate", "late service"}));
}

TEST_F(FrameLoop, FixedStepsFollowScaledTime) {
    Harness h;
    GameObject::Create("A")->AddComponent<Recorder>();
    auto fixedSteps = [&](int frames) {
        EventLog().clear();
        h.step(frames);
        int n = 0;
        for (const auto& e : EventLog()) n += e == "R.FixedUpdate";
        return n;
    };
    EXPECT_EQ(fixedSteps(10), 10);  // 1/50 s frames, 0.02 s steps
    Time::timeScale = 2.0f;
    // Twice the speed turns a 0.02 s frame into 0.04 s of game time, which holds two steps: 10
    // frames give 20.
    EXPECT_EQ(fixedSteps(10), 20);
    Time::timeScale = 0.0f;
    EXPECT_EQ(fixedSteps(10), 0);
    Time::timeScale = 1.0f;
    h.setFrameDelta(0.01);
    // A 0.01 s frame is half a step, so the remainder has to carry over between frames: 10 x 0.01
    // s = 0.1 s, or 5 steps.
    EXPECT_EQ(fixedSteps(10), 5);
}

TEST_F(FrameLoop, ClockCapsRealDeltaAndScales) {
    Harness h;
    h.setFrameDelta(1.0);
    h.step();
    // A one second frame counts as a third of a second in both deltas, while the real time clock
    // below still gains the full second.
    EXPECT_NEAR(Time::unscaledDeltaTime, 1.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(Time::deltaTime, 1.0f / 3.0f, 1e-6f);
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup, 1.0);
    Time::timeScale = 0.5f;
    h.setFrameDelta(0.02);
    h.step();
    EXPECT_FLOAT_EQ(Time::deltaTime, 0.01f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 0.02f);
    EXPECT_EQ(Time::frameCount, 2);
    EXPECT_NEAR(Time::time, 1.0 / 3.0 + 0.01, 1e-6);
    EXPECT_NEAR(Time::unscaledTime, 1.0 / 3.0 + 0.02, 1e-6);
    // A broken scale freezes the clock instead of running it backwards.
    LogCapture logs;
    Time::timeScale = -1.0f;
    double before = Time::time;
    h.step();
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_EQ(Time::time, before);
    EXPECT_EQ(logs.Count(LogType::Warning), 1);
}

TEST_F(FrameLoop, FixedUpdateSeesTheFixedStep) {
    struct F : Behaviour {
        float seenDelta = 0;
        bool inFixed = false;
        void FixedUpdate() override {
            seenDelta = Time::deltaTime;
            inFixed = Time::inFixedTimeStep;
        }
    };
    Harness h;
    F* f = GameObject::Create("A")->AddComponent<F>();
    Time::timeScale = 3.0f;
    // At scale 3 the frame is 0.06 s long and holds 3 fixed steps. Inside a step deltaTime reads
    // 0.02, and it is back at 0.06 when step returns, which is why the callback keeps copies.
    h.step();
    EXPECT_FLOAT_EQ(f->seenDelta, 0.02f);
    EXPECT_TRUE(f->inFixed);
    EXPECT_FLOAT_EQ(Time::deltaTime, 0.06f);
    EXPECT_FALSE(Time::inFixedTimeStep);
}

TEST_F(FrameLoop, ObjectCreatedDuringUpdateStartsNextFrame) {
    struct Spawner : Behaviour {
        bool spawned = false;
        void Update() override {
            if (spawned) return;
            spawned = true;
            GameObject::Create("New")->AddComponent<Recorder>("new");
        }
    };
    Harness h;
    GameObject::Create("S")->AddComponent<Spawner>();
    h.step();
    // Awake and OnEnable run at once, inside the spawning Update. Start and the per-frame
    // callbacks wait for the next frame, so even this frame's LateUpdate is skipped.
    EXPECT_EQ(EventLog(), (Log{"new.Awake", "new.OnEnable"}));
    EventLog().clear();
    h.step();
    EXPECT_EQ(EventLog(), (Log{"new.Start", "new.FixedUpdate", "new.Update", "new.LateUpdate"}));
}

TEST_F(FrameLoop, PauseFocusAndQuitReachEveryEnabledBehaviour) {
    Harness h;
    GameObject::Create("A")->AddComponent<Recorder>("a");
    GameObject* off = GameObject::Create("Off");
    off->AddComponent<Recorder>("off");
    off->SetActive(false);
    EventLog().clear();
    Engine::SendPause(true);
    Engine::SendFocus(false);
    EXPECT_TRUE(Application::isPaused);
    EXPECT_FALSE(Application::isFocused);
    h.backend().QueuePause(false);
    h.backend().QueueQuit();
    h.step();
    // The events come first in the frame, after the start-up resume; the frame itself still runs
    // to its end.
    EXPECT_EQ(EventLog(), (Log{"a.Pause(true)", "a.Focus(false)", "a.Pause(false)", "a.Pause(false)", "a.Quit",
                               "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    EXPECT_TRUE(h.engine().quitRequested());
    Engine::SendQuit();  // once only
    EXPECT_EQ(EventLog().size(), 9u);
}

TEST_F(FrameLoop, QuitFromGameCodeEndsRunAfterTheFrame) {
    struct Quitter : Behaviour {
        int updates = 0;
        void Update() override {
            if (++updates == 3) Application::Quit();
        }
    };
    Harness h;
    Quitter* q = GameObject::Create("Q")->AddComponent<Quitter>();
    q->gameObject()->AddComponent<Recorder>("q");
    // The third Update asks to quit, so Run returns after 3 frames instead of 100, and Quit is
    // logged after that frame's other callbacks.
    EXPECT_EQ(h.engine().Run(100), 3);
    EXPECT_EQ(q->updates, 3);
    EXPECT_EQ(EventLog().back(), "q.Quit");
    EXPECT_TRUE(Application::isQuitting());
}

TEST_F(FrameLoop, SignalQuitIsPickedUpNextFrame) {
    Harness h;
    GameObject::Create("A")->AddComponent<Recorder>("a");
    Engine::RequestQuitFromSignal();
    EXPECT_FALSE(h.engine().quitRequested());
    h.step();
    EXPECT_TRUE(h.engine().quitRequested());
    // Awake and OnEnable took indexes 0 and 1 when the component was added, so index 2 is the
    // first thing the frame logged.
    EXPECT_EQ(EventLog()[2], "a.Quit");  // before the frame's callbacks, in the event step
}

TEST_F(FrameLoop, ServiceExceptionIsLoggedAndServicesCanBeReplacedAndRemoved) {
    LogCapture logs;
    Harness h;
    int calls = 0;
    Engine::AddFrameService("web", [] { throw std::runtime_error("poll failed"); });
    Engine::AddFrameService("web", [&] { ++calls; });  // replaces
    Engine::AddFrameService("bad", [] { throw std::runtime_error("poll failed"); });
    h.step(2);
    EXPECT_EQ(calls, 2);
    // The "bad" service throws once per frame and stays registered, so two frames log two
    // exceptions; the replaced "web" callback would have added more.
    EXPECT_EQ(logs.Count(LogType::Exception), 2);
    Engine::RemoveService("web");
    EXPECT_FALSE(h.engine().HasService("web"));
    h.step();
    EXPECT_EQ(calls, 2);
}

TEST_F(FrameLoop, EngineTeardownDestroysEverythingWithCallbacks) {
    {
        Harness h([] {
            GameObject::Create("A")->AddComponent<Recorder>("a");
            Object::DontDestroyOnLoad(GameObject::Create("K"));
            GameObject::Find("K");
        });
        GameObject::Find("K")->AddComponent<Recorder>("k");
        EventLog().clear();
    }
    // Teardown handles the scene's object before the one kept across loads, and disables a
    // component before destroying it.
    EXPECT_EQ(EventLog(), (Log{"a.OnDisable", "a.OnDestroy", "k.OnDisable", "k.OnDestroy"}));
    EXPECT_EQ(Engine::Instance(), nullptr);
}

}  // namespace
