/*
 * Answers visibility from the component's enabled and active state alone.
 */
#include "engine/render/Renderer.h"

namespace engine {

bool Renderer::isVisible() const { return isActiveAndEnabled(); }

}  // namespace engine
