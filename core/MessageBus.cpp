/*
 * Keeps handlers by message kind and delivers each message either inside the sending call or later
 * from Update. Both routes end in DispatchMessage, and an immediate message overtakes those still
 * queued. Initialize, run by Start, must come before Update drains the queue, while queueing and
 * immediate delivery work without it. The static calls drop the message when there is no instance.
 */
#include "core/MessageBus.h"

#include <algorithm>
#include <chrono>

#include "engine/SafeCall.h"

namespace Melvaran::Utils {
namespace {

MessageBus::Clock& ClockSlot() {
    static MessageBus::Clock clock;
    return clock;
}

double Now() {
    if (const MessageBus::Clock& clock = ClockSlot()) return clock();
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

int MessageBus::Subscribe(MessageBusType type, Handler handler) {
    // One counter serves all kinds, so two kinds do not share an id; Unsubscribe still needs the
    // matching kind to find it.
    const int id = nextId_++;
    listeners[type].push_back({id, std::move(handler)});
    return id;
}

void MessageBus::Unsubscribe(MessageBusType type, int id) {
    auto found = listeners.find(type);
    if (found == listeners.end()) return;
    auto& list = found->second;
    auto it = std::find_if(list.begin(), list.end(), [id](const Subscription& s) { return s.id == id; });
    if (it != list.end()) list.erase(it);
}

bool MessageBus::IsSubscribed(MessageBusType type, int id) const {
    auto found = listeners.find(type);
    if (found == listeners.end()) return false;
    const auto& list = found->second;
    return std::any_of(list.begin(), list.end(), [id](const Subscription& s) { return s.id == id; });
}

std::size_t MessageBus::SubscriberCount(MessageBusType type) const {
    auto found = listeners.find(type);
    return found == listeners.end() ? 0 : found->second.size();
}

void MessageBus::SendMessage(Message message, bool immediately) {
    if (immediately) {
        DispatchMessage(message);
        return;
    }
    normalMSGs.push_back(std::move(message));
}

void MessageBus::DispatchMessage(const Message& message) {
    auto found = listeners.find(message.messageType);
    if (found == listeners.end()) return;
    // Handlers change the list while they run (and may even make new kinds, which moves nothing
    // in a std::map but would invalidate a vector iterator), so work from a copy.
    const std::vector<Subscription> snapshot = found->second;
    for (const Subscription& subscription : snapshot) {
        // The snapshot keeps a handler's function object alive even if it unsubscribes itself
        // mid-call; this look at the live list skips handlers that an earlier one removed.
        if (!subscription.handler || !IsSubscribed(message.messageType, subscription.id)) continue;
        engine::SafeCall(this, "MessageBus handler", [&] { subscription.handler(message); });
    }
}

void MessageBus::Annouce(Message message) {
    if (MessageBus* bus = instance()) bus->SendMessage(std::move(message), false);
}

void MessageBus::AnnouceHighPriorityMessage(const Message& message) {
    if (MessageBus* bus = instance()) bus->DispatchMessage(message);
}

void MessageBus::Initialize() {
    // The queue is kept: messages announced between creation and the first frame would otherwise
    // be dropped without a word.
    isInit_ = true;
}

void MessageBus::SetClock(Clock clock) { ClockSlot() = std::move(clock); }

void MessageBus::Start() { Initialize(); }

void MessageBus::Update() {
    if (!isInit_ || normalMSGs.empty()) return;
    lastBreakTime = Now();
    // With a budget of about 16.7 ms and messages taking 10 ms each, the checks read 0, 10 and 20
    // ms, so two go out and the rest wait.
    while (!normalMSGs.empty() && Now() - lastBreakTime < MAX_FRAME_TIME) {
        // Taken off the queue before delivery, since a handler may append messages; those can
        // still go out in this same loop if time is left.
        Message next = std::move(normalMSGs.front());
        normalMSGs.pop_front();
        DispatchMessage(next);
    }
}

}  // namespace Melvaran::Utils
