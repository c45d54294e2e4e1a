/*
 * Wraps one engine on a headless backend so that tests can build a scene, advance it by whole
 * frames and look up objects, inactive ones included.
 */
#include "tests/support/Harness.h"

#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"

#include <cmath>

namespace gatebeat::test {

Harness::Harness() : Harness([] {}) {}

Harness::Harness(std::function<void()> sceneBuilder, std::string sceneName) {
    engine::Random::SetSource(nullptr);
    auto backend = std::make_unique<engine::HeadlessBackend>();
    // The raw pointer is taken before the move; the engine then owns the backend, so it stays
    // valid only as long as engine_.
    backend_ = backend.get();
    engine_ = std::make_unique<engine::Engine>(std::move(backend));
    engine::SceneManager::RegisterScene(0, sceneName, std::move(sceneBuilder));
    engine_->LoadSceneNow(0);
}

Harness::~Harness() = default;

void Harness::step(int frames) {
    for (int i = 0; i < frames; ++i) engine_->Step();
}

void Harness::stepSeconds(double seconds) {
    double dt = backend_->frameDelta();
    // The 1e-9 keeps rounding in the quotient from adding a frame: at 0.02 s, 0.05 s gives 2.5, so
    // 3 frames. A zero delta skips the division and steps once.
    int frames = dt > 0.0 ? static_cast<int>(std::ceil(seconds / dt - 1e-9)) : 1;
    step(frames < 1 ? 1 : frames);
}

void Harness::registerScene(int buildIndex, std::string name, std::function<void()> builder) {
    engine::SceneManager::RegisterScene(buildIndex, std::move(name), std::move(builder));
}

std::vector<engine::GameObject*> Harness::roots() const {
    std::vector<engine::GameObject*> out = engine::SceneManager::GetActiveScene().GetRootGameObjects();
    for (engine::GameObject* kept : engine::Scene{-1, "DontDestroyOnLoad"}.GetRootGameObjects()) out.push_back(kept);
    return out;
}

engine::GameObject* Harness::find(std::string_view path) const {
    if (engine::GameObject* active = engine::GameObject::Find(path)) return active;
    // front() below is undefined on an empty view.
    if (path.empty()) return nullptr;
    if (path.front() == '/') path.remove_prefix(1);
    std::size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (engine::GameObject* root : roots()) {
        if (root->name != rootName) continue;
        if (slash == std::string_view::npos) return root;
        // A miss moves on to the next root, since several may share a name.
        if (engine::Transform* t = root->transform()->Find(path.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
}

}  // namespace gatebeat::test
