/*
 * Gives a tab its selected or unselected look and passes a tap to the home screen, skipping a
 * widget, menu or sound that is absent.
 */
#include "menus/CategoryItem.h"

#include "data/SFXControl.h"
#include "data/database.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "menus/ControllMenu.h"

void CategoryItem::CateState(bool state) {
    if (Line) Line->SetActive(state);
    if (SelectLine) SelectLine->SetEnabled(state);
    // The two caption colours belong to the menu, so without one the caption keeps its colour.
    if (Cate_Name && ControllMenu::Instance) Cate_Name->color = ControllMenu::Instance->GetColor(state);
}

void CategoryItem::ClickButton() {
    if (ControllMenu* menu = ControllMenu::Instance) menu->HandStateCate(Category);
    if (database* data = database::Instance; data && data->sfxcontrol) data->Sfxplay(data->sfxcontrol->Clicknothank);
}
