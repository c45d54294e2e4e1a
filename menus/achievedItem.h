// menus/achievedItem.h — one row of the achievements panel.
//
// Made from the row template by AchievementManager::InitAchiev, which fills the row's table
// values (id, goal, reward, description, icon) and refreshes it. The row shows the stored
// progress of its achievement, one of three looks (in progress; reached with a claim button;
// claimed) and its reward. Its claim button pays the reward once, sends a gem flying to the
// panel's gem counter and logs the claim.
#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Weak.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class achievedItem : public engine::MonoBehaviour {
public:
    // ---- Fields, in declared order --------------------------------------------------------------
    int id = 0;             // the achievement's position in the table (the number in its keys)
    int pointtofinish = 0;  // the goal
    int currentpoint = 0;
    int rewardvalue = 0;
    std::string description;
    engine::Weak<engine::Image> Logo;
    engine::Weak<engine::GameObject> unlockedobj;    // the claim button
    engine::Weak<engine::GameObject> lockedobj;      // the in-progress look
    engine::Weak<engine::GameObject> Clampcomplete;  // the claimed look
    engine::Weak<engine::Text> rewardtext, rewardtxt2;
    engine::Weak<engine::Image> percentimg;          // filled by the progress
    engine::Weak<engine::Image> khung;               // the row's frame
    engine::Weak<engine::Text> currentpointtxt, finishpointtxt;
    engine::Weak<engine::Text> descriptionLabel;
    bool unlocked = false;
    bool shownoti = true;  // not claimed yet
    engine::Weak<engine::GameObject> z;  // where the flying gem of a claim starts

    // Reads the stored progress and shows it; counts a claimable row on the panel.
    void RefreshView();
    // The claim button: pays once, updates the pop-up's queue, the row and the panel's dot.
    void clickClaim();
    // A gem from the row's z to the panel's gem counter.
    void CreatePointGem();
};
