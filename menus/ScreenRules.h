// menus/ScreenRules.h — fitting interface pieces to the screen's shape, as plain functions.
//
// The aspect scalers (scalev3, scalev4) shrink art made for a 9:19 screen on other shapes; the
// safe-area fitter (ChangeSaveArea) keeps a panel clear of notches. The tests hit these directly.
#pragma once

#include <utility>

#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/ui/Rect.h"

namespace screenrules {

// The reference shape, 9:19 (width / height).
inline constexpr float kReferenceAspect = 9.0f / 19.0f;

// How far the screen's shape `aspect` (width / height) is from 9:19: aspect / (9/19) when wider,
// else (9/19) / aspect; so always 1 or more. A shape that is no shape (0, negative, not a number)
// counts as 9:19.
float AspectFactor(float aspect);
float AspectFactor(int width, int height);

// scalev3: (x / a, y / a, 1).
engine::Vector3 ScaleV3(engine::Vector3 scale, float a);
// scalev4: (x / (1 + 0.5 × (a − x)), y / a, 1).
engine::Vector3 ScaleV4(engine::Vector3 scale, float a);

// Anchors (min, max) that fit a rectangle to `safe` inside a canvas drawn over `canvasPixels`
// (both in screen pixels). The canvas may not start at the screen's corner (a letterboxed
// window), so positions are taken from the canvas's own corner; anchors are held to 0..1, since
// the margins around a canvas belong to no canvas. An empty canvas gives the full anchors.
std::pair<engine::Vector2, engine::Vector2> SafeAreaAnchors(engine::Rect safe, engine::Rect canvasPixels);

}  // namespace screenrules
