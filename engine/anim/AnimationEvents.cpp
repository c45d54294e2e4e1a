/*
 * Finds the events a step of play passes by trying each event's time on the loops the step
 * touches, in time order, through sorted indices that leave the caller's list alone.
 */
#include "engine/anim/AnimationEvents.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine::anim {
namespace {
constexpr double kMaxLoops = 1000;  // a huge frame on a tiny loop fires a bounded number of events
}

bool FireEvents(const std::vector<AnimationEvent>& events, float length, bool loop, float from, float to,
                bool includeFrom, const std::function<bool(const AnimationEvent&)>& fire) {
    if (events.empty()) return true;
    std::vector<std::size_t> order(events.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return events[a].time < events[b].time; });
    // Leaving out the start lets adjoining steps share a boundary without firing its event twice.
    auto inWindow = [&](double t) { return (includeFrom ? t >= from : t > from) && t <= to; };
    const bool looping = loop && length > 0;
    // With length 1 and a step from 0.9 to 2.1, loops 0 to 2 are tried: an event at 0.5 gives 0.5,
    // 1.5 and 2.5, and only 1.5 fires.
    const double first = looping ? std::floor(from / double(length)) : 0;
    const double last = looping ? std::min(std::floor(to / double(length)), first + kMaxLoops) : 0;
    for (double k = first; k <= last; ++k) {
        for (std::size_t i : order) {
            const AnimationEvent& e = events[i];
            if (e.time < 0 || e.time > length) continue;
            if (inWindow(k * length + e.time) && !fire(e)) return false;
        }
    }
    return true;
}

}  // namespace engine::anim
