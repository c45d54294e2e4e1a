// menus/starControl.h — the rating pop-up: one to five stars, stored, logged, and the store page.
//
// Each time the pop-up is shown it shows the stored rating ("RateStar"). A star tap fills the
// stars up to it and shows the submit button; submitting stores the rating, logs
// "button_click" {"name": "Rate N stars"} to the cloud analytics, opens the game's store page and
// thanks the player.
#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Weak.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class starControl : public engine::MonoBehaviour {
public:
    // ---- Fields ------------------------------------------------------------------------------
    std::vector<engine::Weak<engine::Image>> starObj;  // left to right
    engine::Weak<engine::GameObject> FeedBack;
    engine::Weak<engine::GameObject> khung;            // the star frame with the stars
    engine::Weak<engine::GameObject> ThankPop;
    engine::Weak<engine::GameObject> SubmitStar;
    std::string StarYL, StarW;                         // filled and empty star
    int StarCurrent = 0;

    void LoadStateRate();
    // Star `index` (1 = the first) chosen.
    void clickStar(int index);
    void Submit();
    void ClosePopUp();

    void OnEnable() override;

private:
    void ShowStars(int stars);
};
