// platform/cloud/CloudMessaging.h — push messaging of the cloud service (stand-in).
//
// Topic subscriptions are recorded. Handlers for a new registration token and for a received
// message are kept and called on the stand-in's worker thread (CloudStandIn.h): the token is
// delivered to a token handler once it is added while token registration is on; messages only
// when a test delivers one. A desktop has no push channel, so nothing else ever arrives.
//
// Any thread.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform::cloud {

struct CloudMessage {
    std::string from;
    std::vector<std::pair<std::string, std::string>> data;
};

class CloudMessaging {
public:
    using TokenHandler = std::function<void(const std::string& token)>;
    using MessageHandler = std::function<void(const CloudMessage& message)>;

    static void SetTokenRegistrationOnInitEnabled(bool on);
    // Handlers are told apart by the id these return.
    static int AddTokenReceived(TokenHandler handler);
    static void RemoveTokenReceived(int id);
    static int AddMessageReceived(MessageHandler handler);
    static void RemoveMessageReceived(int id);

    static void SubscribeAsync(const std::string& topic);
    static void UnsubscribeAsync(const std::string& topic);

    // ---- inspection and scripting ----
    static std::vector<std::string> Topics();
    static std::size_t TokenHandlerCount();
    static std::size_t MessageHandlerCount();
    // The install's registration token (made once per process).
    static std::string Token();
    static void DeliverMessage(CloudMessage message);
    static void ResetForTests();
};

}  // namespace platform::cloud
