/*
 * Pure arithmetic for fitting screens: an aspect's distance from the reference, scales corrected
 * by it, and the safe area as anchors.
 */
#include "menus/ScreenRules.h"

namespace screenrules {
namespace {

float Unit(float v) { return v >= 0.0f ? (v <= 1.0f ? v : 1.0f) : 0.0f; }  // NaN fails v >= 0

}  // namespace

float AspectFactor(float aspect) {
    // Written as a negation so that NaN also gives 1.
    if (!(aspect > 0.0f) || aspect > 1e30f) return 1.0f;
    // Twice and half the reference both give 2.
    return aspect > kReferenceAspect ? aspect / kReferenceAspect : kReferenceAspect / aspect;
}

float AspectFactor(int width, int height) {
    if (width <= 0 || height <= 0) return 1.0f;
    return AspectFactor(static_cast<float>(width) / static_cast<float>(height));
}

engine::Vector3 ScaleV3(engine::Vector3 scale, float a) { return {scale.x / a, scale.y / a, 1.0f}; }

engine::Vector3 ScaleV4(engine::Vector3 scale, float a) {
    // With scale.x 1 and a 1.2 the divisor is 1.1, half the correction.
    return {scale.x / (1.0f + 0.5f * (a - scale.x)), scale.y / a, 1.0f};
}

std::pair<engine::Vector2, engine::Vector2> SafeAreaAnchors(engine::Rect safe, engine::Rect canvasPixels) {
    const float w = canvasPixels.width;
    const float h = canvasPixels.height;
    if (!(w > 0.0f) || !(h > 0.0f)) return {{0.0f, 0.0f}, {1.0f, 1.0f}};
    // On a canvas 2000 high, a safe area from 100 to 1900 gives 0.05 and 0.95.
    const float x0 = safe.x - canvasPixels.x;
    const float y0 = safe.y - canvasPixels.y;
    return {{Unit(x0 / w), Unit(y0 / h)}, {Unit((x0 + safe.width) / w), Unit((y0 + safe.height) / h)}};
}

}  // namespace screenrules
