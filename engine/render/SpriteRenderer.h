// engine/render/SpriteRenderer.h — a flat picture in the world, facing the object's -z (toward a
// camera behind it), `size` world units wide and high before the object's scale, tinted by `color`.
// `sprite` is an id the backend turns into a picture (its look or word rule in the looks file).
#pragma once

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Vector2.h"
#include "engine/render/Registered.h"

#include <string>

namespace engine {

class SpriteRenderer : public Behaviour, public Registered<SpriteRenderer> {
public:
    SpriteRenderer() { Add(this); }
    ~SpriteRenderer() override { Remove(this); }

    std::string sprite;
    Color color = Color::white;
    Vector2 size{1.0f, 1.0f};
    bool flipX = false;
    bool flipY = false;
    int sortingOrder = 0;

    bool isVisible() const { return isActiveAndEnabled(); }
    using Registered<SpriteRenderer>::all;
};

}  // namespace engine
