/*
 * On arrival, plays the finish particles, then calls claim, skipping whichever is missing.
 */
#include "play/PointContr3.h"

#include "engine/render/ParticleSystem.h"
#include "play/InGameControl.h"

void PointContr3::Arrive() {
    if (finishfx) finishfx->Play();
    if (InGameControl* ctrl = InGameControl::Instance) ctrl->claim();
}
