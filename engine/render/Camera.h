// engine/render/Camera.h — a perspective camera: what the backend draws from, and the conversion
// between screen points and world points that touch steering uses.
//
// Conventions: screen pixels run from (0, 0) at the bottom left to (pixelWidth, pixelHeight) at the
// top right; a screen point's z is the depth in world units in front of the camera, measured along
// its forward axis. The camera looks along its transform's forward (+z) with its up (+y) at the top
// of the screen; its scale is ignored. `fieldOfView` is the vertical angle.
//
// `main()` is the first camera, active and enabled, tagged "MainCamera"; when no camera carries the
// tag it is the first active, enabled camera, so a scene that forgets the tag still steers. Null
// when there is none.
//
// The pixel size is the screen's (`Screen::width/height`: the portrait reference 1080 x 1920
// headless and with SDL alike: the window shows that screen scaled to fit).
#pragma once

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

#include <vector>

namespace engine {

class Camera : public Behaviour {
public:
    // The pose and lens of a camera, as plain values, so the projection can be tested on its own.
    struct View {
        Vector3 position;
        Quaternion rotation;
        float fieldOfView = 60.0f;
        float width = 1080.0f;
        float height = 1920.0f;
    };
    static Vector3 ScreenToWorld(const View& view, Vector3 screenPoint);
    static Vector3 WorldToScreen(const View& view, Vector3 worldPoint);

    float fieldOfView = 60.0f;  // degrees, vertical
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};

    Camera();
    ~Camera() override;

    static Camera* main();
    // Every camera alive, in creation order (the backend draws with main()).
    static const std::vector<Camera*>& allCameras();

    float pixelWidth() const;
    float pixelHeight() const;
    float aspect() const { return pixelHeight() > 0 ? pixelWidth() / pixelHeight() : 1.0f; }
    View view() const;

    Vector3 ScreenToWorldPoint(Vector3 screenPositionWithZDistance) const;
    Vector3 WorldToScreenPoint(Vector3 worldPosition) const;
    // Viewport points run from (0, 0) to (1, 1) instead of pixels.
    Vector3 ViewportToWorldPoint(Vector3 viewportPoint) const;
    Vector3 WorldToViewportPoint(Vector3 worldPosition) const;
};

}  // namespace engine
