/*
 * Answers advertising-id requests from a stored, settable answer, after the request has returned.
 * A request is queued with its callback, a copy of the current answer and the running engine;
 * Deliver takes the queue under the lock and runs the callbacks once it is released. While answers
 * are held, the queue simply grows.
 */
#include "platform/device/AdvertisingId.h"

#include <deque>
#include <mutex>
#include <utility>

#include "engine/Engine.h"
#include "engine/SafeCall.h"

namespace platform {
namespace {

constexpr const char* kServiceName = "advertising-id";

struct Answer {
    std::string id;
    bool tracking = false;
    std::string error = kNoAdvertisingId;
};

struct Request {
    AdvertisingIdCallback callback;
    Answer answer;
    const engine::Engine* owner = nullptr;
};

struct State {
    std::mutex lock;
    Answer answer;
    bool hold = false;
    std::deque<Request> pending;
};

State& S() {
    static State state;
    return state;
}

void Deliver() {
    State& s = S();
    std::deque<Request> due;
    {
        std::lock_guard guard(s.lock);
        // Leaves before the swap, so held requests keep their order; this applies to
        // DeliverAdvertisingIdAnswers as well.
        if (s.hold) return;
        due.swap(s.pending);
    }
    const engine::Engine* current = engine::Engine::Instance();
    for (Request& request : due) {
        if (request.owner != nullptr && request.owner != current) continue;
        engine::SafeCall(nullptr, "advertising id answer",
                         [&] { request.callback(request.answer.id, request.answer.tracking, request.answer.error); });
    }
}

}  // namespace

bool RequestAdvertisingIdentifierAsync(AdvertisingIdCallback callback) {
    if (!callback) return false;
    State& s = S();
    {
        std::lock_guard guard(s.lock);
        // The answer is fixed here: a later SetAdvertisingIdAnswer does not change what this
        // request receives.
        s.pending.push_back({std::move(callback), s.answer, engine::Engine::Instance()});
    }
    if (engine::Engine::Instance() != nullptr) engine::Engine::AddFrameService(kServiceName, &Deliver);
    return true;
}

void SetAdvertisingIdAnswer(std::string advertisingId, bool trackingEnabled, std::string errorMsg) {
    State& s = S();
    std::lock_guard guard(s.lock);
    s.answer = {std::move(advertisingId), trackingEnabled, std::move(errorMsg)};
}

void SetHoldAdvertisingIdAnswers(bool hold) {
    State& s = S();
    std::lock_guard guard(s.lock);
    // Lifting the hold delivers nothing by itself; the waiting requests go out at the next
    // Deliver.
    s.hold = hold;
}

void DeliverAdvertisingIdAnswers() { Deliver(); }

std::size_t PendingAdvertisingIdAnswers() {
    State& s = S();
    std::lock_guard guard(s.lock);
    return s.pending.size();
}

void ResetAdvertisingId() {
    State& s = S();
    // Destroyed after the unlock, because releasing a callback's captures may run code that calls
    // back in here.
    std::deque<Request> dropped;
    {
        std::lock_guard guard(s.lock);
        s.answer = Answer{};
        s.hold = false;
        dropped.swap(s.pending);
    }
}

}  // namespace platform
