// menus/notificationController.h — the pop-up that announces a reached achievement.
//
// Sits on a canvas above both the home screen and play, so the result screen can show it at the
// end of a run and it stays up on the way home. While it exists it is the result screen's
// `ResultGameControl::showAchievement`, which calls changeNoti; ShowLastReached does the same
// step for any other caller. The pop-up's animator
// `me` has the states "notificationnew" (the pop-up comes in; its events show the pop-up and then
// call showeffect) and "notificationclaim" (it goes out; its last event calls destroynot).
//
//   changeNoti   texts, "notificationnew", the unlock sound
//   showeffect   the effect shows; 2 s of game time later the pop-up closes unclaimed
//   claimReward  the button: pays the last waiting achievement once, then the pop-up closes
//   destroynot   the last waiting achievement leaves the queue
//
// The queue (`rewardListGame`) is the process's list of reached achievements that wait for the
// pop-up (play/AchievementTable.h): the unlock step appends to it, the panel's claims remove from
// it. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Coroutine.h"
#include "engine/Weak.h"

namespace engine {
class Animator;
class GameObject;
class Text;
}  // namespace engine

class notificationController : public engine::MonoBehaviour {
public:
    static inline notificationController* instance = nullptr;

    static constexpr const char* kStateNew = "notificationnew";
    static constexpr const char* kStateClaim = "notificationclaim";
    static constexpr float kEffectSeconds = 2.0f;

    // ---- Fields ------------------------------------------------------------------------------
    engine::Weak<engine::GameObject> notiobj;  // the pop-up
    engine::Weak<engine::Text> Descript;
    engine::Weak<engine::Text> Reward;
    engine::Weak<engine::Animator> me;
    engine::Weak<engine::GameObject> achifx;   // the effect
    static std::vector<int>& rewardListGame();

    void changeNoti(const std::string& des, int reward);
    void showeffect();
    void claimReward();
    void destroynot();

    // The result screen's step: when an achievement waits, changeNoti with the description and
    // reward of the last one. False when nothing waits (or it is no achievement of the table).
    static bool ShowLastReached();

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Coroutine CloseUnclaimed();
    engine::CoroutineHandle closing_;
};
