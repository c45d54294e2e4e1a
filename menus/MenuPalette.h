// The colours every menu screen's panels share: the panel card, the dimmer behind a pop-up and
// the accent of its main buttons. Screens keep their own colours for what only they draw.
#pragma once

#include "engine/Color.h"

namespace menupalette {

inline constexpr engine::Color kPanel{0.12f, 0.11f, 0.24f, 0.97f};
inline constexpr engine::Color kDim{0.0f, 0.0f, 0.0f, 0.6f};
inline constexpr engine::Color kAccent{0.98f, 0.42f, 0.62f, 1.0f};

}  // namespace menupalette
