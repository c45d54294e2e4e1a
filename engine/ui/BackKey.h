// engine/ui/BackKey.h — the back key (Escape, a phone's back button) closes the top-most pop-up.
//
//     engine::BackKey::Closes(popup, [] { ... });       // what pressing back does on this pop-up
//     engine::BackKey::Presses(popup, closeButton);      // ... or: press its close button
//
// A BackKey sits on a pop-up's root object. On the frame the key goes down, of every BackKey on an
// active object the one drawn on top runs its onBack (draw order: root canvases by their order,
// then depth first, later siblings on top; a BackKey outside any canvas counts as lowest); the
// others do nothing, so one press closes one pop-up. A pop-up that opened during the press's
// frame is not closed by it. While that key stays down, PressTaken() is true, so a rule that acts
// "while back is held" (opening an exit prompt) leaves alone the press that closed something.
#pragma once

#include <functional>

#include "engine/Behaviour.h"
#include "engine/Weak.h"
#include "engine/render/Registered.h"

namespace engine {

class Button;

class BackKey : public MonoBehaviour, public Registered<BackKey> {
public:
    BackKey() { Add(this); }
    ~BackKey() override { Remove(this); }

    std::function<void()> onBack;

    // Adds a BackKey running `onBack` to `popup` (or replaces its action); returns it.
    static BackKey* Closes(GameObject* popup, std::function<void()> onBack);
    // The same, pressing `button` as a finger would (nothing when it is hidden or not interactable).
    static BackKey* Presses(GameObject* popup, Button* button);

    // The back key is down and its press closed a pop-up.
    static bool PressTaken();

    void OnEnable() override;
    void Update() override;

private:
    static void Resolve();
    int enabledFrame_ = -1;
};

}  // namespace engine
