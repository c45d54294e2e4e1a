/*
 * Draws one achievement row from stored progress and handles its claim. The row's own
 * currentpoint, unlocked and shownoti are copies taken on each refresh, so stored state decides
 * both the look and the payment. Rows share the panel's numquestclaim, to which each claimable row
 * adds itself while refreshing. A claim pays first, then updates the gem counters, the pop-up's
 * queue and the panel, and finally launches the gem and logs the event.
 */
#include "menus/achievedItem.h"

#include <algorithm>

#include "data/Data.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/AchievementManager.h"
#include "menus/AchievementRules.h"
#include "menus/MenuHooks.h"
#include "menus/notificationController.h"
#include "services/AnalyticService.h"

namespace {

void Show(const engine::Weak<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void Write(const engine::Weak<engine::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

}  // namespace

void achievedItem::RefreshView() {
    const achievementrules::RowState state = achievementrules::ReadRowState(id);
    currentpoint = state.currentpoint;
    unlocked = state.unlocked;
    shownoti = state.shownoti;
    const achievementrules::RowLook look = achievementrules::LookOf(state, pointtofinish);

    AchievementManager* panel = AchievementManager::instance;
    if (look.claimable && panel != nullptr) {
        // This adds to a running total rather than setting it: three claimable rows refreshed from
        // zero leave 3. Refreshing one claimable row again by itself would count it twice, so a
        // full count must go through the panel.
        ++panel->numquestclaim;
        Write(panel->notiText, std::to_string(panel->numquestclaim));
    }
    Write(descriptionLabel, description);
    if (panel != nullptr) panel->CanClamp(look.claimable);

    if (khung) {
        const std::string bar = menuhooks::BarSprite(look.bar);
        // An empty sprite name means there is nothing to swap in, and the frame keeps its present
        // picture.
        if (!bar.empty()) khung->sprite = bar;
    }
    Show(Clampcomplete, look.claimedLook);
    Show(unlockedobj, look.claimable);
    Show(lockedobj, look.inProgressLook);

    Write(rewardtext, std::to_string(rewardvalue));
    Write(rewardtxt2, std::to_string(rewardvalue));
    if (percentimg) percentimg->fillAmount = look.fill;
    Write(currentpointtxt, std::to_string(currentpoint));
    Write(finishpointtxt, std::to_string(pointtofinish));
}

void achievedItem::clickClaim() {
    AchievementManager* panel = AchievementManager::instance;
    if (panel != nullptr) panel->PlaySound();
    // Only a reached achievement has a claim button; a tap that slips through on a stale row (or a
    // second tap in the same frame) pays nothing.
    if (!achievementrules::ReadRowState(id).unlocked || !achievementrules::PayOnce(id, rewardvalue)) {
        RefreshView();
        return;
    }
    menuhooks::RefreshGemCounters();

    std::vector<int>& waiting = notificationController::rewardListGame();
    // Takes out every copy of the id and keeps the order of the rest: claiming 3 from 3, 5, 3
    // leaves just 5. The pop-up then no longer finds this achievement waiting.
    waiting.erase(std::remove(waiting.begin(), waiting.end(), id), waiting.end());

    // The count and the dot are of the whole panel, so every row counts again.
    if (panel != nullptr) panel->Recount();
    else RefreshView();
    CreatePointGem();

    AnalyticService::Instance()->LogEvent(
        Data::achievement_claim,
        AnalyticParams{{achievementrules::kClaimPositionKey, std::string(achievementrules::kPositionHome)},
                       {achievementrules::kClaimQuestKey, description}},
        ANALYTIC_MODULE::ATTRIBUTION);
}

void achievedItem::CreatePointGem() {
    AchievementManager* panel = AchievementManager::instance;
    if (panel == nullptr) return;
    // Without a z object the gem starts from the row itself.
    panel->LaunchGem(z ? z->transform() : transform());
}
