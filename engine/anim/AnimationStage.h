// engine/anim/AnimationStage.h — the frame's animator stage (after LateUpdate): advances every
// enabled Animator and Animation on an active object, in creation order.
#pragma once

namespace engine {

class AnimationStage {
public:
    // dt: the frame's scaled time; unscaledDt: its real time (for components with unscaledTime).
    static void Advance(float dt, float unscaledDt);
    // Makes the running Engine run, after LateUpdate, this stage and then the visual stage
    // (render/VisualStage.h) — one late service named "animation". Animated and visual components
    // call it when they are made.
    static void EnsureStage();
};

}  // namespace engine
