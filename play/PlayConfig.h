// play/PlayConfig.h — every number of the play scene that is ours to choose, in one place.
//
// The track runs along +z. The ball rolls on a circle of radius kOrbitRadius around the tube's
// axis; its tilt (the z angle of its pivot) is 180 at the bottom. A gate's opening sits on the
// same circle at the gate's own tilt, so "ball angle == gate angle" means "ball in the opening".
//
// Passing versus hitting is decided by the order of first touch along the ball's sweep: the
// opening's sphere ("Door") reaches kDoorRadius in front of the gate plane, the wall's box
// ("Wall") only kWallThickness / 2. When the ball is close enough to the opening it touches the
// sphere first, the pass switches the wall off, and the wall never reports. Aimed elsewhere it
// touches the wall without having touched the sphere. With the values below the ball passes when
// it is within about 30 degrees of the opening (about 24 for a small gate) and hits the wall
// beyond; Perfect is 9.5 degrees, so an aimed ball passes every gate, small or not.
//
// Speeds: the ball runs at Speed x 10 x the song's speed scale units per second, so 15 u/s at a
// scale of 1. The spawn marker stands 70 units ahead of the ball: gates appear 4.7 s before
// their note.
#pragma once

#include "engine/Vector3.h"

namespace PlayConfig {

// ---- Ball ------------------------------------------------------------------------------------
inline constexpr float kBallSpeed = 1.5f;       // PlayerControl.Speed
inline constexpr float kMinRotate = 110.0f;     // tilt bounds, degrees; openings lie in 137..223
inline constexpr float kMaxRotate = 250.0f;
inline constexpr float kSpeedLerp = 20.0f;      // steering smoothing, per second
inline constexpr float kStartTilt = 180.0f;     // the bottom of the tube
inline constexpr float kOrbitRadius = 2.0f;     // distance of the ball's centre from the axis
inline constexpr float kBallRadius = 0.35f;     // the ball's trigger sphere
inline constexpr float kTubeRadius = 2.6f;      // the drawn tube, just outside the ball

// ---- Gates -----------------------------------------------------------------------------------
inline constexpr float kDoorRadius = 0.8f;      // the opening's sphere (tag "Door")
inline constexpr float kWallThickness = 0.2f;   // the wall's box along z (tag "Wall")
inline constexpr float kWallHalfSize = 2.7f;    // covers the whole orbit plus the ball, any tilt
inline constexpr float kGemRadius = 0.4f;       // a gem's sphere (tag "Gem")
inline constexpr float kGateSwingSpeed = 30.0f; // DoorItem.SpeedRun, degrees per second
// A small gate: the frame and the opening's ring (which carries the "Door" sphere) shrink.
inline constexpr float kSmallGateScale = 0.85f;
inline constexpr float kSmallCircleScale = 0.75f;

// ---- Track markers (children of the runner) --------------------------------------------------
inline constexpr float kSpawnAhead = 70.0f;     // the spawn marker's z; the horizon of placement
// The retire marker's z: a passed gate goes back to the pool a little behind the ball and before
// the camera (10 behind) reaches it, so no gate is ever between the camera and its back.
inline constexpr float kRetireBehind = -6.0f;
inline constexpr float kInstanephaseBefore = 35.0f;  // endless: pre-placement trigger before the phase gate
inline constexpr int kGemRows = 3;              // gem rows before the end gate
inline constexpr float kGemRowSpread = 20.0f;   // degrees between the three gems of a row
inline constexpr float kEndWallBehind = 6.0f;   // "WallEnd" behind the end gate
inline constexpr float kDecoyEndAhead = 60.0f;  // the decoy end gate, ahead of the runner

// ---- Camera ----------------------------------------------------------------------------------
inline constexpr engine::Vector3 kCameraOffset{0.0f, 2.0f, -10.0f};  // CameraControl.PosReset
inline constexpr float kCameraPitch = 8.0f;     // degrees down
inline constexpr float kCameraSmoothing = 10.0f;
inline constexpr float kCameraLeft = -1.0f;
inline constexpr float kCameraRight = 1.0f;
inline constexpr float kCameraLow = 1.0f;

// ---- Flying sprites (children of the camera, 10 units in front of it) -------------------------
inline constexpr float kSpriteDepth = 10.0f;
inline constexpr engine::Vector3 kGemCounterPoint{-2.4f, 4.6f, kSpriteDepth};   // PosGem
inline constexpr engine::Vector3 kComboCounterPoint{2.4f, 4.6f, kSpriteDepth};  // AnimEatGem
inline constexpr float kSpriteRotatespeed = 8.0f;
// A homing sprite that has not reached its target's height after this long counts as arrived.
inline constexpr float kSpriteMaxFlight = 2.0f;

// ---- Autoplay --------------------------------------------------------------------------------
// Where the scripted finger comes down, as shares of the screen's width and height: the middle of
// the lower half, away from every widget of the play display.
inline constexpr float kAutoTouchX = 0.5f;
inline constexpr float kAutoTouchY = 0.3125f;

}  // namespace PlayConfig
