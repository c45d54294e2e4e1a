// menus/MenuHooks.h — what the achievements, settings and small interface pieces ask of the home
// screen, in one place.
//
// These pieces are built and tested on their own; each call here reaches the home controller
// (ControllMenu::Instance) when there is one and does nothing otherwise, so a piece works in a
// scene without the home screen too.
#pragma once

#include <string>

namespace menuhooks {

// The interface's click sound (the data store's Clicknothank, through its sound switch).
void ClickSound();
// Plays one of the data store's sound effects by what it is for.
enum class Sound { Click, UnlockAchievement };
void Play(Sound sound);
// Every gem counter of the home screen shows the balance again.
void RefreshGemCounters();
// The hub's row bar picture `index` (0 reached, 1 in progress); "" without the home screen.
std::string BarSprite(int index);
// The hub's panels show `panel` ("PanelExitGame").
void ShowPopup(const std::string& panel);
// The stored graphics quality is applied.
void ApplyQuality();
// Keeps the song list's menu bar in place.
void ScrollViewUpdate();

}  // namespace menuhooks
