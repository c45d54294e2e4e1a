#include "engine/render/VisualStage.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

void VisualStage::Advance(float dt, double now) {
    // Neither kind calls game code, so the lists cannot change under the walk.
    for (ParticleSystem* p : ParticleSystem::all())
        if (p->gameObject() && p->gameObject()->activeInHierarchy()) p->Advance(dt);
    for (TrailRenderer* t : TrailRenderer::all())
        if (t->isActiveAndEnabled()) t->Advance(now);
}

}  // namespace engine
