// engine/ui/EventHandlers.h — what the event system tells components about touches.
//
// A component receives a kind of event by deriving from its handler interface. The event system
// finds the receiver by walking up from the top-most graphic under the touch to the first object
// with an enabled, active component that handles that kind, and calls every such component on
// that object (so a Text inside a Button hands the press to the Button).
// Positions are screen pixels (bottom-left origin); Canvas::ScreenToCanvas converts.
#pragma once

#include "engine/GameObject.h"
#include "engine/Vector2.h"
#include "engine/Weak.h"

namespace engine {

enum class PointerEventType {
    Enter, Exit, Down, Up, Click, InitializePotentialDrag, BeginDrag, Drag, EndDrag, Scroll, Select, Deselect
};

struct PointerEventData {
    int pointerId = 0;            // the finger (0 is also the mouse)
    Vector2 position{};           // now
    Vector2 delta{};              // since the last frame
    Vector2 pressPosition{};      // where the press began
    Vector2 scrollDelta{};        // wheel notches this frame (Scroll only)
    Weak<GameObject> pointerCurrentRaycast;  // top-most graphic under the pointer now
    Weak<GameObject> pointerEnter;           // object that got the last Enter
    Weak<GameObject> pointerPress;           // object that took the press (gets Up and Click)
    Weak<GameObject> rawPointerPress;        // graphic the press landed on
    Weak<GameObject> pointerDrag;            // object that takes the drag
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;  // an InitializePotentialDrag handler may turn it off
    int clickCount = 0;
    double clickTime = 0.0;        // unscaled time of the last click
};

class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
    // Lets a general-purpose receiver (EventTrigger) claim only the kinds it has listeners for.
    virtual bool WantsEvent(PointerEventType) const { return true; }
};

class IPointerEnterHandler : public virtual IEventSystemHandler {
public: virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
public: virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
public: virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
public: virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
public: virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
public: virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
public: virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
public: virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
public: virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IScrollHandler : public virtual IEventSystemHandler {
public: virtual void OnScroll(PointerEventData& e) = 0;
};
class ISelectHandler : public virtual IEventSystemHandler {
public: virtual void OnSelect(PointerEventData& e) = 0;
};
class IDeselectHandler : public virtual IEventSystemHandler {
public: virtual void OnDeselect(PointerEventData& e) = 0;
};

}  // namespace engine
