// console/DeveloperSwitch.h — the desktop's way into the console.
//
// F1 shows the console's object and opens the full console; F1 while it is open closes it back to
// the frame-rate box. A console disabled by the typed "close" is enabled again. With `showAtStart`
// the frame-rate box is shown at the first frame, after start-up hid it. In the start-up scene the
// switch also tells the start-up component which object is the console.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Weak.h"

namespace Tarq::GMConsole {

class GMCommandMobileConsole;

class DeveloperSwitch : public engine::MonoBehaviour {
public:
    // Set by the app's --console flag before the start-up scene is built.
    static inline bool showAtStart = false;

    engine::Weak<GMCommandMobileConsole> console;

    // Shows the console's object (and enables the console); with `open`, the full window.
    void Show(bool open);
    // F1: open when anything is hidden or closed, else close the full window.
    void Toggle();

    void Awake() override;
    void Update() override;

private:
    bool firstFrame_ = true;
};

}  // namespace Tarq::GMConsole
