/*
 * Joins an AnimatorMachine to an object: the machine holds the states and parameters, and this
 * component feeds it time and turns the event names it reports into calls of registered functions.
 * Instances list themselves on construction so that the animator stage can find them.
 */
#include "engine/anim/Animator.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/SafeCall.h"
#include "engine/anim/AnimationStage.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<Animator*>& Registry() {
    static auto* animators = new std::vector<Animator*>;  // outlives every animator, even at exit
    return *animators;
}

}  // namespace

Animator::Animator() {
    AnimationStage::EnsureStage();
    Registry().push_back(this);
}

Animator::~Animator() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<Animator*>& Animator::all() { return Registry(); }

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    machine_.SetController(std::move(controller));
}

void Animator::SetEventMethod(std::string name, std::function<void()> method) {
    eventMethods[std::move(name)] = std::move(method);
}

bool Animator::Play(std::string_view stateName, std::optional<float> normalizedTime) {
    return machine_.Play(stateName, normalizedTime);
}

void Animator::OnEnable() {
    // The first enable finds the animator as SetController left it; later ones start over.
    if (everEnabled_ && !keepStateOnDisable) machine_.Reset();
    // Set after the test above, so a state or parameter chosen before the first enable survives
    // it.
    everEnabled_ = true;
}

void Animator::Advance(float dt) {
    // A negative speed counts as 0, so the machine stands still and is not run backwards.
    machine_.Advance(dt * std::max(0.0f, speed), [this](const std::string& name) {
        auto it = eventMethods.find(name);
        // An entry holding an empty function is treated like a missing one, since calling it would
        // throw.
        if (it == eventMethods.end() || !it->second) {
            if (warned_.insert(name).second)
                Debug::LogWarning("Animator on " + DebugName() + ": event '" + name + "' has no method");
            return;
        }
        std::function<void()> method = it->second;  // the method may replace itself in the map
        SafeCall(this, "animation event " + name, method);
    });
}

}  // namespace engine
