/*
 * Holds the on/off state of a toggle and the rule that ties grouped toggles together. Set is the
 * one place where the state changes: it asks the group whether switching off is allowed, stores
 * the value, then has the group switch the others off through their own Set. The group lifts
 * allowSwitchOff during that pass, which keeps the two from blocking each other.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

namespace engine {

void Toggle::SetIsOn(bool value) { Set(value, true); }
void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::Set(bool value, bool notify) {
    // No callback for an unchanged value, but the graphic is synced again, as it may have been
    // assigned since the last change.
    if (isOn_ == value) {
        UpdateGraphic();
        return;
    }
    ToggleGroup* g = group_.get();
    // In a group that must keep one on, the one that is on cannot be switched off directly.
    if (!value && g && !g->allowSwitchOff && g->isActiveAndEnabled()) {
        const auto on = g->ActiveToggles();
        if (on.size() == 1 && on.front() == this) return;
    }
    // Stored before the group is told, so a listener of another toggle already sees this one on.
    // The others' callbacks run before this toggle's own.
    isOn_ = value;
    UpdateGraphic();
    if (value && g) g->NotifyToggleOn(this, notify);
    if (notify) onValueChanged.Invoke(value);
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get()) old->Unregister(this);
    group_ = group;
    if (group) {
        group->Register(this);
        // A toggle that joins while on wins over those already on in the group, and they notify.
        if (isOn_) group->NotifyToggleOn(this, true);
    }
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() { UpdateGraphic(); }

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.get()) g->Unregister(this);
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

// Goes by isOn() alone, so a toggle that is on counts even when its object is inactive. The result
// is a separate list, which lets callers switch toggles while looping over it.
std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const Weak<Toggle>& w : toggles_)
        if (Toggle* t = w.get(); t && t->isOn()) on.push_back(t);
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool keep = allowSwitchOff;
    // Without this, Set would refuse to switch off the last toggle that is on.
    allowSwitchOff = true;
    for (Toggle* t : ActiveToggles()) sendCallback ? t->SetIsOn(false) : t->SetIsOnWithoutNotify(false);
    allowSwitchOff = keep;
}

void ToggleGroup::Register(Toggle* t) {
    if (std::none_of(toggles_.begin(), toggles_.end(), [t](const Weak<Toggle>& w) { return w.get() == t; }))
        toggles_.push_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    // Entries whose toggle no longer exists are swept out as well.
    std::erase_if(toggles_, [t](const Weak<Toggle>& w) { return !w.get() || w.get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool sendCallback) {
    const bool keep = allowSwitchOff;
    allowSwitchOff = true;  // the others go off even in a group that keeps one on
    for (Toggle* t : ActiveToggles())
        if (t != on) sendCallback ? t->SetIsOn(false) : t->SetIsOnWithoutNotify(false);
    allowSwitchOff = keep;
}

}  // namespace engine
