#include "engine/ui/CanvasGroup.h"

#include "engine/GameObject.h"
#include "engine/Mathf.h"

namespace engine::ui {
namespace {

// Calls visit(group) for each enabled group from `go` upward until a group ignores its parents;
// stops early when visit returns false.
template <class F>
void forEachGroup(const GameObject* go, F&& visit) {
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->enabled) continue;
            if (!visit(*g)) return;
            if (g->ignoreParentGroups) return;
        }
    }
}

}  // namespace

float GroupAlpha(const GameObject* go) {
    float a = 1.0f;
    forEachGroup(go, [&](const CanvasGroup& g) {
        a *= Mathf::Clamp01(g.alpha);
        return true;
    });
    return a;
}

bool GroupsAllowInteraction(const GameObject* go) {
    bool ok = true;
    forEachGroup(go, [&](const CanvasGroup& g) {
        ok = g.interactable;
        return ok;
    });
    return ok;
}

bool GroupsBlockRaycasts(const GameObject* go) {
    bool ok = true;
    forEachGroup(go, [&](const CanvasGroup& g) {
        ok = g.blocksRaycasts;
        return ok;
    });
    return ok;
}

}  // namespace engine::ui
