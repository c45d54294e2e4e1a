// engine/render/Renderer.h — a shape drawn in the world with a material (the mesh renderer).
//
// No meshes are authored: `shape` names what the backend draws and `size` gives its dimensions in
// the object's local space, before the object's scale:
//   Plane    size.x by size.z, facing +y             Cube     a box of `size`
//   Sphere   diameter size.x                         Tube     an open tube along +z, diameter
//                                                             size.x, length size.z, seen from inside
// A game's own shapes (a frame, a stone...) are registered by name (ShapeMakers.h) and drawn
// instead of `shape` when `customShape` names one; their maker decides what `size` means.
// Visible while enabled and active in the hierarchy. Drawing belongs to the backend; this is state.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Registered.h"

#include <string>

namespace engine {

enum class ShapeKind { Plane, Cube, Sphere, Tube };

class Renderer : public Behaviour, public Registered<Renderer> {
public:
    Renderer() { Add(this); }
    ~Renderer() override { Remove(this); }

    ShapeKind shape = ShapeKind::Cube;
    std::string customShape;  // a registered shape's name (ShapeMakers.h); empty: `shape`
    Vector3 size = Vector3::one;
    Material material;
    int sortingOrder = 0;

    bool isVisible() const;
    using Registered<Renderer>::all;
};

using MeshRenderer = Renderer;

}  // namespace engine
