// engine/anim/AnimationEvents.h — which events a stretch of play passes, shared by the animator's
// states and the legacy clips.
#pragma once

#include "engine/anim/AnimatorController.h"

#include <functional>
#include <vector>

namespace engine::anim {

// Calls `fire` for every event whose time lies in (from, to] — [from, to] with includeFrom — in
// time order (ties in list order). When `loop` is true and length > 0, times are taken on every
// loop (event time + k × length). Events outside 0..length never fire. `fire` returns false to stop
// early (the state or clip changed under it); so does this function.
bool FireEvents(const std::vector<AnimationEvent>& events, float length, bool loop, float from, float to,
                bool includeFrom, const std::function<bool(const AnimationEvent&)>& fire);

}  // namespace engine::anim
