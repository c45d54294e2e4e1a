// engine/ui/EventSystem.h — turns touches into widget events, once a frame.
//
// Process() runs in frame step 1, right after Input::NewFrame(), so every widget event of a frame
// has happened before any Update. For each touch (the mouse is touch 0):
//   Began   the top-most raycast target under the finger (see Canvas.h for the order) is hit; the
//           pointer enters it and its parents; the first handler of Down up the tree takes the
//           press (or, with none, the first handler of Click); the first Drag handler up the tree
//           is told a drag may start.
//   Moved   enter/exit follow the finger; once it has moved pixelDragThreshold pixels from where
//           it came down the drag begins, and from then on the press is given up (the pressed
//           button gets Up and will not click), so a swipe across a list never clicks a row.
//   Ended   Up to the pressed object; Click too if the finger is still over it and no drag began
//           (Canceled never clicks); EndDrag; the pointer exits everything.
// The wheel goes to the first Scroll handler under the mouse.
//
// "Press consumed": a press that lands on any raycast target belongs to the UI. Game code that
// reacts to raw touches (play's tap to start, steering) asks IsPressConsumed(finger) and leaves
// such presses alone. It holds from the press frame through the release frame.
// IsPointerOverGameObject(finger) says whether the finger is over a raycast target right now.
// Handlers are called guarded: an exception is logged and the frame goes on.
#pragma once

#include "engine/ui/EventHandlers.h"

#include <vector>

namespace engine {

class EventSystem {
public:
    static inline int pixelDragThreshold = 10;

    static void Process();
    static void Reset();

    // fingerId -1: any finger.
    static bool IsPointerOverGameObject(int fingerId = -1);
    static bool IsPressConsumed(int fingerId = -1);

    // Raycast targets under a screen point, top-most first.
    static std::vector<GameObject*> RaycastAll(Vector2 screenPosition);
    static GameObject* RaycastTop(Vector2 screenPosition);

    static GameObject* currentSelectedGameObject();
    static void SetSelectedGameObject(GameObject* go);

    // The live state of a finger's pointer (null when it is not down).
    static const PointerEventData* GetPointerData(int fingerId);

    // The first object from `start` up that has an enabled, active handler of H for `type`.
    template <class H>
    static GameObject* GetEventHandler(GameObject* start, PointerEventType type);
};

namespace ui {
bool HasHandler(GameObject* go, PointerEventType type, bool (*matches)(Component*, PointerEventType));
}  // namespace ui

template <class H>
GameObject* EventSystem::GetEventHandler(GameObject* start, PointerEventType type) {
    auto matches = [](Component* c, PointerEventType t) {
        auto* h = dynamic_cast<H*>(c);
        return h && h->WantsEvent(t);
    };
    for (Transform* t = start ? start->transform() : nullptr; t; t = t->parent())
        if (ui::HasHandler(t->gameObject(), type, matches)) return t->gameObject();
    return nullptr;
}

}  // namespace engine
