// engine/Engine.h — the frame loop and the owner of the scene world.
//
// One Engine runs at a time (Engine::Instance()); creating it resets Time and makes it current,
// destroying it destroys every object (OnDisable, OnDestroy), stops every routine and clears it.
//
// One frame (Step):
//   1  input and window events from the backend (pause, focus, quit)
//   2  the clock: real dt capped at Time::maximumDeltaTime (1/3 s), scaled dt = dt × timeScale;
//      then the frame services, in the order they were added
//   3  pending Starts; fixed steps of Time::fixedDeltaTime of scaled time, each: FixedUpdate of
//      every behaviour, then the fixed services (the physics trigger step)
//   4  pending Starts; Update
//   5  due delayed calls (Invoke), then routines
//   6  LateUpdate
//   7  the late services (animators and their events)
//   9  the backend draws
//   10 deferred destroys, then a pending scene load; then, if a quit was requested, every enabled
//      behaviour gets OnApplicationQuit once
// Behaviours are called in the order they were added. A behaviour added during a stage is first
// called in the next stage that starts after it became enabled; Start always comes before its
// first FixedUpdate/Update. Every callback goes through SafeCall (engine/SafeCall.h).
//
// Services are named per-frame functions of other modules (web requests, the audio clock,
// physics, animators). Adding a name again replaces it; they live as long as this Engine, so a
// module registers lazily on first use: `Engine::AddFrameService("web", &WebRequest::PollAll)`.
#pragma once

#include "engine/Backend.h"
#include "engine/Object.h"
#include "engine/InvokeQueue.h"
#include "engine/RoutineScheduler.h"
#include "engine/SceneManager.h"
#include "engine/Weak.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class Behaviour;
class Component;
class GameObject;
class Object;
class Transform;

class Engine {
public:
    // Null backend: headless.
    explicit Engine(std::unique_ptr<Backend> backend = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Instance();
    Backend& backend() { return *backend_; }

    void Step();
    // Steps until a quit was requested or `maxFrames` frames ran (negative: no limit).
    // Returns the number of frames run.
    long Run(long maxFrames = -1);

    // Loads a registered scene right now (for start-up and tests; game code uses SceneManager).
    bool LoadSceneNow(int buildIndex);
    bool LoadSceneNow(std::string_view name);

    // ---- application events (backends and tests) ----
    static void Quit();
    bool quitRequested() const { return quitRequested_; }
    static void SendPause(bool paused);
    static void SendFocus(bool focused);
    // Requests the quit and broadcasts OnApplicationQuit right away (once per Engine).
    static void SendQuit();
    // Async-signal-safe: a SIGINT/SIGTERM handler calls this; the next frame sends the quit.
    static void RequestQuitFromSignal() noexcept;
    // The developer console's pass: OnGUI of every enabled behaviour.
    void DispatchOnGUI();

    // ---- services ----
    static bool AddFrameService(std::string name, std::function<void()> fn);
    static bool AddFixedService(std::string name, std::function<void()> fn);
    static bool AddLateService(std::string name, std::function<void()> fn);
    static void RemoveService(std::string_view name);
    bool HasService(std::string_view name) const;

    // ---- for the engine's own modules ----
    RoutineScheduler& routines() { return routines_; }
    InvokeQueue& invokes() { return invokes_; }
    std::int64_t scaledNanos() const { return scaledNs_; }
    std::int64_t realNanos() const { return realNs_; }
    int frame() const;
    std::size_t behaviourCount() const;

private:
    friend class Object;
    friend class GameObject;
    friend class Transform;
    friend class Behaviour;
    friend class SceneManager;
    friend struct Scene;

    struct Service {
        std::string name;
        std::shared_ptr<std::function<void()>> fn;
    };
    enum class ServiceStage { Frame, Fixed, Late };
    struct SceneEntry {
        int buildIndex;
        std::string name;
        SceneManager::Builder builder;
    };
    struct TimedDestroy {
        Weak<Object> target;
        std::int64_t dueNs;
    };
    // While one of these lives, Awake/OnEnable of new behaviours wait (prefab factories, builders).
    class HoldAwake {
    public:
        explicit HoldAwake(Engine& e) : engine_(e) { ++engine_.holdDepth_; }
        ~HoldAwake();
        HoldAwake(const HoldAwake&) = delete;
        HoldAwake& operator=(const HoldAwake&) = delete;

    private:
        Engine& engine_;
    };

    bool AddService(ServiceStage stage, std::string name, std::function<void()> fn);
    void RunServices(const std::vector<Service>& list);
    void AdvanceClock();
    void RunFixedSteps();
    void RunPendingStarts();
    void CallStarted(const char* what, void (Behaviour::*callback)());
    void Broadcast(const char* what, const std::function<void(Behaviour*)>& fn);
    void BroadcastQuit();
    void CompactRegistry();

    // world
    void AddRoot(std::unique_ptr<GameObject> root, bool dontDestroyOnLoad);
    std::unique_ptr<GameObject> Detach(GameObject* go);
    void RegisterBehaviour(Behaviour* b);
    void UnregisterBehaviour(Behaviour* b);
    void Hold(Behaviour* b);
    bool holding() const { return holdDepth_ > 0; }
    void ReleaseHeld();
    void RequestDestroy(Object* obj, float delaySeconds);
    void DestroyNow(Object* obj);
    void DestroyObjectNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void Bury(std::unique_ptr<Object> obj) { graveyard_.push_back(std::move(obj)); }
    void ProcessDestroys();
    void MoveToDontDestroy(GameObject* go);
    GameObject* RunPrefab(const std::function<GameObject*(Transform*)>& prefab, Transform* parent);

    // scenes
    const SceneEntry* FindScene(int buildIndex) const;
    const SceneEntry* FindScene(std::string_view name) const;
    void RegisterScene(int buildIndex, std::string name, SceneManager::Builder builder);
    void RequestSceneLoad(const SceneEntry& entry);
    void LoadSceneEntry(const SceneEntry& entry);

    std::unique_ptr<Backend> backend_;
    std::vector<std::unique_ptr<GameObject>> sceneRoots_;
    std::vector<std::unique_ptr<GameObject>> keptRoots_;  // DontDestroyOnLoad
    std::vector<std::unique_ptr<Object>> graveyard_;      // destroyed, freed at the end of the frame
    std::vector<Behaviour*> behaviours_;                  // registration order; null = removed
    std::vector<Weak<Behaviour>> held_;
    int holdDepth_ = 0;
    std::vector<Weak<Object>> pendingDestroys_;
    std::vector<TimedDestroy> timedDestroys_;

    std::vector<SceneEntry> scenes_;
    Scene activeScene_;
    std::optional<SceneEntry> pendingScene_;
    struct SceneListener {
        std::string key;
        std::function<void(const Scene&)> fn;
    };
    std::vector<SceneListener> sceneListeners_;

    std::vector<Service> frameServices_;
    std::vector<Service> fixedServices_;
    std::vector<Service> lateServices_;

    RoutineScheduler routines_;
    InvokeQueue invokes_;

    std::int64_t realNs_ = 0;
    std::int64_t unscaledNs_ = 0;
    std::int64_t scaledNs_ = 0;
    std::int64_t fixedNs_ = 0;
    bool warnedTimeScale_ = false;
    bool quitRequested_ = false;
    bool quitBroadcast_ = false;
    bool shuttingDown_ = false;
    bool stepping_ = false;
    static std::atomic<bool> signalQuit_;
};

}  // namespace engine
