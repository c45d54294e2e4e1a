// engine/InvokeQueue.h — the delayed calls of every Behaviour (the engine owns one).
//
// Engine-internal: game code uses Behaviour::Invoke/CancelInvoke/IsInvoking. Calls fall due on
// scaled time and run in frame step 5 in order of due time (ties: the order they were made), never
// in the frame they were scheduled. A call whose owner was destroyed is dropped.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Behaviour;

class InvokeQueue {
public:
    // rateNs 0: once.
    void Add(Behaviour* owner, std::string name, std::int64_t dueNs, std::int64_t rateNs, int frame,
             std::function<void()> fn);
    void Cancel(const Behaviour* owner, std::string_view name);
    void CancelAllOf(const Behaviour* owner);
    // An empty name asks for any call of the owner.
    bool IsInvoking(const Behaviour* owner, std::string_view name) const;
    void Tick(int frame, std::int64_t nowNs);
    void Clear() { calls_.clear(); }
    std::size_t pendingCount() const;

private:
    struct Call {
        std::uint64_t seq = 0;
        Behaviour* owner = nullptr;
        std::shared_ptr<const bool> ownerAlive;
        std::string name;
        std::int64_t dueNs = 0;
        std::int64_t rateNs = 0;
        int frame = 0;
        std::function<void()> fn;
        bool cancelled = false;
    };
    Call* FindBySeq(std::uint64_t seq);

    std::vector<Call> calls_;  // in seq order
    std::uint64_t nextSeq_ = 1;
};

}  // namespace engine
