/*
 * Drives one ball card, which can sit in the shop's list or in the mode panel's picker. LoadState
 * fills the card from its ownership record and the ball's base data. A tap only browses: it moves
 * the _Select mark and, in the picker, the menu's CharacterId. Buying with gems or watching a
 * video leads through Acquire to ItemSelected, which changes the saved CharacterCurrent and moves
 * the _Selected mark. Both lists share the ownership records in the database, so a card checks
 * those and not its own lock picture.
 */
#include "menus/BallItem.h"

#include <algorithm>

#include "data/SFXControl.h"
#include "data/database.h"
#include "engine/AudioSource.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/ControllMenu.h"
#include "menus/ControllPanelShop.h"
#include "menus/SelectMode.h"
#include "menus/ShopBallControll.h"
#include "menus/ShopRules.h"
#include "services/AnalyticService.h"
#include "services/RewardedVideo.h"

namespace {

// The shop panel is open: taps on cards browse the shop, not the mode panel's picker.
bool ShopOpen() {
    const ControllMenu* menu = ControllMenu::Instance;
    return menu != nullptr && menu->shop && menu->shop->gameObject()->activeInHierarchy();
}

// The pointer leads into the dataNV vector, so use it at once and do not keep it: a resize would
// leave it dangling.
DataNV* BallRecord(int id) {
    database* data = database::Instance;
    if (data == nullptr || id < 0 || id >= static_cast<int>(data->dataConfig.dataNV.size())) return nullptr;
    return &data->dataConfig.dataNV[static_cast<std::size_t>(id)];
}

// The index is a ball id. Null means either that the id is outside the list or that the card there
// has been destroyed, so callers test once for both.
BallItem* CardAt(const std::vector<engine::Weak<BallItem>>& cards, int index) {
    if (index < 0 || index >= static_cast<int>(cards.size())) return nullptr;
    return cards[static_cast<std::size_t>(index)].get();
}

void LogCloud(const std::string& name, AnalyticParams params) {
    if (AnalyticService* analytics = AnalyticService::Instance()) analytics->LogEvent(name, std::move(params), ANALYTIC_MODULE::CLOUD);
}

void ResumeMusic() {
    if (ControllMenu* menu = ControllMenu::Instance; menu && menu->audioBG) menu->audioBG->UnPause();
}

void Message(const std::string& text) {
    if (ControllMenu* menu = ControllMenu::Instance) menu->ShowMessage(text);
}

}  // namespace

BallItem::BallItem() {
    // The default colours follow the order of kRarities, because getrarity later uses a row's
    // position there as the index into colorrarity.
    for (std::size_t i = 0; i < colorrarity.size(); ++i) colorrarity[i] = shoprules::kRarities[i].color;
}

void BallItem::Mark(const engine::Weak<engine::GameObject>& mark, bool shown) {
    if (engine::GameObject* go = mark.get()) go->SetActive(shown);
}

// ---- Fill ------------------------------------------------------------------------------------

void BallItem::LoadState(const DataNV& record) {
    // Expects a freshly made card with its lock showing and its marks hidden: this method removes
    // the lock and turns marks on, but does not do the reverse.
    const database* data = database::Instance;
    if (data == nullptr || record.charIndex < 0 || record.charIndex >= static_cast<int>(data->baseNV.size())) {
        engine::Debug::LogWarning("BallItem: ownership record of \"" + record.nameCharacter + "\" names no ball " +
                                  std::to_string(record.charIndex));
        return;
    }
    _id = record.charIndex;
    gameObject()->name = "Ball" + std::to_string(_id);
    const baseCharacter& ball = data->baseNV[static_cast<std::size_t>(_id)];
    _Price = ball.price;
    if (_ProfileIm) {
        _ProfileIm->sprite = ball.Spcharacter;
        _ProfileIm->color = engine::Color::white;  // the picture carries the ball's colour
    }
    // Rarity has to be set before the two calls below, since both look their text up by it.
    rarity = ball.Rarity;
    getrarity();
    getabilitydescription();
    if (record.Unlock) {
        Mark(_Lock, false);
        if (_id == data->dataConfig.CharacterCurrent) {
            Mark(_Selected, true);
            Mark(_Select, true);
        }
    }
}

void BallItem::getrarity() {
    const shoprules::RarityRow& row = shoprules::RarityOf(rarity);
    // The row's index is its distance from the start of the table: the third row gives 2 and so
    // colorrarity[2]. This works because RarityOf is bound by reference to an element of
    // kRarities; a copy would give a meaningless distance.
    const auto at = static_cast<std::size_t>(&row - shoprules::kRarities.data());
    if (rarityimg) rarityimg->color = colorrarity[at];
    if (raritytxt) raritytxt->text = row.text;
    lockcount = row.lockCount;
}

void BallItem::getabilitydescription() {
    const database* data = database::Instance;
    if (data == nullptr || _id < 0 || _id >= static_cast<int>(data->baseNV.size())) return;
    // When there is no text for this effect and rarity, abilitystr keeps its earlier value.
    if (const auto text = shoprules::AbilityText(data->baseNV[static_cast<std::size_t>(_id)].EffectSkin, rarity))
        abilitystr = std::string(*text);
}

// ---- Marks -----------------------------------------------------------------------------------

void BallItem::Unselect() { Mark(_Select, false); }
void BallItem::UnSelected() { Mark(_Selected, false); }

// ---- Taps ------------------------------------------------------------------------------------

void BallItem::SelectItem() {
    ControllMenu* menu = ControllMenu::Instance;
    if (menu == nullptr) return;
    if (ShopOpen()) {
        if (ShopBallControll* shop = ShopBallControll::Instance; shop && _id != menu->CharacterId) {
            Mark(_Select, true);
            // The previous card is looked up through CharacterId before the shop is told of the
            // new id.
            if (BallItem* previous = CardAt(shop->BallStore, menu->CharacterId); previous && previous != this)
                previous->Unselect();
            shop->SetCharacterCurrent(_id);
            shop->changetextability(abilitystr);
        }
    } else if (SelectMode* panel = SelectMode::instance) {
        // The id alone is not enough, since the shop and the picker may each have a card for the
        // same ball. If ball 4 is already browsed but ballselectcheck points to another card, a
        // tap on this one still counts as a new pick.
        if (_id != menu->CharacterId || menu->ballselectcheck.get() != this) {
            Mark(_Select, true);
            // BrowsedCard is asked while CharacterId and ballselectcheck still describe the old
            // pick. TransStateButton comes last, once both describe this card.
            if (BallItem* previous = panel->BrowsedCard(); previous && previous != this) previous->Unselect();
            menu->CharacterId = _id;
            panel->changetextability(abilitystr);
            menu->ballselectcheck = this;
            panel->TransStateButton();
        }
    }
    // Also reached when the tap changed nothing, so a repeated tap still clicks.
    ClickSound();
}

// ---- Ownership -------------------------------------------------------------------------------

bool BallItem::Owned() const {
    const DataNV* record = BallRecord(_id);
    return record != nullptr && record->Unlock;
}

void BallItem::SetOwned() {
    if (DataNV* record = BallRecord(_id)) record->Unlock = true;
    Mark(_Lock, false);
}

// Returns true when the ball is newly owned, which OnComplete uses to count and log an unlock
// once. Ownership is recorded before ItemSelected makes the ball current.
bool BallItem::Acquire() {
    if (Owned()) {
        // Bought through the other list meanwhile: nothing more to pay or count.
        Mark(_Lock, false);
        return false;
    }
    SetOwned();
    if (ShopBallControll* shop = ShopBallControll::Instance) shop->SetStateCharacter(Data::StateCharacter::Selected);
    ItemSelected();
    return true;
}

void BallItem::ByGem() {
    database* data = database::Instance;
    ControllMenu* menu = ControllMenu::Instance;
    if (data == nullptr) return;
    // Checked before the price, so tapping buy on a ball already owned costs nothing.
    if (Owned()) return;
    const std::optional<int> balance = shoprules::BalanceAfter(data->dataConfig.diamond, _Price);
    // An empty result means the purchase is refused, and the method leaves before the balance or
    // the ownership record is touched.
    if (!balance) {
        if (_Price < 0) engine::Debug::LogError("BallItem: item " + std::to_string(_id) + " has a negative price");
        Message(ControllMenu::kOutOfGems);
        return;
    }
    data->dataConfig.diamond = *balance;
    if (menu) menu->changeTextDiamond();
    // The result can be ignored here: Owned was ruled out above, so this call does not take
    // Acquire's early return.
    Acquire();
    if (CountsTowardsBallUnlock())
        engine::PlayerPrefs::SetInt(Data::totalballunlock, engine::PlayerPrefs::GetInt(Data::totalballunlock, 0) + 1);
}

void BallItem::VideoADS() {
    LogCloud(Data::button_click, AnalyticParams{{"name", std::string(kWatchAdsBall)}});
    // The card may be destroyed while the video plays, and a captured `this` would then dangle. If
    // it is gone when the video fails, the other branch still resumes the music and shows the
    // message, as neither needs the card.
    engine::Weak<BallItem> self(this);
    Melvaran::Utils::RewardedVideo::Show(
        {Melvaran::Utils::RewardType::Custom, "shop", "unlockball",
         [self] {
             if (BallItem* card = self.get()) card->OnComplete();
         },
         [self] {
             if (BallItem* card = self.get()) {
                 card->OnFails();
             } else {
                 ResumeMusic();
                 Message(ControllMenu::kWatchAdsFailed);
             }
         }},
        [] { Message(ControllMenu::kInternetError); });
}

void BallItem::OnComplete() {
    // Comes before the early return, so the music resumes even when the ball turned out to be
    // owned already.
    ResumeMusic();
    const bool acquired = Acquire();
    if (!acquired) return;
    engine::PlayerPrefs::SetInt(Data::totalballunlock, engine::PlayerPrefs::GetInt(Data::totalballunlock, 0) + 1);
    // Ids start at 0 but the logged name starts at 1, so id 0 is reported as "ball 1".
    LogCloud(Data::item_buy, AnalyticParams{{"name", "ball " + std::to_string(_id + 1)},
                                            {"type", std::string("Character")},
                                            {"value", std::string("0")},
                                            {"get_type", std::string("rw")}});
}

void BallItem::OnFails() {
    ResumeMusic();
    Message(ControllMenu::kWatchAdsFailed);
}

// ---- Current ball ----------------------------------------------------------------------------

void BallItem::ItemSelected() {
    database* data = database::Instance;
    if (data == nullptr) return;
    // A reference into the saved data, so each assignment to `current` below changes
    // CharacterCurrent itself.
    int& current = data->dataConfig.CharacterCurrent;
    // The old mark goes first, so making the current ball current again keeps its mark.
    if (ShopBallControll* shop = ShopBallControll::Instance) {
        if (BallItem* old = CardAt(shop->BallStore, current)) old->UnSelected();
        current = _id;
        // This card may belong to the picker, so the shop's own card for the ball is marked as
        // well as this one. Going from ball 2 to ball 5, shop card 2 loses its mark and shop card
        // 5 gains it.
        if (BallItem* card = CardAt(shop->BallStore, _id)) Mark(card->_Selected, true);
        Mark(_Selected, true);
    }
    if (SelectMode* panel = SelectMode::instance) {
        if (BallItem* old = panel->GetBallitem(current)) old->UnSelected();
        current = _id;
        panel->SetStateCharacter(Data::StateCharacter::Selected);
        panel->selectball(current);
    }
    // Covers the case where neither list exists. It has to precede ApplyCurrentBall, so that the
    // menu is called with the new ball already stored.
    current = _id;
    ApplyCurrentBall();
}

void BallItem::ApplyCurrentBall() {
    if (ControllMenu* menu = ControllMenu::Instance) menu->ApplyCurrentBall();
}

void BallItem::ClickSound() const {
    database* data = database::Instance;
    if (data && data->sfxcontrol) data->Sfxplay(data->sfxcontrol->Clicknothank);
}
