// engine/ui/Mask.h — clips what lies below it (drawing and touches) to its own rectangle.
//
// Masks nest: an element below several masks is clipped to their intersection. A mask on an
// inactive object or a disabled Mask clips nothing. showMaskGraphic false hides the mask's own
// graphic (the renderer skips it) while still clipping.
#pragma once

#include "engine/Behaviour.h"
#include "engine/ui/Rect.h"

#include <optional>

namespace engine {

class GameObject;

class Mask : public Behaviour {
public:
    bool showMaskGraphic = true;
};

namespace ui {
// The clip of `go`: the intersection of the enabled masks on its ancestors (not on itself unless
// includeSelf), or nothing when none clips it.
std::optional<Rect> MaskClip(const GameObject* go, bool includeSelf = false);
}  // namespace ui

}  // namespace engine
