/*
 * Switches the shop's pages and trades gems for stamina in the shared data store. A purchase needs
 * both a known offer and the store; the menu is optional and only shows the result.
 */
#include "menus/ControllPanelShop.h"

#include "data/Data.h"
#include "data/database.h"
#include "engine/GameObject.h"
#include "menus/ControllMenu.h"
#include "menus/HomeRules.h"
#include "services/AnalyticService.h"

void ControllPanelShop::swapShop(int id) {
    for (std::size_t i = 0; i < shopObj.size(); ++i)
        if (engine::GameObject* page = shopObj[i].get()) page->SetActive(static_cast<int>(i) == id);
    if (id == 0)
        AnalyticService::Instance()->LogEvent(Data::button_click, AnalyticParams{{"name", std::string("Open Shop Gem")}},
                                              ANALYTIC_MODULE::CLOUD);
}

void ControllPanelShop::outShop() { gameObject()->SetActive(false); }

void ControllPanelShop::buyStamina(int index) {
    const auto offer = homerules::StaminaOfferFor(index);
    database* data = database::Instance;
    if (!offer || data == nullptr) return;
    DataConfig& config = data->dataConfig;
    // A balance equal to the price is enough: offer 3 costs 5 gems, so 5 gems leave 0, while 4
    // gems change nothing.
    if (config.diamond < offer->price) {
        if (ControllMenu* menu = ControllMenu::Instance) menu->ShowMessage(ControllMenu::kOutOfGems);
        return;
    }
    config.stamina += offer->stamina;
    config.diamond -= offer->price;
    if (ControllMenu* menu = ControllMenu::Instance) menu->changeTextDiamond();
}
