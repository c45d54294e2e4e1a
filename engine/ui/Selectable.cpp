/*
 * Turns pointer events into a state and a tint. The handlers only record two flags; no result is
 * cached, so the state and its colour are worked out afresh on each call from those flags,
 * selected_ and IsInteractable(). SelectableTint comes from the other side: it starts at a graphic
 * and climbs to the widget that tints it.
 */
#include "engine/ui/Selectable.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && ui::GroupsAllowInteraction(gameObject());
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    // The order of the tests is the priority: a disabled widget that is held down reports
    // Disabled, and a selected one under the pointer reports Selected, not Highlighted.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (IsPressed()) return SelectionState::Pressed;
    if (selected_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Color Selectable::CurrentTint() const {
    if (transition == Transition::None) return Color::white;
    Color c = colors.normalColor;
    switch (currentSelectionState()) {
        case SelectionState::Normal: c = colors.normalColor; break;
        case SelectionState::Highlighted: c = colors.highlightedColor; break;
        case SelectionState::Pressed: c = colors.pressedColor; break;
        case SelectionState::Selected: c = colors.selectedColor; break;
        case SelectionState::Disabled: c = colors.disabledColor; break;
    }
    return c * colors.colorMultiplier;
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::OnDisable() {
    // Both flags are dropped so that a widget disabled in mid-press does not come back pressed or
    // highlighted.
    pointerDown_ = false;
    pointerInside_ = false;
}

void Selectable::OnPointerDown(PointerEventData&) { pointerDown_ = true; }
void Selectable::OnPointerUp(PointerEventData&) { pointerDown_ = false; }
void Selectable::OnPointerEnter(PointerEventData&) { pointerInside_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { pointerInside_ = false; }

namespace ui {
Color SelectableTint(const Graphic* g) {
    if (!g) return Color::white;
    // A widget on the way up with another target is passed over.
    for (const Transform* t = g->transform(); t; t = t->parent())
        for (Selectable* s : t->gameObject()->GetComponents<Selectable>())
            if (s->TargetGraphic() == g) return s->CurrentTint();
    return Color::white;
}
}  // namespace ui

}  // namespace engine
