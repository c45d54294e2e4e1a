/*
 * Announces reached achievements and pays them from the pop-up. The waiting entry stays in the
 * queue while claimReward pays it; destroynot removes it, whether the pop-up was claimed or timed
 * out. closing_ holds the pending timed close, which a claim or another showing cancels. Payment
 * goes through PayOnce, the same step the achievements panel uses, so both places share one record
 * of what was paid.
 */
#include "menus/notificationController.h"

#include "data/Data.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "menus/AchievementManager.h"
#include "menus/AchievementRules.h"
#include "menus/MenuHooks.h"
#include "play/AchievementTable.h"
#include "play/ResultGameControl.h"
#include "services/AnalyticService.h"

std::vector<int>& notificationController::rewardListGame() { return achievements::RewardListGame(); }

void notificationController::changeNoti(const std::string& des, int reward) {
    if (Descript) Descript->text = des;
    if (Reward) Reward->text = achievementrules::PopupRewardText(reward);
    if (me) me->Play(kStateNew, 0.0f);
    menuhooks::Play(menuhooks::Sound::UnlockAchievement);
}

void notificationController::showeffect() {
    if (achifx) achifx->SetActive(true);
    // Restarts the wait for a repeated showing. If the effect starts at 0 s and again at 1.5 s,
    // the pop-up closes at 3.5 s; without the stop, the first timer would close it at 2 s.
    StopCoroutine(closing_);
    closing_ = StartCoroutine(CloseUnclaimed());
}

engine::Coroutine notificationController::CloseUnclaimed() {
    co_await engine::WaitForSeconds(kEffectSeconds);
    if (me) me->Play(kStateClaim, 0.0f);
}

void notificationController::claimReward() {
    // The timed close is cancelled first, so it cannot start the closing animation a second time
    // after the claim has done so.
    StopCoroutine(closing_);
    closing_ = {};
    const std::vector<int>& waiting = rewardListGame();
    if (!waiting.empty()) {
        const int i = waiting.back();
        const achievements::AchievementRow* row = achievements::AchievementTable::Current().Row(i);
        // Paid once: a second tap before the pop-up has gone finds the claim already made.
        if (row != nullptr && achievementrules::PayOnce(i, row->reward)) {
            AnalyticService::Instance()->LogEvent(
                Data::achievement_claim,
                AnalyticParams{{achievementrules::kClaimPositionKey, std::string(achievementrules::kPositionPopup)},
                               {achievementrules::kClaimQuestKey, row->description}},
                ANALYTIC_MODULE::ATTRIBUTION);
            menuhooks::RefreshGemCounters();
            if (AchievementManager::instance != nullptr) AchievementManager::instance->Recount();
        }
    }
    if (me) me->Play(kStateClaim, 0.0f);
}

void notificationController::destroynot() {
    std::vector<int>& waiting = rewardListGame();
    if (!waiting.empty()) waiting.pop_back();
}

bool notificationController::ShowLastReached() {
    if (instance == nullptr || rewardListGame().empty()) return false;
    const achievements::AchievementRow* row = achievements::AchievementTable::Current().Row(rewardListGame().back());
    // An id at the end of the queue that has no table row shows nothing and stays queued.
    if (row == nullptr) return false;
    instance->changeNoti(row->description, row->reward);
    return true;
}

void notificationController::Awake() {
    instance = this;
    // The result screen announces the achievement a run reached through this pop-up.
    ResultGameControl::showAchievement = [](const std::string& description, int reward) {
        if (instance != nullptr) instance->changeNoti(description, reward);
    };
}

void notificationController::OnDestroy() {
    // If a newer controller has taken over instance, the old one's destruction must leave both the
    // pointer and the hook alone, or the newer pop-up would stop receiving announcements.
    if (instance != this) return;
    instance = nullptr;
    ResultGameControl::showAchievement = nullptr;
}
