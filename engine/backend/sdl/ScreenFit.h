// engine/backend/sdl/ScreenFit.h — where the portrait game picture sits in a window of any size.
//
// The game always sees a screen of Screen::width × Screen::height pixels (1080 × 1920, the same
// as headless), so touch steering, camera projection and canvas layout behave the same at every
// window size. The window shows that screen scaled to fit and centred; the margins are black and
// belong to nothing. Window coordinates have their origin at the top-left, y down (as SDL reports
// them); screen coordinates have theirs at the bottom-left, y up (as Input reports them).
#pragma once

#include "engine/Vector2.h"

namespace engine::sdl {

struct ScreenFit {
    float x = 0.0f;  // the picture's top-left corner in the window, in drawable pixels
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float scale = 1.0f;       // drawable pixels per game screen pixel
    float screenWidth = 1080.0f;
    float screenHeight = 1920.0f;

    // A drawable of windowWidth × windowHeight showing a screen of screenWidth × screenHeight.
    static ScreenFit Fit(float windowWidth, float windowHeight, float screenWidth, float screenHeight);

    Vector2 WindowToScreen(Vector2 window) const;
    Vector2 ScreenToWindow(Vector2 screen) const;
    // Canvas units (1080 × 1920, y up) to drawable pixels; the canvas covers the whole screen.
    Vector2 CanvasToWindow(Vector2 canvas, float canvasWidth, float canvasHeight) const;
    bool Contains(Vector2 window) const;
};

}  // namespace engine::sdl
