/*
 * Runs a table of states on a clock that moves forward in Advance. Setters store parameter values,
 * FindTransition reads them to pick a way out, Take uses up the triggers, and Enter installs the
 * new state and bumps generation_. Event callbacks run in the middle of Advance and may call back
 * into the machine, so that loop compares generations and looks for its transition again after
 * firing.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/Debug.h"
#include "engine/anim/AnimationEvents.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kMaxStatesPerAdvance = 64;  // a cycle of instant states cannot hang a frame

void Push(std::deque<std::string>& log, const std::string& entry) {
    log.push_back(entry);
    if (log.size() > AnimatorMachine::kLogLimit) log.pop_front();
}

}  // namespace

const AnimatorState* AnimatorController::FindState(std::string_view stateName) const {
    for (const AnimatorState& s : states)
        if (s.name == stateName) return &s;
    return nullptr;
}

const AnimatorParameter* AnimatorController::FindParameter(std::string_view parameterName) const {
    for (const AnimatorParameter& p : parameters)
        if (p.name == parameterName) return &p;
    return nullptr;
}

AnimatorMachine::AnimatorMachine(std::shared_ptr<const AnimatorController> controller) {
    SetController(std::move(controller));
}

void AnimatorMachine::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    if (controller_) {
        for (const AnimatorTransition& t : controller_->transitions) {
            if (!controller_->FindState(t.to))
                Debug::LogWarning("Animator '" + controller_->name + "': transition to unknown state '" + t.to + "' is ignored");
        }
    }
    // state_ points into the controller's own state list, so it has to be set anew before anything
    // reads it again.
    Reset();
}

// Keeps the logs and generation_. A controller without states leaves state_ null, and Advance then
// does nothing.
void AnimatorMachine::Reset() {
    values_.clear();
    state_ = nullptr;
    time_ = 0;
    fresh_ = false;
    if (!controller_) return;
    // A trigger starts unset whatever its defaultValue says.
    for (const AnimatorParameter& p : controller_->parameters)
        values_.push_back({p.name, p.type, p.type == AnimatorParameterType::Bool && p.defaultValue});
    // A defaultState that names no known state also falls back to the first one.
    const AnimatorState* first = controller_->defaultState.empty() ? nullptr : controller_->FindState(controller_->defaultState);
    if (!first && !controller_->states.empty()) first = &controller_->states.front();
    if (first) Enter(first, 0);
}

void AnimatorMachine::Enter(const AnimatorState* state, float time) {
    state_ = state;
    time_ = time;
    fresh_ = true;
    ++generation_;
    Push(stateLog_, state->name);
}

bool AnimatorMachine::Play(std::string_view stateName, std::optional<float> normalizedTime) {
    const AnimatorState* s = controller_ ? controller_->FindState(stateName) : nullptr;
    if (!s) {
        Debug::LogWarning("Animator: no state named '" + std::string(stateName) + "'");
        return false;
    }
    // Returns before Enter, so the time, the log and the generation stay as they are.
    if (!normalizedTime && s == state_) return true;
    // Negative times clamp to the start, but there is no upper cap: 1.5 in a 2 s state gives time
    // 3, already past the end.
    float at = normalizedTime ? std::max(0.0f, *normalizedTime) * s->length : 0.0f;
    Enter(s, at);
    return true;
}

AnimatorMachine::Value* AnimatorMachine::FindValue(std::string_view name) {
    for (Value& v : values_)
        if (v.name == name) return &v;
    return nullptr;
}

const AnimatorMachine::Value* AnimatorMachine::FindValue(std::string_view name) const {
    for (const Value& v : values_)
        if (v.name == name) return &v;
    return nullptr;
}

bool AnimatorMachine::SetBool(std::string_view name, bool value) {
    Value* v = FindValue(name);
    if (!v || v->type != AnimatorParameterType::Bool) {
        Debug::LogWarning("Animator: no bool parameter named '" + std::string(name) + "'");
        return false;
    }
    v->value = value;
    return true;
}

// An unknown name or a trigger reads as false, the same as a bool that is off.
bool AnimatorMachine::GetBool(std::string_view name) const {
    const Value* v = FindValue(name);
    return v && v->type == AnimatorParameterType::Bool && v->value;
}

bool AnimatorMachine::SetTrigger(std::string_view name) {
    Value* v = FindValue(name);
    if (!v || v->type != AnimatorParameterType::Trigger) {
        Debug::LogWarning("Animator: no trigger parameter named '" + std::string(name) + "'");
        return false;
    }
    v->value = true;
    return true;
}

bool AnimatorMachine::ResetTrigger(std::string_view name) {
    Value* v = FindValue(name);
    if (!v || v->type != AnimatorParameterType::Trigger) return false;
    v->value = false;
    return true;
}

const std::string& AnimatorMachine::currentState() const {
    // The function returns a reference, so the empty answer needs storage that outlives the call.
    static const std::string none;
    return state_ ? state_->name : none;
}

// Not wrapped for loops: time 2.5 in a looping 1 s state gives 2.5. A state without length counts
// as finished, which also avoids dividing by zero.
float AnimatorMachine::normalizedTime() const {
    if (!state_) return 0;
    if (state_->length <= 0) return 1;
    return time_ / state_->length;
}

void AnimatorMachine::ClearLogs() {
    stateLog_.clear();
    eventLog_.clear();
}

// Looks at one group per call: atEnd false considers only transitions without exit time, true only
// those with it. It changes nothing, so Advance can call it twice and get a fresh answer.
const AnimatorTransition* AnimatorMachine::FindTransition(bool atEnd) const {
    if (!controller_ || !state_) return nullptr;
    auto holds = [&](const AnimatorTransition& t) {
        if (t.hasExitTime != atEnd) return false;
        // Take dereferences the target through Enter, so an unknown one has to be ruled out here.
        if (!controller_->FindState(t.to)) return false;
        for (const AnimatorCondition& c : t.conditions) {
            const Value* v = FindValue(c.parameter);
            if (!v) return false;
            if (c.mode == AnimatorConditionMode::If && !v->value) return false;
            // IfNot never holds for a trigger, set or not.
            if (c.mode == AnimatorConditionMode::IfNot && (v->type != AnimatorParameterType::Bool || v->value)) return false;
        }
        return true;
    };
    for (const AnimatorTransition& t : controller_->transitions)
        if (t.from.empty() && t.to != state_->name && holds(t)) return &t;
    for (const AnimatorTransition& t : controller_->transitions)
        if (t.from == state_->name && holds(t)) return &t;
    return nullptr;
}

// Clears just the triggers this transition names; bools and other triggers keep their values for
// later transitions.
void AnimatorMachine::Take(const AnimatorTransition& transition) {
    for (const AnimatorCondition& c : transition.conditions) {
        Value* v = FindValue(c.parameter);
        if (v && v->type == AnimatorParameterType::Trigger) v->value = false;
    }
    Enter(controller_->FindState(transition.to), 0);
}

bool AnimatorMachine::FireBetween(float from, float to, bool includeFrom, const EventSink& fire) {
    // Compares generations, not state pointers, because Play with a time can re-enter the same
    // state and leave the pointer equal.
    const std::uint64_t generation = generation_;
    return anim::FireEvents(state_->events, state_->length, state_->loop, from, to, includeFrom,
                            [&](const AnimationEvent& e) {
                                Push(eventLog_, e.functionName);
                                if (fire) fire(e.functionName);
                                return generation == generation_;
                            });
}

void AnimatorMachine::Advance(float dt, const EventSink& fire) {
    if (!state_) return;
    if (!(dt > 0)) dt = 0;  // also NaN
    // Tried once per Advance. A state entered further down gets its transitions without exit time
    // checked on the next call.
    if (const AnimatorTransition* t = FindTransition(false)) Take(*t);

    float remaining = dt;  // animator seconds still to spend this frame
    // When the guard runs out, the time left is dropped and the last state entered stays current.
    for (int guard = 0; guard < kMaxStatesPerAdvance; ++guard) {
        const AnimatorState& s = *state_;
        const float speed = std::max(0.0f, s.speed);
        const float from = time_;
        const float to = from + remaining * speed;
        // Read and cleared before any event fires: an event that calls Play sets fresh_ again
        // through Enter, and that must last until the next Advance.
        const bool includeFrom = fresh_;
        fresh_ = false;

        // Where this state's play ends inside the window, if it does: the end of a one-shot state,
        // or the first loop end of a looping one.
        std::optional<float> end;
        // A looping state of zero length takes the other branch and counts as ended at once.
        if (s.loop && s.length > 0) {
            // The next loop end strictly after from: with length 1, time 2.5 gives 3 and time 2
            // also gives 3, so an end already reached is not met twice.
            float boundary = (std::floor(from / s.length) + 1) * s.length;
            if (boundary <= to) end = boundary;
        } else if (to >= s.length) {
            // A one-shot state held past its end, say at 1.4 of 1, ends at 1.4, so time never runs
            // backwards and a transition that comes to hold late is taken at once.
            end = std::max(from, s.length);
        }

        const AnimatorTransition* exitTransition = end ? FindTransition(true) : nullptr;
        const float stop = exitTransition ? *end : to;
        // Leaves time_ alone, since Enter has already set it for the new state.
        if (!FireBetween(from, stop, includeFrom, fire)) return;  // an event switched the state
        time_ = stop;
        if (!exitTransition) return;
        // Events may have changed the parameters; look again before leaving.
        exitTransition = FindTransition(true);
        if (!exitTransition) {
            // The event at stop has already fired, so the rest of the window leaves its start out.
            if (!FireBetween(stop, to, false, fire)) return;
            time_ = to;
            return;
        }
        // Turns state time back into animator seconds: length 1, speed 2 and 0.7 s left give to =
        // 1.4, stop = 1 and a carry of 0.2. At speed 0 no time was used, so all of it passes on.
        float carry = speed > 0 ? (to - stop) / speed : remaining;
        Take(*exitTransition);
        remaining = carry;
    }
}

}  // namespace engine
