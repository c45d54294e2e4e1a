/*
 * Turns the frame's touches and wheel movement into handler calls on UI objects. Process first
 * brings layouts up to date, then takes each touch through press, move and release, which find the
 * graphic under the finger with RaycastTop and call handlers through execute. What a press found
 * is kept per finger in one shared State, so later frames know who gets Up, Click and the drag
 * events. The query functions read that same State, and a finished pointer stays in it until the
 * next Process.
 */
#include "engine/ui/EventSystem.h"

#include "engine/Behaviour.h"
#include "engine/Input.h"
#include "engine/SafeCall.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <map>

namespace engine {
namespace {

struct PointerState {
    PointerEventData data;
    bool consumed = false;  // the press landed on a raycast target
    bool released = false;  // ended this frame; forgotten at the next Process
};

// Objects are held through Weak, here and in the pointer data, so one destroyed between frames
// reads as null.
struct State {
    std::map<int, PointerState> pointers;
    Weak<GameObject> selected;
};

State& state() {
    static State s;
    return s;
}

// A component that is not a Behaviour has no enabled flag, so its object's active state decides
// alone.
bool liveHandler(Component* c) {
    auto* b = dynamic_cast<Behaviour*>(c);
    return b ? b->isActiveAndEnabled() : (c->gameObject() && c->gameObject()->activeInHierarchy());
}

// Calls `fn` on every enabled handler H of exactly `go`; returns whether there was one.
template <class H, class F>
bool execute(GameObject* go, PointerEventType type, const char* what, F&& fn) {
    if (!go || !go->activeInHierarchy()) return false;
    // Receivers are gathered before the first call, so a handler that adds components does not
    // disturb the walk over components(). The result tells whether receivers were found, even if
    // an earlier one switched the rest off.
    std::vector<Component*> targets;
    for (const auto& c : go->components()) {
        auto* h = dynamic_cast<H*>(c.get());
        if (h && h->WantsEvent(type) && liveHandler(c.get())) targets.push_back(c.get());
    }
    for (Component* c : targets) {
        // An earlier handler may have switched this one off.
        if (!liveHandler(c)) continue;
        SafeCall(c, what, [&] { fn(*dynamic_cast<H*>(c)); });
    }
    return !targets.empty();
}

// The first object up from `start` with a handler of H; runs them and returns the object.
template <class H, class F>
GameObject* executeHierarchy(GameObject* start, PointerEventType type, const char* what, F&& fn) {
    GameObject* target = EventSystem::GetEventHandler<H>(start, type);
    if (target) execute<H>(target, type, what, std::forward<F>(fn));
    return target;
}

// Runs from the object itself up to its root; null gives an empty chain.
std::vector<GameObject*> chainOf(GameObject* go) {
    std::vector<GameObject*> chain;
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) chain.push_back(t->gameObject());
    return chain;
}

// Exit for what the pointer left, Enter for what it entered, stopping at what it is still inside.
void updateHover(PointerEventData& p, GameObject* now) {
    GameObject* before = p.pointerEnter.get();
    if (before == now) return;
    const std::vector<GameObject*> oldChain = chainOf(before);
    const std::vector<GameObject*> newChain = chainOf(now);
    GameObject* common = nullptr;
    // Both chains start at the innermost object, so the first match is the nearest shared
    // ancestor. Moving from a text in button A to button B on the same panel sends Exit to the
    // text and A, then Enter to B; the panel hears nothing. With no shared ancestor both chains
    // are walked to their roots.
    for (GameObject* g : newChain)
        if (std::find(oldChain.begin(), oldChain.end(), g) != oldChain.end()) { common = g; break; }
    for (GameObject* g : oldChain) {
        if (g == common) break;
        execute<IPointerExitHandler>(g, PointerEventType::Exit, "OnPointerExit", [&](IPointerExitHandler& h) { h.OnPointerExit(p); });
    }
    // Set between the two loops: Exit handlers still see the old object in the event data, Enter
    // handlers the new one.
    p.pointerEnter = now;
    for (GameObject* g : newChain) {
        if (g == common) break;
        execute<IPointerEnterHandler>(g, PointerEventType::Enter, "OnPointerEnter", [&](IPointerEnterHandler& h) { h.OnPointerEnter(p); });
    }
}

void collectHits(Transform* t, Vector2 canvasPoint, std::vector<GameObject*>& drawOrder) {
    GameObject* go = t->gameObject();
    // Testing activeSelf is enough, because the walk starts at an active root canvas and does not
    // go below an inactive object.
    if (!go->activeSelf) return;
    // A disabled nested canvas takes its whole subtree out of the hit test.
    if (auto* nested = go->GetComponent<Canvas>(); nested && !nested->enabled) return;
    for (Graphic* g : go->GetComponents<Graphic>()) {
        if (g->IsRaycastHit(canvasPoint)) {
            drawOrder.push_back(go);
            // One hit graphic is enough; going on could list the same object twice.
            break;
        }
    }
    for (int i = 0; i < t->childCount(); ++i) collectHits(t->GetChild(i), canvasPoint, drawOrder);
}

void press(int finger, PointerState& ps, const Touch& touch) {
    PointerEventData& p = ps.data;
    p = PointerEventData{};
    p.pointerId = finger;
    p.position = touch.position;
    p.pressPosition = touch.position;
    p.eligibleForClick = true;
    GameObject* hit = EventSystem::RaycastTop(touch.position);
    p.pointerCurrentRaycast = hit;
    // Set at the press and left alone by move, so IsPressConsumed still holds after the finger
    // slides off the graphic.
    ps.consumed = hit != nullptr;
    updateHover(p, hit);

    GameObject* pressed = executeHierarchy<IPointerDownHandler>(hit, PointerEventType::Down, "OnPointerDown",
                                                                [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
    // Without a Down handler, the object that would take the click becomes the pressed one, so
    // release has something to compare with.
    if (!pressed) pressed = EventSystem::GetEventHandler<IPointerClickHandler>(hit, PointerEventType::Click);
    p.pointerPress = pressed;
    p.rawPointerPress = hit;

    // A press elsewhere takes the selection away from a focused field.
    GameObject* selectable = EventSystem::GetEventHandler<ISelectHandler>(hit, PointerEventType::Select);
    // A press on something that cannot be selected, or on nothing, gives null here and so clears
    // the selection.
    if (selectable != EventSystem::currentSelectedGameObject()) EventSystem::SetSelectedGameObject(selectable);

    // The drag owner may be an ancestor of the pressed object, such as a scrolling area around a
    // button. It is told now, before movement is judged, so that it can still turn
    // useDragThreshold off.
    p.pointerDrag = EventSystem::GetEventHandler<IDragHandler>(hit, PointerEventType::Drag);
    if (GameObject* drag = p.pointerDrag.get())
        execute<IInitializePotentialDragHandler>(drag, PointerEventType::InitializePotentialDrag, "OnInitializePotentialDrag",
                                                 [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(p); });
}

void move(PointerState& ps, const Touch& touch) {
    PointerEventData& p = ps.data;
    p.position = touch.position;
    p.delta = touch.deltaPosition;
    GameObject* hit = EventSystem::RaycastTop(touch.position);
    p.pointerCurrentRaycast = hit;
    updateHover(p, hit);

    GameObject* drag = p.pointerDrag.get();
    if (!drag) return;
    const bool moved = p.delta.x != 0.0f || p.delta.y != 0.0f;
    if (!p.dragging && moved) {
        // A negative threshold becomes 0, since squaring it would make it positive. Distance is
        // measured from the press point, so slow movement adds up over frames: with a threshold of
        // 10, an offset of (6, 8) gives 100 >= 100 and starts the drag.
        const float threshold = static_cast<float>(std::max(0, EventSystem::pixelDragThreshold));
        const bool far = (p.position - p.pressPosition).sqrMagnitude() >= threshold * threshold;
        if (!p.useDragThreshold || far) {
            // BeginDrag handlers run while dragging is still false; the first Drag follows in this
            // same call.
            execute<IBeginDragHandler>(drag, PointerEventType::BeginDrag, "OnBeginDrag", [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
            p.dragging = true;
        }
    }
    if (!p.dragging) return;
    // When another object owns the drag, the pressed one gets its Up now and loses the click, so
    // scrolling a list by one of its buttons does not click it. An object that owns both keeps its
    // press.
    if (GameObject* pressed = p.pointerPress.get(); pressed && pressed != drag) {
        execute<IPointerUpHandler>(pressed, PointerEventType::Up, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
        p.eligibleForClick = false;
        p.pointerPress = nullptr;
        p.rawPointerPress = nullptr;
    }
    if (moved) execute<IDragHandler>(drag, PointerEventType::Drag, "OnDrag", [&](IDragHandler& h) { h.OnDrag(p); });
}

void release(PointerState& ps, bool canceled) {
    PointerEventData& p = ps.data;
    GameObject* pressed = p.pointerPress.get();
    if (pressed) execute<IPointerUpHandler>(pressed, PointerEventType::Up, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
    // Looked up again from what is under the pointer now. A finger that slid from one button to
    // another finds a different object here, so neither is clicked.
    GameObject* clickTarget = EventSystem::GetEventHandler<IPointerClickHandler>(p.pointerCurrentRaycast.get(), PointerEventType::Click);
    if (!canceled && pressed && pressed == clickTarget && p.eligibleForClick) {
        p.clickCount = 1;
        p.clickTime = Time::unscaledTime;
        execute<IPointerClickHandler>(pressed, PointerEventType::Click, "OnPointerClick", [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
    }
    if (GameObject* drag = p.pointerDrag.get(); drag && p.dragging)
        execute<IEndDragHandler>(drag, PointerEventType::EndDrag, "OnEndDrag", [&](IEndDragHandler& h) { h.OnEndDrag(p); });
    // Cleared after Up, Click and EndDrag, whose handlers may read these fields, and before the
    // Exit calls. pointerCurrentRaycast is kept, so IsPointerOverGameObject can still answer true
    // for the rest of the frame.
    p.eligibleForClick = false;
    p.pointerPress = nullptr;
    p.rawPointerPress = nullptr;
    p.pointerDrag = nullptr;
    p.dragging = false;
    updateHover(p, nullptr);
    ps.released = true;
}

}  // namespace

namespace ui {
// The caller passes the test for the handler type as a plain function, which keeps this loop out
// of the header's templates.
bool HasHandler(GameObject* go, PointerEventType type, bool (*matches)(Component*, PointerEventType)) {
    if (!go || !go->activeInHierarchy()) return false;
    for (const auto& c : go->components())
        if (matches(c.get(), type) && liveHandler(c.get())) return true;
    return false;
}
}  // namespace ui

void EventSystem::Process() {
    State& s = state();
    // Pointers that ended last time go first, so the loop below, which lets go of missing fingers,
    // does not release them twice.
    std::erase_if(s.pointers, [](const auto& kv) { return kv.second.released; });
    Canvas::ForceUpdateCanvases();

    const std::vector<Touch> touches = Input::touches();
    // A pointer whose touch vanished without an end (input reset) is let go without a click.
    for (auto& [finger, ps] : s.pointers) {
        const bool present = std::any_of(touches.begin(), touches.end(), [f = finger](const Touch& t) { return t.fingerId == f; });
        if (!present) release(ps, true);
    }
    for (const Touch& t : touches) {
        auto it = s.pointers.find(t.fingerId);
        if (t.phase == TouchPhase::Began) {
            // A finger that begins again without an end closes its old press as canceled: Up and
            // EndDrag are sent, a click is not.
            if (it != s.pointers.end()) release(it->second, true);
            it = s.pointers.insert_or_assign(t.fingerId, PointerState{}).first;
            press(t.fingerId, it->second, t);
            continue;
        }
        if (it == s.pointers.end() || it->second.released) continue;  // began before we were watching
        // The move comes before the release, so Up and the click test use the final position of
        // the touch.
        move(it->second, t);
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) release(it->second, t.phase == TouchPhase::Canceled);
    }

    const Vector2 wheel = Input::mouseScrollDelta();
    if (wheel.x != 0.0f || wheel.y != 0.0f) {
        const Vector3 m = Input::mousePosition();
        // The wheel belongs to no press, so it gets event data of its own and leaves the stored
        // pointers alone.
        PointerEventData p;
        p.position = {m.x, m.y};
        p.scrollDelta = wheel;
        GameObject* hit = RaycastTop(p.position);
        p.pointerCurrentRaycast = hit;
        executeHierarchy<IScrollHandler>(hit, PointerEventType::Scroll, "OnScroll", [&](IScrollHandler& h) { h.OnScroll(p); });
    }
}

// Drops the pointers and the selection without sending Up, Exit or Deselect.
void EventSystem::Reset() { state() = State{}; }

bool EventSystem::IsPointerOverGameObject(int fingerId) {
    Input::EnsureFrameService();  // under a new Engine, forget the last one's pointers first
    // A negative fingerId asks about all fingers at once.
    for (const auto& [finger, ps] : state().pointers)
        if ((fingerId < 0 || finger == fingerId) && ps.data.pointerCurrentRaycast.get()) return true;
    return false;
}

bool EventSystem::IsPressConsumed(int fingerId) {
    Input::EnsureFrameService();
    for (const auto& [finger, ps] : state().pointers)
        if ((fingerId < 0 || finger == fingerId) && ps.consumed) return true;
    return false;
}

std::vector<GameObject*> EventSystem::RaycastAll(Vector2 screenPosition) {
    const Vector2 point = Canvas::ScreenToCanvas(screenPosition);
    std::vector<GameObject*> drawOrder;
    for (Canvas* c : Canvas::RootCanvasesInOrder()) collectHits(c->transform(), point, drawOrder);
    // The hits were collected bottom first; reversing puts the top-most at the front, where
    // RaycastTop takes it.
    std::reverse(drawOrder.begin(), drawOrder.end());
    return drawOrder;
}

GameObject* EventSystem::RaycastTop(Vector2 screenPosition) {
    std::vector<GameObject*> hits = RaycastAll(screenPosition);
    return hits.empty() ? nullptr : hits.front();
}

GameObject* EventSystem::currentSelectedGameObject() { return state().selected.get(); }

void EventSystem::SetSelectedGameObject(GameObject* go) {
    State& s = state();
    GameObject* old = s.selected.get();
    if (old == go) return;
    PointerEventData p;
    // Stored before the handlers run, so they read the new selection, and selecting the same
    // object again from inside one returns early.
    s.selected = go;
    if (old) execute<IDeselectHandler>(old, PointerEventType::Deselect, "OnDeselect", [&](IDeselectHandler& h) { h.OnDeselect(p); });
    if (go) execute<ISelectHandler>(go, PointerEventType::Select, "OnSelect", [&](ISelectHandler& h) { h.OnSelect(p); });
}

const PointerEventData* EventSystem::GetPointerData(int fingerId) {
    Input::EnsureFrameService();
    auto it = state().pointers.find(fingerId);
    // Points into the stored map entry. Adding other fingers does not move it, but it dangles once
    // Process forgets the released pointer or Reset clears the state, so do not keep it across
    // frames.
    return it == state().pointers.end() ? nullptr : &it->second.data;
}

}  // namespace engine
