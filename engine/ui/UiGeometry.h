// engine/ui/UiGeometry.h — where a UI element is, in canvas space.
//
// Canvas space: units of the reference canvas (1080 × 1920, portrait), origin at its bottom-left,
// y up. A root Canvas always covers the whole canvas. Below it each RectTransform is placed in its
// parent's rectangle by its anchors, pivot, sizeDelta and anchoredPosition (localPosition.xy adds
// to anchoredPosition, so code that moves an element by its local position works too), and scaled
// about its pivot by localScale. Rotation is not applied to UI rectangles. A plain Transform in
// the chain passes its parent's rectangle on, offset by its localPosition and scaled.
// Everything is computed from the current fields on each call, so it is never stale.
#pragma once

#include "engine/ui/Rect.h"
#include "engine/Vector2.h"

namespace engine {

class Canvas;
class GameObject;
class RectTransform;
class Transform;

namespace ui {

// The element's rectangle in canvas space (scaled).
Rect CanvasRect(const Transform* t);
// The element's pivot point in canvas space.
Vector2 CanvasPivot(const Transform* t);
// Canvas units per local unit of this element (its own localScale included).
Vector2 CanvasScale(const Transform* t);
// The unscaled size of the element's rectangle in its own units.
Vector2 RectSize(const Transform* t);
// The rectangle relative to the pivot, unscaled ("rect" of the element).
Rect LocalRect(const Transform* t);
// Sets the element's size along the axes that are true, whatever its anchors
// (sizeDelta is adjusted for stretched anchors).
void SetSize(RectTransform* rt, Vector2 size, bool horizontal = true, bool vertical = true);

// The outermost Canvas above (or on) the object; null when it is not under one or when any
// canvas on the way up is disabled (nothing below a disabled canvas is drawn).
Canvas* RootCanvas(const GameObject* go);

}  // namespace ui
}  // namespace engine
