// The main-thread dispatcher: many producers, one consumer, nothing lost, failures contained.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <stdexcept>
#include <thread>
#include <vector>

#include "core/DoOnMainThread.h"
#include "tests/core/LogLines.h"
#include "tests/support/Harness.h"

using gatebeat::test::Harness;
using gatebeat::test::LogLines;
using Melvaran::Utils::DoOnMainThread;

namespace {

// Tests a static task queue that any thread may fill and that the dispatcher object empties on the
// main thread during engine steps. A test queues closures, steps the Harness and looks at what
// they recorded. Tasks left in the queue would hold references to a finished test's locals, so the
// queue is cleared before and after each test.
class DoOnMainThreadTest : public ::testing::Test {
protected:
    void SetUp() override { DoOnMainThread::ClearTasks(); }
    void TearDown() override { DoOnMainThread::ClearTasks(); }
};

TEST_F(DoOnMainThreadTest, WorkFromManyThreadsRunsOnceEachOnTheMainThreadInQueueOrder) {
    Harness h;
    // The dispatcher is created on the main thread before any worker starts, so the workers only
    // ever add tasks.
    DoOnMainThread::Instance()->Initial();
    const std::thread::id mainThread = std::this_thread::get_id();

    constexpr int kThreads = 8;
    constexpr int kPerThread = 500;
    // A plain map without a lock is enough because only the queued actions write to it; offMain
    // counts any that run on another thread.
    std::map<int, std::vector<int>> seen;  // touched on the main thread only
    std::atomic<int> offMain{0};
    // Holds the workers back until all of them exist, so that they queue at the same time.
    std::atomic<bool> go{false};

    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([&, t] {
            while (!go) std::this_thread::yield();
            for (int i = 0; i < kPerThread; ++i) {
                // t and i are copied because the action runs later, when the worker's loop has
                // moved on or ended.
                DoOnMainThread::QueueOnMainThread([&, t, i] {
                    if (std::this_thread::get_id() != mainThread) ++offMain;
                    seen[t].push_back(i);
                });
            }
        });
    }
    go = true;
    // The main thread drains while the workers are still queueing.
    for (int frame = 0; frame < 20; ++frame) h.step();
    for (auto& w : workers) w.join();
    // Workers may queue more after the last of the 20 frames. Once they are joined nothing can be
    // added, so one more step must empty the queue.
    h.step();

    EXPECT_EQ(offMain.load(), 0);
    EXPECT_EQ(DoOnMainThread::PendingCount(), 0u);
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(kThreads));
    for (const auto& [t, values] : seen) {
        ASSERT_EQ(values.size(), static_cast<std::size_t>(kPerThread)) << "thread " << t;
        // Order is checked within each thread's 500 values only; how the 8 threads interleave is
        // left open.
        for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(values[i], i) << "thread " << t;
    }
}

TEST_F(DoOnMainThreadTest, WorkQueuedByAnActionRunsInTheSameFrame) {
    Harness h;
    DoOnMainThread::Instance();
    h.step();  // Start
    std::vector<std::string> ran;
    DoOnMainThread::QueueOnMainThread([&] {
        ran.push_back("first");
        // The inner task joins the queue while it is being drained, and the single step below must
        // still reach it.
        DoOnMainThread::QueueOnMainThread([&] { ran.push_back("second"); });
    });
    h.step();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
}

TEST_F(DoOnMainThreadTest, AThrowingActionIsLoggedAndTheRestStillRun) {
    LogLines log;
    Harness h;
    DoOnMainThread::Instance();
    std::vector<int> ran;
    DoOnMainThread::QueueOnMainThread([&] { ran.push_back(1); });
    DoOnMainThread::QueueOnMainThread([] { throw std::runtime_error("broken callback"); });
    DoOnMainThread::QueueOnMainThread([&] { ran.push_back(3); });
    h.step();
    // 2 is absent because the second action threw; the third still ran in the same step.
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    EXPECT_TRUE(log.Contains(engine::LogType::Exception, "broken callback"));
}

TEST_F(DoOnMainThreadTest, TheDispatcherSurvivesSceneLoadsAndWorkWaitsForIt) {
    Harness h;
    h.registerScene(1, "Next", [] {});
    int ran = 0;
    // The queue exists apart from the dispatcher object, so a task can be added early and simply
    // waits.
    DoOnMainThread::QueueOnMainThread([&] { ++ran; });  // before the dispatcher exists
    EXPECT_EQ(ran, 0);
    DoOnMainThread* dispatcher = DoOnMainThread::Instance();
    h.step();
    EXPECT_EQ(ran, 1);

    engine::SceneManager::LoadScene(1);
    h.step();
    h.step();
    // The same pointer after the load shows that the object was kept and not made anew.
    EXPECT_EQ(DoOnMainThread::Instance(), dispatcher);
    DoOnMainThread::QueueOnMainThread([&] { ++ran; });
    h.step();
    EXPECT_EQ(ran, 2);
}

}  // namespace
