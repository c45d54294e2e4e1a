/*
 * Flattens the live canvases into a list of draws. Canvas layout is brought up to date first, then
 * each root canvas is walked depth first, so an object's graphics come before its particles and
 * those before its children. A separate test tells whether a draw could touch the visible canvas
 * at all. Text draws point at the live Text objects, so the list must not outlive them.
 */
#include "engine/backend/sdl/UiPainter.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/backend/sdl/FillGeometry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine::sdl {
namespace {

// Particles of an effect on a UI object, as small glows on its canvas: their travel from the
// emitter, in world units, times kUiParticleUnit canvas units.
void AddParticles(const ParticleSystem& fx, const Transform* t, std::vector<UiDraw>& out) {
    if (!fx.enabled || fx.particles().empty()) return;
    const Vector2 centre = ui::CanvasPivot(t);
    const Vector3 origin = t->position();
    for (const Particle& p : fx.particles()) {
        const float size = p.size * kUiParticleUnit;
        // Written as a negation so that a NaN size is skipped too.
        if (p.color.a <= 0.0f || !(size > 0.0f)) continue;
        const Vector3 travel = (p.position - origin) * kUiParticleUnit;
        UiDraw d;
        // Centred on the particle: centre 100, travel 20 and size 10 give a rectangle from 115 to
        // 125.
        d.rect = Rect{centre.x + travel.x - size * 0.5f, centre.y + travel.y - size * 0.5f, size, size};
        d.color = p.color;
        d.sprite = "particle";
        out.push_back(std::move(d));
    }
}

// Returning early leaves out the whole subtree, which is why checking activeSelf on each object is
// enough below the starting one.
void Visit(const Transform* t, bool isRoot, std::vector<UiDraw>& out) {
    const GameObject* go = t->gameObject();
    if (!go || !go->activeSelf) return;
    // A disabled nested canvas hides everything under it. The root's own enabled flag is not
    // looked at here.
    if (!isRoot)
        if (const Canvas* nested = go->GetComponent<Canvas>(); nested && !nested->enabled) return;
    const Mask* mask = go->GetComponent<Mask>();
    // Hides only the graphics on the mask's own object; its particles and children are still
    // visited.
    const bool hideOwn = mask && mask->enabled && !mask->showMaskGraphic;
    if (!hideOwn) {
        for (const Graphic* g : go->GetComponents<Graphic>()) {
            if (!g->IsDrawn()) continue;
            UiDraw d;
            d.rect = g->CanvasRect();
            const Color tint = ui::SelectableTint(g);
            // Tint multiplies each channel, so red 0.5 under a tint of 0.8 gives 0.4. Alpha starts
            // from DrawnAlpha() instead of the graphic's plain colour alpha.
            d.color = Color{g->color.r * tint.r, g->color.g * tint.g, g->color.b * tint.b, g->DrawnAlpha() * tint.a};
            d.clip = g->ClipRect();
            d.turn = ui::CanvasTurn(g->transform());
            if (const auto* text = dynamic_cast<const Text*>(g)) {
                d.kind = UiDraw::Kind::Text;
                d.text = text;
            } else if (const auto* image = dynamic_cast<const Image*>(g)) {
                d.sprite = image->sprite;
                d.preserveAspect = image->preserveAspect;
                if (image->type == Image::Type::Filled) {
                    d.filled = true;
                    d.fill = FillTriangles(image->fillMethod, image->fillOrigin, image->fillClockwise, image->fillAmount);
                }
            } else {
                continue;  // a graphic kind the renderer does not know draws nothing
            }
            if (d.color.a <= 0.0f || d.rect.width <= 0.0f || d.rect.height <= 0.0f) continue;
            // A clip with no area hides the graphic completely, while an unset clip means no
            // limit.
            if (d.clip && (d.clip->width <= 0.0f || d.clip->height <= 0.0f)) continue;
            out.push_back(std::move(d));
        }
    }
    if (dynamic_cast<const RectTransform*>(t) != nullptr)
        for (const ParticleSystem* fx : go->GetComponents<ParticleSystem>()) AddParticles(*fx, t, out);
    for (int i = 0; i < t->childCount(); ++i) Visit(t->GetChild(i), false, out);
}

}  // namespace

// Compares bounding boxes, so it can say yes to a turned draw whose corners miss the area. The
// clip is intersected with the canvas as it stands, without the draw's turn.
bool CanShow(const UiDraw& d) {
    Rect visible(0.0f, 0.0f, Canvas::kReferenceWidth, Canvas::kReferenceHeight);
    if (d.clip) {
        const float x0 = std::max(visible.xMin(), d.clip->xMin()), y0 = std::max(visible.yMin(), d.clip->yMin());
        const float x1 = std::min(visible.xMax(), d.clip->xMax()), y1 = std::min(visible.yMax(), d.clip->yMax());
        if (x1 <= x0 || y1 <= y0) return false;
        visible = Rect(x0, y0, x1 - x0, y1 - y0);
    }
    Rect box = d.rect;
    // Text may run out of its rectangle, so one box size is added on every side: x 100 with width
    // 50 is tested from 50 to 200.
    if (d.kind == UiDraw::Kind::Text) box = Rect(box.x - box.width, box.y - box.height, box.width * 3.0f, box.height * 3.0f);
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool first = true;
    for (const Vector2 corner : {Vector2{box.xMin(), box.yMin()}, Vector2{box.xMax(), box.yMin()},
                                 Vector2{box.xMin(), box.yMax()}, Vector2{box.xMax(), box.yMax()}}) {
        // A turned box is no longer upright, so its extent is taken from all four turned corners;
        // the first one seeds the minimum and maximum.
        const Vector2 p = d.turn.Apply(corner);
        x0 = first ? p.x : std::min(x0, p.x);
        y0 = first ? p.y : std::min(y0, p.y);
        x1 = first ? p.x : std::max(x1, p.x);
        y1 = first ? p.y : std::max(y1, p.y);
        first = false;
    }
    // Strict comparisons: a box that only touches the edge does not count as visible.
    return x1 > visible.xMin() && x0 < visible.xMax() && y1 > visible.yMin() && y0 < visible.yMax();
}


std::vector<UiDraw> CollectUi() {
    // Must come before the walk, which reads rectangles and clips from the canvases.
    Canvas::ForceUpdateCanvases();
    std::vector<UiDraw> out;
    for (const Canvas* canvas : Canvas::RootCanvasesInOrder()) Visit(canvas->transform(), true, out);
    return out;
}

}  // namespace engine::sdl
