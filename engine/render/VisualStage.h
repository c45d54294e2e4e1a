// engine/render/VisualStage.h — the frame's visual-state stage, right after the animators: steps
// every particle system and trail on an active object, so the backend draws this frame's state.
#pragma once

namespace engine {

class VisualStage {
public:
    // dt: the frame's scaled time; now: the scaled game time (Time::time).
    static void Advance(float dt, double now);
};

}  // namespace engine
