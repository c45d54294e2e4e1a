// engine/ui/UiGeometry.h — where a UI element is, in canvas space.
//
// Canvas space: units of the reference canvas (1080 × 1920, portrait), origin at its bottom-left,
// y up. A root Canvas always covers the whole canvas. Below it each RectTransform is placed in its
// parent's rectangle by its anchors, pivot, sizeDelta and anchoredPosition (localPosition.xy adds
// to anchoredPosition, so code that moves an element by its local position works too), and scaled
// about its pivot by localScale. Rotation is not applied to UI rectangles (layout, hit tests and
// masks stay axis-aligned); CanvasTurn gives what the rotations do to the drawn picture. A plain
// Transform in the chain passes its parent's rectangle on, offset by its localPosition and scaled.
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

// A 2D affine map of canvas points: p' = (a·x + c·y + tx, b·x + d·y + ty).
struct Turn {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    bool IsIdentity() const { return a == 1.0f && b == 0.0f && c == 0.0f && d == 1.0f && tx == 0.0f && ty == 0.0f; }
    // This map after `inner` (inner applied first).
    Turn After(const Turn& inner) const;
};

// What the local rotations of the element and of its parents (up to the root canvas) do to its
// picture: each turns its subtree about its own pivot, seen from the front (a turn about z spins
// the picture, a turn about y narrows it as a coin turning on its edge).
Turn CanvasTurn(const Transform* t);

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
