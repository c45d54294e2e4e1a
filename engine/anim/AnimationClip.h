// engine/anim/AnimationClip.h — a legacy clip as data: a length, a wrap mode, events, and simple
// tweens of the object's local position, scale, euler angles or alpha.
//
// A tween moves its property from `from` to `to` between startTime and endTime (linearly, or
// eased in and out with `smooth`) and holds `from` before and `to` after; alpha uses the x of
// `from`/`to`. Tweens listed later win when two drive the same property.
#pragma once

#include "engine/Vector3.h"
#include "engine/anim/AnimatorController.h"

#include <string>
#include <vector>

namespace engine {

enum class WrapMode {
    Once,          // plays to the end, shows the last frame and stops
    Loop,          // starts over at the end
    PingPong,      // plays forward and back (events fire on every pass of their time)
    ClampForever,  // holds the last frame and stays playing until stopped
};

enum class TweenProperty { LocalPosition, LocalScale, LocalEulerAngles, Alpha };

struct AnimationTween {
    TweenProperty property = TweenProperty::LocalScale;
    float startTime = 0.0f;
    float endTime = 0.0f;
    Vector3 from;
    Vector3 to;
    bool smooth = false;

    // The value at clip time t.
    Vector3 Evaluate(float t) const;
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;
    WrapMode wrapMode = WrapMode::Once;
    std::vector<AnimationEvent> events;
    std::vector<AnimationTween> tweens;
};

}  // namespace engine
