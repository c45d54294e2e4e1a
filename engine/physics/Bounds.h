// engine/physics/Bounds.h — an axis-aligned box in world space (centre and extents).
#pragma once

#include "engine/Vector3.h"

namespace engine {

// Stores a box as a centre and half sizes and derives its corners on demand, so moving `center`
// alone shifts the whole box; the trigger step uses it to skip pairs before the exact sweep.
struct Bounds {
    Vector3 center;
    Vector3 extents;  // half the size; never negative

    Bounds() = default;
    Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    bool Contains(Vector3 p) const {
        Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    // Inclusive on each axis, so boxes that share only a face still count as meeting.
    bool Intersects(const Bounds& o) const {
        Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
        return a0.x <= b1.x && b0.x <= a1.x && a0.y <= b1.y && b0.y <= a1.y && a0.z <= b1.z && b0.z <= a1.z;
    }
    // The result is the smallest box holding both: x spans 0..2 and 5..6 become 0..6, centre 3,
    // extent 3.
    void Encapsulate(const Bounds& o) {
        Vector3 lo = Vector3::Min(min(), o.min()), hi = Vector3::Max(max(), o.max());
        center = (lo + hi) * 0.5f;
        extents = (hi - lo) * 0.5f;
    }
};

}  // namespace engine
