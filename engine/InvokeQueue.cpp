/*
 * Keeps delayed calls in one list and runs the due ones from Tick. Cancelling only marks an entry;
 * Tick erases marked entries and those of dead owners after its calls have run. It works from
 * sequence numbers, so a running call may itself add or cancel calls.
 */
#include "engine/InvokeQueue.h"

#include "engine/Behaviour.h"
#include "engine/SafeCall.h"

#include <algorithm>
#include <utility>

namespace engine {

void InvokeQueue::Add(Behaviour* owner, std::string name, std::int64_t dueNs, std::int64_t rateNs, int frame,
                      std::function<void()> fn) {
    Call call;
    // Numbers only grow and entries are only appended, which keeps calls_ sorted for the binary
    // search in FindBySeq.
    call.seq = nextSeq_++;
    call.owner = owner;
    // This shared flag stays readable after the owner is gone, so it is checked before owner is
    // used.
    call.ownerAlive = owner->LifeToken();
    call.name = std::move(name);
    call.dueNs = dueNs;
    call.rateNs = rateNs;
    call.frame = frame;
    call.fn = std::move(fn);
    calls_.push_back(std::move(call));
}

void InvokeQueue::Cancel(const Behaviour* owner, std::string_view name) {
    for (Call& c : calls_)
        if (c.owner == owner && c.name == name) c.cancelled = true;
}

void InvokeQueue::CancelAllOf(const Behaviour* owner) {
    for (Call& c : calls_)
        if (c.owner == owner) c.cancelled = true;
}

bool InvokeQueue::IsInvoking(const Behaviour* owner, std::string_view name) const {
    for (const Call& c : calls_)
        if (!c.cancelled && *c.ownerAlive && c.owner == owner && (name.empty() || c.name == name)) return true;
    return false;
}

std::size_t InvokeQueue::pendingCount() const {
    return static_cast<std::size_t>(
        std::count_if(calls_.begin(), calls_.end(), [](const Call& c) { return !c.cancelled && *c.ownerAlive; }));
}

InvokeQueue::Call* InvokeQueue::FindBySeq(std::uint64_t seq) {
    auto it = std::lower_bound(calls_.begin(), calls_.end(), seq,
                               [](const Call& c, std::uint64_t s) { return c.seq < s; });
    return it != calls_.end() && it->seq == seq ? &*it : nullptr;
}

void InvokeQueue::Tick(int frame, std::int64_t nowNs) {
    std::vector<std::pair<std::int64_t, std::uint64_t>> due;
    // A call added during this frame waits for a later one, even if already due.
    for (const Call& c : calls_)
        if (!c.cancelled && *c.ownerAlive && c.frame < frame && c.dueNs <= nowNs) due.emplace_back(c.dueNs, c.seq);
    std::sort(due.begin(), due.end());
    for (const auto& [when, seq] : due) {
        // Looked up again each time: an earlier call may have cancelled this one or added calls.
        Call* c = FindBySeq(seq);
        if (!c || c->cancelled || !*c->ownerAlive) continue;
        Behaviour* owner = c->owner;
        // Taken out before the call, because fn may add calls and reallocate calls_, leaving c
        // dangling. A repeating call copies fn to keep it for the next round.
        std::function<void()> fn = c->rateNs > 0 ? c->fn : std::move(c->fn);
        std::string what = "delayed call '" + c->name + "'";
        if (c->rateNs > 0) {
            c->dueNs += c->rateNs;
            // With due 100, rate 10 and now 135, 110 is still past, so the next due time becomes
            // 145.
            if (c->dueNs <= nowNs) c->dueNs = nowNs + c->rateNs;  // fell behind: once a frame at most
            c->frame = frame;
        } else {
            c->cancelled = true;  // so IsInvoking reads false inside the call itself
        }
        SafeCall(owner, what, fn);
    }
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(),
                                [](const Call& c) { return c.cancelled || !*c.ownerAlive; }),
                 calls_.end());
}

}  // namespace engine
