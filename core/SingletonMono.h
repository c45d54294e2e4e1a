// core/SingletonMono.h — find-or-create single instances of scene components, and lazily made
// single instances of plain objects.
//
//     class AnalyticService : public SingletonMono<AnalyticService> { ... };
//     AnalyticService::Instance()->LogEvent(...);
//
// SingletonMono<T>::Instance(): when no live T is held, the first T on an object active in the
// loaded scenes becomes the instance; when there is none, a new root object named "[@" + T's
// type name + "]" is made with a T added (its Awake and OnEnable run inside the call). A destroyed
// instance counts as none, so the next call finds or makes another. Needs a running engine;
// without one it logs an error and returns null.
//
// The same pair exists in several namespaces, each with its own instance per T (a T reached
// through two bases would have two instances). They differ only in `instance()`: the copies in the
// global namespace and in Melvaran::Utils return null while no engine runs (nothing is "playing");
// the others return Instance().
//
// Singleton<T>::Instance(): a T made with its default constructor on first use and kept until the
// process ends.
//
// Neither base is thread-safe: touch them on the main thread only (the main-thread dispatcher is
// made to exist at start-up for exactly that reason).
#pragma once

#include <memory>
#include <string>
#include <typeinfo>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Weak.h"

namespace core_detail {

// "DoOnMainThread" for Melvaran::Utils::DoOnMainThread: the demangled name without its
// namespaces.
std::string ShortTypeName(const std::type_info& type);
// Logs that a single instance was asked for while no engine runs.
void ReportNoEngine(const std::string& typeName);

// One implementation for every copy. `Copy` tells the copies apart (each has its own instance per
// T) and says whether instance() is null while no engine runs.
struct GlobalCopy { static constexpr bool kNullWhenNotPlaying = true; };
struct UtilsCopy { static constexpr bool kNullWhenNotPlaying = true; };
struct CrossPromotionCopy { static constexpr bool kNullWhenNotPlaying = false; };
struct GMConsoleCopy { static constexpr bool kNullWhenNotPlaying = false; };
struct SamplesCopy { static constexpr bool kNullWhenNotPlaying = false; };

template <class T, class Copy>
class SingletonMonoBase : public engine::MonoBehaviour {
public:
    static T* Instance() {
        if (T* held = singleton.get()) return held;
        if (engine::Engine::Instance() == nullptr) {
            ReportNoEngine(ShortTypeName(typeid(T)));
            return nullptr;
        }
        T* found = engine::Object::FindObjectOfType<T>();
        if (found == nullptr) {
            engine::GameObject* go = engine::GameObject::Create("[@" + ShortTypeName(typeid(T)) + "]");
            found = go->AddComponent<T>();
        }
        singleton = found;
        return found;
    }

    static T* instance() {
        if constexpr (Copy::kNullWhenNotPlaying) {
            if (engine::Engine::Instance() == nullptr) return nullptr;
        }
        return Instance();
    }

    static bool IsInstanceValid() { return singleton.get() != nullptr; }

    // The editor's reset hook: the object takes the type's name.
    void Reset() { this->gameObject()->name = ShortTypeName(typeid(T)); }

protected:
    SingletonMonoBase() = default;

    // Held weakly: a destroyed component reads as none.
    static inline engine::Weak<T> singleton;
};

template <class T, class Copy>
class SingletonBase {
public:
    static T* Instance() {
        if (!singleton) singleton = std::make_unique<T>();
        return singleton.get();
    }
    static T* instance() { return Instance(); }

protected:
    SingletonBase() = default;

private:
    static inline std::unique_ptr<T> singleton;
};

}  // namespace core_detail

// ---- The copies ------------------------------------------------------------------------------

template <class T>
class SingletonMono : public core_detail::SingletonMonoBase<T, core_detail::GlobalCopy> {};

namespace Melvaran::Utils {
template <class T>
class SingletonMono : public core_detail::SingletonMonoBase<T, core_detail::UtilsCopy> {};
template <class T>
class Singleton : public core_detail::SingletonBase<T, core_detail::UtilsCopy> {};
}  // namespace Melvaran::Utils

namespace Melvaran::CrossPromotion {
template <class T>
class SingletonCpro : public core_detail::SingletonMonoBase<T, core_detail::CrossPromotionCopy> {};
template <class T>
class Singleton : public core_detail::SingletonBase<T, core_detail::CrossPromotionCopy> {};
}  // namespace Melvaran::CrossPromotion

namespace Tarq::GMConsole {
template <class T>
class SingletonMono : public core_detail::SingletonMonoBase<T, core_detail::GMConsoleCopy> {};
template <class T>
class Singleton : public core_detail::SingletonBase<T, core_detail::GMConsoleCopy> {};
}  // namespace Tarq::GMConsole

namespace Tarq::Samples {
template <class T>
class SingletonMono : public core_detail::SingletonMonoBase<T, core_detail::SamplesCopy> {};
template <class T>
class Singleton : public core_detail::SingletonBase<T, core_detail::SamplesCopy> {};
}  // namespace Tarq::Samples
