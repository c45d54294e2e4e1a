// engine/RectTransform.h — the Transform of a UI element: anchors, pivot, size and anchored position.
//
// Data only: the UI layout (engine/ui) reads and writes these fields and works out rectangles.
// Every object made with GameObject::CreateUI has one; AddComponent<RectTransform>() on an object
// with a plain Transform swaps it for a RectTransform that keeps the local values and children
// (do that right after creating the object: pointers to the old Transform become invalid).
#pragma once

#include "engine/Transform.h"
#include "engine/Vector2.h"

namespace engine {

class RectTransform : public Transform {
public:
    RectTransform() = default;

    Vector2 anchoredPosition = Vector2::zero;
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
};

}  // namespace engine
