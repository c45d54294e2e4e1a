/*
 * Static front to the running Engine, which stores the scenes, the load requests and the
 * listeners; each call looks it up afresh. Registering, loading and adding a listener log an error
 * when no Engine runs, while the queries and the listener removal quietly return an empty result
 * or do nothing. A load first finds the registered entry and then passes it to the Engine as a
 * request.
 */
#include "engine/SceneManager.h"

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

#include <algorithm>

namespace engine {
namespace {

Engine* RequireEngine(const char* what) {
    Engine* e = Engine::Instance();
    if (!e) Debug::LogError(std::string("SceneManager::") + what + " needs a running Engine");
    return e;
}

}  // namespace

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    Engine* e = Engine::Instance();
    if (!e) return out;
    const bool kept = buildIndex < 0 && name == "DontDestroyOnLoad";
    // A scene that is neither the kept one nor the active one gives an empty list, so a Scene
    // value held across a load stops listing objects once another scene is active.
    if (!kept && !(*this == e->activeScene_)) return out;
    for (const auto& r : kept ? e->keptRoots_ : e->sceneRoots_) out.push_back(r.get());
    return out;
}

void SceneManager::RegisterScene(int buildIndex, std::string name, Builder builder) {
    if (Engine* e = RequireEngine("RegisterScene")) e->RegisterScene(buildIndex, std::move(name), std::move(builder));
}

void SceneManager::LoadScene(int buildIndex) {
    Engine* e = RequireEngine("LoadScene");
    if (!e) return;
    const Engine::SceneEntry* entry = e->FindScene(buildIndex);
    if (!entry) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: it is not registered");
        return;
    }
    e->RequestSceneLoad(*entry);
}

void SceneManager::LoadScene(std::string_view name) {
    Engine* e = RequireEngine("LoadScene");
    if (!e) return;
    const Engine::SceneEntry* entry = e->FindScene(name);
    if (!entry) {
        Debug::LogError("Scene '" + std::string(name) + "' couldn't be loaded: it is not registered");
        return;
    }
    e->RequestSceneLoad(*entry);
}

Scene SceneManager::GetActiveScene() {
    Engine* e = Engine::Instance();
    return e ? e->activeScene_ : Scene{};
}

int SceneManager::sceneCountInBuildSettings() {
    Engine* e = Engine::Instance();
    return e ? static_cast<int>(e->scenes_.size()) : 0;
}

void SceneManager::AddSceneLoadedListener(std::string key, std::function<void(const Scene&)> listener) {
    Engine* e = RequireEngine("AddSceneLoadedListener");
    if (!e || !listener) return;
    // Dropping the key's earlier entry keeps one listener per key and puts a re-added one last. It
    // has to come before the key is moved from below.
    RemoveSceneLoadedListener(key);
    e->sceneListeners_.push_back({std::move(key), std::move(listener)});
}

void SceneManager::RemoveSceneLoadedListener(std::string_view key) {
    Engine* e = Engine::Instance();
    if (!e) return;
    auto& l = e->sceneListeners_;
    l.erase(std::remove_if(l.begin(), l.end(), [&](const auto& x) { return x.key == key; }), l.end());
}

}  // namespace engine
