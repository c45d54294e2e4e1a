/*
 * Turns the visible renderers, sprites, trails and particles into window-space triangles, sorted
 * so that a painter can lay them down from far to near. AddScene hands each object to an Add
 * method, which sets its depth and layer through BeginObject, builds corners in camera space and
 * passes them to Emit; curved and tiled shapes go through a Surface and AddGrid first. Emit cuts
 * at the near plane, projects, applies fog and appends to triangles_, which TakeSorted orders and
 * hands out. AddRenderer leaves colour, lighting, disc and order settings in members that the mesh
 * methods read, so those methods rely on it having run for the same object. Call BeginObject
 * before the first Emit of an object, or its triangles inherit the depth and layer of the one
 * before.
 */
#include "engine/backend/sdl/WorldPainter.h"

#include "engine/QualitySettings.h"
#include "engine/SafeCall.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Light.h"
#include "engine/RectTransform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShapeMakers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>

namespace engine::sdl {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kAmbient = 0.5f;  // bright shadows keep a dark tube readable
constexpr int kTubeSides = 32;
constexpr int kSphereLongitudes = 24;
constexpr int kSphereLatitudes = 12;
constexpr int kRingSegments = 48;
constexpr float kMaxGridCells = 24.0f;  // per side of a plane or box face
constexpr int kStripeCells = 4;  // longitude cells per stripe: six stripes around

// A vector too short to have a direction becomes zero instead of being divided by almost nothing.
// AddTrail tests for that exact zero to pick another side direction.
Vector3 Normalized(Vector3 v) {
    const float m = v.magnitude();
    return m > 1e-12f ? v / m : Vector3::zero;
}

// The second colour of a striped sphere: lighter on a dark colour, darker on a light one.
Color StripeColor(Color c) {
    // Weighted brightness picks the way: white has 1.0 and turns mid grey, black has 0 and moves
    // 60% of the way to white. Either step can change alpha too, so the original alpha is put back
    // afterwards.
    const float lum = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    Color s = lum > 0.6f ? c * 0.5f : Color::LerpUnclamped(c, Color::white, 0.6f);
    s.a = c.a;
    return s;
}

// A bright colour of its own for a name (FNV-1a of the name picks the hue).
Color HueFor(std::string_view name) {
    std::uint32_t h = 2166136261u;
    // The cast keeps bytes above 127 from being sign-extended, so a name gets the same hue whether
    // char is signed or not.
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    // Hue runs from 0 up to, but not including, 6, and its whole part picks the sector. A
    // remainder of 90 gives 1.5, so x = 0.5, mid = 0.625 and case 1 returns (0.625, 1, 0.25).
    const float hue = static_cast<float>(h % 360u) / 60.0f;
    const float x = 1.0f - std::abs(std::fmod(hue, 2.0f) - 1.0f);
    const float lo = 0.25f;  // saturation 0.75, value 1
    const float mid = lo + (1.0f - lo) * x;
    switch (static_cast<int>(hue)) {
        case 0: return {1.0f, mid, lo, 1.0f};
        case 1: return {mid, 1.0f, lo, 1.0f};
        case 2: return {lo, 1.0f, mid, 1.0f};
        case 3: return {lo, mid, 1.0f, 1.0f};
        case 4: return {mid, lo, 1.0f, 1.0f};
        default: return {1.0f, lo, mid, 1.0f};
    }
}

}  // namespace

// A transform flattened into an origin and three world-space axis vectors, found by transforming
// the local origin and unit points. Scale ends up in the lengths of the axes, so mapping a point
// takes no further Transform calls.
struct WorldPainter::Affine {
    Vector3 o, ex, ey, ez;
    Quaternion rotation;
    Vector3 centre;  // world position of the local origin

    static Affine Of(const Transform& t) {
        Affine m;
        m.o = t.TransformPoint(Vector3::zero);
        m.ex = t.TransformPoint(Vector3::right) - m.o;
        m.ey = t.TransformPoint(Vector3::up) - m.o;
        m.ez = t.TransformPoint(Vector3::forward) - m.o;
        m.rotation = t.rotation();
        m.centre = m.o;
        return m;
    }
    Vector3 Point(Vector3 p) const { return o + ex * p.x + ey * p.y + ez * p.z; }
    // Turned by the rotation alone, without scale, and brought back to unit length so that Shade
    // can use the dot product directly.
    Vector3 Normal(Vector3 n) const { return Normalized(rotation * n); }
};

// A parametric patch: position and normal from (s, t), cut at sCuts × tCuts.
struct WorldPainter::Surface {
    // Not owned: the Affine has to outlive the AddGrid call that reads it.
    const Affine* m = nullptr;
    std::function<Vector3(float, float)> position;
    std::function<Vector3(float, float)> normal;
    // Ascending cut positions. AddGrid draws the cells between neighbouring cuts, so fewer than
    // two in either list means nothing is drawn.
    std::vector<float> sCuts, tCuts;
    // Texture coordinates: u = s × ku + offU, v = t × kv + offV (used when texture >= 0).
    float ku = 1.0f, offU = 0.0f, kv = 1.0f, offV = 0.0f;
    // Index from TextureIndex; -1 means plain colour, and the texture coordinates are then left
    // alone.
    int texture = -1;
    Color color = Color::white;
    // Second colour for every `stripeEvery` t-cells (a striped sphere); 0 = none.
    int stripeEvery = 0;
    Color stripe;
    bool lit = true;
    bool twoSided = false;
    // The test takes the direction from the local origin to the cell as "outwards", so the shape
    // must also enclose its origin.
    bool cullBack = false;  // convex shapes: drop faces turned away from the camera
    int order = 0;
};

// Emit divides by camera z, so the near distance is held at 0.001 or more, and far is kept beyond
// near. The initialiser of far_ reads near_, which therefore has to be declared earlier in the
// class.
WorldPainter::WorldPainter(const Camera::View& view, float nearClip, float farClip, const ScreenFit& fit,
                           const Looks* looks)
    : view_(view), looks_(looks), inverseRotation_(Quaternion::Inverse(view.rotation)), near_(std::max(nearClip, 1e-3f)),
      far_(std::max(farClip, near_ + 1e-3f)), fit_(fit) {
    // Half the height and width of the view one unit ahead of the camera. A 60 degree field of
    // view gives halfH_ = 0.577, and at 16:9 halfW_ = 1.026.
    halfH_ = std::tan(view.fieldOfView * 0.5f * kPi / 180.0f);
    halfW_ = halfH_ * (view.height > 0 ? view.width / view.height : 1.0f);
    lightDir_ = Normalized(Vector3{0.35f, -1.0f, 0.5f});
    // The first active directional light in the list replaces the default direction; further ones
    // are ignored. lightDir_ points the way the light travels, not towards its source.
    for (const Light* light : Light::all()) {
        if (light->type != LightType::Directional || !light->isActiveAndEnabled()) continue;
        lightDir_ = Normalized(light->transform()->forward());
        break;
    }
}

// The resulting z is the distance ahead of the camera, which near clipping, fog and depth sorting
// all use.
Vector3 WorldPainter::ToCamera(Vector3 world) const { return inverseRotation_ * (world - view_.position); }

// The looks may override either end of linear fog, and an end they leave out falls back to
// RenderSettings. With start 10 and end 50, a point at z = 20 gets 0.25 of the fog colour.
Color WorldPainter::Fogged(Color c, Vector3 cameraPoint) const {
    float amount = RenderSettings::FogAmount(cameraPoint.z);
    if (RenderSettings::fog && RenderSettings::fogMode == FogMode::Linear && looks_ && (looks_->fogStart || looks_->fogEnd)) {
        const float start = looks_->fogStart.value_or(RenderSettings::fogStartDistance);
        const float end = looks_->fogEnd.value_or(RenderSettings::fogEndDistance);
        const float d = std::max(0.0f, cameraPoint.z);
        // An end at or before the start would divide by zero or a negative span, so the fog
        // becomes a hard step at the end distance.
        amount = end > start ? std::clamp((d - start) / (end - start), 0.0f, 1.0f) : (d >= end ? 1.0f : 0.0f);
    }
    if (amount <= 0.0f) return c;
    Color f = RenderSettings::fogColor;
    // Fog changes the colour but not the opacity, so a see-through surface stays as see-through as
    // it was.
    f.a = c.a;
    return Color::LerpUnclamped(c, f, amount);
}

// Brightness from 0.5 to 1 for a unit normal. Facing the light gives 1, 60 degrees away gives
// 0.75, and edge-on or turned away gives 0.5. With twoSided, a surface turned away counts as one
// facing the light.
float WorldPainter::Shade(Vector3 worldNormal, bool twoSided) const {
    float d = -Vector3::Dot(worldNormal, lightDir_);
    if (twoSided) d = std::abs(d);
    return kAmbient + (1.0f - kAmbient) * std::max(0.0f, d);
}

// Finds the id or appends it. Triangles store the index, so existing entries must keep their
// places. The "tile:" prefix used by the mesh methods makes a repeated texture a separate entry
// from the same picture drawn as a sprite.
int WorldPainter::TextureIndex(std::string_view id) {
    for (std::size_t i = 0; i < textures_.size(); ++i)
        if (textures_[i] == id) return static_cast<int>(i);
    textures_.emplace_back(id);
    return static_cast<int>(textures_.size() - 1);
}

// Splits a..b into equal steps and, when tiled, adds a cut wherever the texture coordinate passes
// a whole number. AddGrid fits each cell into one copy of the picture, which works only if no cell
// spans two. An empty or non-finite range returns no cuts, so nothing is drawn.
std::vector<float> WorldPainter::Cuts(float a, float b, float step, bool tiled, float k, float offset) {
    std::vector<float> cuts;
    if (!(b > a) || !std::isfinite(a) || !std::isfinite(b)) return cuts;
    // Rounding up keeps cells no larger than the step, short of the 4096 limit: 0..1 with step 0.3
    // gives 4 cells of 0.25.
    const int n = std::clamp(static_cast<int>(std::ceil((b - a) / std::max(step, 1e-4f))), 1, 4096);
    for (int i = 0; i <= n; ++i) cuts.push_back(a + (b - a) * i / n);
    if (tiled && k != 0.0f && std::isfinite(k) && std::isfinite(offset)) {
        // With a = 0, b = 1, k = 2.5 and offset 0.25 the coordinate runs from 0.25 to 2.75, so the
        // seams at 1 and 2 become cuts at 0.3 and 0.7. A negative k runs backwards, hence the
        // swap.
        float u0 = a * k + offset, u1 = b * k + offset;
        if (u0 > u1) std::swap(u0, u1);
        // A texture repeated very many times would be noise anyway; keep the cut count bounded.
        if (u1 - u0 <= 512.0f)
            for (float w = std::ceil(u0); w < u1; w += 1.0f) {
                const float s = (w - offset) / k;
                if (s > a && s < b) cuts.push_back(s);
            }
        std::sort(cuts.begin(), cuts.end());
        // A seam that falls on a regular cut would otherwise leave a cell of almost no width.
        cuts.erase(std::unique(cuts.begin(), cuts.end(), [](float x, float y) { return std::abs(x - y) < 1e-5f; }),
                   cuts.end());
    }
    return cuts;
}

// With split, each triangle sorts by its own depth; without it, the whole object shares the depth
// of its centre and its pieces keep their order of emission. The layer goes back to 1, so a caller
// that wants another must set it after this call.
void WorldPainter::BeginObject(Vector3 worldCentre, bool split) {
    split_ = split;
    layer_ = 1;
    objectDepth_ = ToCamera(worldCentre).z;
}

void WorldPainter::Emit(const Vertex& a, const Vertex& b, const Vertex& c, int texture, int order) {
    // Cut the triangle at the near plane (z = near): keep what lies in front of it.
    Vertex in[3] = {a, b, c};
    // Cutting a triangle with one plane leaves at most four corners.
    Vertex poly[4];
    int count = 0;
    for (int i = 0; i < 3; ++i) {
        const Vertex& p = in[i];
        const Vertex& q = in[(i + 1) % 3];
        const bool pIn = p.p.z >= near_, qIn = q.p.z >= near_;
        if (pIn) poly[count++] = p;
        if (pIn != qIn) {
            // Reached only when one end is in front and the other behind, so the two depths differ
            // and the divisor is not zero. With near = 1 and depths 3 and -1, t = -2 / -4 = 0.5.
            const float t = (near_ - p.p.z) / (q.p.z - p.p.z);
            Vertex x;
            x.p = Vector3::LerpUnclamped(p.p, q.p, t);
            x.color = Color::LerpUnclamped(p.color, q.color, t);
            x.u = p.u + (q.u - p.u) * t;
            x.v = p.v + (q.v - p.v) * t;
            poly[count++] = x;
        }
    }
    // Nothing remains when all three corners lie behind the near plane; one corner in front leaves
    // 3 points, two leave 4.
    if (count < 3) return;
    // Dropped only when even the nearest corner is past far_. A triangle that straddles the far
    // distance is drawn whole.
    if (std::min({a.p.z, b.p.z, c.p.z}) > far_) return;

    DrawVertex out[4];
    float centre = 0.0f;
    for (int i = 0; i < count; ++i) {
        const Vector3& p = poly[i].p;
        // Perspective division to -1..1 across the view, then to view pixels: a point halfway from
        // the centre to the right edge of a 1920 wide view lands at 1440. The near cut has kept
        // p.z away from zero.
        const float sx = (p.x / (p.z * halfW_) + 1.0f) * 0.5f * view_.width;
        const float sy = (p.y / (p.z * halfH_) + 1.0f) * 0.5f * view_.height;
        const Vector2 w = fit_.ScreenToWindow({sx, sy});
        out[i] = DrawVertex{w.x, w.y, Fogged(poly[i].color, p), poly[i].u, poly[i].v};
        centre += p.z;
    }
    centre /= static_cast<float>(count);
    // A fan around corner 0: four corners give the triangles 0-1-2 and 0-2-3.
    for (int i = 1; i + 1 < count; ++i) {
        DrawTriangle t;
        t.v[0] = out[0];
        t.v[1] = out[i];
        t.v[2] = out[i + 1];
        t.depth = split_ ? centre : objectDepth_;
        t.texture = texture;
        t.order = order;
        t.layer = layer_;
        triangles_.push_back(t);
    }
}

// Evaluates the surface once per grid point, s running fastest (index j * ns + i), then emits two
// triangles per cell.
void WorldPainter::AddGrid(const Surface& s) {
    if (s.sCuts.size() < 2 || s.tCuts.size() < 2) return;
    const bool textured = s.texture >= 0;
    const std::size_t ns = s.sCuts.size(), nt = s.tCuts.size();
    // Corner positions, camera-space points and shaded colours, computed once per grid point.
    std::vector<Vector3> world(ns * nt);
    std::vector<Vertex> vert(ns * nt);
    for (std::size_t j = 0; j < nt; ++j) {
        for (std::size_t i = 0; i < ns; ++i) {
            const float sv = s.sCuts[i], tv = s.tCuts[j];
            const Vector3 w = s.m->Point(s.position(sv, tv));
            world[j * ns + i] = w;
            Vertex& v = vert[j * ns + i];
            v.p = ToCamera(w);
            v.color = s.color;
            if (s.lit) {
                const float shade = Shade(s.m->Normal(s.normal(sv, tv)), s.twoSided);
                v.color = Color{s.color.r * shade, s.color.g * shade, s.color.b * shade, s.color.a};
            }
        }
    }
    for (std::size_t j = 0; j + 1 < nt; ++j) {
        for (std::size_t i = 0; i + 1 < ns; ++i) {
            const std::size_t i00 = j * ns + i, i10 = i00 + 1, i01 = i00 + ns, i11 = i01 + 1;
            // A cell whose outward direction points the same way as the line of sight is on the
            // far side. Without this, hidden faces of an object sorted as a whole could be painted
            // over the visible ones.
            if (s.cullBack) {
                const Vector3 mid = (world[i00] + world[i11]) * 0.5f;
                if (Vector3::Dot(mid - s.m->centre, mid - view_.position) > 0.0f) continue;
            }
            // Copies, because neighbouring cells share these points but may need other texture
            // coordinates or the stripe colour.
            Vertex c00 = vert[i00], c10 = vert[i10], c01 = vert[i01], c11 = vert[i11];
            // With stripeEvery = 4, rows 0 to 3 keep the main colour, 4 to 7 take the stripe, 8 to
            // 11 the main colour again.
            if (s.stripeEvery > 0 && (j / s.stripeEvery) % 2 == 1) {
                // Same shading, the other colour.
                auto restripe = [&](Vertex& v, std::size_t idx) {
                    // The flat index is taken apart again: the remainder by ns is the s cut, the
                    // quotient the t cut.
                    const float shade = s.lit ? Shade(s.m->Normal(s.normal(s.sCuts[idx % ns], s.tCuts[idx / ns])), s.twoSided) : 1.0f;
                    v.color = Color{s.stripe.r * shade, s.stripe.g * shade, s.stripe.b * shade, s.stripe.a};
                };
                restripe(c00, i00);
                restripe(c10, i10);
                restripe(c01, i01);
                restripe(c11, i11);
            }
            if (textured) {
                const float s0 = s.sCuts[i], s1 = s.sCuts[i + 1], t0 = s.tCuts[j], t1 = s.tCuts[j + 1];
                const float u0 = s0 * s.ku + s.offU, u1 = s1 * s.ku + s.offU;
                const float v0 = t0 * s.kv + s.offV, v1 = t1 * s.kv + s.offV;
                // The whole part at the middle of the cell tells which repeat it lies in. A cell
                // from 2.0 to 2.5 has its middle at 2.25, so 2 is subtracted and it uses 0 to 0.5.
                // Clamping takes up rounding errors at the seams.
                const float bu = std::floor((u0 + u1) * 0.5f), bv = std::floor((v0 + v1) * 0.5f);
                auto clampUnit = [](float x) { return std::clamp(x, 0.0f, 1.0f); };
                c00.u = clampUnit(u0 - bu); c10.u = clampUnit(u1 - bu); c01.u = c00.u; c11.u = c10.u;
                c00.v = clampUnit(v0 - bv); c01.v = clampUnit(v1 - bv); c10.v = c00.v; c11.v = c01.v;
            }
            Emit(c00, c10, c11, s.texture, s.order);
            Emit(c00, c11, c01, s.texture, s.order);
        }
    }
}

// Levels in the lower half drop particles and glows and thin trails to every third point; the
// others keep the defaults of Detail.
WorldPainter::Detail WorldPainter::Detail::ForLevel(int qualityLevel) {
    Detail d;
    if (qualityLevel < QualitySettings::kLevelCount / 2) {
        d.particles = false;
        d.glows = false;
        d.trailStride = 3;
    }
    return d;
}

// The order of these loops decides only between triangles equal in layer, depth and sorting order,
// where the earlier one is painted first.
void WorldPainter::AddScene() {
    for (const Renderer* r : Renderer::all())
        if (r->isVisible()) AddRenderer(*r);
    for (const SpriteRenderer* s : SpriteRenderer::all())
        if (s->isVisible()) AddSprite(*s);
    for (const TrailRenderer* t : TrailRenderer::all())
        if (t->isVisible()) AddTrail(*t);
    // Effects on UI objects are drawn with their canvas (UiPainter.h).
    for (const ParticleSystem* p : ParticleSystem::all())
        if (p->gameObject() && p->gameObject()->activeInHierarchy() && !dynamic_cast<const RectTransform*>(p->transform()))
            AddParticles(*p);
}

// What a registered shape's maker builds, drawn with the renderer's material.
class WorldPainter::Builder final : public MeshBuilder {
public:
    // Holds references to the painter, the renderer and a local Affine, so it is good only for the
    // duration of the maker call. Its meshes use the painter's current material state.
    Builder(WorldPainter& painter, const Renderer& r, const Affine& m) : p_(painter), r_(r), m_(m) {}

    void Box(Vector3 size) override {
        if (Shows()) p_.AddCube(m_, size);
    }
    void Sphere(float diameter) override {
        if (Shows()) p_.AddRound(m_, diameter);
    }
    // Goes straight to AddSphere, so a see-through striped sphere stays a mesh, while Sphere can
    // turn into a halo.
    void StripedSphere(float diameter) override {
        if (Shows()) p_.AddSphere(m_, diameter, true);
    }
    void Ring(float outerDiameter, float width, float depth) override {
        if (Shows()) p_.AddRing(m_, outerDiameter, width, depth);
    }
    void Diamond(float diameter) override {
        if (Shows()) p_.AddDiamond(m_, diameter);
    }
    void ColourFromPicture(std::string_view id) override {
        if (id.empty()) return;
        // The fill colour the looks hold for this picture, or else a hue made from its name.
        const Color own = p_.looks_ && p_.looks_->HasSprite(id) ? p_.looks_->Art(id).fill : HueFor(id);
        // Starts from the renderer's own colour, not from mat_.color, so a second call replaces
        // the first instead of multiplying onto it. Only meshes added afterwards are affected, and
        // lit_ is worked out again because alpha may have changed.
        p_.mat_.color = own * r_.material.color;
        p_.lit_ = !p_.unlit_ && p_.mat_.color.a >= 1.0f;
    }

private:
    bool Shows() const { return p_.mat_.color.a > 0.0f; }

    WorldPainter& p_;
    const Renderer& r_;
    const Affine& m_;
};

// Merges the renderer's material with the look of the same name, picks depth and layer, then
// builds the custom or built-in shape. The merged state stays in members until the next renderer.
void WorldPainter::AddRenderer(const Renderer& r) {
    const Transform* t = r.transform();
    if (!t) return;
    const ShapeMaker* maker = nullptr;
    // A custom shape name with no registered maker draws nothing; it does not fall back to the
    // built-in shape.
    if (!r.customShape.empty() && !(maker = ShapeMakers::Find(r.customShape))) return;
    mat_ = r.material;
    // Reset for each renderer, since a material without a look would otherwise keep the flags of
    // the previous one.
    unlit_ = false;
    disc_ = false;
    bool backdrop = false;
    if (const MaterialLook* look = looks_ ? looks_->Material(r.material.name) : nullptr) {
        backdrop = look->backdrop;
        disc_ = look->disc;
        mat_.color = look->color * r.material.color;
        // The material's own texture wins and the look only fills a gap, whereas colours and
        // texture scales are multiplied together.
        if (mat_.texture.empty()) mat_.texture = look->texture;
        mat_.mainTextureScale = {r.material.mainTextureScale.x * look->textureScale.x,
                                 r.material.mainTextureScale.y * look->textureScale.y};
        unlit_ = look->unlit;
    }
    // Only opaque materials are shaded; see-through ones show their plain colour.
    lit_ = !unlit_ && mat_.color.a >= 1.0f;
    // A maker may still change the colour (ColourFromPicture): its meshes check it themselves.
    if (!maker && mat_.color.a <= 0.0f) return;
    order_ = r.sortingOrder;
    const Affine m = Affine::Of(*t);
    // Objects bigger than this are cut up for sorting: they reach past their neighbours.
    constexpr float kWholeObjectSize = 6.0f;
    // The longest world-space side. A cube of size 2 scaled by 4 measures 8, so its triangles are
    // sorted one by one.
    const float extent = std::max({(m.ex * r.size.x).magnitude(), (m.ey * r.size.y).magnitude(), (m.ez * r.size.z).magnitude()});
    const bool stretched = !maker && (r.shape == ShapeKind::Tube || r.shape == ShapeKind::Plane);
    BeginObject(m.centre, stretched || extent > kWholeObjectSize);
    // Must follow BeginObject, which resets the layer. Lower layers are painted first whatever
    // their depth: backdrops (-1), then tubes (0), then everything else (1).
    if (!maker && r.shape == ShapeKind::Tube) layer_ = 0;
    if (backdrop) layer_ = -1;
    if (maker) {
        Builder builder(*this, r, m);
        SafeCall(&r, "the shape maker \"" + r.customShape + "\"", [&] { (*maker)(r, builder); });
        return;
    }
    switch (r.shape) {
        case ShapeKind::Tube: AddTube(r, m); break;
        case ShapeKind::Plane: AddPlane(r, m); break;
        case ShapeKind::Cube: AddCube(m, r.size); break;
        case ShapeKind::Sphere: AddRound(m, r.size.x); break;
    }
}

void WorldPainter::AddCube(const Affine& m, Vector3 size) {
    if (disc_) AddDisc(m, size);
    else AddBox(m, size);
}

void WorldPainter::AddRound(const Affine& m, float diameter) {
    // An unlit see-through sphere is a glow: a soft halo reads better than a bubble.
    if (!lit_ && mat_.color.a < 1.0f) {
        // With glows switched off nothing is drawn; there is no fallback to the mesh. An opaque
        // unlit sphere still takes the branch below.
        if (detail_.glows) AddHalo(m, diameter);
    }
    else AddSphere(m, diameter, false);
}

// Builds the inside and outside of an open tube running from local z = 0 to its length, limited to
// the stretch within far distance of the camera, so a very long tube costs no more than its
// visible part.
void WorldPainter::AddTube(const Renderer& r, const Affine& m) {
    const float radius = r.size.x * 0.5f, length = r.size.z;
    if (!(radius > 0.0f) || !(length > 0.0f)) return;
    const float zScale = std::max(m.ez.magnitude(), 1e-6f);
    const Vector3 camLocal = r.transform()->InverseTransformPoint(view_.position);
    // The far distance in local units: 100 world units at a z scale of 2 are 50 local ones.
    const float reach = far_ / zScale;
    const float z0 = std::max(0.0f, camLocal.z - reach), z1 = std::min(length, camLocal.z + reach);
    if (!(z1 > z0)) return;

    Surface s;
    s.m = &m;
    s.position = [radius](float z, float t) {
        const float a = t * 2.0f * kPi;
        return Vector3{radius * std::cos(a), radius * std::sin(a), z};
    };
    // Normals point at the axis, since the tube is mostly met from within; twoSided lights the
    // outside alike.
    s.normal = [](float, float t) {
        const float a = t * 2.0f * kPi;
        return Vector3{-std::cos(a), -std::sin(a), 0.0f};
    };
    const bool textured = !mat_.texture.empty();
    if (textured) s.texture = TextureIndex("tile:" + mat_.texture);
    // Dividing by the diameter repeats the texture once per diameter of length at scale 1: a tube
    // 4 wide and 20 long shows 5 repeats.
    s.ku = mat_.mainTextureScale.x / r.size.x;
    s.offU = mat_.mainTextureOffset.x;
    s.kv = mat_.mainTextureScale.y;
    s.offV = mat_.mainTextureOffset.y;
    // Rings grow longer away from the camera: the far tube is small on screen.
    std::vector<float> zs{z0};
    while (zs.back() < z1) {
        const float distance = std::abs(zs.back() - camLocal.z) * zScale;
        // A step is 12% of the distance, between 1 and 40 world units: 12 at a distance of 100.
        // The lower limit also keeps the loop moving when the camera is level with a ring.
        const float step = std::clamp(distance * 0.12f, 1.0f, 40.0f) / zScale;
        zs.push_back(std::min(z1, zs.back() + step));
    }
    if (textured && s.ku != 0.0f) {
        // With the whole range as its step, Cuts adds only the two ends and the texture seams,
        // which are then merged into the rings.
        const std::vector<float> seams = Cuts(z0, z1, z1 - z0, true, s.ku, s.offU);
        zs.insert(zs.end(), seams.begin(), seams.end());
        std::sort(zs.begin(), zs.end());
        zs.erase(std::unique(zs.begin(), zs.end(), [](float x, float y) { return std::abs(x - y) < 1e-5f; }), zs.end());
    }
    s.sCuts = std::move(zs);
    s.tCuts = Cuts(0.0f, 1.0f, 1.0f / kTubeSides, textured, s.kv, s.offV);
    s.color = mat_.color;
    s.lit = lit_;
    s.twoSided = true;
    s.order = order_;
    AddGrid(s);
}

// A flat sheet in the local xz plane, centred on the origin. It has no culling, so it shows from
// both sides.
void WorldPainter::AddPlane(const Renderer& r, const Affine& m) {
    const float w = r.size.x, d = r.size.z;
    Surface s;
    s.m = &m;
    // s runs along z and t across x, as along a tube: u follows the length.
    s.position = [w, d](float a, float b) { return Vector3{(b - 0.5f) * w, 0.0f, (a - 0.5f) * d}; };
    s.normal = [](float, float) { return Vector3::up; };
    const bool textured = !mat_.texture.empty();
    if (textured) s.texture = TextureIndex("tile:" + mat_.texture);
    s.ku = mat_.mainTextureScale.x;
    s.offU = mat_.mainTextureOffset.x;
    s.kv = mat_.mainTextureScale.y;
    s.offV = mat_.mainTextureOffset.y;
    // Tiles of 2 units, at most kMaxGridCells a side: a huge backdrop stays a few hundred pieces.
    const float worldW = (m.ex * w).magnitude(), worldD = (m.ez * d).magnitude();
    // The step is a fraction of the side. A side 8 units long gives 0.25 and 4 cells; one of 480
    // is held at 1/24 and gives 24, before any texture seams are added.
    s.sCuts = Cuts(0.0f, 1.0f, std::max(2.0f / std::max(worldD, 1e-3f), 1.0f / kMaxGridCells), textured, s.ku, s.offU);
    s.tCuts = Cuts(0.0f, 1.0f, std::max(2.0f / std::max(worldW, 1e-3f), 1.0f / kMaxGridCells), textured, s.kv, s.offV);
    s.color = mat_.color;
    s.lit = lit_;
    s.twoSided = true;
    s.order = order_;
    AddGrid(s);
}

void WorldPainter::AddBox(const Affine& m, Vector3 size) {
    const Vector3 h = size * 0.5f;
    const bool textured = !mat_.texture.empty();
    const int texture = textured ? TextureIndex("tile:" + mat_.texture) : -1;
    // Each face: its normal axis and sign; s and t run over the other two axes.
    struct Face {
        int axis;
        float sign;
    };
    for (const Face f : {Face{0, 1}, Face{0, -1}, Face{1, 1}, Face{1, -1}, Face{2, 1}, Face{2, -1}}) {
        // The other two axes in cyclic order: for the y faces (axis 1), s runs along z and t along
        // x.
        const int sa = (f.axis + 1) % 3, ta = (f.axis + 2) % 3;
        Surface s;
        s.m = &m;
        s.position = [h, f, sa, ta](float a, float b) {
            Vector3 p;
            p[f.axis] = h[f.axis] * f.sign;
            p[sa] = (a - 0.5f) * 2.0f * h[sa];
            p[ta] = (b - 0.5f) * 2.0f * h[ta];
            return p;
        };
        s.normal = [f](float, float) {
            Vector3 n;
            n[f.axis] = f.sign;
            return n;
        };
        s.texture = texture;
        s.ku = mat_.mainTextureScale.x;
        s.offU = mat_.mainTextureOffset.x;
        s.kv = mat_.mainTextureScale.y;
        s.offV = mat_.mainTextureOffset.y;
        Vector3 us, ut;
        // The face's two edges as local vectors, measured through the Affine so that the cell
        // count follows the scaled size. Cells are about 3 world units, within the same limit per
        // side.
        us[sa] = 2.0f * h[sa];
        ut[ta] = 2.0f * h[ta];
        const float ws = (m.ex * us.x + m.ey * us.y + m.ez * us.z).magnitude();
        const float wt = (m.ex * ut.x + m.ey * ut.y + m.ez * ut.z).magnitude();
        s.sCuts = Cuts(0.0f, 1.0f, std::max(3.0f / std::max(ws, 1e-3f), 1.0f / kMaxGridCells), textured, s.ku, s.offU);
        s.tCuts = Cuts(0.0f, 1.0f, std::max(3.0f / std::max(wt, 1e-3f), 1.0f / kMaxGridCells), textured, s.kv, s.offV);
        s.color = mat_.color;
        s.lit = lit_;
        s.cullBack = true;
        s.order = order_;
        AddGrid(s);
    }
}

void WorldPainter::AddSphere(const Affine& m, float diameter, bool striped) {
    const float radius = diameter * 0.5f;
    if (!(radius > 0.0f)) return;
    Surface s;
    s.m = &m;
    // s: latitude from pole to pole, t: longitude. A striped sphere's poles lie on its local x axis.
    if (striped) {
        // The stripes run from pole to pole, so a turn about local x carries them round and makes
        // the rolling visible.
        s.position = [radius](float lat, float lon) {
            const float a = lat * kPi, b = lon * 2.0f * kPi;
            return Vector3{radius * std::cos(a), radius * std::sin(a) * std::cos(b), radius * std::sin(a) * std::sin(b)};
        };
        s.normal = [](float lat, float lon) {
            const float a = lat * kPi, b = lon * 2.0f * kPi;
            return Vector3{std::cos(a), std::sin(a) * std::cos(b), std::sin(a) * std::sin(b)};
        };
        s.stripeEvery = kStripeCells;
        s.stripe = StripeColor(mat_.color);
    } else {
        s.position = [radius](float lat, float lon) {
            const float a = lat * kPi, b = lon * 2.0f * kPi;
            return Vector3{radius * std::sin(a) * std::cos(b), radius * std::cos(a), radius * std::sin(a) * std::sin(b)};
        };
        s.normal = [](float lat, float lon) {
            const float a = lat * kPi, b = lon * 2.0f * kPi;
            return Vector3{std::sin(a) * std::cos(b), std::cos(a), std::sin(a) * std::sin(b)};
        };
    }
    s.sCuts = Cuts(0.0f, 1.0f, 1.0f / kSphereLatitudes, false, 0, 0);
    s.tCuts = Cuts(0.0f, 1.0f, 1.0f / kSphereLongitudes, false, 0, 0);
    s.color = mat_.color;
    s.lit = lit_;
    s.cullBack = true;
    s.order = order_;
    AddGrid(s);
}

// A flat disc in the local xy plane, as wide as the smaller of x and y; size.z is ignored. It
// turns with the object instead of facing the camera, and one shade serves both sides.
void WorldPainter::AddDisc(const Affine& m, Vector3 size) {
    const float radius = std::min(size.x, size.y) * 0.5f;
    if (!(radius > 0.0f)) return;
    const float shade = lit_ ? Shade(m.Normal(Vector3::back), true) : 1.0f;
    const Color c{mat_.color.r * shade, mat_.color.g * shade, mat_.color.b * shade, mat_.color.a};
    const Vertex centre{ToCamera(m.Point(Vector3::zero)), c};
    for (int i = 0; i < kRingSegments; ++i) {
        const float a0 = 2.0f * kPi * i / kRingSegments, a1 = 2.0f * kPi * (i + 1) / kRingSegments;
        const Vertex p0{ToCamera(m.Point({radius * std::cos(a0), radius * std::sin(a0), 0})), c};
        const Vertex p1{ToCamera(m.Point({radius * std::cos(a1), radius * std::sin(a1), 0})), c};
        Emit(centre, p0, p1, -1, order_);
    }
}

// A square in the camera's own right and up directions, so it faces the viewer however the object
// is turned. Only the scaled length of the local x axis sets its size.
void WorldPainter::AddHalo(const Affine& m, float diameter) {
    const float radius = (m.ex * (diameter * 0.5f)).magnitude();
    if (!(radius > 0.0f)) return;
    const int texture = TextureIndex("particle");
    const Vector3 right = view_.rotation * Vector3::right * radius, up = view_.rotation * Vector3::up * radius;
    const Color c = mat_.color;
    const Vertex tl{ToCamera(m.centre - right + up), c, 0, 0}, tr{ToCamera(m.centre + right + up), c, 1, 0};
    const Vertex bl{ToCamera(m.centre - right - up), c, 0, 1}, br{ToCamera(m.centre + right - up), c, 1, 1};
    Emit(tl, tr, br, texture, order_);
    Emit(tl, br, bl, texture, order_);
}

void WorldPainter::AddDiamond(const Affine& m, float diameter) {
    const float radius = diameter * 0.5f;
    if (!(radius > 0.0f)) return;
    const Color c = mat_.color;
    const bool lit = lit_;
    // The stone is lopsided: diameter 2 puts the top at 0.75 and the bottom at -1.1, around a
    // six-sided girdle at y = 0.
    const Vector3 top{0, radius * 0.75f, 0}, bottom{0, -radius * 1.1f, 0};
    constexpr int kSides = 6;
    for (int i = 0; i < kSides; ++i) {
        const float a0 = 2.0f * kPi * i / kSides, a1 = 2.0f * kPi * (i + 1) / kSides;
        const Vector3 p0{radius * std::cos(a0), 0, radius * std::sin(a0)};
        const Vector3 p1{radius * std::cos(a1), 0, radius * std::sin(a1)};
        for (const Vector3 apex : {top, bottom}) {
            const Vector3 w0 = m.Point(p0), w1 = m.Point(p1), wa = m.Point(apex);
            const Vector3 mid = (w0 + w1 + wa) / 3.0f;
            if (Vector3::Dot(mid - m.centre, mid - view_.position) > 0.0f) continue;
            // Facets are flat: one shade per face, so the stone sparkles as it turns.
            const Vector3 n = Normalized(mid - m.centre);
            // The direction from the centre to the middle of the facet serves as its normal, both
            // here and in the culling test above.
            const float shade = lit ? Shade(n, false) : 1.0f;
            const Color fc{c.r * shade, c.g * shade, c.b * shade, c.a};
            Emit({ToCamera(w0), fc}, {ToCamera(w1), fc}, {ToCamera(wa), fc}, -1, order_);
        }
    }
}

// A band in the local xy plane, its width measured inwards from the outer edge. A width of at
// least the outer radius closes the hole, and the inner wall is then left out.
void WorldPainter::AddRing(const Affine& m, float outerDiameter, float width, float depth) {
    const float outer = outerDiameter * 0.5f;
    const float inner = std::max(0.0f, outer - width);
    const float halfDepth = std::max(0.0f, depth * 0.5f);
    if (!(outer > 0.0f)) return;
    const Color c = mat_.color;
    const bool lit = lit_;
    auto add = [&](Vector3 a, Vector3 b, Vector3 cc, Vector3 d, Vector3 normal) {
        // A ring is a closed solid: faces turned away from the camera are hidden by the others.
        const Vector3 worldNormal = m.Normal(normal);
        const Vector3 mid = m.Point((a + cc) * 0.5f);
        // A ring without depth has only its front face, so it is not culled and stays visible from
        // behind.
        if (halfDepth > 0.0f && Vector3::Dot(worldNormal, mid - view_.position) > 0.0f) return;
        const float shade = lit ? Shade(worldNormal, true) : 1.0f;
        const Color fc{c.r * shade, c.g * shade, c.b * shade, c.a};
        const Vertex va{ToCamera(m.Point(a)), fc}, vb{ToCamera(m.Point(b)), fc};
        const Vertex vc{ToCamera(m.Point(cc)), fc}, vd{ToCamera(m.Point(d)), fc};
        Emit(va, vb, vc, -1, order_);
        Emit(va, vc, vd, -1, order_);
    };
    // Walls and back face first, faces last: seen from either side, a face covers the walls.
    const Vector3 front{0, 0, -halfDepth}, back{0, 0, halfDepth};
    // In an object sorted as a whole all triangles have equal depth, and the order of emission
    // decides what covers what. That is why the passes cannot be merged.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < kRingSegments; ++i) {
            const float a0 = 2.0f * kPi * i / kRingSegments, a1 = 2.0f * kPi * (i + 1) / kRingSegments;
            const Vector3 d0{std::cos(a0), std::sin(a0), 0}, d1{std::cos(a1), std::sin(a1), 0};
            if (pass == 0 && halfDepth > 0.0f) {
                // The outer wall's normal points away from the axis; the inner wall's is negated
                // to point towards it, since it is seen across the hole.
                add(d0 * outer + front, d0 * outer + back, d1 * outer + back, d1 * outer + front, (d0 + d1) * 0.5f);
                if (inner > 0.0f)
                    add(d0 * inner + front, d0 * inner + back, d1 * inner + back, d1 * inner + front, (d0 + d1) * -0.5f);
            }
            if (pass == 1) {
                if (halfDepth > 0.0f)
                    add(d0 * inner + back, d0 * outer + back, d1 * outer + back, d1 * inner + back, Vector3::forward);
                add(d0 * inner + front, d0 * outer + front, d1 * outer + front, d1 * inner + front, Vector3::back);
            }
        }
    }
}

void WorldPainter::AddSprite(const SpriteRenderer& sprite) {
    if (sprite.sprite.empty() || sprite.color.a <= 0.0f) return;
    const Affine m = Affine::Of(*sprite.transform());
    // Both triangles share one depth, so nothing can slip between the halves of a picture.
    BeginObject(m.centre, false);
    const float hw = sprite.size.x * 0.5f, hh = sprite.size.y * 0.5f;
    const int texture = TextureIndex(sprite.sprite);
    float u0 = 0.0f, u1 = 1.0f, v0 = 0.0f, v1 = 1.0f;  // v = 0 is the picture's top row
    // Flipping swaps texture coordinates and leaves the corners in place.
    if (sprite.flipX) std::swap(u0, u1);
    if (sprite.flipY) std::swap(v0, v1);
    const Color c = sprite.color;
    const Vertex tl{ToCamera(m.Point({-hw, hh, 0})), c, u0, v0}, tr{ToCamera(m.Point({hw, hh, 0})), c, u1, v0};
    const Vertex bl{ToCamera(m.Point({-hw, -hh, 0})), c, u0, v1}, br{ToCamera(m.Point({hw, -hh, 0})), c, u1, v1};
    // The sorting order counts only between equal depths; a nearer sprite covers a farther one
    // whatever their orders.
    Emit(tl, tr, br, texture, sprite.sortingOrder);
    Emit(tl, br, bl, texture, sprite.sortingOrder);
}

// Builds a ribbon along the path that turns its flat side to the camera, with width and colour
// read by distance from the head.
void WorldPainter::AddTrail(const TrailRenderer& trail) {
    // Head first: the object itself, then the laid points from newest to oldest.
    std::vector<Vector3> points{trail.transform()->position()};
    const auto& laid = trail.points();
    // Held at 1 or more because it divides below. With stride 3 and 8 laid points, numbers 0, 3, 6
    // and the last, 7, are kept.
    const int stride = std::max(1, detail_.trailStride);
    int n = 0;
    for (auto it = laid.rbegin(); it != laid.rend(); ++it, ++n) {
        // The oldest point always stays, so a thinner trail is as long as a full one.
        if (n % stride != 0 && std::next(it) != laid.rend()) continue;
        // Points that nearly coincide give no direction to build the ribbon along, so the later
        // one is skipped.
        if (Vector3::Distance(it->position, points.back()) > 1e-4f) points.push_back(it->position);
    }
    if (points.size() < 2) return;
    std::vector<float> along(points.size(), 0.0f);
    for (std::size_t i = 1; i < points.size(); ++i) along[i] = along[i - 1] + Vector3::Distance(points[i - 1], points[i]);
    const float total = along.back();
    if (!(total > 0.0f)) return;
    Color tint = trail.material.color;
    if (const MaterialLook* look = looks_ ? looks_->Material(trail.material.name) : nullptr)
        tint = look->color * tint;
    else if (!trail.material.texture.empty())
        tint = HueFor(trail.material.texture) * tint;  // a shop trail: a colour of its own
    BeginObject(points.front(), true);
    std::vector<Vertex> left(points.size()), right(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The direction at a point comes from both neighbours, which smooths the bends; each end
        // has only one neighbour and uses itself as the other.
        const Vector3 prev = points[i == 0 ? 0 : i - 1], next = points[std::min(i + 1, points.size() - 1)];
        const Vector3 tangent = Normalized(next - prev);
        Vector3 side = Normalized(Vector3::Cross(tangent, view_.position - points[i]));
        // When the path runs straight at the camera the cross product vanishes, and the camera's
        // right keeps the ribbon from collapsing.
        if (side == Vector3::zero) side = view_.rotation * Vector3::right;
        // 0 at the head and 1 at the tail, by length and not by point count, so uneven spacing
        // does not distort the taper.
        const float u = along[i] / total;
        const Vector3 offset = side * (trail.WidthAt(u) * 0.5f);
        const Color c = trail.ColorAt(u) * tint;
        left[i] = Vertex{ToCamera(points[i] - offset), c};
        right[i] = Vertex{ToCamera(points[i] + offset), c};
    }
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        Emit(left[i], right[i], right[i + 1], -1, 0);
        Emit(left[i], right[i + 1], left[i + 1], -1, 0);
    }
}

// Each particle is a camera-facing square with the soft "particle" texture, placed by its world
// position.
void WorldPainter::AddParticles(const ParticleSystem& system) {
    if (!detail_.particles || system.particles().empty()) return;
    const int texture = TextureIndex("particle");
    const Vector3 right = view_.rotation * Vector3::right, up = view_.rotation * Vector3::up;
    for (const Particle& p : system.particles()) {
        if (p.color.a <= 0.0f || !(p.size > 0.0f)) continue;
        // Called per particle, so each one sorts by its own depth and a cloud can surround an
        // object.
        BeginObject(p.position, false);
        const Vector3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
        const Vertex tl{ToCamera(p.position - r + u), p.color, 0, 0}, tr{ToCamera(p.position + r + u), p.color, 1, 0};
        const Vertex bl{ToCamera(p.position - r - u), p.color, 0, 1}, br{ToCamera(p.position + r - u), p.color, 1, 1};
        Emit(tl, tr, br, texture, 0);
        Emit(tl, br, bl, texture, 0);
    }
}

// Hands over the triangles in painting order and empties the list. textures_ is kept, so the
// indices in the result still refer to it.
std::vector<DrawTriangle> WorldPainter::TakeSorted() {
    // Sort small keys, then move each triangle once: the triangles themselves are large.
    struct Key {
        int layer;
        float depth;
        int order;
        int index;
    };
    std::vector<Key> keys(triangles_.size());
    for (std::size_t i = 0; i < triangles_.size(); ++i)
        keys[i] = {triangles_[i].layer, triangles_[i].depth, triangles_[i].order, static_cast<int>(i)};
    // Lower layer first, then farther, then lower sorting order. std::sort does not keep equal
    // items in order, so the index settles ties; without it, pieces of one object could swap
    // places between frames.
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.depth != b.depth) return a.depth > b.depth;
        if (a.order != b.order) return a.order < b.order;
        return a.index < b.index;
    });
    std::vector<DrawTriangle> sorted;
    sorted.reserve(triangles_.size());
    for (const Key& k : keys) sorted.push_back(triangles_[static_cast<std::size_t>(k.index)]);
    triangles_.clear();
    return sorted;
}

}  // namespace engine::sdl
