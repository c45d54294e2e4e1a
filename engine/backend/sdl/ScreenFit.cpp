/*
 * Fits the game screen into a drawable without distortion and converts points between the two with
 * the stored offset and scale, flipping y on the way.
 */
#include "engine/backend/sdl/ScreenFit.h"

#include <algorithm>

namespace engine::sdl {

ScreenFit ScreenFit::Fit(float windowWidth, float windowHeight, float screenWidth, float screenHeight) {
    ScreenFit f;
    f.screenWidth = screenWidth > 0 ? screenWidth : 1.0f;
    f.screenHeight = screenHeight > 0 ? screenHeight : 1.0f;
    // The lower bounds keep scale above zero, and WindowToScreen divides by it.
    const float w = std::max(windowWidth, 1.0f);
    const float h = std::max(windowHeight, 1.0f);
    // The tighter direction decides: a 1000 × 960 drawable and a 1080 × 1920 screen give scale
    // 0.5, a 540 × 960 picture and x = 230.
    f.scale = std::min(w / f.screenWidth, h / f.screenHeight);
    f.width = f.screenWidth * f.scale;
    f.height = f.screenHeight * f.scale;
    f.x = (w - f.width) * 0.5f;
    f.y = (h - f.height) * 0.5f;
    return f;
}

Vector2 ScreenFit::WindowToScreen(Vector2 window) const {
    return {(window.x - x) / scale, screenHeight - (window.y - y) / scale};
}

Vector2 ScreenFit::ScreenToWindow(Vector2 screen) const {
    return {x + screen.x * scale, y + (screenHeight - screen.y) * scale};
}

Vector2 ScreenFit::CanvasToWindow(Vector2 canvas, float canvasWidth, float canvasHeight) const {
    return {x + canvas.x / canvasWidth * width, y + (1.0f - canvas.y / canvasHeight) * height};
}

bool ScreenFit::Contains(Vector2 window) const {
    return window.x >= x && window.x <= x + width && window.y >= y && window.y <= y + height;
}

}  // namespace engine::sdl
