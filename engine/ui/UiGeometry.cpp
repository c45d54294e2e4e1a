/*
 * Works out where UI nodes lie in canvas space. frameOf climbs to the root canvas and resolves
 * position, scale and size on the way back down; the rectangle, pivot, scale and size queries all
 * read its result. Rotation is left out of those frames and gathered separately by CanvasTurn.
 * Nothing is cached, so each query walks the ancestors again and sees the current layout.
 */
#include "engine/ui/UiGeometry.h"

#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/RectTransform.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {
namespace {

// A node's local frame: where its pivot is in canvas space, how much it is scaled, and its size.
struct Frame {
    Vector2 origin{};
    // The product of the scales from below the root canvas down to this node.
    Vector2 scale{1.0f, 1.0f};
    // In the node's own units, before scale is applied.
    Vector2 size{};
    Vector2 pivot{};
};

Vector2 canvasSize(const Canvas* canvas) {
    return canvas ? canvas->referenceResolution : Vector2{Canvas::kReferenceWidth, Canvas::kReferenceHeight};
}

bool isRootCanvas(const Transform* t) {
    const Canvas* c = t->gameObject()->GetComponent<Canvas>();
    return c && c->isRootCanvas();
}

Frame frameOf(const Transform* t) {
    if (!t) return Frame{{}, {1.0f, 1.0f}, {Canvas::kReferenceWidth, Canvas::kReferenceHeight}, {}};
    const auto* rt = dynamic_cast<const RectTransform*>(t);
    // The root canvas ignores its own position and scale. Setting the origin to pivot times size
    // puts its minimum corner at (0, 0) whatever the pivot.
    if (isRootCanvas(t)) {
        Frame f;
        f.size = canvasSize(t->gameObject()->GetComponent<Canvas>());
        f.pivot = rt ? rt->pivot : Vector2{0.5f, 0.5f};
        f.origin = Vector2::Scale(f.pivot, f.size);
        return f;
    }
    const Frame p = frameOf(t->parent());
    // The parent's minimum corner measured from its pivot, the point from which child positions
    // count.
    const Vector2 parentMin = -Vector2::Scale(p.pivot, p.size);
    const Vector2 localXY{t->localPosition.x, t->localPosition.y};
    const Vector2 localScale{t->localScale.x, t->localScale.y};
    Frame f;
    Vector2 pivotInParent;
    if (rt) {
        const Vector2 span = rt->anchorMax - rt->anchorMin;
        // Anchors 0 to 0.5 in a parent 400 wide with sizeDelta.x = 20 give 0.5 * 400 + 20 = 220.
        f.size = Vector2::Scale(span, p.size) + rt->sizeDelta;
        f.pivot = rt->pivot;
        // The point between the anchors that matches the pivot. For anchors 0 to 0.5 and both
        // pivots at 0.5 it is 0.25, so x starts at -200 + 0.25 * 400 = -100 from the parent's
        // pivot.
        const Vector2 anchorAt = rt->anchorMin + Vector2::Scale(span, rt->pivot);
        pivotInParent = parentMin + Vector2::Scale(anchorAt, p.size) + rt->anchoredPosition + localXY;
    } else {
        // A plain Transform passes on its parent's size and pivot, so anchored children below it
        // still have a rectangle to refer to.
        f.size = p.size;
        f.pivot = p.pivot;
        pivotInParent = localXY;
    }
    // Only the parent's scale moves the pivot; the node's own scale acts around it.
    f.origin = p.origin + Vector2::Scale(p.scale, pivotInParent);
    f.scale = Vector2::Scale(p.scale, localScale);
    return f;
}

}  // namespace

Rect CanvasRect(const Transform* t) {
    const Frame f = frameOf(t);
    const Vector2 a = f.origin - Vector2::Scale(f.scale, Vector2::Scale(f.pivot, f.size));
    const Vector2 b = f.origin + Vector2::Scale(f.scale, Vector2::Scale(Vector2{1.0f, 1.0f} - f.pivot, f.size));
    // A negative scale swaps the corners, so they are sorted again here.
    return Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

Vector2 CanvasPivot(const Transform* t) { return frameOf(t).origin; }
Vector2 CanvasScale(const Transform* t) { return frameOf(t).scale; }
Vector2 RectSize(const Transform* t) { return frameOf(t).size; }

Rect LocalRect(const Transform* t) {
    const Frame f = frameOf(t);
    const Vector2 min = -Vector2::Scale(f.pivot, f.size);
    return {min.x, min.y, f.size.x, f.size.y};
}

void SetSize(RectTransform* rt, Vector2 size, bool horizontal, bool vertical) {
    if (!rt) return;
    const Vector2 parentSize = RectSize(rt->parent());
    const Vector2 span = rt->anchorMax - rt->anchorMin;
    // Solves frameOf's size formula for sizeDelta: a width of 220 with span 0.5 in a parent 400
    // wide gives 20. The anchors stay as they are.
    if (horizontal) rt->sizeDelta.x = size.x - span.x * parentSize.x;
    if (vertical) rt->sizeDelta.y = size.y - span.y * parentSize.y;
}

// The result applies inner first, then this turn. (a, b) is where the x axis lands and (c, d)
// where the y axis lands.
Turn Turn::After(const Turn& inner) const {
    Turn r;
    r.a = a * inner.a + c * inner.b;
    r.b = b * inner.a + d * inner.b;
    r.c = a * inner.c + c * inner.d;
    r.d = b * inner.c + d * inner.d;
    r.tx = a * inner.tx + c * inner.ty + tx;
    r.ty = b * inner.tx + d * inner.ty + ty;
    return r;
}

Turn CanvasTurn(const Transform* t) {
    Turn total;
    for (; t && !isRootCanvas(t); t = t->parent()) {
        const Quaternion q = t->localRotation;
        if (q.x == 0.0f && q.y == 0.0f && q.z == 0.0f) continue;
        // The rotation's matrix seen from the front: where the x and y axes land, in x and y.
        const Vector3 ex = q * Vector3{1.0f, 0.0f, 0.0f}, ey = q * Vector3{0.0f, 1.0f, 0.0f};
        const Vector2 p = CanvasPivot(t);
        Turn local;
        local.a = ex.x;
        local.b = ex.y;
        local.c = ey.x;
        local.d = ey.y;
        // Chosen so that the pivot stays put. A quarter turn (a 0, b 1, c -1, d 0) about (100, 0)
        // gives tx = 100 and ty = -100, which maps (100, 0) to itself.
        local.tx = p.x - (local.a * p.x + local.c * p.y);
        local.ty = p.y - (local.b * p.x + local.d * p.y);
        // Pivots come from frames without rotation, so the node's turn must act first and each
        // ancestor's turn then carries the result along.
        total = local.After(total);
    }
    return total;
}

Canvas* RootCanvas(const GameObject* go) {
    Canvas* found = nullptr;
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        Canvas* c = t->gameObject()->GetComponent<Canvas>();
        if (!c) continue;
        if (!c->enabled) return nullptr;  // a disabled canvas anywhere above hides the subtree
        // Overwritten on the way up, so the topmost canvas is returned.
        found = c;
    }
    return found;
}

}  // namespace engine::ui
