/*
 * Fills a trail card from its ownership record and carries out taps, the rewarded advertisement
 * and the choice of the current trail. Ownership and the current trail live in the database's
 * dataConfig, and the card shows them through its marks. Two marks run separately: _Select follows
 * the shop's TailId, the card last tapped, while _Selected follows TrailCurrent. The buying steps
 * are left to BallItem, with Owned and SetOwned overridden to read and write trail records.
 */
#include "menus/TailItem.h"

#include "data/database.h"
#include "engine/AudioSource.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "menus/ControllMenu.h"
#include "menus/ShopBallControll.h"
#include "menus/ShopRules.h"
#include "services/AnalyticService.h"
#include "services/RewardedVideo.h"

namespace {

// The id doubles as the position in dataTrail, so the record of trail 3 must sit at index 3. The
// pointer leads into the stored list itself: SetOwned writes ownership through it. Null means no
// database or an id out of range.
DataTrail* TrailRecord(int id) {
    database* data = database::Instance;
    if (data == nullptr || id < 0 || id >= static_cast<int>(data->dataConfig.dataTrail.size())) return nullptr;
    return &data->dataConfig.dataTrail[static_cast<std::size_t>(id)];
}

void Message(const std::string& text) {
    if (ControllMenu* menu = ControllMenu::Instance) menu->ShowMessage(text);
}

}  // namespace

void TailItem::LoadState(const DataTrail& record) {
    const database* data = database::Instance;
    if (data == nullptr || record.Id < 0 || record.Id >= static_cast<int>(data->baseTrail.size())) {
        engine::Debug::LogWarning("TailItem: ownership record names no trail " + std::to_string(record.Id));
        return;
    }
    _id = record.Id;
    gameObject()->name = "Trail" + std::to_string(_id);
    const BaseTrail& trail = data->baseTrail[static_cast<std::size_t>(_id)];
    _Price = trail.Price;
    lockcount = 0;
    if (_ProfileIm) {
        _ProfileIm->sprite = trail.Strail;
        _ProfileIm->color = engine::Color::white;  // the picture carries the trail's colour
    }
    if (record.IsUnlock) {
        Mark(_Lock, false);
        if (_id == data->dataConfig.TrailCurrent) {
            Mark(_Selected, true);
            Mark(_Select, true);
        }
    }
}

void TailItem::Unselect() { Mark(_Select, false); }
void TailItem::UnSelected() { Mark(_Selected, false); }

// Moves the tap mark only; TrailCurrent stays as it is. The old card has to be looked up while
// TailId still names it, so SetTailCurrent comes last. A tap on the card already chosen ends at
// the first check.
void TailItem::SelectItem() {
    ShopBallControll* shop = ShopBallControll::Instance;
    if (shop == nullptr || shop->TailId == _id) return;
    Mark(_Select, true);
    if (BallItem* previous = shop->GetTailitem(shop->TailId); previous && previous != this) previous->Unselect();
    shop->SetTailCurrent(_id);
}

bool TailItem::Owned() const {
    const DataTrail* record = TrailRecord(_id);
    return record != nullptr && record->IsUnlock;
}

void TailItem::SetOwned() {
    if (DataTrail* record = TrailRecord(_id)) record->IsUnlock = true;
    Mark(_Lock, false);
}

void TailItem::ByGem() { BallItem::ByGem(); }

void TailItem::VideoADS() {
    if (AnalyticService* analytics = AnalyticService::Instance())
        analytics->LogEvent(Data::button_click, AnalyticParams{{"name", std::string(kWatchAdsTail)}}, ANALYTIC_MODULE::CLOUD);
    // The advertisement's outcome arrives through callbacks, and the card may be gone by then. The
    // weak reference turns a late callback into a no-op instead of a call on a destroyed card.
    engine::Weak<BallItem> self(this);
    Melvaran::Utils::RewardedVideo::Show(
        {Melvaran::Utils::RewardType::Custom, "shop", "unlockball",
         [self] {
             if (BallItem* card = self.get()) card->OnComplete();
         },
         [self] {
             if (BallItem* card = self.get()) card->OnFails();
         }},
        [] { Message(ControllMenu::kInternetError); });
}

void TailItem::OnComplete() {
    // The music resumes before the outcome of Acquire is known, so a refused acquisition does not
    // leave it paused. Only a successful one is logged, with value 0 because no gems were spent.
    if (ControllMenu* menu = ControllMenu::Instance; menu && menu->audioBG) menu->audioBG->UnPause();
    const bool acquired = Acquire();
    if (!acquired) return;
    if (AnalyticService* analytics = AnalyticService::Instance())
        analytics->LogEvent(Data::item_buy,
                            AnalyticParams{{"name", "Tail " + std::to_string(_id + 1)},
                                           {"type", std::string("Tail")},
                                           {"value", std::string("0")},
                                           {"get_type", std::string("rw")}},
                            ANALYTIC_MODULE::CLOUD);
}

void TailItem::OnFails() { BallItem::OnFails(); }

void TailItem::ItemSelected() {
    database* data = database::Instance;
    if (data == nullptr) return;
    int& current = data->dataConfig.TrailCurrent;
    // The old mark goes first, so making the current trail current again keeps its mark.
    if (ShopBallControll* shop = ShopBallControll::Instance)
        if (BallItem* old = shop->GetTailitem(current)) old->UnSelected();
    Mark(_Selected, true);
    current = _id;
}
