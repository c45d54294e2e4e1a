/*
 * Settles sizes from the leaves up, then places children from the root down, in two separate
 * recursive walks. The first walk finishes before the second starts, so no group is arranged while
 * a fitter below it still has a size to set.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiGeometry.h"

namespace engine {
namespace {

void fitSizes(Transform* t) {
    if (!t->gameObject()->activeSelf) return;
    for (int i = 0; i < t->childCount(); ++i) fitSizes(t->GetChild(i));
    auto* fitter = t->gameObject()->GetComponent<ContentSizeFitter>();
    auto* group = t->gameObject()->GetComponent<LayoutGroup>();
    auto* rt = dynamic_cast<RectTransform*>(t);
    // A fitter has no measure of its own: without an enabled group beside it, the object keeps its
    // size.
    if (!fitter || !fitter->enabled || !group || !group->enabled || !rt) return;
    const bool fitX = fitter->horizontalFit != ContentSizeFitter::FitMode::Unconstrained;
    const bool fitY = fitter->verticalFit != ContentSizeFitter::FitMode::Unconstrained;
    if (fitX || fitY) ui::SetSize(rt, group->PreferredSize(), fitX, fitY);
}

void arrange(Transform* t) {
    if (!t->gameObject()->activeSelf) return;
    if (auto* group = t->gameObject()->GetComponent<LayoutGroup>(); group && group->enabled) group->Arrange();
    for (int i = 0; i < t->childCount(); ++i) arrange(t->GetChild(i));
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(Transform* root) {
    // The walks test only activeSelf on the way down, so inactive ancestors of the root have to be
    // caught here.
    if (!root || !root->gameObject()->activeInHierarchy()) return;
    fitSizes(root);
    arrange(root);
}

}  // namespace engine
