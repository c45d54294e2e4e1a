/*
 * Tracks the enabled canvases and converts between window pixels and canvas units. Enabling a
 * canvas puts it in a shared list, and disabling or destroying it takes it out;
 * RootCanvasesInOrder filters and sorts that list for drawing order, hit tests and layout updates.
 * The conversions work out the fit from the current Screen size on each call, so a resize needs no
 * refresh.
 */
#include "engine/ui/Canvas.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<Canvas*>& registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

long long nextOrder() {
    static long long order = 0;
    return ++order;
}

struct Fit {
    float scale;
    Vector2 offset;
};

Fit screenFit() {
    // Sizes below 1 count as 1, which keeps the scale above zero for the division in
    // ScreenToCanvas.
    const float w = static_cast<float>(std::max(1, Screen::width));
    const float h = static_cast<float>(std::max(1, Screen::height));
    // The smaller ratio makes the whole canvas fit. A 1200 × 1920 window gives min(1.11, 1) = 1
    // and an offset of (60, 0), so screen x 60 is canvas x 0.
    const float scale = std::min(w / Canvas::kReferenceWidth, h / Canvas::kReferenceHeight);
    return {scale, {(w - Canvas::kReferenceWidth * scale) * 0.5f, (h - Canvas::kReferenceHeight * scale) * 0.5f}};
}

}  // namespace

bool Canvas::isRootCanvas() const {
    // A disabled Canvas above counts too, so the one below it is still not a root.
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

std::vector<Canvas*> Canvas::RootCanvasesInOrder() {
    std::vector<Canvas*> out;
    for (Canvas* c : registry())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->order_ < b->order_;
    });
    return out;
}

float Canvas::ScaleFactor() { return screenFit().scale; }

Vector2 Canvas::ScreenToCanvas(Vector2 screen) {
    const Fit f = screenFit();
    return (screen - f.offset) / f.scale;
}

Vector2 Canvas::CanvasToScreen(Vector2 canvas) {
    const Fit f = screenFit();
    return canvas * f.scale + f.offset;
}

void Canvas::ForceUpdateCanvases() {
    for (Canvas* c : RootCanvasesInOrder()) LayoutRebuilder::ForceRebuildLayoutImmediate(c->transform());
}

Canvas::~Canvas() { std::erase(registry(), this); }

// Taken once in Awake, so switching a canvas off and on does not change its place among equal
// sorting orders.
void Canvas::Awake() { order_ = nextOrder(); }

void Canvas::OnEnable() {
    // A canvas needs touches turned into widget events every frame.
    Input::EnsureFrameService();
    auto& r = registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void Canvas::OnDisable() { std::erase(registry(), this); }
void Canvas::OnDestroy() { std::erase(registry(), this); }

}  // namespace engine
