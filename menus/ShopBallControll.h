// menus/ShopBallControll.h — the ball and trail shop of the home screen's shop panel.
//
// Two card lists, one card per ball and one per trail, built from the saved ownership records and
// the definitions, under two tabs; a preview of the browsed ball or trail; the browsed item's
// price and ability text; and one main button whose look follows the browsed item's state
// (selected, selectable, locked behind an advertisement, locked behind gems). A locked ball of a
// rarity with a lock count can only be bought once "BallUnlock" reaches that count; until then a
// ball-count lock ("g/L") stands in place of the main button. On the trail tab that lock follows
// the browsed *ball's* lock count, and a locked trail borrows its lock kind from the ball
// definition at its index.
//
// The browsed ball is `ControllMenu::CharacterId`, shared with the song mode panel's picker.
// Cards are built on creation (the first showing of the page); every showing re-marks the browsed
// ball, centres it in its list (held within the list's ends) and refreshes the button.
//
// Saved indexes (CharacterCurrent, TrailCurrent, database.unlockball) outside their lists are
// repaired to 0 when the shop is created.
// Main thread only.
#pragma once

#include <string>
#include <vector>

#include "data/Data.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Weak.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Text;
class Transform;
}  // namespace engine
class BallItem;

class ShopBallControll : public engine::MonoBehaviour {
public:
    static inline ShopBallControll* Instance = nullptr;

    // ---- Fields, in the order the scene wires them ---------------------------------------------
    std::vector<engine::Weak<BallItem>> BallStore;  // card i shows ball i
    std::vector<engine::Weak<BallItem>> TailStore;  // card i shows trail i (TailItem)
    std::vector<engine::Weak<engine::GameObject>> BallS;  // one preview per ball; the browsed one shown
    engine::Prefab ballitem, tailitem;              // card templates
    engine::Weak<BallItem> TailCurrent;             // the browsed trail card
    engine::Weak<engine::Transform> StoreBall, StoreTail;
    engine::Weak<engine::ScrollRect> ballscroll;
    engine::Weak<engine::RectTransform> ballconten;
    engine::Weak<engine::Image> StateCharacter;     // the main button
    engine::Weak<engine::Image> TailIm;             // picture of the browsed trail
    std::string SelectSP, SelectedSP, LockbyGem, LockbyAds;  // main-button pictures
    engine::Weak<engine::Text> Price;
    engine::Weak<engine::GameObject> ScrollBall, ScrollTail;
    engine::Weak<engine::GameObject> SelectabBall, SelectabTail;
    engine::Weak<engine::GameObject> TailsDemo, BallDemo;
    Data::StateCharacter StateCurrent = Data::StateCharacter::Select;
    engine::Weak<engine::GameObject> ShadowBt;
    std::vector<std::string> TailProfiles;          // trail pictures by trail index
    int TailId = 0;
    Data::TypeItem StoreItCurrent = Data::TypeItem::Ball;
    engine::Weak<engine::RectTransform> target;
    engine::Weak<engine::Text> abilitytext;
    engine::Weak<engine::GameObject> Ranklock;
    engine::Weak<engine::Text> ranklogtext;
    engine::Weak<engine::Text> stateText;  // the main button's caption ("Select", "Selected", ...)

    // ---- Operations ----------------------------------------------------------------------------

    // Builds both card lists (once; a second call adds nothing).
    void LoadStateStore();
    // Browses ball `index`: the mode panel's browse marks follow, its preview is shown.
    void SetCharacterCurrent(int index);
    // Browses trail `index`.
    void SetTailCurrent(int index);
    void SetItemCurrent(int index, Data::TypeItem type);
    void changetextability(const std::string& text);
    // Every ball card's browse mark and preview hidden, then the browsed ball's shown and centred.
    void rsball();
    // Price and main-button state of the browsed item.
    void TranStatebt();
    BallItem* GetBallitem(int index) const;
    BallItem* GetTailitem(int index) const;
    int GetBallId() const;
    int GetTailId() const { return TailId; }
    // The main button.
    void HandleCharacter();
    void SetStateCharacter(Data::StateCharacter state);
    // The ball-count lock button.
    void clicklockrankbtb();
    // 0: the ball tab, 1: the trail tab; anything else only clicks.
    void OpenStoreItem(int IdStore);

    // The card of the browsed ball (null when there is none).
    BallItem* BrowsedBall() const;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    bool built_ = false;
    bool created_ = false;
};
