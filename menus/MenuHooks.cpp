/*
 * Forwards small requests from other menu pieces to ControllMenu or the data store. The instance
 * is looked up on each call and not kept, so these functions hold no state.
 */
#include "menus/MenuHooks.h"

#include "data/SFXControl.h"
#include "data/database.h"
#include "menus/ControllMenu.h"

namespace menuhooks {

void Play(Sound sound) {
    database* store = database::Instance;
    if (store == nullptr || !store->sfxcontrol) return;
    SFXControl& sfx = *store->sfxcontrol;
    // Any value other than Click plays UnlockAchievement, so a new Sound needs its own case here.
    store->Sfxplay(sound == Sound::Click ? sfx.Clicknothank : sfx.UnlockAchievement);
}

void ClickSound() { Play(Sound::Click); }

void RefreshGemCounters() {
    if (ControllMenu* menu = ControllMenu::Instance) menu->changeTextDiamond();
}

std::string BarSprite(int index) {
    const ControllMenu* menu = ControllMenu::Instance;
    return menu != nullptr ? menu->GetBarsp(index) : std::string();
}

void ShowPopup(const std::string& panel) {
    if (ControllMenu* menu = ControllMenu::Instance) menu->ShowPopup(panel);
}

void ApplyQuality() {
    if (ControllMenu* menu = ControllMenu::Instance) menu->SetQualityGame();
}

void ScrollViewUpdate() {
    if (ControllMenu* menu = ControllMenu::Instance) menu->ScrollViewUpdate();
}

}  // namespace menuhooks
