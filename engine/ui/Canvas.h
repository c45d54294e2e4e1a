// engine/ui/Canvas.h — the root of a UI tree, and the mapping between the screen and the canvas.
//
// Every canvas is a portrait reference canvas of 1080 × 1920 units drawn over the whole window.
// The window keeps that aspect; if it does not quite (a resized window), the canvas is scaled to
// fit and centred, and the margins belong to no canvas. Screen positions are pixels with the
// origin at the bottom-left (as Input reports them) and Screen::width/height give the size.
//
// Draw and hit order: canvases by sortingOrder (higher is on top), equal orders by creation; inside
// a canvas, depth first in child order, later siblings on top. A Canvas below another canvas is
// part of that canvas's tree (sortingOrder applies to root canvases only).
//
// ForceUpdateCanvases() brings every layout group and size fitter up to date. The event system
// calls it at the start of each frame's pointer work, scroll views before they move, the test
// driver before it reads geometry, the renderer before it draws.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Vector2.h"

#include <vector>

namespace engine {

class Canvas : public Behaviour {
public:
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;

    int sortingOrder = 0;
    const Vector2 referenceResolution{kReferenceWidth, kReferenceHeight};

    // No Canvas above this one.
    bool isRootCanvas() const;

    // Enabled root canvases on active objects, bottom first.
    static std::vector<Canvas*> RootCanvasesInOrder();

    // Pixels per canvas unit for the current Screen size, and the letterbox margins.
    static float ScaleFactor();
    static Vector2 ScreenToCanvas(Vector2 screen);
    static Vector2 CanvasToScreen(Vector2 canvas);

    static void ForceUpdateCanvases();

    ~Canvas() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    long long order_ = 0;  // creation order, for equal sorting orders
};

}  // namespace engine
