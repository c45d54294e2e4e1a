// engine/ui/Slider.h — a value between minValue and maxValue, set by pressing or dragging along it.
//
// The value is always kept within [minValue, maxValue] (rounded when wholeNumbers); NaN is
// ignored. SetValue notifies onValueChanged when the stored value changes. The fill (fillRect)
// and the handle (handleRect) follow the value through their anchors.
#pragma once

#include "engine/RectTransform.h"
#include "engine/Weak.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    Weak<RectTransform> fillRect;
    Weak<RectTransform> handleRect;
    UiEvent<float> onValueChanged;

    float value() const;
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
    void OnEnable() override;

private:
    float Clamp(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void SetFromPointer(const PointerEventData& e);

    float value_ = 0.0f;
};

}  // namespace engine
