// engine/ui/CanvasGroup.h — fades, disables or lets clicks through a whole subtree at once.
//
// A group applies to its object and everything below it, combined with the groups above it
// unless ignoreParentGroups is set (then the groups above stop counting there). Only enabled
// groups count. alpha multiplies into every graphic's drawn alpha; interactable false makes every
// Selectable below non-interactable; blocksRaycasts false makes every graphic below invisible to
// touches (presses go to whatever is under them).
#pragma once

#include "engine/Behaviour.h"

namespace engine {

class GameObject;

class CanvasGroup : public Behaviour {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

namespace ui {
// Product of the alphas of the groups over `go` (1 with none), clamped to 0..1.
float GroupAlpha(const GameObject* go);
bool GroupsAllowInteraction(const GameObject* go);
bool GroupsBlockRaycasts(const GameObject* go);
}  // namespace ui

}  // namespace engine
