// engine/render/Light.h — a light, as plain settings for the backend.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/render/Registered.h"

namespace engine {

enum class LightType { Directional, Point, Spot };

class Light : public Behaviour, public Registered<Light> {
public:
    Light() { Add(this); }
    ~Light() override { Remove(this); }

    LightType type = LightType::Directional;
    Color color = Color::white;
    float intensity = 1.0f;
    float range = 10.0f;      // point and spot
    float spotAngle = 30.0f;  // degrees, spot

    using Registered<Light>::all;
};

}  // namespace engine
