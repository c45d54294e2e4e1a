#include "platform/cloud/CloudMessaging.h"

#include "platform/cloud/CloudStandIn.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <random>

namespace platform::cloud {
namespace {

struct MessagingState {
    std::mutex mutex;
    bool tokenRegistration = false;
    // Shared by both handler maps, so token and message handlers draw from one sequence of ids.
    int nextId = 1;
    std::map<int, CloudMessaging::TokenHandler> tokenHandlers;
    std::map<int, CloudMessaging::MessageHandler> messageHandlers;
    std::vector<std::string> topics;
};

MessagingState& state() {
    static MessagingState s;
    return s;
}

std::string MakeToken() {
    std::random_device device;
    std::mt19937_64 random(device());
    static constexpr char kHex[] = "0123456789abcdef";
    std::string token = "standin-";
    // Eight characters of prefix and 32 hex digits make 40. 16 divides the generator's range
    // evenly, so no digit is favoured.
    for (int i = 0; i < 32; ++i) token += kHex[random() % 16];
    return token;
}

// Carries the id rather than the handler, so that a handler removed before the answer runs is not
// called.
void DeliverTokenTo(int id) {
    const std::string token = CloudMessaging::Token();
    detail::PostAnswer([id, token] {
        CloudMessaging::TokenHandler handler;
        {
            std::lock_guard lock(state().mutex);
            auto it = state().tokenHandlers.find(id);
            if (it == state().tokenHandlers.end()) return;  // removed meanwhile
            handler = it->second;
        }
        if (handler) handler(token);
    });
}

}  // namespace

void CloudMessaging::SetTokenRegistrationOnInitEnabled(bool on) {
    {
        std::lock_guard lock(state().mutex);
        // Read only when a token handler is added: switching it on later sends nothing to handlers
        // already there.
        state().tokenRegistration = on;
    }
    detail::RecordCall(std::string("SetTokenRegistrationOnInitEnabled(") + (on ? "true" : "false") + ")");
}

int CloudMessaging::AddTokenReceived(TokenHandler handler) {
    int id = 0;
    bool deliver = false;
    {
        std::lock_guard lock(state().mutex);
        id = state().nextId++;
        state().tokenHandlers[id] = std::move(handler);
        deliver = state().tokenRegistration;
    }
    // Outside the lock because posting takes the scheduler's own lock.
    if (deliver) DeliverTokenTo(id);
    return id;
}

void CloudMessaging::RemoveTokenReceived(int id) {
    std::lock_guard lock(state().mutex);
    state().tokenHandlers.erase(id);
}

int CloudMessaging::AddMessageReceived(MessageHandler handler) {
    std::lock_guard lock(state().mutex);
    const int id = state().nextId++;
    state().messageHandlers[id] = std::move(handler);
    return id;
}

void CloudMessaging::RemoveMessageReceived(int id) {
    std::lock_guard lock(state().mutex);
    state().messageHandlers.erase(id);
}

void CloudMessaging::SubscribeAsync(const std::string& topic) {
    {
        std::lock_guard lock(state().mutex);
        auto& topics = state().topics;
        if (std::find(topics.begin(), topics.end(), topic) == topics.end()) topics.push_back(topic);
    }
    detail::RecordCall("Subscribe(" + topic + ")");
}

void CloudMessaging::UnsubscribeAsync(const std::string& topic) {
    {
        std::lock_guard lock(state().mutex);
        auto& topics = state().topics;
        topics.erase(std::remove(topics.begin(), topics.end(), topic), topics.end());
    }
    detail::RecordCall("Unsubscribe(" + topic + ")");
}

std::vector<std::string> CloudMessaging::Topics() {
    std::lock_guard lock(state().mutex);
    return state().topics;
}

std::size_t CloudMessaging::TokenHandlerCount() {
    std::lock_guard lock(state().mutex);
    return state().tokenHandlers.size();
}

std::size_t CloudMessaging::MessageHandlerCount() {
    std::lock_guard lock(state().mutex);
    return state().messageHandlers.size();
}

std::string CloudMessaging::Token() {
    // Initialised on first use, with threads that arrive together waiting for the one result;
    // ResetForTests leaves it as it is.
    static const std::string token = MakeToken();
    return token;
}

void CloudMessaging::DeliverMessage(CloudMessage message) {
    detail::PostAnswer([message = std::move(message)] {
        std::vector<MessageHandler> handlers;
        {
            std::lock_guard lock(state().mutex);
            // The map is ordered by id, so handlers run in the order they were added. One removed
            // by an earlier handler during this delivery is still called, from the copy.
            for (const auto& [id, h] : state().messageHandlers) handlers.push_back(h);
        }
        for (const auto& h : handlers)
            if (h) h(message);
    });
}

void CloudMessaging::ResetForTests() {
    std::lock_guard lock(state().mutex);
    // nextId is left running, so an id from before the reset does not match a handler added after
    // it.
    MessagingState& s = state();
    s.tokenRegistration = false;
    s.tokenHandlers.clear();
    s.messageHandlers.clear();
    s.topics.clear();
}

}  // namespace platform::cloud
