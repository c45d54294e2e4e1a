// engine/anim/AnimatorController.h — an animator's states and transitions, as data, and the pure
// state machine that runs them.
//
// A controller is built in code (there is no authored art): named states with a length in seconds,
// events that call a named method at a time inside a state, bool and trigger parameters, and
// transitions. `AnimatorMachine` holds the running state of one animator and is what the `Animator`
// component drives once a frame; it knows nothing of objects, so tests drive it directly.
//
// Rules:
// - The default state is `defaultState`, or the first state when that is empty.
// - Transitions are tried in list order, those from any state (`from` empty) first. All conditions
//   must hold; a transition with `hasExitTime` also waits until the state has played to its end
//   (each loop's end for a looping state). A transition from any state never re-enters the state
//   that is already current. Triggers a transition used are cleared when it is taken.
// - Transitions switch at once (no cross-fade); time left over in the frame carries into the new
//   state, so a chain of short states advances correctly.
// - An event fires when the state's time passes its time, once per pass (again on every loop of a
//   looping state); events at 0 fire on the first advance after entering. A non-looping state holds
//   at its end; its time keeps growing but no event fires beyond the length.
// - An event's method may switch the state (Play, a trigger): the rest of that frame's events of the
//   old state are not fired.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AnimationEvent {
    float time = 0;            // seconds into the state or clip
    std::string functionName;  // the method called, looked up by name on the component
};

struct AnimatorState {
    std::string name;
    float length = 1;  // seconds at speed 1; 0 is an instant state
    bool loop = false;
    float speed = 1;
    std::vector<AnimationEvent> events;
};

enum class AnimatorParameterType { Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool defaultValue = false;
};

enum class AnimatorConditionMode {
    If,     // the bool is true, or the trigger is set
    IfNot,  // the bool is false
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
};

struct AnimatorController {
    std::string name;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::vector<AnimatorParameter> parameters;
    std::string defaultState;  // empty: the first state

    const AnimatorState* FindState(std::string_view stateName) const;
    const AnimatorParameter* FindParameter(std::string_view parameterName) const;
};

class AnimatorMachine {
public:
    using EventSink = std::function<void(const std::string& functionName)>;
    static constexpr std::size_t kLogLimit = 512;  // older log entries are dropped

    AnimatorMachine() = default;
    explicit AnimatorMachine(std::shared_ptr<const AnimatorController> controller);

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    // Back to the default state at time 0 with every parameter at its default.
    void Reset();

    // Switch to a state. Without a time, a state that is already current carries on; with a
    // normalized time (0 = start, 1 = end) the state always restarts there. False for an unknown
    // state (the current one is kept).
    bool Play(std::string_view stateName, std::optional<float> normalizedTime = std::nullopt);

    // Unknown parameters, or a parameter of the other kind, are ignored (false is returned).
    bool SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    bool SetTrigger(std::string_view name);
    bool ResetTrigger(std::string_view name);

    // Advance by dt seconds of animation time: transitions, then the state's time, then the events
    // passed, in time order. Negative dt is treated as 0.
    void Advance(float dt, const EventSink& fire);

    const std::string& currentState() const;  // empty before a controller is set
    bool IsInState(std::string_view stateName) const { return currentState() == stateName; }
    float stateTime() const { return time_; }
    float normalizedTime() const;

    // States entered, oldest first (the default state at each Reset counts as entered), and the
    // event methods fired.
    const std::deque<std::string>& stateLog() const { return stateLog_; }
    const std::deque<std::string>& eventLog() const { return eventLog_; }
    void ClearLogs();

private:
    struct Value {
        std::string name;
        AnimatorParameterType type;
        bool value;
    };

    void Enter(const AnimatorState* state, float time);
    Value* FindValue(std::string_view name);
    const Value* FindValue(std::string_view name) const;
    const AnimatorTransition* FindTransition(bool atEnd) const;
    void Take(const AnimatorTransition& transition);
    // Fires the events of the current state in [from, to) or (from, to]; false if an event switched
    // the state.
    bool FireBetween(float from, float to, bool includeFrom, const EventSink& fire);

    std::shared_ptr<const AnimatorController> controller_;
    const AnimatorState* state_ = nullptr;
    float time_ = 0;
    bool fresh_ = false;          // entered since the last advance: events at the entry time fire
    std::uint64_t generation_ = 0;  // bumped on every state change, so an event can tell
    std::vector<Value> values_;
    std::deque<std::string> stateLog_;
    std::deque<std::string> eventLog_;
};

}  // namespace engine
