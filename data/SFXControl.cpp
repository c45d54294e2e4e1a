#include "data/SFXControl.h"

#include "engine/Debug.h"

void SFXControl::PlayOnce(const Clip& clip) {
    engine::Debug::Log("SFXControl: sound output is not available yet");
}
