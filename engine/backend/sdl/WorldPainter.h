// engine/backend/sdl/WorldPainter.h — turns the scene's render state into screen triangles.
//
// No SDL here: the painter reads the render registries (Renderer, SpriteRenderer, TrailRenderer,
// ParticleSystem, Light, RenderSettings) through one camera and produces triangles in window
// pixels, sorted far to near, which the SDL side hands to SDL_RenderGeometry. There is no depth
// buffer: small objects are drawn whole, far to near by their centres, each with its hidden faces
// dropped (a ring draws its walls before its front); large ones (the tube, planes, big boxes,
// trails) are cut into pieces sorted one by one; equal depths go by `sortingOrder`.
//
// Shapes (local space, before the object's transform; Renderer.h gives their sizes):
//   Tube        open, seen from inside, from z = 0 to z = size.z; only the part within the far
//               clip of the camera is cut, finer near the camera. The camera and the play are
//               inside it, so tubes are drawn first, behind everything else.
//   a registered shape (ShapeMakers.h): what its maker builds of the generic meshes, the box and
//               sphere of the kinds and
//     StripedSphere  a sphere whose pole is its local x axis, with stripes from pole to pole, so
//                    a sphere rolling about that axis is seen to roll
//     Ring      a flat ring in the x-y plane, centred, `depth` deep when above 0
//     Diamond   a cut stone (two six-sided pyramids), one shade per facet
// Materials: a material's name may have a look (Looks.h) that tints it, gives it a texture or
// leaves it unlit. A maker may colour its meshes by a picture (ColourFromPicture): the picture's
// look gives the colour, or a bright colour of its own made from the id, so pictures without a
// look still differ from each other.
// Lighting: the first active directional Light, else light from above and behind the camera;
// materials with alpha below 1 (glows, glass) are not lit. Fog (RenderSettings) mixes each vertex
// toward the fog colour by its depth. Textures: Tube, Plane and the box faces repeat their
// material's texture (u along the tube in tube diameters, v around it; 0..1 across other faces)
// with mainTextureScale and mainTextureOffset, so a scrolling offset scrolls the picture; other
// shapes use the material's colour alone.
// An unlit sphere with alpha below 1 is a glow and is drawn as a soft halo facing the camera.
// Sprites face the object's -z; trails are ribbons turned toward the camera; particles are
// camera-facing soft dots. Triangles crossing the near clip plane are cut at it.
// Detail follows the quality level (QualitySettings.h): below the middle level particles and
// glows (halos) are left out and trails keep one laid point in three.
#pragma once

#include "engine/Color.h"
#include "engine/Quaternion.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/backend/sdl/Looks.h"
#include "engine/backend/sdl/ScreenFit.h"
#include "engine/render/Material.h"
#include "engine/render/Camera.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Renderer;
class SpriteRenderer;
class TrailRenderer;
class ParticleSystem;
}

namespace engine::sdl {

struct DrawVertex {
    float x = 0.0f, y = 0.0f;  // window pixels
    Color color;
    float u = 0.0f, v = 0.0f;  // texture coordinates, 0..1
};

struct DrawTriangle {
    DrawVertex v[3];
    // Camera-space depth the triangle is sorted by: that of its object's centre for small objects
    // (so a ring or a ball is drawn whole, in the order its faces were made), its own centre for
    // the pieces of large ones (the tube, planes, big boxes, trails).
    float depth = 0.0f;
    int texture = -1;  // index into WorldPainter::textures(); -1 = flat colour
    int order = 0;     // sortingOrder of the source; emission order breaks the last ties
    int layer = 1;     // -1: a backdrop, 0: a tube, both drawn before everything else
};

class WorldPainter {
public:
    struct Detail {
        bool particles = true;
        bool glows = true;
        int trailStride = 1;  // every n-th laid point of a trail
        static Detail ForLevel(int qualityLevel);
    };

    // `looks` (may be null) gives named materials their colours and textures (Looks.h).
    WorldPainter(const Camera::View& view, float nearClip, float farClip, const ScreenFit& fit,
                 const Looks* looks = nullptr);

    // Everything visible in the registries.
    void AddScene();
    void SetDetail(const Detail& detail) { detail_ = detail; }
    void AddRenderer(const Renderer& renderer);
    void AddSprite(const SpriteRenderer& sprite);
    void AddTrail(const TrailRenderer& trail);
    void AddParticles(const ParticleSystem& particles);

    // The triangles, far to near. Leaves the painter empty.
    std::vector<DrawTriangle> TakeSorted();
    // Texture ids by index (DrawTriangle::texture); stable for the painter's life.
    const std::vector<std::string>& textures() const { return textures_; }

    // ---- exposed for the tests ----
    // World point to camera space (x right, y up, z depth).
    Vector3 ToCamera(Vector3 world) const;
    // Cut points from a to b: at most `step` apart, plus every point where a × k + offset
    // crosses a whole number when `tiled`, so no piece spans a texture seam.
    static std::vector<float> Cuts(float a, float b, float step, bool tiled, float k, float offset);
    // The far clip and fog: the colour a vertex at camera-space point p of colour c shows.
    Color Fogged(Color c, Vector3 cameraPoint) const;

private:
    struct Vertex {
        Vector3 p;  // camera space
        Color color;
        float u = 0.0f, v = 0.0f;
    };
    struct Affine;
    struct Surface;
    class Builder;

    int TextureIndex(std::string_view id);
    // Triangles that follow are sorted as one object at the depth of `worldCentre`, or each by
    // its own centre when `split`.
    void BeginObject(Vector3 worldCentre, bool split);
    // A triangle in camera space: near-clipped, fogged, projected.
    void Emit(const Vertex& a, const Vertex& b, const Vertex& c, int texture, int order);
    // Shade in 0..1 for a world normal (two-sided when `twoSided`).
    float Shade(Vector3 worldNormal, bool twoSided) const;

    void AddTube(const Renderer& r, const Affine& m);
    void AddPlane(const Renderer& r, const Affine& m);
    // A box, or the round pane of a "disc" look.
    void AddCube(const Affine& m, Vector3 size);
    // A sphere, or the halo of a glow.
    void AddRound(const Affine& m, float diameter);
    void AddBox(const Affine& m, Vector3 size);
    void AddSphere(const Affine& m, float diameter, bool striped);
    void AddDiamond(const Affine& m, float diameter);
    void AddHalo(const Affine& m, float diameter);
    void AddDisc(const Affine& m, Vector3 size);
    void AddRing(const Affine& m, float outerDiameter, float width, float depth);
    void AddGrid(const Surface& s);

    Camera::View view_;
    const Looks* looks_ = nullptr;
    Material mat_;     // the renderer being added, with its look applied
    bool lit_ = true;
    bool unlit_ = false;  // its look leaves it unlit
    bool disc_ = false;   // its look draws boxes as round panes
    int order_ = 0;       // its sortingOrder
    Quaternion inverseRotation_;
    float near_, far_;
    ScreenFit fit_;
    float halfW_ = 1.0f, halfH_ = 1.0f;
    Vector3 lightDir_;  // direction the light travels, world space
    std::vector<DrawTriangle> triangles_;
    bool split_ = true;
    int layer_ = 1;
    float objectDepth_ = 0.0f;
    std::vector<std::string> textures_;
    Detail detail_;
};

}  // namespace engine::sdl
