#include "engine/backend/sdl/FillGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {
namespace {

constexpr float kPi = 3.14159265358979f;

void Quad(std::vector<Vector2>& out, float x0, float y0, float x1, float y1) {
    out.insert(out.end(), {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y0}, {x1, y1}, {x0, y1}});
}

// Where a ray from c (inside the unit square) at angle a leaves the square.
Vector2 Exit(Vector2 c, float a) {
    const float dx = std::cos(a), dy = std::sin(a);
    float t = 1e9f;
    if (dx > 1e-6f) t = std::min(t, (1.0f - c.x) / dx);
    if (dx < -1e-6f) t = std::min(t, -c.x / dx);
    if (dy > 1e-6f) t = std::min(t, (1.0f - c.y) / dy);
    if (dy < -1e-6f) t = std::min(t, -c.y / dy);
    return {std::clamp(c.x + dx * t, 0.0f, 1.0f), std::clamp(c.y + dy * t, 0.0f, 1.0f)};
}

// A fan from c, from angle start through `sweep` radians (negative: clockwise), cut at every
// square corner on the way so the fan follows the square's edges.
void Fan(std::vector<Vector2>& out, Vector2 c, float start, float sweep) {
    if (std::abs(sweep) < 1e-6f) return;
    std::vector<float> angles{start};
    const Vector2 corners[4] = {{1, 1}, {0, 1}, {0, 0}, {1, 0}};
    std::vector<float> inner;
    for (const Vector2& k : corners) {
        const Vector2 d = k - c;
        if (d.sqrMagnitude() < 1e-10f) continue;
        float a = std::atan2(d.y, d.x);
        // The corner's angle as an offset from start along the sweep direction, in [0, 2pi).
        float off = sweep > 0 ? a - start : start - a;
        off = std::fmod(off, 2 * kPi);
        if (off < 0) off += 2 * kPi;
        if (off > 1e-5f && off < std::abs(sweep) - 1e-5f) inner.push_back(off);
    }
    std::sort(inner.begin(), inner.end());
    for (float off : inner) angles.push_back(sweep > 0 ? start + off : start - off);
    angles.push_back(start + sweep);
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        out.push_back(c);
        out.push_back(Exit(c, angles[i]));
        out.push_back(Exit(c, angles[i + 1]));
    }
}

}  // namespace

std::vector<Vector2> FillTriangles(Image::FillMethod method, int origin, bool clockwise, float amount) {
    std::vector<Vector2> out;
    if (!(amount > 0.0f)) return out;
    amount = std::min(amount, 1.0f);
    const float dir = clockwise ? -1.0f : 1.0f;
    switch (method) {
        case Image::FillMethod::Horizontal:
            if (origin == 1) Quad(out, 1.0f - amount, 0.0f, 1.0f, 1.0f);
            else Quad(out, 0.0f, 0.0f, amount, 1.0f);
            break;
        case Image::FillMethod::Vertical:
            if (origin == 1) Quad(out, 0.0f, 1.0f - amount, 1.0f, 1.0f);
            else Quad(out, 0.0f, 0.0f, 1.0f, amount);
            break;
        case Image::FillMethod::Radial360: {
            // Origins Bottom, Right, Top, Left: the sweep starts pointing that way.
            const float starts[4] = {-kPi / 2, 0.0f, kPi / 2, kPi};
            Fan(out, {0.5f, 0.5f}, starts[std::clamp(origin, 0, 3)], dir * amount * 2 * kPi);
            break;
        }
        case Image::FillMethod::Radial180: {
            // Centre on the origin edge; clockwise starts a quarter turn anticlockwise from the
            // inward direction, so Bottom sweeps from the left over the top to the right.
            const Vector2 centres[4] = {{0.5f, 0.0f}, {1.0f, 0.5f}, {0.5f, 1.0f}, {0.0f, 0.5f}};
            const float inward[4] = {kPi / 2, kPi, -kPi / 2, 0.0f};
            const int o = std::clamp(origin, 0, 3);
            Fan(out, centres[o], inward[o] - dir * kPi / 2, dir * amount * kPi);
            break;
        }
        case Image::FillMethod::Radial90: {
            const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            const float inward[4] = {kPi / 4, -kPi / 4, -3 * kPi / 4, 3 * kPi / 4};
            const int o = std::clamp(origin, 0, 3);
            Fan(out, corners[o], inward[o] - dir * kPi / 4, dir * amount * kPi / 2);
            break;
        }
    }
    return out;
}

}  // namespace engine::sdl
