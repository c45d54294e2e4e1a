// play/PlayShapes.h — the play's own shapes, registered with the engine by name.
//
// The gate's frame and the rings round its opening are flat rings (size: outer diameter, rim
// width, depth); the ball is a striped sphere of diameter size.x in the colour of its picture (the
// material's texture names it), so a rolling ball is seen to roll; a gem is a cut stone of
// diameter size.x. The app registers them at start-up (RegisterPlayShapes); a renderer names one
// in `customShape`. Glass panes and the wall's thorns are plain boxes.
#pragma once

namespace playshapes {

inline constexpr const char* kGateFrame = "GateFrame";
inline constexpr const char* kGateRing = "GateRing";
inline constexpr const char* kBall = "Ball";
inline constexpr const char* kGem = "Gem";

// Registers the shapes above with engine::ShapeMakers; doing it again changes nothing.
void RegisterPlayShapes();

}  // namespace playshapes
