// engine/ui/Button.h — a pressable widget with onClick listeners.
//
// A click is a press and a release over the button with no drag in between. It invokes onClick
// only when the button IsInteractable() (interactable, enabled, active, no canvas group above
// forbidding it); otherwise it does nothing at all.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;

    void OnPointerClick(PointerEventData& e) override;
};

}  // namespace engine
