// platform/cloud/CloudStandIn.h — how the cloud service stand-in answers, and its controls.
//
// The cloud service (dependency check, remote configuration, messaging, see CloudApp.h,
// RemoteConfig.h, CloudMessaging.h) answers its asynchronous calls the way the real one does: a
// while later, on a worker thread of its own. Everything the answer changes in the game must go
// through the main-thread dispatcher.
//
// When the answer comes:
// - While a game loop runs (an engine exists when the call is made from the main thread), the
//   delay is counted on the engine's real clock (Time::realtimeSinceStartup), and a frame service
//   hands the answers that fell due to the worker thread and waits until they have run. So an
//   answer always lands in a known frame: headless runs stay repeatable, and with the default delay
//   the answer is handled within the same frame's Update by the dispatcher. When a new engine
//   starts (tests make one per test), answers still owed to the previous one are dropped.
// - Without a game loop the worker counts the delay on the wall clock.
// - While answers are held (SetHoldAnswers), none is given until ReleaseAnswers(), which runs every
//   held answer on the worker thread and returns once they have run. Tests use this to look at
//   the game between "the worker answered" and "the main thread took the answer".
// Answers run one at a time, in the order they fell due. An exception escaping an answer's
// callback is logged at the exception level and swallowed (it never ends the process).
//
// Shutdown() drops the answers not yet given and joins every thread of the stand-in; the app
// calls it before tearing the engine down, and it runs again at process exit. Reset() is
// Shutdown() plus forgetting every scripted answer, default, fetched value and recorded call,
// for tests. Both may be followed by further use (the worker starts again).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform::cloud {

class CloudStandIn {
public:
    // Seconds between a call and its answer (default 0.1). Negative is taken as 0.
    static void SetAnswerDelay(double seconds);
    static double AnswerDelay();

    static void SetHoldAnswers(bool hold);
    // Runs every held answer now and waits for them (answers they post while answers are still
    // held stay held). An answer waiting on a download waits for the download first.
    static void ReleaseAnswers();
    // Answers not given yet (held, waiting for their time, or running).
    static std::size_t PendingAnswers();
    // Without a game loop: waits until every answer that is not held has run; false when that did
    // not happen within maxWallSeconds.
    static bool WaitIdle(double maxWallSeconds = 10.0);

    static void Shutdown();
    static void Reset();

    // The calls the game made on the cloud service, in order, e.g. "CheckAndFixDependencies",
    // "SetAnalyticsCollectionEnabled(true)", "Subscribe(TestTopic)", "SetDeveloperMode(true)",
    // "SetDefaults(a,b)", "Fetch(0)", "ActivateFetched".
    static std::vector<std::string> Calls();
};

namespace detail {

// Queues `answer` to run on the worker thread after the answer delay (see above). An answer that
// is not `ready` waits, whatever the time, until MarkReady(id).
std::uint64_t PostAnswer(std::function<void()> answer, bool ready = true);
void MarkReady(std::uint64_t id);
// Runs `job` on a thread of its own, joined at Shutdown; `stopping` turns true when it should give
// up early.
void RunBackground(std::function<void(const std::atomic<bool>& stopping)> job);
// The stand-in's clock in seconds (the engine's real clock while a game loop drives it).
double Now();
bool OnWorkerThread();
void RecordCall(std::string call);

}  // namespace detail
}  // namespace platform::cloud
