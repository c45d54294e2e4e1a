#include "engine/ui/EventTrigger.h"

namespace engine {

bool EventTrigger::WantsEvent(PointerEventType type) const {
    switch (type) {
        case PointerEventType::Enter: return onPointerEnter.GetListenerCount() > 0;
        case PointerEventType::Exit: return onPointerExit.GetListenerCount() > 0;
        case PointerEventType::Down: return onPointerDown.GetListenerCount() > 0;
        case PointerEventType::Up: return onPointerUp.GetListenerCount() > 0;
        case PointerEventType::Click: return onPointerClick.GetListenerCount() > 0;
        // A drag is one gesture: a trigger that listens to any part of it takes all of it.
        case PointerEventType::BeginDrag:
        case PointerEventType::Drag:
        case PointerEventType::EndDrag:
            return onBeginDrag.GetListenerCount() + onDrag.GetListenerCount() + onEndDrag.GetListenerCount() > 0;
        case PointerEventType::Scroll: return onScroll.GetListenerCount() > 0;
        default: return false;
    }
}

}  // namespace engine
