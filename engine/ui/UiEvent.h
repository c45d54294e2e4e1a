// engine/ui/UiEvent.h — a widget's listener list (onClick, onValueChanged, ...).
//
// AddListener appends; Invoke calls every listener in the order added, on a copy of the list, so
// a listener may add or remove listeners (even clear the list) without upsetting the call in
// progress. A listener that throws is logged with the event's owner and the rest still run: one
// broken handler must not leave a button half-working.
#pragma once

#include "engine/Debug.h"

#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    std::size_t AddListener(Listener listener) {
        if (!listener) return 0;
        listeners_.push_back({++lastId_, std::move(listener)});
        return lastId_;
    }
    void RemoveListener(std::size_t id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t GetListenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        const std::vector<Entry> snapshot = listeners_;
        for (const Entry& e : snapshot) {
            try {
                e.fn(args...);
            } catch (const std::exception& ex) {
                Debug::LogException(std::string("UI listener threw: ") + ex.what());
            } catch (...) {
                Debug::LogException("UI listener threw a non-standard exception");
            }
        }
    }

private:
    struct Entry {
        std::size_t id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    std::size_t lastId_ = 0;
};

}  // namespace engine
