// engine/Behaviour.h — a component with an enabled flag, the engine callbacks, routines and
// delayed calls. Game components derive from it and override the callbacks they need.
//
// Callbacks (all optional; an exception escaping any of them is logged with the object's name at
// the Exception level and the frame goes on):
//   Awake        once, when the object is first active in the hierarchy (even if not enabled)
//   OnEnable     each time it becomes enabled and active in the hierarchy (after Awake)
//   Start        once, before its first FixedUpdate/Update, after every Awake of the objects
//                created with it; only while enabled and active
//   FixedUpdate  each fixed step of 0.02 s of scaled time (frame step 3)
//   Update       once a frame (step 4); LateUpdate once a frame after routines (step 6)
//   OnDisable    each time it stops being enabled and active, and before OnDestroy
//   OnDestroy    when destroyed, if it ever had Awake
//   OnTriggerEnter/OnTriggerExit   from the physics step, to every behaviour of the object
//   OnApplicationPause/Focus/Quit  broadcast to every enabled behaviour on an active object
//   OnGUI        the developer console's immediate-mode pass (SDL only)
//
// Delayed calls (Invoke): run `fn` after `seconds` of scaled time, in frame step 5 before the
// routines, never in the frame they were scheduled. They keep running while the object is
// inactive or the component disabled, end with the component's destruction, and are not touched
// by StopAllCoroutines.
#pragma once

#include "engine/Component.h"
#include "engine/Coroutine.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Collider;

class Behaviour : public Component {
public:
    Behaviour();
    ~Behaviour() override;

    // Read-only view of the flag; change it with SetEnabled (which runs OnEnable/OnDisable).
    const bool& enabled;
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    CoroutineHandle StartCoroutine(Coroutine routine);
    void StopCoroutine(CoroutineHandle handle);
    void StopAllCoroutines();

    void Invoke(std::string name, float seconds, std::function<void()> fn);
    // First call after `seconds`, then every `rate` seconds (at most once a frame).
    void InvokeRepeating(std::string name, float seconds, float rate, std::function<void()> fn);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider* other) {}
    virtual void OnTriggerExit(Collider* other) {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}
    virtual void OnGUI() {}

    std::string DebugName() const override;

private:
    friend class Engine;
    friend class GameObject;
    friend class RoutineScheduler;

    // Runs Awake/OnEnable/OnDisable as the component's state now asks for.
    void Sync();

    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;     // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool held_ = false;     // created by a factory or scene builder that has not returned yet
    bool waking_ = false;   // inside its own Awake
    int registryIndex_ = -1;
    int routineCount_ = 0;
};

// A MonoBehaviour is what game code usually calls its components.
using MonoBehaviour = Behaviour;

}  // namespace engine
