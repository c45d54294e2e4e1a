// tests/support/Harness.h — a headless engine with a scene, stepped frame by frame.
//
//     Harness h([] { GameObject::Create("Player")->AddComponent<PlayerControl>(); });
//     h.step();            // one frame of 1/50 s
//     h.stepSeconds(1.0);  // 50 more
//     EXPECT_NE(h.find("Player"), nullptr);
//
// The scene builder is registered as build index 0 named "Test" and loaded at once (its objects
// have had Awake and OnEnable when the constructor returns; Start comes with the first step).
// The random source is reset to the default one seeded with 0 before the builder runs, so every
// test starts from the same sequence (inject a scripted source after constructing the harness).
// One Harness at a time, like the Engine it owns.
#pragma once

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/backend/headless/HeadlessBackend.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gatebeat::test {

class Harness {
public:
    Harness();
    explicit Harness(std::function<void()> sceneBuilder, std::string sceneName = "Test");
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    engine::Engine& engine() { return *engine_; }
    engine::HeadlessBackend& backend() { return *backend_; }

    void step(int frames = 1);
    // Steps whole frames until at least `seconds` of real time passed (at least one frame).
    void stepSeconds(double seconds);
    // Real seconds per frame (default 1/50).
    void setFrameDelta(double seconds) { backend_->SetFrameDelta(seconds); }

    // Registers another scene (any index or name), for tests that load scenes.
    void registerScene(int buildIndex, std::string name, std::function<void()> builder);
    bool loadSceneNow(int buildIndex) { return engine_->LoadSceneNow(buildIndex); }

    std::vector<engine::GameObject*> roots() const;
    // GameObject::Find first (active objects, "A/B" paths); then inactive ones by path.
    engine::GameObject* find(std::string_view path) const;

private:
    engine::HeadlessBackend* backend_ = nullptr;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace gatebeat::test
