// console/FrameRate.h — the frame-rate box's numbers: the average of instantaneous rates, its text
// and its colour.
//
// Rates are counted from the unscaled frame time, so a frozen game (time scale 0 while an
// advertisement is up) still shows the real rate, and a period without frames reads 0, not NaN.
#pragma once

#include <string>

#include "engine/Color.h"

namespace Tarq::GMConsole {

// 1 / the frame's unscaled seconds; 0 for a frame that took no time.
float InstantFrameRate(float unscaledDeltaTime);
// accum / frames; 0 without frames.
float AverageFrameRate(float accum, int frames);
// Fixed-point with `decimals` (0..10) digits after the point, whatever the locale.
std::string FrameRateText(float rate, int decimals);
// Green from 30 up, yellow at 10 and below, red between.
engine::Color FrameRateColor(float rate);

}  // namespace Tarq::GMConsole
