/*
 * Keeps the last safe area read from the screen and turns it into anchors for SafeAreaRect,
 * redoing the work only when the area differs.
 */
#include "menus/ChangeSaveArea.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "menus/ScreenRules.h"

namespace {

// Exact comparison is enough: both sides are plain readings of the same source, with no arithmetic
// between them.
bool Same(const engine::Rect& a, const engine::Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Where every canvas is drawn on the screen, in pixels.
engine::Rect CanvasPixels() {
    // The canvas's two opposite corners, mapped to the screen, span its pixel rectangle.
    const engine::Vector2 low = engine::Canvas::CanvasToScreen({0.0f, 0.0f});
    const engine::Vector2 high = engine::Canvas::CanvasToScreen({engine::Canvas::kReferenceWidth, engine::Canvas::kReferenceHeight});
    return engine::Rect::MinMaxRect(low.x, low.y, high.x, high.y);
}

}  // namespace

void ChangeSaveArea::ApplySafeArea() {
    if (!SafeAreaRect) return;
    const auto [min, max] = screenrules::SafeAreaAnchors(lastSafeArea, CanvasPixels());
    SafeAreaRect->anchorMin = min;
    SafeAreaRect->anchorMax = max;
}

void ChangeSaveArea::Awake() { canvas = gameObject()->GetComponent<engine::Canvas>(); }

void ChangeSaveArea::Start() {
    lastSafeArea = engine::Screen::safeArea();
    ApplySafeArea();
}

void ChangeSaveArea::Update() {
    const engine::Rect now = engine::Screen::safeArea();
    if (Same(now, lastSafeArea)) return;
    // Stored before applying, because ApplySafeArea reads the field and takes no argument.
    lastSafeArea = now;
    ApplySafeArea();
}
