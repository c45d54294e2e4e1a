/*
 * Drives the animators, then the legacy animations, then the visual stage, all from one late
 * engine service. Component constructors ask for that service, and the per-frame walk picks scaled
 * or real time for each component.
 */
#include "engine/anim/AnimationStage.h"

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/Weak.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/render/VisualStage.h"

#include <vector>

namespace engine {
namespace {

// Events may create or destroy animators: walk a copy, and skip any that has gone.
template <class T>
void AdvanceAll(const std::vector<T*>& live, float dt, float unscaledDt) {
    std::vector<Weak<T>> snapshot(live.begin(), live.end());
    for (const Weak<T>& w : snapshot) {
        T* c = w.get();
        // Checked just before each call, because an event fired earlier in this walk may have
        // destroyed or disabled this component.
        if (!c || c->IsDestroyRequested() || !c->isActiveAndEnabled()) continue;
        c->Advance(c->unscaledTime ? unscaledDt : dt);
    }
}

}  // namespace

void AnimationStage::EnsureStage() {
    Engine* e = Engine::Instance();
    // Without an engine nothing is added; the next component made tries again.
    if (e && !e->HasService("animation")) {
        Engine::AddLateService("animation", [] {
            AnimationStage::Advance(Time::deltaTime, Time::unscaledDeltaTime);
            VisualStage::Advance(Time::deltaTime, Time::time);
        });
    }
}

void AnimationStage::Advance(float dt, float unscaledDt) {
    AdvanceAll(Animator::all(), dt, unscaledDt);
    AdvanceAll(Animation::all(), dt, unscaledDt);
}

}  // namespace engine
