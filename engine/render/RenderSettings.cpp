/*
 * Turns a distance into a fog share from 0 to 1, using the mode and limits in the shared static
 * settings.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

namespace engine {

float RenderSettings::FogAmount(float distance) {
    if (!fog) return 0.0f;
    const float d = std::max(0.0f, distance);
    switch (fogMode) {
        case FogMode::Linear:
            // An empty or reversed range becomes a hard edge at the end distance, avoiding a
            // division by zero.
            if (fogEndDistance <= fogStartDistance) return d >= fogEndDistance ? 1.0f : 0.0f;
            return std::clamp((d - fogStartDistance) / (fogEndDistance - fogStartDistance), 0.0f, 1.0f);
        case FogMode::Exponential: return 1.0f - std::exp(-fogDensity * d);
        case FogMode::ExponentialSquared: return 1.0f - std::exp(-(fogDensity * d) * (fogDensity * d));
    }
    return 0.0f;
}

}  // namespace engine
