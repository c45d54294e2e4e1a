/*
 * Opens and closes the console from the keyboard and gives the start-up component its console
 * object if it has none yet. The methods that use the console fetch it afresh through the weak
 * reference and do nothing once it is gone.
 */
#include "console/DeveloperSwitch.h"

#include "console/GMCommandMobileConsole.h"
#include "startup/GameInitialManager.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Object.h"

namespace Tarq::GMConsole {

void DeveloperSwitch::Awake() {
    engine::DontDestroyOnLoad(gameObject());
    GMCommandMobileConsole* gm = console.get();
    if (gm == nullptr) return;
    if (auto* startUp = engine::Object::FindObjectOfType<GameInitialManager>(); startUp && !startUp->gmCommand)
        startUp->gmCommand = gm->gameObject();
}

void DeveloperSwitch::Update() {
    if (firstFrame_) {
        firstFrame_ = false;
        if (showAtStart) Show(false);
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::F1)) Toggle();
}

void DeveloperSwitch::Show(bool open) {
    GMCommandMobileConsole* gm = console.get();
    if (gm == nullptr) return;
    gm->gameObject()->SetActive(true);
    gm->SetEnabled(true);
    if (open) gm->IsshowGM(true);
}

void DeveloperSwitch::Toggle() {
    GMCommandMobileConsole* gm = console.get();
    if (gm == nullptr) return;
    // The open flag alone is not enough: a disabled or hidden console may still have it set, and
    // F1 must then show it.
    if (gm->isActiveAndEnabled() && gm->IsshowGM()) gm->IsshowGM(false);
    else Show(true);
}

}  // namespace Tarq::GMConsole
