/*
 * Collects input events from the backend in a queue and turns them into a state that stays steady
 * for a whole frame. The Inject functions just append; NewFrame clears the one-frame flags and
 * applies the queue, and the readers look at the result. Finger 0 and mouse button 0 are the same
 * thing, stored as a touch. All of it lives in one static State, which is hooked to the running
 * Engine on first use through EnsureFrameService.
 */
#include "engine/Input.h"

#include "engine/Engine.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <array>
#include <bitset>

namespace engine {
namespace {

constexpr int kMouseButtons = 3;
constexpr std::size_t kKeyCount = static_cast<std::size_t>(KeyCode::Count);

// One record serves all event kinds, and type tells which fields count. For Wheel, position holds
// the scroll delta and not a point.
struct Event {
    enum class Type { Touch, MouseButton, MouseMove, Wheel, Key, Text } type = Type::Touch;
    int id = 0;  // finger, button or key
    TouchPhase phase = TouchPhase::Began;
    bool down = false;
    Vector2 position{};
    std::string text;
};

// Injection touches queue alone; the other fields change in NewFrame or on a reset. Held flags
// last until the release, while the Down and Up flags, wheel and text last one frame.
struct State {
    std::vector<Event> queue;
    std::vector<Touch> touches;
    std::array<bool, kMouseButtons> buttonHeld{}, buttonDown{}, buttonUp{};
    std::bitset<kKeyCount> keyHeld, keyDown, keyUp;
    Vector2 pointer{};
    Vector2 wheel{};
    std::string text;
};

// Plain access without the service check. EnsureFrameService needs it, since calling state() there
// would recurse before the service is registered.
State& rawState() {
    static State s;
    return s;
}

State& state() {
    Input::EnsureFrameService();
    return rawState();
}

// The pointer leads into a vector, so it must not be kept across a push_back or an erase.
Touch* findTouch(State& s, int fingerId) {
    for (Touch& t : s.touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

const Touch* findTouchConst(int fingerId) { return findTouch(state(), fingerId); }

bool touchLive(const Touch* t) {
    return t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled;
}

// An out-of-range key maps to slot 0 because bitset::test throws on a bad index.
std::size_t keyIndex(KeyCode key) {
    auto i = static_cast<std::size_t>(key);
    return i < kKeyCount ? i : 0;
}

// Applies one touch event; returns false when it must wait for the next frame.
bool applyTouch(State& s, int fingerId, TouchPhase phase, Vector2 position, std::vector<int>& lockedFingers) {
    if (std::find(lockedFingers.begin(), lockedFingers.end(), fingerId) != lockedFingers.end()) return false;
    Touch* t = findTouch(s, fingerId);
    if (fingerId == 0) s.pointer = position;
    switch (phase) {
        case TouchPhase::Began:
            // With the finger at (10, 10) and a second down at (14, 10), the touch moves there and
            // its delta grows by (4, 0); no second Began is reported.
            if (t) {  // a second down for a finger already down: the backend lost an up; keep one touch
                t->deltaPosition = t->deltaPosition + (position - t->position);
                t->position = position;
                if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
                return true;
            }
            s.touches.push_back(Touch{fingerId, position, Vector2{}, position, TouchPhase::Began, 1});
            // Locking the finger makes its later events wait, so a tap that begins and ends
            // between two frames still shows Began for one frame and Ended in the next.
            lockedFingers.push_back(fingerId);
            return true;
        case TouchPhase::Moved:
            // An event for an unknown finger counts as applied. Returning false would put it back
            // in the queue on every frame until such a finger came down.
            if (!t) return true;
            // Moves do not lock the finger, so they add up within a frame: from x = 0 to 3 and
            // then 5, the delta is 3 + 2 = 5.
            t->deltaPosition = t->deltaPosition + (position - t->position);
            t->position = position;
            t->phase = TouchPhase::Moved;
            return true;
        case TouchPhase::Stationary:
            return true;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (!t) return true;
            t->deltaPosition = t->deltaPosition + (position - t->position);
            t->position = position;
            t->phase = phase;
            // The ended touch stays in the list for this frame. Without the lock, a new Began
            // would find it and be merged into it as a second down.
            lockedFingers.push_back(fingerId);
            return true;
    }
    return true;
}

}  // namespace

// Touches that ended or were cancelled this frame are still counted.
int Input::touchCount() { return static_cast<int>(state().touches.size()); }

Touch Input::GetTouch(int index) {
    const auto& t = state().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) return Touch{};
    return t[static_cast<std::size_t>(index)];
}

// NewFrame rewrites this vector, so copy whatever has to outlive the frame.
const std::vector<Touch>& Input::touches() { return state().touches; }

bool Input::GetMouseButtonDown(int button) {
    if (button == 0) {
        const Touch* t = findTouchConst(0);
        return t && t->phase == TouchPhase::Began;
    }
    return button > 0 && button < kMouseButtons && state().buttonDown[static_cast<std::size_t>(button)];
}

bool Input::GetMouseButton(int button) {
    if (button == 0) return touchLive(findTouchConst(0));
    return button > 0 && button < kMouseButtons && state().buttonHeld[static_cast<std::size_t>(button)];
}

bool Input::GetMouseButtonUp(int button) {
    if (button == 0) {
        const Touch* t = findTouchConst(0);
        // The null test matters: touchLive is false for a missing touch too, which would report a
        // release on every frame without a finger. A cancelled touch also counts as a release.
        return t && !touchLive(t);
    }
    return button > 0 && button < kMouseButtons && state().buttonUp[static_cast<std::size_t>(button)];
}

Vector3 Input::mousePosition() {
    const Vector2 p = state().pointer;
    return Vector3{p.x, p.y, 0.0f};
}

Vector2 Input::mouseScrollDelta() { return state().wheel; }

bool Input::GetKeyDown(KeyCode key) { return key != KeyCode::None && state().keyDown.test(keyIndex(key)); }
bool Input::GetKey(KeyCode key) { return key != KeyCode::None && state().keyHeld.test(keyIndex(key)); }
bool Input::GetKeyUp(KeyCode key) { return key != KeyCode::None && state().keyUp.test(keyIndex(key)); }
// Mouse buttons count as keys here, and so does a touch by finger 0.
bool Input::anyKeyDown() { return state().keyDown.any() || GetMouseButtonDown(0) || GetMouseButtonDown(1) || GetMouseButtonDown(2); }
const std::string& Input::inputString() { return state().text; }

void Input::InjectTouch(int fingerId, TouchPhase phase, Vector2 position) {
    if (fingerId < 0) return;  // -1 means "any finger" to the readers; no touch may carry it
    Event e;
    e.type = Event::Type::Touch;
    e.id = fingerId;
    e.phase = phase;
    e.position = position;
    state().queue.push_back(std::move(e));
}

// The left button becomes finger 0, so readers of touches see mouse clicks as well. The button
// arrays are therefore used for buttons 1 and 2 alone.
void Input::InjectMouseButton(int button, bool down, Vector2 position) {
    if (button == 0) {
        InjectTouch(0, down ? TouchPhase::Began : TouchPhase::Ended, position);
        return;
    }
    if (button < 0 || button >= kMouseButtons) return;
    Event e;
    e.type = Event::Type::MouseButton;
    e.id = button;
    e.down = down;
    e.position = position;
    state().queue.push_back(std::move(e));
}

void Input::InjectMouseMove(Vector2 position) {
    Event e;
    e.type = Event::Type::MouseMove;
    e.position = position;
    state().queue.push_back(std::move(e));
}

void Input::InjectWheel(Vector2 delta) {
    Event e;
    e.type = Event::Type::Wheel;
    e.position = delta;
    state().queue.push_back(std::move(e));
}

void Input::InjectKey(KeyCode key, bool down) {
    if (key == KeyCode::None || key == KeyCode::Count) return;
    Event e;
    e.type = Event::Type::Key;
    e.id = static_cast<int>(key);
    e.down = down;
    state().queue.push_back(std::move(e));
}

void Input::InjectText(std::string_view utf8) {
    if (utf8.empty()) return;
    Event e;
    e.type = Event::Type::Text;
    e.text.assign(utf8);
    state().queue.push_back(std::move(e));
}

// Works in two steps: first last frame's touches, flags, wheel and text are cleared or aged, then
// the queue is applied in order. Swapping the order would wipe the new flags before a reader saw
// them.
void Input::NewFrame() {
    State& s = rawState();
    // Last frame's ends are gone; whoever is still down is Stationary until an event says otherwise.
    std::erase_if(s.touches, [](const Touch& t) { return !touchLive(&t); });
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2{};
    }
    s.buttonDown.fill(false);
    s.buttonUp.fill(false);
    s.keyDown.reset();
    s.keyUp.reset();
    s.wheel = Vector2{};
    s.text.clear();

    // A finger, button or key that began or ended this frame takes its further events next frame,
    // in order, so each phase is seen for a whole frame.
    std::vector<int> lockedFingers, lockedButtons, lockedKeys;
    auto locked = [](const std::vector<int>& v, int id) { return std::find(v.begin(), v.end(), id) != v.end(); };
    std::vector<Event> later;
    std::vector<Event> pending;
    // The swap empties s.queue, so an event injected during the loop cannot invalidate the
    // iteration.
    pending.swap(s.queue);
    for (Event& e : pending) {
        bool applied = true;
        switch (e.type) {
            case Event::Type::Touch:
                applied = applyTouch(s, e.id, e.phase, e.position, lockedFingers);
                break;
            case Event::Type::MouseMove:
                // With finger 0 down, a mouse move is a drag; otherwise it just moves the pointer.
                // If the press came this frame, the move waits, because the finger is locked.
                if (touchLive(findTouch(s, 0))) applied = applyTouch(s, 0, TouchPhase::Moved, e.position, lockedFingers);
                else if (locked(lockedFingers, 0)) applied = false;  // the move after a release waits too
                else s.pointer = e.position;
                break;
            case Event::Type::MouseButton: {
                auto b = static_cast<std::size_t>(e.id);
                if (locked(lockedButtons, e.id)) { applied = false; break; }
                // Set after the lock test, so a postponed click does not move the pointer ahead of
                // its turn.
                s.pointer = e.position;
                if (e.down && !s.buttonHeld[b]) { s.buttonHeld[b] = true; s.buttonDown[b] = true; lockedButtons.push_back(e.id); }
                else if (!e.down && s.buttonHeld[b]) { s.buttonHeld[b] = false; s.buttonUp[b] = true; lockedButtons.push_back(e.id); }
                break;
            }
            case Event::Type::Key: {
                auto k = static_cast<std::size_t>(e.id);
                if (locked(lockedKeys, e.id)) { applied = false; break; }
                // A repeated down for a held key changes nothing, so key repeat gives no further
                // keyDown. Down, up, down queued together for one key take three frames, one
                // change each.
                if (e.down && !s.keyHeld.test(k)) { s.keyHeld.set(k); s.keyDown.set(k); lockedKeys.push_back(e.id); }
                else if (!e.down && s.keyHeld.test(k)) { s.keyHeld.reset(k); s.keyUp.set(k); lockedKeys.push_back(e.id); }
                break;
            }
            case Event::Type::Wheel:
                s.wheel = s.wheel + e.position;
                break;
            case Event::Type::Text:
                s.text += e.text;
                break;
        }
        if (!applied) later.push_back(std::move(e));
    }
    // Anything injected while we were applying (none today) goes after the deferred events.
    for (Event& e : s.queue) later.push_back(std::move(e));
    s.queue = std::move(later);
    // While a touch by finger 0 is listed, even one that just ended, its position overrides what a
    // button event set above.
    if (const Touch* t = findTouch(s, 0)) s.pointer = t->position;
}

// Clears state and queue but leaves the frame service registered.
void Input::Reset() { rawState() = State{}; }

void Input::EnsureFrameService() {
    Engine* engine = Engine::Instance();
    // Without an Engine nothing is registered, so injected events stay queued until NewFrame is
    // called. A new Engine lacks the service, which is what triggers the reset below.
    if (!engine || engine->HasService("input")) return;
    // First use under this Engine: whatever a previous one left held or queued is not ours.
    rawState() = State{};
    EventSystem::Reset();
    // NewFrame runs before the event system, so the UI works on this frame's input and not on the
    // last one's.
    Engine::AddFrameService("input", [] {
        Input::NewFrame();
        EventSystem::Process();
    });
}

}  // namespace engine
