#include "platform/cloud/CloudStandIn.h"

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "platform/analytics/CloudAnalytics.h"
#include "platform/cloud/CloudApp.h"
#include "platform/cloud/CloudMessaging.h"
#include "platform/cloud/RemoteConfig.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <limits>
#include <mutex>
#include <thread>

namespace platform::cloud {
namespace {

constexpr const char* kFrameService = "cloud-standin";
constexpr double kRunNow = -std::numeric_limits<double>::infinity();

thread_local bool tOnWorker = false;

double SteadySeconds() {
    using namespace std::chrono;
    static const steady_clock::time_point start = steady_clock::now();
    return duration<double>(steady_clock::now() - start).count();
}

struct Answer {
    std::uint64_t id = 0;
    double due = 0.0;
    bool held = false;
    bool released = false;  // taken out of hold by ReleaseAnswers, still to run
    bool ready = true;
    std::uint64_t world = 0;  // the game loop it was asked in (see AttachToEngine)
    std::function<void()> run;
};

class Scheduler {
public:
    Scheduler() = default;
    // Process exit: nothing may still run on the worker once the statics it uses are gone.
    ~Scheduler() { Shutdown(); }

    static Scheduler& Get() {
        static Scheduler s;
        return s;
    }

    std::uint64_t Post(std::function<void()> run, bool ready) {
        if (!tOnWorker) AttachToEngine();
        std::lock_guard lock(mutex_);
        StartWorkerLocked();
        Answer a;
        a.id = nextId_++;
        a.due = NowLocked() + delay_;
        a.held = hold_;
        a.ready = ready;
        a.world = world_;
        a.run = std::move(run);
        answers_.push_back(std::move(a));
        wake_.notify_all();
        return answers_.back().id;
    }

    void MarkReady(std::uint64_t id) {
        std::lock_guard lock(mutex_);
        for (auto& a : answers_)
            if (a.id == id) a.ready = true;
        wake_.notify_all();
        done_.notify_all();
    }

    void RunBackground(std::function<void(const std::atomic<bool>&)> job) {
        std::lock_guard lock(mutex_);
        background_.emplace_back([this, job = std::move(job)] {
            try {
                job(stopBackground_);
            } catch (const std::exception& e) {
                engine::Debug::LogException(std::string("Cloud service stand-in: ") + e.what());
            } catch (...) {
                engine::Debug::LogException("Cloud service stand-in: unknown failure in a background job");
            }
        });
    }

    // The frame service: publish the engine's clock, then let every answer that fell due run.
    void OnFrame(double now) {
        std::unique_lock lock(mutex_);
        driven_ = true;
        engineNow_ = now;
        // Most frames have no answer due: the worker is only woken (and waited for) when one is.
        auto settled = [&] { return stop_ || (!running_ && !AnyRunnableLocked()); };
        if (settled()) return;
        wake_.notify_all();
        done_.wait(lock, settled);
    }

    double Now() {
        std::lock_guard lock(mutex_);
        return NowLocked();
    }

    void SetDelay(double seconds) {
        std::lock_guard lock(mutex_);
        delay_ = seconds > 0.0 ? seconds : 0.0;
    }
    double Delay() {
        std::lock_guard lock(mutex_);
        return delay_;
    }

    void SetHold(bool hold) {
        std::lock_guard lock(mutex_);
        hold_ = hold;
        if (!hold) {
            for (auto& a : answers_) a.held = false;
            wake_.notify_all();
        }
    }

    void Release() {
        std::unique_lock lock(mutex_);
        for (auto& a : answers_) {
            if (!a.held) continue;
            a.held = false;
            a.released = true;
            a.due = kRunNow;
        }
        wake_.notify_all();
        done_.wait(lock, [&] {
            return stop_ || (!running_ && std::none_of(answers_.begin(), answers_.end(),
                                                       [](const Answer& a) { return a.released; }));
        });
    }

    std::size_t Pending() {
        std::lock_guard lock(mutex_);
        return answers_.size() + (running_ ? 1 : 0);
    }

    bool WaitIdle(double maxWallSeconds) {
        std::unique_lock lock(mutex_);
        return done_.wait_for(lock, std::chrono::duration<double>(maxWallSeconds), [&] {
            return stop_ || (!running_ && std::all_of(answers_.begin(), answers_.end(),
                                                      [](const Answer& a) { return a.held; }));
        });
    }

    void Shutdown() {
        std::thread worker;
        std::vector<std::thread> background;
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
            stopBackground_ = true;
            answers_.clear();
            worker = std::move(worker_);
            background = std::move(background_);
            background_.clear();
            wake_.notify_all();
            done_.notify_all();
        }
        if (worker.joinable() && worker.get_id() != std::this_thread::get_id()) worker.join();
        for (auto& t : background)
            if (t.joinable() && t.get_id() != std::this_thread::get_id()) t.join();
        std::lock_guard lock(mutex_);
        stop_ = false;
        stopBackground_ = false;
    }

    // Back to the first-use state: no game loop attached, default delay, nothing held.
    void Forget() {
        Shutdown();
        std::lock_guard lock(mutex_);
        driven_ = false;
        attachedOnce_ = false;
        engineNow_ = 0.0;
        delay_ = kDefaultDelay;
        hold_ = false;
        calls_.clear();
    }

    void Record(std::string call) {
        std::lock_guard lock(mutex_);
        calls_.push_back(std::move(call));
    }
    std::vector<std::string> Calls() {
        std::lock_guard lock(mutex_);
        return calls_;
    }

private:
    static constexpr double kDefaultDelay = 0.1;
    static constexpr double kSlack = 1e-9;

    // A call from the main thread while an engine runs puts the stand-in on the engine's clock.
    // Each engine gets the frame service once (a test makes a new engine per test).
    static void AttachToEngine() {
        engine::Engine* e = engine::Engine::Instance();
        if (e == nullptr || e->HasService(kFrameService)) return;
        engine::Engine::AddFrameService(kFrameService,
                                        [] { Scheduler::Get().OnFrame(engine::Time::realtimeSinceStartup); });
        // Start counting from the engine's present, not from a clock it may not have published yet.
        // A new engine is a new game world (tests make one per test): answers still owed to the
        // previous one would land among objects that never asked for them, so they are dropped.
        Scheduler& s = Get();
        std::lock_guard lock(s.mutex_);
        if (s.attachedOnce_) {
            ++s.world_;
            std::erase_if(s.answers_, [&](const Answer& a) { return a.world != s.world_; });
        }
        s.attachedOnce_ = true;
        s.driven_ = true;
        s.engineNow_ = engine::Time::realtimeSinceStartup;
    }

    double NowLocked() const { return driven_ ? engineNow_ : SteadySeconds(); }

    // The slack keeps a delay of whole frames from missing its frame by a rounding error.
    bool RunnableLocked(const Answer& a, double now) const { return !a.held && a.ready && a.due <= now + kSlack; }

    bool AnyRunnableLocked() const {
        const double now = NowLocked();
        return std::any_of(answers_.begin(), answers_.end(), [&](const Answer& a) { return RunnableLocked(a, now); });
    }

    void StartWorkerLocked() {
        if (worker_.joinable()) return;
        worker_ = std::thread([this] { WorkerLoop(); });
    }

    void WorkerLoop() {
        tOnWorker = true;
        std::unique_lock lock(mutex_);
        while (!stop_) {
            const double now = NowLocked();
            auto next = answers_.end();
            for (auto it = answers_.begin(); it != answers_.end(); ++it) {
                if (!RunnableLocked(*it, now)) continue;
                if (next == answers_.end() || it->due < next->due) next = it;
            }
            if (next != answers_.end()) {
                std::function<void()> run = std::move(next->run);
                answers_.erase(next);
                running_ = true;
                lock.unlock();
                RunGuarded(run);
                lock.lock();
                running_ = false;
                done_.notify_all();
                continue;
            }
            done_.notify_all();
            if (driven_) {
                wake_.wait(lock);
                continue;
            }
            // On the wall clock: sleep until the earliest answer that could run falls due.
            double earliest = std::numeric_limits<double>::infinity();
            for (const auto& a : answers_)
                if (!a.held && a.ready) earliest = std::min(earliest, a.due);
            if (earliest == std::numeric_limits<double>::infinity()) {
                wake_.wait(lock);
            } else {
                wake_.wait_for(lock, std::chrono::duration<double>(std::max(0.0, earliest - now)));
            }
        }
    }

    static void RunGuarded(const std::function<void()>& run) {
        try {
            if (run) run();
        } catch (const std::exception& e) {
            engine::Debug::LogException(std::string("Cloud service callback failed: ") + e.what());
        } catch (...) {
            engine::Debug::LogException("Cloud service callback failed");
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;  // the worker: something to do may have arrived
    std::condition_variable done_;  // waiters: an answer finished or became ready
    std::vector<Answer> answers_;
    std::thread worker_;
    std::vector<std::thread> background_;
    std::atomic<bool> stopBackground_{false};
    bool running_ = false;
    bool stop_ = false;
    bool driven_ = false;
    bool attachedOnce_ = false;
    std::uint64_t world_ = 0;
    double engineNow_ = 0.0;
    double delay_ = kDefaultDelay;
    bool hold_ = false;
    std::uint64_t nextId_ = 1;
    std::vector<std::string> calls_;
};

}  // namespace

void CloudStandIn::SetAnswerDelay(double seconds) { Scheduler::Get().SetDelay(seconds); }
double CloudStandIn::AnswerDelay() { return Scheduler::Get().Delay(); }
void CloudStandIn::SetHoldAnswers(bool hold) { Scheduler::Get().SetHold(hold); }
void CloudStandIn::ReleaseAnswers() { Scheduler::Get().Release(); }
std::size_t CloudStandIn::PendingAnswers() { return Scheduler::Get().Pending(); }
bool CloudStandIn::WaitIdle(double maxWallSeconds) { return Scheduler::Get().WaitIdle(maxWallSeconds); }
void CloudStandIn::Shutdown() { Scheduler::Get().Shutdown(); }

void CloudStandIn::Reset() {
    Scheduler::Get().Forget();
    CloudApp::ResetForTests();
    RemoteConfig::ResetForTests();
    CloudMessaging::ResetForTests();
    analytics::CloudAnalytics::Reset();
}

std::vector<std::string> CloudStandIn::Calls() { return Scheduler::Get().Calls(); }

namespace detail {

std::uint64_t PostAnswer(std::function<void()> answer, bool ready) {
    return Scheduler::Get().Post(std::move(answer), ready);
}
void MarkReady(std::uint64_t id) { Scheduler::Get().MarkReady(id); }
void RunBackground(std::function<void(const std::atomic<bool>& stopping)> job) {
    Scheduler::Get().RunBackground(std::move(job));
}
double Now() { return Scheduler::Get().Now(); }
bool OnWorkerThread() { return tOnWorker; }
void RecordCall(std::string call) { Scheduler::Get().Record(std::move(call)); }

}  // namespace detail
}  // namespace platform::cloud
