/*
 * Turns changes in a component's enabled flag and its object's active state into Awake, OnEnable
 * and OnDisable, and forwards routines and delayed calls to the engine's schedulers. SetEnabled
 * stores the flag and hands over to Sync, which compares the wanted state with live_ and runs the
 * callback that closes the gap. New routines and delayed calls are refused without an engine
 * instance or once the component is destroyed. The routineCount_ field lets the stop paths skip
 * the scheduler when nothing is running.
 */
#include "engine/Behaviour.h"

#include "engine/Debug.h"
#include "engine/Duration.h"
#include "engine/Engine.h"
#include "engine/SafeCall.h"
#include "engine/Time.h"

#include <cmath>

namespace engine {
namespace {

std::int64_t SecondsToNanos(float seconds) { return DurationNanos(seconds); }

}  // namespace

// Binds the public const reference to enabled_ before that member is initialised, which is legal
// because nothing reads it yet.
Behaviour::Behaviour() : enabled(enabled_) {}

// The engine may already be gone, in which case there is nothing to leave. A negative
// registryIndex_ means the component is not registered.
Behaviour::~Behaviour() {
    Engine* e = Engine::Instance();
    if (!e) return;
    if (registryIndex_ >= 0) e->UnregisterBehaviour(this);
    if (routineCount_ > 0) e->routines().KillAllOf(this);
}

std::string Behaviour::DebugName() const { return Component::DebugName(); }

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    Sync();
}

void Behaviour::Sync() {
    GameObject* go = gameObject();
    if (!go || !IsAlive()) return;
    // Routines end whenever the object is not active in the hierarchy.
    if (routineCount_ > 0 && !go->activeInHierarchy())
        if (Engine* e = Engine::Instance()) e->routines().KillAllOf(this);
    // Held by a builder, or inside its own Awake: a nested sync (Awake reparenting or showing its
    // object) must not run OnEnable before Awake has finished; the outer sync decides afterwards.
    if (held_ || waking_) return;
    bool active = go->activeInHierarchy();
    if (active && !awoken_) {
        // Set before the call, so a nested Sync or an exception in Awake cannot make it run a
        // second time.
        awoken_ = true;
        waking_ = true;
        SafeCall(this, "Awake", [&] { Awake(); });
        waking_ = false;
        // Awake may have destroyed this component or hidden its object, so both are checked again.
        // If Awake deactivates the object, active becomes false here and OnEnable does not run.
        if (!IsAlive()) return;
        active = go->activeInHierarchy();
    }
    // The flags change before the callback so a callback that flips them again is handled by the
    // nested Sync, and nothing runs twice.
    bool want = active && enabled_ && awoken_ && !IsDestroying() && !go->IsDestroying();
    if (want && !live_) {
        // If OnEnable calls SetEnabled(false), the nested Sync finds live_ already true and runs
        // OnDisable before OnEnable has returned.
        live_ = true;
        SafeCall(this, "OnEnable", [&] { OnEnable(); });
    } else if (!want && live_) {
        live_ = false;
        SafeCall(this, "OnDisable", [&] { OnDisable(); });
    }
    // Repeated because the callbacks above may have started routines or changed the object's
    // active state since the first check.
    if (routineCount_ > 0 && !go->activeInHierarchy())
        if (Engine* e = Engine::Instance()) e->routines().KillAllOf(this);
}

// Each refusal returns an empty handle, and the unstarted frame is destroyed with the routine
// parameter. Only release() in the last line passes ownership to the scheduler.
CoroutineHandle Behaviour::StartCoroutine(Coroutine routine) {
    if (!routine.valid()) return {};
    Engine* e = Engine::Instance();
    if (!e) {
        Debug::LogError("StartCoroutine needs a running Engine");
        return {};
    }
    if (!IsAlive() || !gameObject()->IsAlive()) {
        Debug::LogWarning("Coroutine couldn't be started because " + DebugName() + " is destroyed");
        return {};
    }
    if (!gameObject()->activeInHierarchy()) {
        Debug::LogWarning("Coroutine couldn't be started because the game object '" + gameObject()->Path() +
                          "' is inactive");
        return {};
    }
    return e->routines().Start(this, routine.release());
}

void Behaviour::StopCoroutine(CoroutineHandle handle) {
    if (!handle) return;
    if (Engine* e = Engine::Instance()) e->routines().Stop(this, handle.id());
}

void Behaviour::StopAllCoroutines() {
    if (routineCount_ == 0) return;
    if (Engine* e = Engine::Instance()) e->routines().KillAllOf(this);
}

void Behaviour::Invoke(std::string name, float seconds, std::function<void()> fn) {
    Engine* e = Engine::Instance();
    if (!e || !fn || !IsAlive()) return;
    // The due time is absolute on the scaled clock: a 0.5 s delay requested at 2.0 s is due at 2.5
    // s. The 0 is the repeat interval, meaning a single call.
    e->invokes().Add(this, std::move(name), e->scaledNanos() + SecondsToNanos(seconds), 0, Time::frameCount,
                     std::move(fn));
}

void Behaviour::InvokeRepeating(std::string name, float seconds, float rate, std::function<void()> fn) {
    Engine* e = Engine::Instance();
    if (!e || !fn || !IsAlive()) return;
    std::int64_t rateNs = SecondsToNanos(rate);
    // A zero interval is the same value Invoke passes for a single call, so the entry is still
    // added after the warning and does not repeat.
    if (rateNs == 0) {
        Debug::LogWarning("InvokeRepeating '" + name + "' of " + DebugName() +
                          ": the rate must be above 0; it runs once");
    }
    e->invokes().Add(this, std::move(name), e->scaledNanos() + SecondsToNanos(seconds), rateNs, Time::frameCount,
                     std::move(fn));
}

void Behaviour::CancelInvoke(std::string_view name) {
    if (Engine* e = Engine::Instance()) e->invokes().Cancel(this, name);
}

void Behaviour::CancelInvoke() {
    if (Engine* e = Engine::Instance()) e->invokes().CancelAllOf(this);
}

bool Behaviour::IsInvoking(std::string_view name) const {
    Engine* e = Engine::Instance();
    // An empty name answers false here, because the overload without a name passes an empty view
    // to ask about the component as a whole.
    return e && !name.empty() && e->invokes().IsInvoking(this, name);
}

bool Behaviour::IsInvoking() const {
    Engine* e = Engine::Instance();
    return e && e->invokes().IsInvoking(this, {});
}

}  // namespace engine
