// engine/render/ShapeMakers.h — shapes a game names, made of the engine's generic meshes.
//
// A Renderer draws one of the kinds of Renderer.h, or, when its `customShape` is set, the shape
// registered under that name. The game registers its makers at start-up; each time the backend
// draws such a renderer it calls the maker with the renderer and a MeshBuilder, and whatever the
// maker builds is drawn in the renderer's local space, with its material (after the looks file's
// tint, Looks.h) and sorted as one object like every small shape. Nothing here draws: headless
// a renderer only keeps the name, and no maker is called. A name no one registered draws nothing.
// Registering a name again replaces its maker; registering an empty maker removes it. A maker
// that throws is logged and the rest of the frame is drawn. Main thread only.
#pragma once

#include "engine/Vector3.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Renderer;

// The generic meshes, in the renderer's local space (before its transform), centred on its origin.
class MeshBuilder {
public:
    virtual ~MeshBuilder() = default;

    // A box of `size`: its faces tile the material's texture, and a look with "mesh": "disc"
    // draws it as the round pane inside its x-y face instead.
    virtual void Box(Vector3 size) = 0;
    // A sphere of `diameter`. Unlit and see-through, it is a glow: a soft halo facing the camera.
    virtual void Sphere(float diameter) = 0;
    // A sphere of `diameter` whose poles lie on its local x axis, striped from pole to pole in the
    // colour and a second one (lighter on a dark colour, darker on a light one), so turning about
    // x shows.
    virtual void StripedSphere(float diameter) = 0;
    // A flat ring in the x-y plane: outer diameter, `width` from the outer edge in (the opening is
    // what is left), and `depth` deep along z when above 0.
    virtual void Ring(float outerDiameter, float width, float depth) = 0;
    // A cut stone of flat facets: two six-sided pyramids on a hexagon of `diameter` in the x-z
    // plane, the top apex 0.375 and the bottom one 0.55 diameters from it.
    virtual void Diamond(float diameter) = 0;
    // What follows takes the colour of the picture `id` (its look's colour, or a bright colour of
    // its own made from the id) times the material's colour; an empty id changes nothing.
    virtual void ColourFromPicture(std::string_view id) = 0;
};

using ShapeMaker = std::function<void(const Renderer& renderer, MeshBuilder& builder)>;

class ShapeMakers {
public:
    static void Register(std::string name, ShapeMaker maker);
    // The maker registered under `name`, or null.
    static const ShapeMaker* Find(std::string_view name);
};

}  // namespace engine
