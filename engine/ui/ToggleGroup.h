// engine/ui/ToggleGroup.h — keeps at most one of its toggles on (see Toggle.h).
#pragma once

#include "engine/Behaviour.h"
#include "engine/Weak.h"

#include <vector>

namespace engine {

class Toggle;

class ToggleGroup : public Behaviour {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool sendCallback = true);

private:
    friend class Toggle;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    void NotifyToggleOn(Toggle* t, bool sendCallback);

    std::vector<Weak<Toggle>> toggles_;
};

}  // namespace engine
