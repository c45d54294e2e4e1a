#include "engine/Application.h"

#include "engine/Engine.h"

namespace engine {

void Application::Quit() { Engine::Quit(); }

bool Application::isQuitting() {
    Engine* e = Engine::Instance();
    return e && e->quitRequested();
}

}  // namespace engine
