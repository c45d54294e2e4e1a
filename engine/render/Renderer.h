// engine/render/Renderer.h — a shape drawn in the world with a material (the mesh renderer).
//
// No meshes are authored: `shape` names what the backend draws and `size` gives its dimensions in
// the object's local space, before the object's scale:
//   Plane    size.x by size.z, facing +y             Cube, Wall, Glass   a box of `size`
//   Sphere, Ball, Gem   diameter size.x              Tube   an open tube along +z, diameter size.x,
//   GateFrame, GateRing   a ring in the x-y plane,          length size.z, seen from inside
//                         outer diameter size.x, thickness size.y (the opening is what is left)
// Visible while enabled and active in the hierarchy. Drawing belongs to the backend; this is state.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Registered.h"

namespace engine {

enum class ShapeKind { Plane, Cube, Sphere, Tube, GateFrame, GateRing, Glass, Ball, Gem, Wall };

class Renderer : public Behaviour, public Registered<Renderer> {
public:
    Renderer() { Add(this); }
    ~Renderer() override { Remove(this); }

    ShapeKind shape = ShapeKind::Cube;
    Vector3 size = Vector3::one;
    Material material;
    int sortingOrder = 0;

    bool isVisible() const;
    using Registered<Renderer>::all;
};

using MeshRenderer = Renderer;

}  // namespace engine
