/*
 * Hides the message pop-up, first opening the reward panel if the text equals
 * ControllMenu::kOutOfGems.
 */
#include "menus/OutGems.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "menus/ControllMenu.h"

void OutGems::showpopup() {
    if (txt && txt->text == ControllMenu::kOutOfGems) {
        if (ControllMenu* menu = ControllMenu::Instance) menu->ShowPopup(kRewardPanel);
    }
    if (panel) panel->SetActive(false);
}
