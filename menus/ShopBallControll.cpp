/*
 * Runs the ball and trail shop: it builds the cards, tracks which item is browsed and keeps one
 * main button in step with it. Awake repairs the saved indices, builds the cards and then selects
 * the starting items, and OnEnable does nothing until that has succeeded. Browsing passes through
 * SetItemCurrent, which ends in TranStatebt; that works out the state from the saved data, and
 * SetStateCharacter draws it and stores it for HandleCharacter. The browsed ball index lives in
 * ControllMenu and is shared with SelectMode, while the trail index is kept here.
 */
#include "menus/ShopBallControll.h"

#include "data/SFXControl.h"
#include "data/database.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "menus/BallItem.h"
#include "menus/ControllMenu.h"
#include "menus/ScrollCentre.h"
#include "menus/SelectMode.h"
#include "menus/ShopRules.h"
#include "menus/TailItem.h"

using State = Data::StateCharacter;

namespace {

void Show(const engine::Weak<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* o = go.get()) o->SetActive(shown);
}

// Gives null both for an index outside the list and for a card that has been destroyed. The sign
// is tested before the cast.
BallItem* CardAt(const std::vector<engine::Weak<BallItem>>& cards, int index) {
    if (index < 0 || index >= static_cast<int>(cards.size())) return nullptr;
    return cards[static_cast<std::size_t>(index)].get();
}

int BallsUnlocked() { return engine::PlayerPrefs::GetInt(Data::totalballunlock, 0); }

void ClickSound() {
    database* data = database::Instance;
    if (data && data->sfxcontrol) data->Sfxplay(data->sfxcontrol->Clicknothank);
}

// A saved index outside its list is repaired to 0, with a note in the log.
void Repair(int& index, int count, const char* what) {
    // The index is a reference to the stored value, so a repair changes the saved data itself; a
    // good index is neither written nor logged.
    const int repaired = shoprules::RepairIndex(index, count);
    if (repaired != index) {
        engine::Debug::LogWarning(std::string("ShopBallControll: saved ") + what + " " + std::to_string(index) +
                                  " is not in its list; 0 is used");
        index = repaired;
    }
}

}  // namespace

// ---- Creation and showing --------------------------------------------------------------------

void ShopBallControll::Awake() {
    Instance = this;
    StoreItCurrent = Data::TypeItem::Ball;
    database* data = database::Instance;
    ControllMenu* menu = ControllMenu::Instance;
    if (data == nullptr || menu == nullptr) {
        engine::Debug::LogError("ShopBallControll: no data store or menu; the shop stays empty");
        return;
    }
    DataConfig& config = data->dataConfig;
    // An index is valid only where both the saved record and the base data exist: 12 records and
    // 10 base entries give 10, so 0 to 9 are accepted.
    const int balls = static_cast<int>(std::min(config.dataNV.size(), data->baseNV.size()));
    const int trails = static_cast<int>(std::min(config.dataTrail.size(), data->baseTrail.size()));
    // The repairs come before the cards are built and selected, because the code below uses these
    // values as positions in the lists.
    Repair(config.CharacterCurrent, balls, "ball");
    Repair(config.TrailCurrent, trails, "trail");
    Repair(data->unlockball, balls, "won ball");
    Repair(menu->CharacterId, balls, "browsed ball");

    // Must run before the two selections below, which refuse an index that has no card.
    LoadStateStore();
    created_ = true;
    SetCharacterCurrent(menu->CharacterId);
    SetTailCurrent(config.TrailCurrent);
    if (BallItem* browsed = BrowsedBall()) target = browsed->GetComponent<engine::RectTransform>();
    if (BallItem* current = CardAt(BallStore, config.CharacterCurrent)) changetextability(current->abilitystr);
}

void ShopBallControll::OnEnable() {
    // Stays false when Awake found no store or menu, so showing the shop then touches nothing.
    if (!created_) return;
    database* data = database::Instance;
    if (data == nullptr) return;
    // The ball last won from a run's gift is owned now.
    if (BallItem* won = CardAt(BallStore, data->unlockball))
        if (won->Lock() && data->unlockball < static_cast<int>(data->dataConfig.dataNV.size()) &&
            data->dataConfig.dataNV[static_cast<std::size_t>(data->unlockball)].Unlock)
            won->Lock()->SetActive(false);
    // Marks and previews are redrawn on each showing because the browsed ball may have been
    // changed elsewhere, for instance by SelectMode::OnEnable.
    rsball();
    TranStatebt();
}

void ShopBallControll::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ShopBallControll::LoadStateStore() {
    // The flag goes up before the store is checked, so the lists are filled at most once and a
    // repeated call adds no duplicates.
    if (built_) return;
    built_ = true;
    database* data = database::Instance;
    if (data == nullptr) return;
    for (const DataNV& record : data->dataConfig.dataNV) {
        if (!ballitem) break;
        BallItem* card = engine::Object::Instantiate<BallItem>(ballitem, StoreBall.get());
        // Ends the loop rather than skipping, so that a card's position in BallStore stays equal
        // to its ball index.
        if (card == nullptr) break;
        card->LoadState(record);
        BallStore.emplace_back(card);
    }
    for (const DataTrail& record : data->dataConfig.dataTrail) {
        if (!tailitem) break;
        // The cast gives null both when creation fails and when the prefab is not a TailItem;
        // either one ends the trail list.
        auto* card = dynamic_cast<TailItem*>(engine::Object::Instantiate<BallItem>(tailitem, StoreTail.get()));
        if (card == nullptr) break;
        card->LoadState(record);
        TailStore.emplace_back(card);
    }
}

// ---- Browsing --------------------------------------------------------------------------------

void ShopBallControll::SetCharacterCurrent(int index) {
    // The old ball's mark and preview are taken off while CharacterId still holds its index;
    // SetItemCurrent then overwrites it. Going from 2 to 5 unmarks 2 in the picker, hides preview
    // 2, then shows preview 5. An index without a card is logged and changes nothing.
    ControllMenu* menu = ControllMenu::Instance;
    if (menu == nullptr) return;
    if (index < 0 || index >= static_cast<int>(BallStore.size())) {
        engine::Debug::LogWarning("ShopBallControll: no ball card " + std::to_string(index));
        return;
    }
    // Keeps the mode panel's picker on the same ball. Choosing the ball already browsed skips
    // this, since its mark needs no move.
    if (SelectMode* panel = SelectMode::instance; panel && index != menu->CharacterId) {
        if (BallItem* old = panel->GetBallitem(menu->CharacterId)) old->Unselect();
        if (BallItem* card = panel->GetBallitem(index)) {
            BallItem::Mark(engine::Weak<engine::GameObject>(card->Select()), true);
            menu->ballselectcheck = card;
        }
    }
    // There may be fewer previews than cards, so the list has its own bounds check.
    if (menu->CharacterId >= 0 && menu->CharacterId < static_cast<int>(BallS.size()))
        Show(BallS[static_cast<std::size_t>(menu->CharacterId)], false);
    SetItemCurrent(index, Data::TypeItem::Ball);
}

void ShopBallControll::SetTailCurrent(int index) {
    if (index < 0 || index >= static_cast<int>(TailStore.size())) {
        engine::Debug::LogWarning("ShopBallControll: no trail card " + std::to_string(index));
        return;
    }
    SetItemCurrent(index, Data::TypeItem::Tail);
}

// Does not refuse a bad index itself: the card becomes null and the index is stored as given, so
// the two setters above check it first. The button is refreshed for both item types.
void ShopBallControll::SetItemCurrent(int index, Data::TypeItem type) {
    ControllMenu* menu = ControllMenu::Instance;
    if (type == Data::TypeItem::Ball) {
        if (menu == nullptr) return;
        menu->BallCurrent = CardAt(BallStore, index);
        menu->CharacterId = index;
        if (index >= 0 && index < static_cast<int>(BallS.size())) Show(BallS[static_cast<std::size_t>(index)], true);
    } else {
        TailId = index;
        TailCurrent = CardAt(TailStore, index);
        if (TailIm && index >= 0) {
            // A trail without a matching picture leaves the previous one in place.
            if (index < static_cast<int>(TailProfiles.size())) TailIm->sprite = TailProfiles[static_cast<std::size_t>(index)];
        }
    }
    TranStatebt();
}

void ShopBallControll::changetextability(const std::string& text) {
    if (abilitytext) abilitytext->text = text;
}

// Clears every card and preview, then marks the browsed one, so no mark survives from an earlier
// visit. The scroll is vertical here, hence the false at the end.
void ShopBallControll::rsball() {
    const int browsed = GetBallId();
    for (const auto& card : BallStore)
        if (card) card->Unselect();
    for (const auto& preview : BallS) Show(preview, false);
    BallItem* card = CardAt(BallStore, browsed);
    if (card == nullptr) return;
    BallItem::Mark(engine::Weak<engine::GameObject>(card->Select()), true);
    if (browsed < static_cast<int>(BallS.size())) Show(BallS[static_cast<std::size_t>(browsed)], true);
    target = card->GetComponent<engine::RectTransform>();
    shopscroll::CenterToItem(target.get(), ballscroll.get(), false);
}

// ---- The main button -------------------------------------------------------------------------

void ShopBallControll::TranStatebt() {
    // Works out price and state for the item of the open tab. An index missing from either the
    // saved or the base list returns early and leaves the button as it was.
    const database* data = database::Instance;
    if (data == nullptr) return;
    const DataConfig& config = data->dataConfig;
    int price = 0;
    State state = State::Select;
    if (StoreItCurrent == Data::TypeItem::Tail) {
        // A negative TailId turns into a huge number here, so the sign is tested first on the
        // original.
        const auto t = static_cast<std::size_t>(TailId);
        if (TailId < 0 || t >= data->baseTrail.size() || t >= config.dataTrail.size()) return;
        price = data->baseTrail[t].Price;
        // A locked trail is sold the way the ball at its index is.
        const int lockType = t < data->baseNV.size() ? data->baseNV[t].lockType : baseCharacter::kLockByGem;
        state = shoprules::ItemState(config.dataTrail[t].IsUnlock, config.TrailCurrent == TailId, lockType);
    } else {
        const int b = GetBallId();
        const auto at = static_cast<std::size_t>(b);
        if (b < 0 || at >= data->baseNV.size() || at >= config.dataNV.size()) return;
        price = data->baseNV[at].price;
        state = shoprules::ItemState(config.dataNV[at].Unlock, config.CharacterCurrent == b, data->baseNV[at].lockType);
    }
    // The text is set whatever the state; SetStateCharacter then decides whether the price is
    // visible.
    if (Price) Price->text = std::to_string(price);
    SetStateCharacter(state);
}

// The stored state drives the next click, while the pictures, caption and visibility come from
// ViewFor, which also weighs the number of unlocked balls against the browsed ball's lockcount.
void ShopBallControll::SetStateCharacter(State state) {
    StateCurrent = state;
    const BallItem* browsed = BrowsedBall();
    const shoprules::ButtonView view = shoprules::ViewFor(state, BallsUnlocked(), browsed ? browsed->lockcount : 0);
    Show(ShadowBt, view.shadowShown);
    if (StateCharacter) {
        StateCharacter->gameObject()->SetActive(view.mainShown);
        switch (view.look) {
            case State::Selected: StateCharacter->sprite = SelectedSP; break;
            case State::Select: StateCharacter->sprite = SelectSP; break;
            case State::LockbyAds: StateCharacter->sprite = LockbyAds; break;
            case State::LockbyGem: StateCharacter->sprite = LockbyGem; break;
        }
    }
    if (Price) Price->gameObject()->SetActive(view.priceShown);
    Show(Ranklock, view.rankLockShown);
    // The text is refreshed only while the rank lock is visible, so a hidden label may hold an old
    // message.
    if (ranklogtext && view.rankLockShown) ranklogtext->text = view.rankLog;
    if (stateText) stateText->text = shoprules::ButtonCaption(view.look);
}

// The open tab decides which card receives the click, and StateCurrent decides what is done with
// it. The sound plays even when there is no card.
void ShopBallControll::HandleCharacter() {
    ClickSound();
    BallItem* card = nullptr;
    if (StoreItCurrent == Data::TypeItem::Tail) {
        card = TailCurrent.get();
    } else if (ControllMenu* menu = ControllMenu::Instance) {
        card = menu->BallCurrent.get();
    }
    if (card == nullptr) return;
    switch (StateCurrent) {
        case State::LockbyGem: card->ByGem(); break;
        case State::LockbyAds: card->VideoADS(); break;
        case State::Select:
            // Set before the card acts, so a state that the card's own handling sets afterwards is
            // the one that stays.
            SetStateCharacter(State::Selected);
            card->ItemSelected();
            break;
        case State::Selected: break;
    }
}

// The rarity text is copied into a string of its own before the message is built from it.
void ShopBallControll::clicklockrankbtb() {
    const BallItem* browsed = BrowsedBall();
    ControllMenu* menu = ControllMenu::Instance;
    if (browsed == nullptr || menu == nullptr) return;
    const std::string rarity = shoprules::RarityOf(browsed->rarity).text;
    menu->ShowMessage(shoprules::RankLockMessage(BallsUnlocked(), browsed->lockcount, rarity, true));
}

void ShopBallControll::OpenStoreItem(int IdStore) {
    // 0 opens the balls and 1 the trails, and the two groups are shown and hidden as opposites.
    // Other values change no tab and just play the click.
    if (IdStore == 0 || IdStore == 1) {
        const bool balls = IdStore == 0;
        StoreItCurrent = balls ? Data::TypeItem::Ball : Data::TypeItem::Tail;
        Show(BallDemo, balls);
        Show(SelectabBall, balls);
        Show(ScrollBall, balls);
        Show(TailsDemo, !balls);
        Show(SelectabTail, !balls);
        Show(ScrollTail, !balls);
        // Needed after the switch because the button still describes the item of the other tab.
        TranStatebt();
    }
    ClickSound();
}

// ---- Lookups ---------------------------------------------------------------------------------

BallItem* ShopBallControll::GetBallitem(int index) const { return CardAt(BallStore, index); }
// Trail cards are kept as BallItem, so a caller that needs TailItem members has to cast.
BallItem* ShopBallControll::GetTailitem(int index) const { return CardAt(TailStore, index); }

int ShopBallControll::GetBallId() const {
    const ControllMenu* menu = ControllMenu::Instance;
    // Without a menu this is 0, the first ball, so BrowsedBall may still return a card.
    return menu ? menu->CharacterId : 0;
}

BallItem* ShopBallControll::BrowsedBall() const { return CardAt(BallStore, GetBallId()); }
