/*
 * On arrival, redraws the gem counter from totalGem without changing the total.
 */
#include "play/PointControl.h"

#include "play/InGameControl.h"

void PointControl::Arrive() {
    if (InGameControl* ctrl = InGameControl::Instance) ctrl->ChangleGemtxt();
}
