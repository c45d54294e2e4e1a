// engine/ui/Selectable.h — the base of the widgets a player presses (Button, Toggle, Slider,
// InputField): interactable, the press state and the colour tint that shows it.
//
// IsInteractable() = interactable, every canvas group above allows interaction, and the component
// is enabled on an active object. A non-interactable widget still catches the press (it is a
// widget under the finger, so the press is consumed) but does nothing with it.
// The renderer draws targetGraphic tinted by CurrentTint(), which follows the state.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Weak.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Graphic;

struct ColorBlock {
    Color normalColor = Color::white;
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
};

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Weak<Graphic> targetGraphic;  // unset: the graphic on the same object

    Graphic* TargetGraphic() const;

    bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    // The tint for the current state (white with Transition::None).
    Color CurrentTint() const;
    bool IsPressed() const { return pointerDown_ && pointerInside_; }

    void OnDisable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

protected:
    bool selected_ = false;

private:
    bool pointerDown_ = false;
    bool pointerInside_ = false;
};

namespace ui {
// The tint the renderer multiplies into `g`: that of the Selectable on its object or above it
// whose target graphic it is; white when no widget tints it.
Color SelectableTint(const Graphic* g);
}  // namespace ui

}  // namespace engine
