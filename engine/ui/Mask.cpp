/*
 * Climbs from an object to the top of its hierarchy, narrowing one canvas rectangle by each active
 * mask.
 */
#include "engine/ui/Mask.h"

#include "engine/GameObject.h"
#include "engine/ui/UiGeometry.h"

namespace engine::ui {

std::optional<Rect> MaskClip(const GameObject* go, bool includeSelf) {
    std::optional<Rect> clip;
    const Transform* t = go ? go->transform() : nullptr;
    if (t && !includeSelf) t = t->parent();
    for (; t; t = t->parent()) {
        const Mask* m = t->gameObject()->GetComponent<Mask>();
        if (!m || !m->isActiveAndEnabled()) continue;
        const Rect r = CanvasRect(t);
        // Masks that do not overlap leave a zero-size rectangle, which differs from the empty
        // result meaning unclipped.
        clip = clip ? Rect::Intersect(*clip, r) : r;
    }
    return clip;
}

}  // namespace engine::ui
