/*
 * Paints simple icons as RGBA bytes computed per pixel, without image files. ArtFor chooses a
 * shape and fill for a sprite id from word rules, ShapeFromName looks a shape up by name, and
 * Rasterize paints the result at the wanted size. Most shapes go through Distance, whose helpers
 * share one convention: origin at the centre, y up, negative inside, so a minimum of two results
 * is a union. Glows, bands and gradients set their alpha directly in Rasterize.
 */
#include "engine/backend/sdl/SpriteArt.h"

#include "engine/Text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace engine::sdl {
namespace {

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

// Signed distance to a box of half-size (bx, by) with corner radius r, centred at the origin.
float RoundBox(float px, float py, float bx, float by, float r) {
    // (qx, qy) is the offset from the corner of the box shrunk by r. Outside, the length of the
    // positive parts counts; inside, the nearer side does: the centre of a 1 × 0.5 half-size box
    // with r 0 gives -0.5.
    const float qx = std::abs(px) - bx + r, qy = std::abs(py) - by + r;
    return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

// Signed distance to segment a-b, minus half its thickness.
float Segment(float px, float py, float ax, float ay, float bx, float by, float halfWidth) {
    const float pax = px - ax, pay = py - ay, bax = bx - ax, bay = by - ay;
    // Clamping h to the segment's ends gives strokes round caps. For a (0, 0), b (2, 0) and the
    // point (3, 0), h is 1.5, cut to 1, so the distance is 1 before the half width. The ends must
    // differ, or this divides by zero.
    const float h = std::clamp((pax * bax + pay * bay) / (bax * bax + bay * bay), 0.0f, 1.0f);
    return Length(pax - bax * h, pay - bay * h) - halfWidth;
}

// Distance to a convex polygon given counter-clockwise (negative inside).
template <std::size_t N>
float Polygon(float px, float py, const std::array<float, N * 2>& v) {
    float d = 1e9f;
    bool inside = true;
    for (std::size_t i = 0; i < N; ++i) {
        const float ax = v[2 * i], ay = v[2 * i + 1];
        const float bx = v[2 * ((i + 1) % N)], by = v[2 * ((i + 1) % N) + 1];
        d = std::min(d, Segment(px, py, ax, ay, bx, by, 0.0f));
        // The cross product is negative when the point lies right of the edge a-b. One such edge
        // puts it outside, which is why clockwise corners would turn the inside out.
        if ((bx - ax) * (py - ay) - (by - ay) * (px - ax) < 0.0f) inside = false;
    }
    return inside ? -d : d;
}

float Star(float px, float py) {
    // Five points, radius 1, inner radius 0.45; the union of the five kite-shaped wedges.
    constexpr float kPi = 3.14159265f;
    float best = 1e9f;
    for (int k = 0; k < 5; ++k) {
        // The first tip points straight up at 90 degrees, with its notches at 54 and 126. The kite
        // runs centre, right notch, tip, left notch, which is the counter-clockwise order Polygon
        // needs.
        const float a = kPi / 2 + k * 2 * kPi / 5;
        const float al = a + kPi / 5, ar = a - kPi / 5;
        const std::array<float, 8> kite{0.0f, 0.0f, 0.45f * std::cos(ar), 0.45f * std::sin(ar),
                                        std::cos(a), std::sin(a), 0.45f * std::cos(al), 0.45f * std::sin(al)};
        best = std::min(best, Polygon<4>(px, py, kite));
    }
    return best;
}

float Heart(float px, float py) {
    // Two circles and a triangle; good enough for an icon.
    const float c1 = Length(px + 0.42f, py - 0.3f) - 0.5f;
    const float c2 = Length(px - 0.42f, py - 0.3f) - 0.5f;
    const std::array<float, 6> tri{-0.88f, 0.18f, 0.0f, -0.9f, 0.88f, 0.18f};
    // The circles reach over the triangle's top edge: at (0, 0.18) the triangle gives 0 but the
    // circles about -0.06, so the point counts as inside.
    return std::min({c1, c2, Polygon<3>(px, py, tri)});
}

// Signed distance in units of the picture's half of its shorter side; (px, py) within
// [-ax, ax] × [-ay, ay], y up. Glow, Stripes and Gradient are not distances and are handled apart.
float Distance(ArtShape shape, float px, float py, float ax, float ay) {
    switch (shape) {
        case ArtShape::Rect: return RoundBox(px, py, ax, ay, 0.0f);
        case ArtShape::RoundedRect: return RoundBox(px, py, ax - 0.02f, ay - 0.02f, std::min(0.45f, std::min(ax, ay)));
        // The radius equals the inset shorter half, which makes the ends full half circles. A 200
        // × 50 picture has ax 4 and ay 1, so the radius is 0.98.
        case ArtShape::Pill: return RoundBox(px, py, ax - 0.02f, ay - 0.02f, std::min(ax, ay) - 0.02f);
        case ArtShape::Circle: return Length(px, py) - 0.96f;
        // Folding the distance around radius 0.8 leaves a band from 0.64 to 0.96.
        case ArtShape::Ring: return std::abs(Length(px, py) - 0.8f) - 0.16f;
        // Same outline as Disc; the see-through look is added in Rasterize.
        case ArtShape::Pane:
        case ArtShape::Disc: return Length(px, py) - 0.97f;
        // Adding to y samples higher up, which draws the star lower. Its tip reaches 1 but its
        // feet only about -0.81, so the shift evens out the margins.
        case ArtShape::Star: return Star(px / 0.98f, py / 0.98f + 0.06f);
        case ArtShape::Diamond: {
            const std::array<float, 10> cut{0.0f, -0.96f, 0.8f, 0.25f, 0.45f, 0.7f, -0.45f, 0.7f, -0.8f, 0.25f};
            return Polygon<5>(px, py, cut);
        }
        case ArtShape::Heart: return Heart(px, py);
        case ArtShape::Play: {
            const std::array<float, 6> tri{-0.55f, -0.75f, 0.8f, 0.0f, -0.55f, 0.75f};
            return Polygon<3>(px, py, tri);
        }
        case ArtShape::Pause:
            return std::min(RoundBox(px + 0.36f, py, 0.2f, 0.75f, 0.06f), RoundBox(px - 0.36f, py, 0.2f, 0.75f, 0.06f));
        case ArtShape::Cross:
            return std::min(Segment(px, py, -0.62f, -0.62f, 0.62f, 0.62f, 0.16f),
                            Segment(px, py, -0.62f, 0.62f, 0.62f, -0.62f, 0.16f));
        case ArtShape::Check:
            return std::min(Segment(px, py, -0.7f, 0.02f, -0.2f, -0.5f, 0.15f),
                            Segment(px, py, -0.2f, -0.5f, 0.72f, 0.55f, 0.15f));
        case ArtShape::Arrow:
            return std::min(Segment(px, py, 0.3f, 0.7f, -0.35f, 0.0f, 0.15f),
                            Segment(px, py, -0.35f, 0.0f, 0.3f, -0.7f, 0.15f));
        // The box centre sits at y -0.05; the ribbon test in Rasterize uses the same 0.05 and must
        // move with it.
        case ArtShape::Gift: return RoundBox(px, py + 0.05f, 0.85f, 0.8f, 0.12f);
        case ArtShape::Folder:
            // The body's top edge is at y 0.5 and the tab rises above it to 0.76. Rasterize
            // darkens the part above 0.5, so the two values belong together.
            return std::min(RoundBox(px, py + 0.12f, 0.92f, 0.62f, 0.12f), RoundBox(px + 0.48f, py - 0.56f, 0.4f, 0.2f, 0.1f));
        case ArtShape::Glow:
        case ArtShape::Stripes:
        case ArtShape::Rails:
        case ArtShape::Gradient:
        case ArtShape::Word: break;
    }
    // Rasterize handles these shapes before it would call Distance, so this value does not shape
    // its pictures.
    return -1.0f;
}

struct ShapeName {
    const char* name;
    ArtShape shape;
};
constexpr std::array kShapeNames{
    ShapeName{"rect", ArtShape::Rect},       ShapeName{"rounded", ArtShape::RoundedRect}, ShapeName{"pill", ArtShape::Pill},
    ShapeName{"circle", ArtShape::Circle},   ShapeName{"ring", ArtShape::Ring},           ShapeName{"star", ArtShape::Star},
    ShapeName{"diamond", ArtShape::Diamond}, ShapeName{"heart", ArtShape::Heart},         ShapeName{"play", ArtShape::Play},
    ShapeName{"pause", ArtShape::Pause},     ShapeName{"cross", ArtShape::Cross},         ShapeName{"check", ArtShape::Check},
    ShapeName{"arrow", ArtShape::Arrow},     ShapeName{"glow", ArtShape::Glow},           ShapeName{"stripes", ArtShape::Stripes},
    ShapeName{"rails", ArtShape::Rails},     ShapeName{"gradient", ArtShape::Gradient},   ShapeName{"pane", ArtShape::Pane},
    ShapeName{"disc", ArtShape::Disc},       ShapeName{"gift", ArtShape::Gift},           ShapeName{"word", ArtShape::Word},
    ShapeName{"folder", ArtShape::Folder},
};

}  // namespace

// The match is exact and case-sensitive: "ring" is found, "Ring" gives nullopt.
std::optional<ArtShape> ShapeFromName(std::string_view name) {
    for (const ShapeName& s : kShapeNames)
        if (name == s.name) return s.shape;
    return std::nullopt;
}

// The first matching rule wins, so a specific word must come before a shorter one it contains:
// with "ring" ahead of "string", an id such as "string_1" takes the ring. Only the id is lowered,
// so rule words must already be lowercase. An empty word is skipped because it would be found in
// every id. With no match the default SpriteArt is returned.
SpriteArt ArtFor(std::string_view id, const std::vector<WordRule>& rules) {
    const std::string lower = text::Lower(id);
    for (const WordRule& rule : rules)
        if (!rule.word.empty() && lower.find(rule.word) != std::string::npos)
            return {rule.shape, rule.fill, 0.0f, 0.0f, 0.0f, {}};
    return {};
}

// Rows run from the top, four bytes per pixel, with colour not multiplied by alpha. Sizes below 1
// become 1, which keeps the divisor half above zero.
std::vector<std::uint8_t> Rasterize(const SpriteArt& art, int width, int height) {
    const int w = std::max(width, 1), h = std::max(height, 1);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * h * 4);
    const float half = std::min(w, h) * 0.5f;  // pixels per unit of distance
    const float ax = w * 0.5f / half, ay = h * 0.5f / half;
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            // Pixel centres are sampled. In a 200 × 100 picture half is 50, ax 2 and ay 1, so the
            // top left pixel is at (-1.99, 0.99).
            const float px = (col + 0.5f) / half - ax;
            const float py = ay - (row + 0.5f) / half;
            float alpha = 1.0f;
            float light = 1.0f;
            switch (art.shape) {
                case ArtShape::Glow: {
                    // Dividing by ax and ay stretches the glow into an ellipse that fades out at
                    // the picture's sides.
                    const float r = std::min(1.0f, Length(px / ax, py / ay));
                    alpha = (1.0f - r) * (1.0f - r);
                    break;
                }
                case ArtShape::Stripes:
                case ArtShape::Rails: {
                    // One bright band through the middle of each tile, soft at its edges.
                    const float u = art.shape == ArtShape::Stripes ? (col + 0.5f) / w : (row + 0.5f) / h;
                    // Alpha is 1 at u 0.5, half at 0.41 and 0 beyond 0.18 from the middle. Stripes
                    // vary across columns, Rails across rows.
                    alpha = std::clamp(1.0f - std::abs(u - 0.5f) / 0.18f, 0.0f, 1.0f);
                    break;
                }
                case ArtShape::Gradient: alpha = (row + 0.5f) / h; break;
                case ArtShape::Word: alpha = 0.0f; break;
                default: {
                    const float d = Distance(art.shape, px, py, ax, ay) * half;  // in pixels
                    // With d in pixels the soft edge is one pixel wide at any size: d -0.5 gives
                    // 1, 0 gives 0.5 and 0.5 gives 0.
                    alpha = std::clamp(0.5f - d, 0.0f, 1.0f);
                    // A soft light from above keeps flat shapes from looking printed.
                    light = 0.9f + 0.1f * std::clamp(py / ay, -1.0f, 1.0f);
                    if (art.holeRadius > 0.0f) {
                        // The hole, with a soft edge like every other edge.
                        const float hole = (art.holeRadius - Length(px - art.holeX, py - art.holeY)) * half;
                        // Taking the minimum lets the hole only remove coverage, never add it
                        // outside the shape.
                        alpha = std::min(alpha, std::clamp(0.5f - hole, 0.0f, 1.0f));
                    }
                    if (art.shape == ArtShape::Gift && (std::abs(px) < 0.14f || std::abs(py + 0.05f) < 0.14f))
                        light = 1.6f;  // the ribbon, lighter than the paper
                    if (art.shape == ArtShape::Folder && py > 0.5f) light = 0.78f;  // the tab, behind the front
                    if (art.shape == ArtShape::Pane) {
                        // See-through: faint inside, bright at its rim and round its opening.
                        const float r = Length(px, py);
                        // Shine climbs from 0.35 at radius 0.8 to 1 at 0.97, the edge of the disc.
                        float shine = 0.35f + 0.65f * std::clamp((r - 0.8f) / 0.17f, 0.0f, 1.0f);
                        if (art.holeRadius > 0.0f) {
                            const float toHole = Length(px - art.holeX, py - art.holeY) - art.holeRadius;
                            shine = std::max(shine, std::clamp(1.0f - toHole / 0.12f, 0.0f, 1.0f));
                        }
                        // Multiplying keeps the soft outline and the cut hole already in alpha.
                        alpha *= shine;
                    }
                    break;
                }
            }
            std::uint8_t* p = &out[(static_cast<std::size_t>(row) * w + col) * 4];
            // Light may exceed 1 (a ribbon over fill 0.7 gives 1.12), so the clamp must precede
            // the cast to a byte. Adding 0.5 rounds to nearest.
            p[0] = static_cast<std::uint8_t>(std::clamp(art.fill.r * light, 0.0f, 1.0f) * 255.0f + 0.5f);
            p[1] = static_cast<std::uint8_t>(std::clamp(art.fill.g * light, 0.0f, 1.0f) * 255.0f + 0.5f);
            p[2] = static_cast<std::uint8_t>(std::clamp(art.fill.b * light, 0.0f, 1.0f) * 255.0f + 0.5f);
            p[3] = static_cast<std::uint8_t>(std::clamp(alpha * art.fill.a, 0.0f, 1.0f) * 255.0f + 0.5f);
        }
    }
    return out;
}

}  // namespace engine::sdl
