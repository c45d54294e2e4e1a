// contentsdk/SingletonQsm.h — the find-or-create base of the SDK's scene components.
//
// SingletonQsm<T>::Instance() returns the one T: the held one, else one found in the loaded scenes,
// else a new object named "<T's full type name> (Singleton)" (for the front,
// "Melvaran.Qsm.QsmSDK (Singleton)") carrying a new T, kept across scene loads.
//
// Once the instance is destroyed or the application quits, the type counts as quitting: Instance()
// then logs "[Singleton] Instance '<name>' already destroyed. Returning null." and returns null, so
// code running during shutdown cannot bring the SDK back to life. That state belongs to the engine
// run that set it: a later Engine (the next test, say) starts fresh.
//
// T declares `static constexpr const char* kFullTypeName`. A T that overrides OnDestroy or
// OnApplicationQuit calls this base's version too. Main thread only (the lock guards the lookup
// against re-entry from T's own Awake).
#pragma once

#include <mutex>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Weak.h"

namespace Melvaran::Qsm {

template <class T>
class SingletonQsm : public engine::MonoBehaviour {
public:
    static T* Instance() {
        std::lock_guard lock(Lock());
        engine::Engine* running = engine::Engine::Instance();
        if (Quitting()) {
            if (running && running->HasService(RunMarker())) {
                engine::Debug::LogWarning(std::string("[Singleton] Instance '") + T::kFullTypeName +
                                          "' already destroyed. Returning null.");
                return nullptr;
            }
            Quitting() = false;  // a new engine run
        }
        if (T* held = Held().get()) return held;
        if (!running) {
            engine::Debug::LogError(std::string("[Singleton] no engine running for ") + T::kFullTypeName);
            return nullptr;
        }
        T* found = engine::Object::FindObjectOfType<T>();
        if (!found) {
            engine::GameObject* go = engine::GameObject::Create(std::string(T::kFullTypeName) + " (Singleton)");
            found = go->AddComponent<T>();
            engine::Object::DontDestroyOnLoad(go);
        }
        Held() = engine::Weak<T>(found);
        engine::Engine::AddFrameService(RunMarker(), [] {});
        return found;
    }

    // Whether an instance exists right now (never creates one).
    static bool Exists() { return Held().get() != nullptr; }

    void OnDestroy() override { MarkQuitting(); }
    void OnApplicationQuit() override { MarkQuitting(); }

private:
    static void MarkQuitting() {
        std::lock_guard lock(Lock());
        Quitting() = true;
        Held().reset();
        if (engine::Engine::Instance()) engine::Engine::AddFrameService(RunMarker(), [] {});
    }
    static std::string RunMarker() { return std::string("SingletonQsm:") + T::kFullTypeName; }
    static std::recursive_mutex& Lock() {
        static std::recursive_mutex lock;
        return lock;
    }
    static bool& Quitting() {
        static bool quitting = false;
        return quitting;
    }
    static engine::Weak<T>& Held() {
        static engine::Weak<T> held;
        return held;
    }
};

}  // namespace Melvaran::Qsm
