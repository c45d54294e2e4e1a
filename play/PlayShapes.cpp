/*
 * Fills the engine's shape registry: each name gets a function that reads a renderer's size or
 * material and adds the mesh to a builder.
 */
#include "play/PlayShapes.h"

#include "engine/render/Renderer.h"
#include "engine/render/ShapeMakers.h"

namespace playshapes {

void RegisterPlayShapes() {
    using engine::MeshBuilder;
    using engine::Renderer;
    // One builder serves both frame and ring, since size alone sets them apart.
    auto ring = [](const Renderer& r, MeshBuilder& b) { b.Ring(r.size.x, r.size.y, r.size.z); };
    engine::ShapeMakers::Register(kGateFrame, ring);
    engine::ShapeMakers::Register(kGateRing, ring);
    engine::ShapeMakers::Register(kBall, [](const Renderer& r, MeshBuilder& b) {
        b.ColourFromPicture(r.material.texture);
        b.StripedSphere(r.size.x);
    });
    engine::ShapeMakers::Register(kGem, [](const Renderer& r, MeshBuilder& b) { b.Diamond(r.size.x); });
}

}  // namespace playshapes
