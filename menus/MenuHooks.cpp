#include "menus/MenuHooks.h"

#include "data/SFXControl.h"
#include "data/database.h"
#include "menus/ControllMenu.h"

namespace menuhooks {

void Play(Sound sound) {
    database* store = database::Instance;
    if (store == nullptr || !store->sfxcontrol) return;
    SFXControl& sfx = *store->sfxcontrol;
    store->Sfxplay(sound == Sound::Click ? sfx.Clicknothank : sfx.UnlockAchievement);
}

void ClickSound() { Play(Sound::Click); }

void RefreshGemCounters() {}

std::string BarSprite(int index) { return {}; }

void ShowPopup(const std::string& panel) {}

void ApplyQuality() {}

void ScrollViewUpdate() {}

}  // namespace menuhooks
