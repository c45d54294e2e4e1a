// engine/Backend.h — what the frame loop needs from the machine: events, a clock, drawing.
//
// Two exist: backend/headless (no window, fixed time step, scriptable events) and backend/sdl.
#pragma once

namespace engine {

class Engine;

class Backend {
public:
    virtual ~Backend() = default;
    virtual const char* name() const = 0;
    // Frame step 1: deliver input and window events. Focus loss or minimising is
    // engine.SendPause(true) (and SendFocus(false)), restoring SendPause(false), closing SendQuit().
    // The first call also reports the resume a phone reports right after start-up
    // (SendPause(false) before any other event), so foreground time counts from the first frame.
    virtual void PollEvents(Engine& engine) {}
    // Real seconds since the previous frame, uncapped (the engine applies the cap).
    virtual double FrameDelta() = 0;
    // Frame step 9.
    virtual void Draw(Engine& engine) {}
    // After the frame: present and wait for the next one.
    virtual void EndFrame(Engine& engine) {}
};

}  // namespace engine
