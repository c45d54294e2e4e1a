// menus/settingController.h — the settings panel: sound, graphics quality, rating, privacy page.
//
// The sound switch pauses or resumes the engine's whole audio output (AudioListener::pause); it
// is not stored, and the button keeps the scene's look until first pressed. The quality switch
// flips the stored "Quanlity" between high (0) and low (1), applies it at once and shows it.
// Every button plays the click sound.
#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Weak.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class settingController : public engine::MonoBehaviour {
public:
    // ---- Fields ------------------------------------------------------------------------------
    std::string sprON, sprOff;
    engine::Weak<engine::Image> btnSound;
    engine::Weak<engine::Image> BtnQuanlity;
    engine::Weak<engine::Text> txtSound;
    engine::Weak<engine::Text> txtquanlity;

    // The quality button and its text from the stored "Quanlity".
    void SetupQuanlity();
    void clickSound();
    // Shows the rating pop-up and hides the settings panel (this object).
    void clickRate(engine::GameObject* panelRate);
    void clickQuanlity();
    // Opens the privacy-policy page in the browser.
    void Policy();

    void Start() override;
};
