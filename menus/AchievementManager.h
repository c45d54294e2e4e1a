// menus/AchievementManager.h — the achievements panel: its rows, its gem counter and the
// notification dot on the home screen.
//
// Lives on an object of the home screen that stays shown with it (the panel itself is a child
// that opens and closes), so the dot is right from the first frame:
//   Awake     instance = this, the sound source from the gem counter's animation object, the
//             rows built from the process's achievement table (InitAchiev), the dot (checknoti)
//   OnEnable  (each return to the home screen, and each ShowPanel) every row counted again
// A row is claimable when its achievement is reached and not claimed; `numquestclaim` counts them
// at the last full count and `notiText` shows it; the dot shows while one is claimable.
//
// Claimed rows send a gem flying from the row to `PosGem` (PointContr2 from `PointGem`, under
// `ParentPoint`); on arrival the panel's counter animates and shows the balance
// (changetextdiamon) and the gem goes back to the queue (AddQuePoint).
//
// Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Weak.h"
#include "play/PointContr2.h"
#include "play/PointPool.h"

namespace engine {
class Animation;
class AudioSource;
class GameObject;
class Text;
class Transform;
}  // namespace engine
class achievedItem;

class AchievementManager : public engine::MonoBehaviour {
public:
    static inline AchievementManager* instance = nullptr;

    // ---- Fields, in declared order --------------------------------------------------------------
    engine::Prefab achievementItemPrefab;            // the row template (its root carries achievedItem)
    engine::Weak<engine::Transform> scrollViewContent;  // parent of the rows
    engine::Weak<engine::GameObject> notificationdot;
    engine::Weak<engine::Text> diamontxt;            // the panel's gem balance
    int numquestclaim = 0;
    engine::Weak<engine::Text> notiText;
    engine::Weak<engine::Animation> diamonanim;      // the gem counter's animation (its object has the sound)
    engine::Weak<engine::AudioSource> adsource;
    std::vector<engine::Weak<achievedItem>> achievementItems;  // in table order
    bool canclamp = false;
    std::vector<std::string> avatalogo;              // row icons by the table's icon index
    engine::Weak<engine::Transform> ParentPoint;     // where flying gems live
    engine::Weak<engine::Transform> PosGem;          // where they land
    engine::Prefab PointGem;                         // the flying-gem template
    PointPool<PointContr2> QuePoint;                 // gems that landed, ready to fly again

    // The panel that opens and closes (a child of this object); null: this object is the panel.
    engine::Weak<engine::GameObject> panel;

    bool CanClamp() const { return canclamp; }
    // Stores the flag and shows the dot only when true.
    void CanClamp(bool value);

    // The rows, one per achievement of the table, in order (once; later calls do nothing).
    void InitAchiev();
    // The dot shows as soon as one row is claimable; otherwise it stays as the last refresh left it.
    void checknoti();
    // Every row refreshed.
    void checkunlockAchieved();
    // The full count: numquestclaim from 0, every row refreshed, then checknoti. The dot hides when
    // nothing is left to claim.
    void Recount();
    // The gem counter's animation and the balance.
    void changetextdiamon();
    void AddQuePoint(PointContr2* point);
    // A gem from `from` (the row's z) to PosGem.
    void LaunchGem(engine::Transform* from);
    // The panel's sound (a claim).
    void PlaySound();

    // Opens the panel (and counts again) / closes it.
    void ShowPanel();
    void HidePanel();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    bool built_ = false;
};
