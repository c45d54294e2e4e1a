// engine/Time.h — the frame clock, read by game code as static fields.
//
// The engine writes these once a frame (frame step 2) and inside each fixed step:
//   unscaledDeltaTime   real seconds since the previous frame, capped at maximumDeltaTime (1/3 s)
//   deltaTime           unscaledDeltaTime × timeScale (inside FixedUpdate: fixedDeltaTime)
//   time, unscaledTime  sums of the two (inside FixedUpdate: the time of that fixed step)
//   realtimeSinceStartup  real seconds since the engine started, never capped or scaled
//   frameCount          frames begun so far (0 during the first scene's Awake, 1 in the first Update)
// Game code may write timeScale (0 freezes scaled time; negative or NaN is taken as 0) and
// fixedDeltaTime. Writes to the other fields are overwritten by the next frame.
// Internally the clock counts whole nanoseconds, so 50 frames of 0.02 s are exactly 1 s and waits
// end on the frame one would expect.
#pragma once

namespace engine {

class Time {
public:
    static inline float deltaTime = 0.0f;
    static inline float unscaledDeltaTime = 0.0f;
    static inline double time = 0.0;
    static inline double unscaledTime = 0.0;
    static inline double realtimeSinceStartup = 0.0;
    static inline double fixedTime = 0.0;
    static inline float timeScale = 1.0f;
    static inline float fixedDeltaTime = 0.02f;
    static inline float maximumDeltaTime = 1.0f / 3.0f;
    static inline int frameCount = 0;
    static inline bool inFixedTimeStep = false;
};

}  // namespace engine
