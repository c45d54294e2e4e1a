/*
 * Forwards quit requests to the engine and keeps the product name in one mutex-guarded,
 * process-wide object.
 */
#include "engine/Application.h"

#include "engine/Engine.h"

#include <mutex>
#include <utility>

namespace engine {
namespace {

struct ProductNameState {
    std::mutex mutex;
    std::string name = "game";
};

ProductNameState& NameState() {
    // Built on the first call, so even code running during static initialisation finds it ready.
    static ProductNameState state;
    return state;
}

}  // namespace

void Application::Quit() { Engine::Quit(); }

bool Application::isQuitting() {
    Engine* e = Engine::Instance();
    return e && e->quitRequested();
}

void Application::SetProductName(std::string name) {
    if (name.empty()) return;
    ProductNameState& state = NameState();
    std::lock_guard lock(state.mutex);
    state.name = std::move(name);
}

std::string Application::productName() {
    ProductNameState& state = NameState();
    std::lock_guard lock(state.mutex);
    // The copy is made before the lock is released, so a concurrent rename cannot tear it.
    return state.name;
}

}  // namespace engine
