// core/MessageBus.h — a typed message bus: handlers per kind of message, delivered at once or
// from a queue drained a little each frame.
//
//     int id = MessageBus::Instance()->Subscribe(MessageBusType::DiamondChanged,
//                                                [](const Message& m) { ... });
//     MessageBus::Annouce(Message(MessageBusType::DiamondChanged, 120));  // next frame
//     MessageBus::AnnouceHighPriorityMessage(Message(MessageBusType::ShowHideLoadingIcon));  // now
//     MessageBus::Instance()->Unsubscribe(MessageBusType::DiamondChanged, id);
//
// Contract:
// - Handlers of a kind run in the order they subscribed. The same function may be subscribed
//   twice; each subscription has its own id, and Unsubscribe removes that one only.
// - Delivery works on a copy of the kind's list taken when it begins: a handler may subscribe or
//   unsubscribe (itself or others) while a message is delivered. A handler added meanwhile first
//   hears the next message; one removed meanwhile is not called any more.
// - A handler that throws is logged at the exception level; the other handlers still run.
// - Queued messages (SendMessage(m, false), Annouce) are delivered in the order they were sent,
//   from Update, once the bus has started. Each frame it spends up to MAX_FRAME_TIME of real time:
//   the clock is read before each message, so one slow handler can overrun the budget; whatever
//   is left waits, in order, for the next frame. Messages queued before the bus started are kept
//   and go out on its first frame.
// - Main thread only.
#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "core/SingletonMono.h"

namespace Melvaran::Utils {

enum class MessageBusType : std::int32_t {
    NONE = 0,
    XPChanged = 1,
    DiamondChanged = 2,
    UserLevelChanged = 3,
    SongBought = 4,
    UserInfoUpdated = 5,
    LanguageChanged = 6,
    ComebackFromPushWithExtraData = 7,
    ShowHideTransition = 8,
    ShowHideLoadingIcon = 9,
    ProgressLoading = 10,
    LoadingContentFileFinish = 11,
    IOSSelectMusicSongSuccess = 12,
    IOSSelectMusicSongFailed = 13,
};

struct Message {
    MessageBusType messageType = MessageBusType::NONE;
    std::any data;

    Message() = default;
    explicit Message(MessageBusType type) : messageType(type) {}
    Message(MessageBusType type, std::any value) : messageType(type), data(std::move(value)) {}
};

class MessageBus : public SingletonMono<MessageBus> {
public:
    using Handler = std::function<void(const Message&)>;
    // Seconds of real time; the bus only compares two readings.
    using Clock = std::function<double()>;

    static constexpr float MAX_FRAME_TIME = 1.0f / 60.0f;

    // Never used by the bus itself; kept with its default for code that reads it.
    static inline bool isInitialize = false;

    // Returns the subscription's id (never 0). An empty handler is kept but never called.
    int Subscribe(MessageBusType type, Handler handler);
    // Removes that subscription; an unknown id or kind changes nothing.
    void Unsubscribe(MessageBusType type, int id);

    // immediately: delivered before this returns; otherwise queued for Update.
    void SendMessage(Message message, bool immediately);
    void DispatchMessage(const Message& message);

    // On the single instance; nothing happens while there is none (no engine running).
    static void Annouce(Message message);
    static void AnnouceHighPriorityMessage(const Message& message);

    void Initialize();
    bool isInit() const { return isInit_; }
    std::size_t QueuedCount() const { return normalMSGs.size(); }
    std::size_t SubscriberCount(MessageBusType type) const;

    // The real-time clock read against the budget (tests script it). Empty: the steady clock.
    static void SetClock(Clock clock);

    void Start() override;
    void Update() override;

private:
    struct Subscription {
        int id = 0;
        Handler handler;
    };

    bool IsSubscribed(MessageBusType type, int id) const;

    std::map<MessageBusType, std::vector<Subscription>> listeners;
    std::deque<Message> normalMSGs;
    double lastBreakTime = 0.0;
    bool isInit_ = false;
    int nextId_ = 1;
};

}  // namespace Melvaran::Utils
