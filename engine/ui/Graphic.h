// engine/ui/Graphic.h — the base of everything the canvas draws (Image, Text).
//
// A graphic is drawn, and can be hit by a touch, when its object is active in the hierarchy, the
// component is enabled, and it sits under an enabled Canvas. What the renderer and the tests read:
// CanvasRect() (canvas space), color, DrawnAlpha() (colour alpha × the canvas groups above),
// ClipRect() (the masks above). raycastTarget says whether touches stop at it.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/ui/Rect.h"

#include <optional>

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
public:
    Color color = Color::white;
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;  // the root canvas it draws on, or null
    Rect CanvasRect() const;
    float DrawnAlpha() const;
    // Drawn at all: active, enabled, under a canvas (alpha may still be 0).
    bool IsDrawn() const;
    // The intersection of the masks above it; nothing when no mask clips it.
    std::optional<Rect> ClipRect() const;
    // Would a touch at this canvas point stop here? (raycastTarget, drawn, groups, masks, rect.)
    bool IsRaycastHit(Vector2 canvasPoint) const;
};

}  // namespace engine
