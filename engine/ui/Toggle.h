// engine/ui/Toggle.h — an on/off widget; a click flips it.
//
// SetIsOn changes the state and, when it really changes, invokes onValueChanged(newValue);
// SetIsOnWithoutNotify changes it silently (for loading saved settings). `graphic` (the check
// mark) is enabled exactly while the toggle is on. In a ToggleGroup at most one toggle is on:
// turning one on turns the others off (each notifies), and unless the group allows switching off,
// a click on the toggle that is on leaves it on.
#pragma once

#include "engine/Weak.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    UiEvent<bool> onValueChanged;
    Weak<Graphic> graphic;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    ToggleGroup* group() const { return group_.get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& e) override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Set(bool value, bool notify);
    void UpdateGraphic();

    bool isOn_ = false;
    Weak<ToggleGroup> group_;
};

}  // namespace engine
