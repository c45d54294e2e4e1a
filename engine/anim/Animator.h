// engine/anim/Animator.h — the animator component: runs an AnimatorController on an object.
//
// Advanced once a frame in the animator stage (after LateUpdate) by the frame's scaled time times
// `speed` (real time with `unscaledTime`), while enabled and active. Events call the method of
// that name in `eventMethods` (the component's name -> function map; the owner registers its
// methods there, usually in Awake). A name with no method is logged once as a warning. An
// exception thrown by a method is logged and the frame goes on.
//
// Like a scene animator: when the object is shown again (OnEnable) the animator starts over in the
// default state with the parameters at their defaults, unless `keepStateOnDisable`.
// Tests read `stateLog()` (states entered) and `eventLog()` (methods called).
#pragma once

#include "engine/Behaviour.h"
#include "engine/anim/AnimatorController.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Animator : public Behaviour {
public:
    float speed = 1.0f;
    bool unscaledTime = false;
    bool keepStateOnDisable = false;
    std::unordered_map<std::string, std::function<void()>> eventMethods;

    Animator();
    ~Animator() override;

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return machine_.controller(); }
    void SetEventMethod(std::string name, std::function<void()> method);

    // See AnimatorMachine: without a time, the current state carries on; with one it restarts.
    bool Play(std::string_view stateName, std::optional<float> normalizedTime = std::nullopt);
    bool SetBool(std::string_view name, bool value) { return machine_.SetBool(name, value); }
    bool GetBool(std::string_view name) const { return machine_.GetBool(name); }
    bool SetTrigger(std::string_view name) { return machine_.SetTrigger(name); }
    bool ResetTrigger(std::string_view name) { return machine_.ResetTrigger(name); }

    const std::string& currentState() const { return machine_.currentState(); }
    bool IsInState(std::string_view stateName) const { return machine_.IsInState(stateName); }
    float normalizedTime() const { return machine_.normalizedTime(); }
    const std::deque<std::string>& stateLog() const { return machine_.stateLog(); }
    const std::deque<std::string>& eventLog() const { return machine_.eventLog(); }
    const AnimatorMachine& machine() const { return machine_; }

    // The animator stage's call; tests may call it to advance one animator on its own.
    void Advance(float dt);

    void OnEnable() override;

    static const std::vector<Animator*>& all();

private:
    AnimatorMachine machine_;
    std::set<std::string> warned_;
    bool everEnabled_ = false;
};

}  // namespace engine
