/*
 * Shows a theme on its card, previews it on a tap and makes it the current theme when it is owned.
 * The shop page's themecurentID names the card being previewed, while dataConfig.themecurrent
 * names the theme in use, so the two can differ while a locked theme is looked at. Selectitem
 * leads into ItemSelected for an owned theme that is not yet current, and unlock ends there too.
 * ItemSelected stores the choice in both dataConfig and PlayerPrefs before the page applies it.
 */
#include "menus/ThemeItem.h"

#include "data/database.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/ControllMenu.h"
#include "menus/ShopRules.h"
#include "menus/ShopthemeCtrl.h"

namespace {

void Show(const engine::Weak<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* o = go.get()) o->SetActive(shown);
}

// Themes are found by position, so a theme's id must equal its index in dataTheme. The pointer
// refers to the stored record, which lets unlock change ownership in place.
DataTheme* ThemeRecord(int id) {
    database* data = database::Instance;
    if (data == nullptr || id < 0 || id >= static_cast<int>(data->dataConfig.dataTheme.size())) return nullptr;
    return &data->dataConfig.dataTheme[static_cast<std::size_t>(id)];
}

}  // namespace

void ThemeItem::LoadState(const DataTheme& record) {
    const database* data = database::Instance;
    if (data == nullptr || record.id < 0 || record.id >= static_cast<int>(data->baseTheme.size())) {
        engine::Debug::LogWarning("ThemeItem: ownership record \"" + record.nametheme + "\" names no theme " +
                                  std::to_string(record.id));
        return;
    }
    Id = record.id;
    gameObject()->name = "Theme" + std::to_string(Id);
    tname = record.nametheme;
    if (label) {
        // With rich text off, a name containing markup characters is shown literally.
        label->richText = false;
        label->text = tname;
    }
    const baseTheme& theme = data->baseTheme[static_cast<std::size_t>(Id)];
    Price = theme.price;
    if (ProfileIm) {
        ProfileIm->sprite = theme.Sprt;
        ProfileIm->color = shoprules::ThemeColor(Id);
    }
    if (record.IsUnlock) {
        Show(Lock, false);
        if (Id == data->dataConfig.themecurrent) Show(Selected, true);
    }
}

bool ThemeItem::Owned() const {
    const DataTheme* record = ThemeRecord(Id);
    return record != nullptr && record->IsUnlock;
}

void ThemeItem::Selectitem() {
    ShopthemeCtrl* page = ShopthemeCtrl::instance;
    const database* data = database::Instance;
    if (page == nullptr || data == nullptr) return;
    const bool owned = Owned();
    // Three cases meet here. An owned theme that is not current hides the unlock button and
    // becomes current; the current theme only hides the button; a locked theme shows it and is
    // merely previewed.
    if (owned && Id != data->dataConfig.themecurrent) {
        Show(page->unlockBtn, false);
        ItemSelected();
    } else {
        Show(page->unlockBtn, !owned);
    }
    const ControllMenu* menu = ControllMenu::Instance;
    if (page->Bg && menu) {
        // A theme id beyond the menu's backgrounds keeps the previous picture, but the tint below
        // still changes.
        if (Id >= 0 && Id < static_cast<int>(menu->BGs.size())) page->Bg->sprite = menu->BGs[static_cast<std::size_t>(Id)];
        page->Bg->color = shoprules::ThemeColor(Id);
    }
    if (page->nametheme) {
        page->nametheme->richText = false;
        page->nametheme->text = tname;
    }
    // The previous card is found through themecurentID, so that id may change only after this
    // step. The check against this card avoids clearing a mark that is about to be set.
    if (ThemeItem* previous = page->GetThemeitem(page->themecurentID); previous && previous != this) previous->Unselect();
    Show(Select, true);
    page->themecurentID = Id;
}

void ThemeItem::ItemSelected() {
    database* data = database::Instance;
    if (data == nullptr) return;
    int& current = data->dataConfig.themecurrent;
    ShopthemeCtrl* page = ShopthemeCtrl::instance;
    // The old mark goes first, so making the current theme current again keeps its mark.
    if (page)
        if (ThemeItem* old = page->GetThemeitem(current)) old->Unselected();
    Show(Selected, true);
    current = Id;
    engine::PlayerPrefs::SetInt(Data::StyleGame, Id);
    if (page) page->exeTheme(Id);
}

void ThemeItem::unlock() {
    database* data = database::Instance;
    ControllMenu* menu = ControllMenu::Instance;
    if (data == nullptr) return;
    // An empty result means the gems do not cover the price: the message appears and neither
    // balance nor ownership changes. Otherwise the new balance is stored before the menu's counter
    // is redrawn, so the counter shows the reduced amount.
    const std::optional<int> balance = shoprules::BalanceAfter(data->dataConfig.diamond, Price);
    if (!balance) {
        if (menu) menu->ShowMessage(ControllMenu::kOutOfGems);
        return;
    }
    data->dataConfig.diamond = *balance;
    if (menu) menu->changeTextDiamond();
    if (DataTheme* record = ThemeRecord(Id)) record->IsUnlock = true;
    Show(Lock, false);
    ItemSelected();
}

void ThemeItem::Unselected() { Show(Selected, false); }
void ThemeItem::Unselect() { Show(Select, false); }
