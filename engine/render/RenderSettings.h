// engine/render/RenderSettings.h — scene-wide look: fog toward a colour and the ambient light.
// Plain static fields; the play scene sets the fog to its style colour and the backend reads them.
#pragma once

#include "engine/Color.h"

namespace engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct RenderSettings {
    static inline bool fog = false;
    static inline Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    static inline FogMode fogMode = FogMode::Linear;
    static inline float fogStartDistance = 0.0f;  // linear fog: world units from the camera
    static inline float fogEndDistance = 300.0f;
    static inline float fogDensity = 0.01f;  // exponential fog
    static inline Color ambientLight{0.2f, 0.2f, 0.2f, 1.0f};

    // How much of the fog colour covers a point at `distance` from the camera (0..1).
    static float FogAmount(float distance);
};

}  // namespace engine
