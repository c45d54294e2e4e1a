/*
 * Each launch takes a sprite from the matching pool and sends it to where the target marker stands
 * at that moment.
 */
#include "play/FlyingPoints.h"

#include "engine/Transform.h"

namespace {

template <class T>
T* Launch(PointPool<T>& pool, engine::Transform* target, engine::Vector3 start) {
    if (!target) return nullptr;
    T* sprite = pool.Take();
    if (sprite) sprite->SetUpTarget(target->position(), start);
    return sprite;
}

}  // namespace

void FlyingPoints::Awake() {
    Instance = this;
    if (!gems.parent) gems.parent = transform();
    if (!combos.parent) combos.parent = transform();
}

void FlyingPoints::OnDestroy() {
    // Clears the pointer only while it names this object, leaving a newer layer's registration
    // alone.
    if (Instance == this) Instance = nullptr;
}

PointControl* FlyingPoints::LaunchGem(engine::Vector3 start) { return Launch(gems, PosGem, start); }

PointContr3* FlyingPoints::LaunchCombo(engine::Vector3 start) { return Launch(combos, ComboTarget, start); }
