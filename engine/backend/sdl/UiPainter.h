// engine/backend/sdl/UiPainter.h — what the canvases show this frame, in draw order.
//
// Walks the root canvases bottom first, each tree depth first in child order (later siblings on
// top), skipping inactive objects and everything under a disabled nested canvas. Each drawn
// Graphic becomes one UiDraw with its canvas rectangle, its colour times the tint of the widget
// it belongs to (pressed, disabled) and the alpha of the canvas groups above, and the clip of the
// masks above it, and the turn of the rotations above it (UiGeometry.h: layout, clips and hit
// tests stay upright; only the picture turns). A mask's own graphic is left out when showMaskGraphic is off. Layouts are
// brought up to date first (Canvas::ForceUpdateCanvases). No SDL here.
// A particle effect on a UI object draws on its canvas too, after that object's graphics: each
// particle a "particle" glow of its size and colour, where its travel from the emitter puts it,
// one world unit of travel or size being kUiParticleUnit canvas units. (The world pass leaves
// such effects out.)
#pragma once

#include "engine/Color.h"
#include "engine/Vector2.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiGeometry.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Text;
}

namespace engine::sdl {

struct UiDraw {
    enum class Kind { Image, Text };
    Kind kind = Kind::Image;
    Rect rect;  // canvas units
    Color color;
    std::optional<Rect> clip;  // canvas units
    ui::Turn turn;             // canvas units to canvas units; identity for an upright element
    // Image
    std::string sprite;
    bool preserveAspect = false;
    // Filled images: triangles in the unit square (FillGeometry.h); empty with `filled` = nothing.
    bool filled = false;
    std::vector<Vector2> fill;
    // Text (valid while the frame is drawn)
    const Text* text = nullptr;
};

inline constexpr float kUiParticleUnit = 100.0f;

std::vector<UiDraw> CollectUi();

// Whether a draw can leave any pixel on the screen: a list row scrolled out of its mask, or a
// panel parked off the screen, costs neither a layout nor a draw call. The check is in canvas
// units on the draw's turned bounds; a text may spill out of its box, so its box counts as
// three times its size.
bool CanShow(const UiDraw& d);

}  // namespace engine::sdl
