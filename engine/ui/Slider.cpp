/*
 * Keeps a number within its limits and shows it through the anchors of the fill and the handle. A
 * press or drag becomes a fraction of the track, then a value, and ends in Set like every other
 * change; Set clamps, moves the visuals and then notifies. Reading clamps again, because the
 * limits are public fields that can change while value_ stays as it was.
 */
#include "engine/ui/Slider.h"

#include "engine/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiGeometry.h"

#include <cmath>

namespace engine {

float Slider::Clamp(float v) const {
    // The limits are sorted first, so minValue may be the larger one and the slider then runs
    // backwards.
    const float lo = std::fmin(minValue, maxValue), hi = std::fmax(minValue, maxValue);
    v = std::fmin(std::fmax(v, lo), hi);
    return wholeNumbers ? std::nearbyint(v) : v;
}

float Slider::value() const { return Clamp(value_); }
void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
    if (minValue == maxValue) return 0.0f;
    return Mathf::InverseLerp(minValue, maxValue, value());
}

void Slider::SetNormalizedValue(float t) {
    if (std::isnan(t)) return;
    SetValue(minValue + (maxValue - minValue) * Mathf::Clamp01(t));
}

void Slider::Set(float v, bool notify) {
    if (std::isnan(v)) return;
    // Read through value(), so the old number is clamped to the present limits: with 8 stored and
    // maxValue since lowered to 5, setting 5 counts as no change.
    const float before = value();
    value_ = Clamp(v);
    UpdateVisuals();
    // Comes last so that a listener finds the new value stored and the handle already moved.
    if (notify && value_ != before) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const int axis = vertical ? 1 : 0;
    auto set = [axis](Vector2& v, float value) { (axis == 0 ? v.x : v.y) = value; };
    // Only the anchors along the sliding axis are written. With t = 0.25 the fill spans 0 to 0.25,
    // or 0.75 to 1 when reversed, where the handle sits at 0.75.
    if (RectTransform* fill = fillRect.get()) {
        set(fill->anchorMin, reversed ? 1.0f - t : 0.0f);
        set(fill->anchorMax, reversed ? 1.0f : t);
    }
    if (RectTransform* handle = handleRect.get()) {
        set(handle->anchorMin, reversed ? 1.0f - t : t);
        set(handle->anchorMax, reversed ? 1.0f - t : t);
    }
}

void Slider::SetFromPointer(const PointerEventData& e) {
    // The track is the parent of the fill (or of the handle), else the slider itself.
    const Transform* track = transform();
    // The parent is measured because the fill's own rectangle changes with the value.
    if (RectTransform* fill = fillRect.get(); fill && fill->parent()) track = fill->parent();
    else if (RectTransform* handle = handleRect.get(); handle && handle->parent()) track = handle->parent();
    const Rect r = ui::CanvasRect(track);
    const Vector2 p = Canvas::ScreenToCanvas(e.position);
    const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const float length = vertical ? r.height : r.width;
    if (length <= 0.0f) return;
    // On a track 200 wide starting at x = 100, a pointer at 150 gives 0.25. Beyond the ends t
    // leaves 0..1 and SetNormalizedValue clamps it.
    float t = vertical ? (p.y - r.y) / length : (p.x - r.x) / length;
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e);
}

void Slider::OnEnable() { UpdateVisuals(); }

}  // namespace engine
