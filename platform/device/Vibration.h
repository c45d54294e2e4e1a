// platform/device/Vibration.h — the phone's vibration motor, as a desktop can have it.
//
// A desktop has no motor: each call is counted and written to the engine log ("Vibrate"), so a
// run shows where the phone would buzz and tests can count the buzzes. Safe to call from any
// thread.
#pragma once

namespace platform {

void Vibrate();
// Vibrations since the start (or since ResetVibrationCount).
int VibrationCount();
void ResetVibrationCount();

}  // namespace platform
