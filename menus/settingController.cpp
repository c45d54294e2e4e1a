/*
 * Joins the settings buttons to the stored preferences, the audio output and the browser. A
 * quality press stores, applies and then redraws, and Start uses the same redraw, so the button
 * follows the stored value. Sound has no such path: its state lives in AudioListener::pause alone.
 */
#include "menus/settingController.h"

#include "data/Data.h"
#include "engine/AudioListener.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/MenuHooks.h"
#include "menus/SettingsRules.h"
#include "platform/device/OpenUrl.h"

namespace {

void ShowSwitch(const engine::Weak<engine::Image>& image, const engine::Weak<engine::Text>& text,
                const settingsrules::SwitchLook& look, const std::string& on, const std::string& off) {
    if (image) image->sprite = look.on ? on : off;
    if (text) text->text = look.label;
}

}  // namespace

void settingController::SetupQuanlity() {
    ShowSwitch(BtnQuanlity, txtquanlity, settingsrules::QualityLook(engine::PlayerPrefs::GetInt(Data::Quanlity, 0)), sprON,
               sprOff);
}

void settingController::clickSound() {
    menuhooks::ClickSound();
    const bool pause = !engine::AudioListener::pause.load();
    // The flag and the look both take the one local value, so they agree even if the flag changes
    // in between.
    engine::AudioListener::pause = pause;
    ShowSwitch(btnSound, txtSound, settingsrules::SoundLook(pause), sprON, sprOff);
}

void settingController::clickRate(engine::GameObject* panelRate) {
    menuhooks::ClickSound();
    if (panelRate != nullptr) panelRate->SetActive(true);
    gameObject()->SetActive(false);
}

void settingController::clickQuanlity() {
    menuhooks::ClickSound();
    // The write comes first because SetupQuanlity reads the stored value back and would otherwise
    // show the old one.
    engine::PlayerPrefs::SetInt(Data::Quanlity, settingsrules::NextQuality(engine::PlayerPrefs::GetInt(Data::Quanlity, 0)));
    menuhooks::ApplyQuality();
    SetupQuanlity();
}

void settingController::Policy() {
    menuhooks::ClickSound();
    platform::OpenURL(settingsrules::PrivacyPolicyUrl());
}

void settingController::Start() { SetupQuanlity(); }
