// engine/backend/headless/HeadlessBackend.h — no window, no sound device, a deterministic clock.
//
// Each frame advances real time by a fixed step (1/50 s unless set), never sleeps, and draws
// nothing. Tests queue window events here to have them delivered in frame step 1 of the next
// frame, as a real window would. The first frame starts with the start-up resume (SendPause(false)).
#pragma once

#include "engine/Backend.h"

#include <vector>

namespace engine {

class HeadlessBackend final : public Backend {
public:
    static constexpr double kDefaultFrameDelta = 1.0 / 50.0;

    const char* name() const override { return "headless"; }
    void PollEvents(Engine& engine) override;
    double FrameDelta() override { return frameDelta_; }

    void SetFrameDelta(double seconds) { frameDelta_ = seconds; }
    double frameDelta() const { return frameDelta_; }

    void QueuePause(bool paused) { events_.push_back({Kind::Pause, paused}); }
    void QueueFocus(bool focused) { events_.push_back({Kind::Focus, focused}); }
    void QueueQuit() { events_.push_back({Kind::Quit, true}); }

private:
    enum class Kind { Pause, Focus, Quit };
    struct Event {
        Kind kind;
        bool value;
    };
    double frameDelta_ = kDefaultFrameDelta;
    std::vector<Event> events_;
    bool startupResumeSent_ = false;
};

}  // namespace engine
