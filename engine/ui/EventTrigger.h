// engine/ui/EventTrigger.h — listeners for pointer events on any object, wired in code.
//
// Scene builders use it for press feedback and the like: trigger->onPointerDown.AddListener(...).
// It claims only the kinds of event that have listeners, so a trigger for press feedback on a row
// does not swallow the drag meant for the scroll view around it.
#pragma once

#include "engine/Behaviour.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class EventTrigger : public Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IScrollHandler {
public:
    UiEvent<PointerEventData&> onPointerEnter, onPointerExit, onPointerDown, onPointerUp, onPointerClick;
    UiEvent<PointerEventData&> onBeginDrag, onDrag, onEndDrag, onScroll;

    bool WantsEvent(PointerEventType type) const override;

    void OnPointerEnter(PointerEventData& e) override { onPointerEnter.Invoke(e); }
    void OnPointerExit(PointerEventData& e) override { onPointerExit.Invoke(e); }
    void OnPointerDown(PointerEventData& e) override { onPointerDown.Invoke(e); }
    void OnPointerUp(PointerEventData& e) override { onPointerUp.Invoke(e); }
    void OnPointerClick(PointerEventData& e) override { onPointerClick.Invoke(e); }
    void OnBeginDrag(PointerEventData& e) override { onBeginDrag.Invoke(e); }
    void OnDrag(PointerEventData& e) override { onDrag.Invoke(e); }
    void OnEndDrag(PointerEventData& e) override { onEndDrag.Invoke(e); }
    void OnScroll(PointerEventData& e) override { onScroll.Invoke(e); }
};

}  // namespace engine
