/*
 * Builds one card per saved theme, previews the current one, and sells locked themes for gems. The
 * first showing goes through load, which clamps the saved choice, clones the cards and selects the
 * current card; later showings only select it again. Saved themes, the current index and the gem
 * balance live in the shared database, so each entry point that needs it returns early while it is
 * absent.
 */
#include "menus/ShopthemeCtrl.h"

#include "data/database.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "menus/ControllMenu.h"
#include "menus/ShopRules.h"
#include "menus/ThemeItem.h"
#include "services/AnalyticService.h"

void ShopthemeCtrl::Awake() { instance = this; }

// Clears the pointer only if it still names this object, so a page that woke later stays
// registered.
void ShopthemeCtrl::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ShopthemeCtrl::OnEnable() {
    database* data = database::Instance;
    if (data == nullptr) return;
    if (!built_) {
        load();
    } else if (ThemeItem* current = GetThemeitem(data->dataConfig.themecurrent)) {
        current->Selectitem();
    }
    if (moneytxt) moneytxt->text = std::to_string(data->dataConfig.diamond);
}

void ShopthemeCtrl::load() {
    database* data = database::Instance;
    if (data == nullptr) return;
    DataConfig& config = data->dataConfig;
    // The shorter list sets the limit: with 7 saved records and 5 base themes, only 0 to 4 count
    // as valid.
    const int themes = static_cast<int>(std::min(config.dataTheme.size(), data->baseTheme.size()));
    if (const int repaired = shoprules::RepairIndex(config.themecurrent, themes); repaired != config.themecurrent) {
        engine::Debug::LogWarning("ShopthemeCtrl: saved theme " + std::to_string(config.themecurrent) +
                                  " is not in the theme list; 0 is used");
        config.themecurrent = repaired;
    }
    if (!built_ && themeitem) {
        // Set before the loop, so a second load never clones the cards twice. Without a template
        // it stays false and the next showing tries again.
        built_ = true;
        for (const DataTheme& record : config.dataTheme) {
            ThemeItem* card = engine::Object::Instantiate<ThemeItem>(themeitem, storeTheme.get());
            if (card == nullptr) break;
            card->LoadState(record);
            ThemeStore.emplace_back(card);
        }
    }
    if (ThemeItem* current = GetThemeitem(config.themecurrent)) current->Selectitem();
}

void ShopthemeCtrl::exeTheme(int x) {
    engine::PlayerPrefs::SetInt(Data::StyleGame, x);
    if (ControllMenu* menu = ControllMenu::Instance) menu->TranfStyleGame(x);
}

ThemeItem* ShopthemeCtrl::GetThemeitem(int index) const {
    if (index < 0 || index >= static_cast<int>(ThemeStore.size())) return nullptr;
    return ThemeStore[static_cast<std::size_t>(index)].get();
}

void ShopthemeCtrl::unlocktheme() {
    database* data = database::Instance;
    ControllMenu* menu = ControllMenu::Instance;
    if (data == nullptr) return;
    ThemeItem* card = GetThemeitem(themecurentID);
    themecurent = card;
    if (card == nullptr || card->Id < 0 || card->Id >= static_cast<int>(data->dataConfig.dataTheme.size())) return;
    // An empty result means the gems do not cover the price, and nothing has been changed yet.
    // With a price of 500, a balance of 620 becomes 120.
    const std::optional<int> balance = shoprules::BalanceAfter(data->dataConfig.diamond, shoprules::kThemePrice);
    if (!balance) {
        if (menu) menu->ShowMessage(ControllMenu::kOutOfGems);
        return;
    }
    data->dataConfig.diamond = *balance;
    if (menu) menu->changeTextDiamond();
    DataTheme& record = data->dataConfig.dataTheme[static_cast<std::size_t>(card->Id)];
    // Marked before ItemSelected runs, so anything reading the record from there on finds the
    // theme owned.
    record.IsUnlock = true;
    if (engine::GameObject* lock = card->Lock.get()) lock->SetActive(false);
    card->ItemSelected();
    if (engine::GameObject* button = unlockBtn.get()) button->SetActive(false);
    if (moneytxt) moneytxt->text = std::to_string(data->dataConfig.diamond);
    if (AnalyticService* analytics = AnalyticService::Instance())
        analytics->LogEvent(kUnlockThemesEvent, AnalyticParams{{record.nametheme, record.nametheme}}, ANALYTIC_MODULE::CLOUD);
}
