/*
 * Converts points between screen pixels, viewport fractions and world space, and keeps the list
 * from which the main camera is picked. The static ScreenToWorld and WorldToScreen do the maths on
 * a plain View; the member conversions build a fresh View from the transform and screen size on
 * each call, so no pose is cached here. The constructor and destructor maintain the shared list,
 * which main() scans anew each time.
 */
#include "engine/render/Camera.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

std::vector<Camera*>& Registry() {
    static auto* cameras = new std::vector<Camera*>;  // outlives every camera, even at exit
    return *cameras;
}

// Half the view's height and width at one unit of depth.
void HalfExtents(const Camera::View& view, float& halfW, float& halfH) {
    halfH = std::tan(view.fieldOfView * 0.5f * 3.14159265358979f / 180.0f);
    // 60 degrees at 1080 x 1920 gives halfH = 0.577 and halfW = 0.577 * 0.5625 = 0.325.
    halfW = halfH * (view.height > 0 ? view.width / view.height : 1.0f);
}

bool Usable(const Camera* c) {
    return c->enabled && c->gameObject() && c->gameObject()->activeInHierarchy();
}

}  // namespace

Vector3 Camera::ScreenToWorld(const View& view, Vector3 screenPoint) {
    float halfW, halfH;
    HalfExtents(view, halfW, halfH);
    const float w = view.width > 0 ? view.width : 1.0f;
    const float h = view.height > 0 ? view.height : 1.0f;
    const float depth = screenPoint.z;
    // Pixels become -1..1 across the view: with a width of 1080, x = 810 gives 0.5. At depth 0 the
    // result is the camera's position, whatever x and y are.
    const float ndcX = screenPoint.x / w * 2.0f - 1.0f;
    const float ndcY = screenPoint.y / h * 2.0f - 1.0f;
    const Vector3 local{ndcX * halfW * depth, ndcY * halfH * depth, depth};
    return view.position + view.rotation * local;
}

Vector3 Camera::WorldToScreen(const View& view, Vector3 worldPoint) {
    float halfW, halfH;
    HalfExtents(view, halfW, halfH);
    // Undoes ScreenToWorld in reverse order: position off first, then rotation.
    const Vector3 local = Quaternion::Inverse(view.rotation) * (worldPoint - view.position);
    // A point in the camera's own plane has no projection; keep it finite rather than infinite.
    float depth = local.z;
    if (std::abs(depth) < 1e-6f) depth = depth < 0 ? -1e-6f : 1e-6f;
    const float ndcX = local.x / (depth * halfW);
    const float ndcY = local.y / (depth * halfH);
    // z is the unclamped depth, so it is negative behind the camera, where x and y come out
    // mirrored about the screen centre.
    return {(ndcX + 1.0f) * 0.5f * view.width, (ndcY + 1.0f) * 0.5f * view.height, local.z};
}

Camera::Camera() { Registry().push_back(this); }

Camera::~Camera() {
    auto& r = Registry();
    // std::remove keeps the others in order, which the fallback in main() depends on.
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<Camera*>& Camera::allCameras() { return Registry(); }

Camera* Camera::main() {
    Camera* fallback = nullptr;
    for (Camera* c : Registry()) {
        if (!Usable(c)) continue;
        if (c->gameObject()->CompareTag("MainCamera")) return c;
        // Keep scanning after the first usable camera, since a tagged one later in the list wins.
        if (!fallback) fallback = c;
    }
    return fallback;
}

float Camera::pixelWidth() const { return float(Screen::width); }
float Camera::pixelHeight() const { return float(Screen::height); }

Camera::View Camera::view() const {
    View v;
    v.position = transform()->position();
    v.rotation = transform()->rotation();
    v.fieldOfView = fieldOfView;
    v.width = pixelWidth();
    v.height = pixelHeight();
    return v;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPositionWithZDistance) const {
    return ScreenToWorld(view(), screenPositionWithZDistance);
}

Vector3 Camera::WorldToScreenPoint(Vector3 worldPosition) const { return WorldToScreen(view(), worldPosition); }

Vector3 Camera::ViewportToWorldPoint(Vector3 viewportPoint) const {
    return ScreenToWorldPoint({viewportPoint.x * pixelWidth(), viewportPoint.y * pixelHeight(), viewportPoint.z});
}

Vector3 Camera::WorldToViewportPoint(Vector3 worldPosition) const {
    Vector3 s = WorldToScreenPoint(worldPosition);
    const float w = pixelWidth(), h = pixelHeight();
    return {w > 0 ? s.x / w : 0.0f, h > 0 ? s.y / h : 0.0f, s.z};
}

}  // namespace engine
