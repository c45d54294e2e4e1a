// engine/backend/sdl/FillGeometry.h — the part of a filled Image that shows, as triangles.
//
// Coordinates are the image's unit square: (0, 0) bottom-left, (1, 1) top-right. Every three
// points make a triangle. Horizontal and vertical fills grow from the origin side; radial fills
// sweep from the origin round the centre (360), the middle of the origin edge (180: Bottom, Right,
// Top, Left) or the origin corner (90: bottom-left, top-left, top-right, bottom-right), clockwise
// or not. An amount of 0 gives nothing, 1 the whole square.
#pragma once

#include "engine/Vector2.h"
#include "engine/ui/Image.h"

#include <vector>

namespace engine::sdl {

std::vector<Vector2> FillTriangles(Image::FillMethod method, int origin, bool clockwise, float amount);

}  // namespace engine::sdl
