/*
 * Holds the chosen star count in StarCurrent between a tap and Submit, which alone writes it to
 * PlayerPrefs. Leaving without submitting drops the choice, because OnEnable loads the stored
 * value again.
 */
#include "menus/starControl.h"

#include "data/Data.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "menus/SettingsRules.h"
#include "platform/device/OpenUrl.h"
#include "services/AnalyticService.h"

namespace {

void Show(const engine::Weak<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void starControl::ShowStars(int stars) {
    // StarFills is given the size of starObj because the loop indexes its result without a check.
    const std::vector<bool> fills = settingsrules::StarFills(static_cast<int>(starObj.size()), stars);
    for (std::size_t i = 0; i < starObj.size(); ++i)
        if (starObj[i]) starObj[i]->sprite = fills[i] ? StarYL : StarW;
}

void starControl::LoadStateRate() {
    StarCurrent = engine::PlayerPrefs::GetInt(Data::KeyRate, 0);
    ShowStars(StarCurrent);
}

void starControl::clickStar(int index) {
    ShowStars(index);
    Show(SubmitStar, true);
    StarCurrent = index;
}

void starControl::Submit() {
    engine::PlayerPrefs::SetInt(Data::KeyRate, StarCurrent);
    AnalyticService::Instance()->LogEvent(Data::button_click,
                                          AnalyticParams{{"name", settingsrules::RateEventName(StarCurrent)}},
                                          ANALYTIC_MODULE::CLOUD);
    platform::OpenURL(settingsrules::StoreUrl());
    Show(khung, false);
    Show(ThankPop, true);
    Show(SubmitStar, false);
}

// Undoes the swap made by Submit, so the star frame is back in place when the pop-up is next
// shown.
void starControl::ClosePopUp() {
    Show(FeedBack, false);
    Show(ThankPop, false);
    Show(khung, true);
}

void starControl::OnEnable() { LoadStateRate(); }
