// engine/ui/Image.h — a sprite (by id) tinted by a colour, optionally filled part-way.
//
// `sprite` is an id the renderer resolves (a procedural shape or a small PNG); empty draws a plain
// rectangle of `color`. fillAmount is always within 0..1: writing anything else stores the nearest
// bound (NaN stores 0), so a count-up that overshoots never draws past the full bar.
#pragma once

#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

// A float that only ever holds a value in 0..1.
class UnitFloat {
public:
    UnitFloat(float v = 0.0f) { Set(v); }
    UnitFloat& operator=(float v) { Set(v); return *this; }
    UnitFloat& operator+=(float d) { Set(value_ + d); return *this; }
    UnitFloat& operator-=(float d) { Set(value_ - d); return *this; }
    operator float() const { return value_; }
    float value() const { return value_; }

private:
    void Set(float v) { value_ = (v >= 0.0f) ? (v <= 1.0f ? v : 1.0f) : 0.0f; }  // NaN fails v >= 0
    float value_ = 0.0f;
};

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // fillOrigin values for Horizontal (Left/Right), Vertical (Bottom/Top) and the radial fills
    // (Bottom, Right, Top, Left).
    enum Origin { Left = 0, Right = 1, Bottom = 0, Top = 1 };

    std::string sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    UnitFloat fillAmount{1.0f};
    bool preserveAspect = false;
};

}  // namespace engine
