// services/ServiceEvent.h — a static event the service components raise and others subscribe to.
//
//     static inline ServiceEvent<bool> onCheckDependencyFinish;
//     int id = CloudServicesManager::onCheckDependencyFinish.Add([this](bool ok) { ... });
//     CloudServicesManager::onCheckDependencyFinish.Remove(id);
//
// Handlers run in the order they were added. A handler may add or remove handlers while the event
// is raised: the call goes to the handlers present when it began, minus those removed meanwhile.
// A handler that throws is logged at the exception level and the others still run.
// Main thread only (the services raise their events through the main-thread dispatcher).
#pragma once

#include <algorithm>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Debug.h"

template <class... Args>
class ServiceEvent {
public:
    using Handler = std::function<void(Args...)>;

    explicit ServiceEvent(const char* name = "event") : name_(name) {}

    int Add(Handler handler) {
        const int id = nextId_++;
        handlers_.emplace_back(id, std::move(handler));
        return id;
    }
    void Remove(int id) {
        handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [id](const auto& h) { return h.first == id; }),
                        handlers_.end());
    }
    void Clear() { handlers_.clear(); }
    bool empty() const { return handlers_.empty(); }
    std::size_t size() const { return handlers_.size(); }

    void Invoke(Args... args) {
        const auto snapshot = handlers_;
        for (const auto& [id, handler] : snapshot) {
            if (!Has(id) || !handler) continue;
            try {
                handler(args...);
            } catch (const std::exception& e) {
                engine::Debug::LogException(std::string("Handler of ") + name_ + " failed: " + e.what());
            } catch (...) {
                engine::Debug::LogException(std::string("Handler of ") + name_ + " failed");
            }
        }
    }

private:
    bool Has(int id) const {
        return std::any_of(handlers_.begin(), handlers_.end(), [id](const auto& h) { return h.first == id; });
    }

    const char* name_;
    int nextId_ = 1;
    std::vector<std::pair<int, Handler>> handlers_;
};
