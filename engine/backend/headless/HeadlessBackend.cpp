/*
 * Hands queued pause, focus and quit events to the engine, after a single resume on the first
 * poll.
 */
#include "engine/backend/headless/HeadlessBackend.h"

#include "engine/Engine.h"

namespace engine {

void HeadlessBackend::PollEvents(Engine& engine) {
    if (!startupResumeSent_) {
        startupResumeSent_ = true;
        engine.SendPause(false);
    }
    std::vector<Event> events;
    // Emptied before delivery, so an event queued by a handler waits for the next poll and cannot
    // disturb this loop.
    events.swap(events_);
    for (const Event& e : events) {
        switch (e.kind) {
            case Kind::Pause: engine.SendPause(e.value); break;
            case Kind::Focus: engine.SendFocus(e.value); break;
            case Kind::Quit: engine.SendQuit(); break;
        }
    }
}

}  // namespace engine
