/*
 * Forwards the animation event to the run controller when one exists.
 */
#include "play/objControl.h"

#include "play/InGameControl.h"

void objControl::Wingame() {
    if (InGameControl* ctrl = InGameControl::Instance) ctrl->SetResultGame();
}
