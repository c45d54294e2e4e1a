/*
 * Runs the card that suggests a locked song on the result screen, along with its gem gift for
 * watching an advertisement. ShowForResult picks a song and fills the card; the buttons then lead
 * to a rewarded video, a gem purchase, play or like. Both ways of unlocking mark the song's
 * progress entry, start the song and count the unlock. Catalog data and player progress are
 * separate lists in the database, joined by the song index held in id. Advertisement answers come
 * back through callbacks, so they find the card through a weak reference.
 */
#include "menus/SuggestItem.h"

#include <algorithm>

#include "data/database.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/ControllMenu.h"
#include "menus/ShopRules.h"
#include "play/UnlockedSongs.h"
#include "services/AnalyticService.h"
#include "services/RewardedVideo.h"

namespace {

// A widget that is unset or already destroyed is skipped, so callers need no checks of their own.
void Show(const engine::Weak<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* o = go.get()) o->SetActive(shown);
}

void LogCloud(const std::string& name, AnalyticParams params) {
    if (AnalyticService* analytics = AnalyticService::Instance()) analytics->LogEvent(name, std::move(params), ANALYTIC_MODULE::CLOUD);
}

// Gives null without a database or for an index outside the catalog, which callers must test
// before use.
const BaseSong* CatalogSong(int index) {
    const database* data = database::Instance;
    if (data == nullptr || index < 0 || index >= static_cast<int>(data->dataBaseSong.data.size())) return nullptr;
    return &data->dataBaseSong.data[static_cast<std::size_t>(index)];
}

// Bounds are checked against dataSong itself, not the catalog, so a song can have a catalog entry
// and still no progress here.
DataSongBase* Progress(int index) {
    database* data = database::Instance;
    if (data == nullptr || index < 0 || index >= static_cast<int>(data->dataConfig.dataSong.size())) return nullptr;
    return &data->dataConfig.dataSong[static_cast<std::size_t>(index)];
}

}  // namespace

std::optional<int> SuggestItem::Choose() {
    const database* data = database::Instance;
    if (data == nullptr) return std::nullopt;
    return shoprules::SuggestedSong(data->dataBaseSong.data, data->dataConfig.dataSong);
}

// ---- Set-up ----------------------------------------------------------------------------------

void SuggestItem::SetState(bool state) { Show(Song, state); }

void SuggestItem::SetUpGift(bool state) {
    // Arms the gift again for a new showing. Passing false swaps the buttons but leaves the flag,
    // so a gift just paid stays paid.
    if (state) giftPaid_ = false;
    Show(BtadsGem, state);
    Show(BtFinish, !state);
}

// The unlock controls and the star, play and like widgets are opposites: true is the look of an
// unlocked song, false that of a locked one.
void SuggestItem::SetStateobj(bool state) {
    Show(UnlockCtn, !state);
    Show(Star, state);
    Show(BtPlay, state);
    Show(Btlike, state);
}

void SuggestItem::SetUpSong(int songIndex) {
    const BaseSong* song = CatalogSong(songIndex);
    // Leaves before id changes, so a bad index keeps the card on its previous song.
    if (song == nullptr) {
        engine::Debug::LogWarning("SuggestItem: no catalog song " + std::to_string(songIndex) + " to suggest");
        return;
    }
    // Set first because the CD picture, the like state and the later button handlers look the song
    // up by id.
    id = songIndex;
    SetStateobj(false);
    if (SongName) {
        SongName->richText = false;  // names from the catalog are shown as written
        SongName->text = song->Name_Song;
    }
    if (const ControllMenu* menu = ControllMenu::Instance; menu && Ava) Ava->sprite = menu->GetCD(id);
    if (const DataSongBase* progress = Progress(id); progress && Like)
        if (const ControllMenu* menu = ControllMenu::Instance) Like->sprite = menu->Getlikesp(progress->like);
    // The gem offer is the default: whatever type is not the ads type gets the gem button and a
    // price.
    if (song->Type_Unlock != Data::LockByads) {
        if (txtUnlock) txtUnlock->text = kUnlockByGem;
        Show(BtGem, true);
        Show(Btads, false);
        if (CostGem) CostGem->text = std::to_string(song->Price);
    } else {
        if (txtUnlock) txtUnlock->text = kWatchAdsToUnlock;
        Show(BtGem, false);
        Show(Btads, true);
        // The logged level counts from 1, so song index 0 is sent as level 1.
        LogCloud(Data::song_suggest_show, AnalyticParams{{"song_id", song->Name_Song},
                                                         {"level", id + 1},
                                                         {"item_source", std::string(kSuggestion)},
                                                         {"unlock", std::string(Data::LockByads)}});
    }
}

std::optional<int> SuggestItem::ShowForResult() {
    const std::optional<int> chosen = Choose();
    // The card is hidden while it is filled and comes back only when a song was chosen. The gift
    // is armed in either case.
    SetState(false);
    if (chosen) SetUpSong(*chosen);
    SetUpGift(true);
    SetState(chosen.has_value());
    return chosen;
}

// ---- Gem gift --------------------------------------------------------------------------------

void SuggestItem::RewardPlus20Gem() {
    // The answer may arrive after the card is gone; each callback then finds null and does
    // nothing.
    engine::Weak<SuggestItem> self(this);
    Melvaran::Utils::RewardedVideo::Show(
        {Melvaran::Utils::RewardType::Ruby, "result_game", "getdiamond",
         [self] {
             if (SuggestItem* card = self.get()) card->PlusGemcomplete();
         },
         [self] {
             if (SuggestItem* card = self.get()) card->PlusGemFail();
         }},
        [self] {
            if (SuggestItem* card = self.get()) card->Toast(ControllMenu::kInternetError);
        });
    LogCloud(Data::button_click, AnalyticParams{{"name", std::string("Watch ads to receive gem")}});
}

void SuggestItem::PlusGemcomplete() {
    // One gift per showing, however many answers the advertisement gives.
    if (giftPaid_) return;
    // Set before the calls below, so a repeated answer stops at the check above and adds no gems.
    giftPaid_ = true;
    SetUpGift(false);
    if (result.ShowGiftGem) result.ShowGiftGem();
    if (database* data = database::Instance) {
        data->dataConfig.diamond = shoprules::AddGems(data->dataConfig.diamond, shoprules::kSuggestGiftGems);
    }
    // Comes after the balance changes so the menu's gem text can pick up the new amount.
    if (ControllMenu* menu = ControllMenu::Instance) menu->changeTextDiamond();
}

void SuggestItem::PlusGemFail() { Toast(ControllMenu::kWatchAdsFailed); }

// ---- Unlocking the song ----------------------------------------------------------------------

void SuggestItem::LogSuggestClick(const char* unlock) const {
    const BaseSong* song = CatalogSong(id);
    LogCloud(Data::song_suggest_click, AnalyticParams{{"song_id", song ? song->Name_Song : std::string()},
                                                      {"level", id + 1},
                                                      {"item_source", std::string(kSuggestion)},
                                                      {"unlock", std::string(unlock)}});
}

void SuggestItem::clickWatchAds() {
    LogSuggestClick(Data::LockByads);
    engine::Weak<SuggestItem> self(this);
    // Remembers the song at the time of the request, since id can move to another suggestion
    // before the reward arrives.
    rewardSong_ = id;
    Melvaran::Utils::RewardedVideo::Show(
        {Melvaran::Utils::RewardType::Custom, "result_game", "unlocksong",
         [self] {
             if (SuggestItem* card = self.get()) card->HandleSongComplete();
         },
         [self] {
             if (SuggestItem* card = self.get()) card->HandleSongFail();
         }},
        [self] {
            if (SuggestItem* card = self.get()) card->Toast(ControllMenu::kInternetError);
        });
    LogCloud(Data::button_click, AnalyticParams{{"name", std::string("Unlock song by ads")}});
}

void SuggestItem::Unlock() {
    if (DataSongBase* progress = Progress(id)) {
        progress->unlock = true;
        progress->GiftState = Data::StateGiftSong::Unlock;
    }
}

// If the advertisement was started for song 4 and the card has since moved to 7, id goes back to
// 4, and the unlock, the play and the progress lookup follow it.
void SuggestItem::HandleSongComplete() {
    // The reward unlocks the song it was asked for.
    if (rewardSong_ >= 0) id = rewardSong_;
    // -1 means no remembered song, and id is then used as it stands.
    rewardSong_ = -1;
    // Without a progress entry there is nothing to unlock, so the song is neither played nor
    // logged as bought.
    if (Progress(id) == nullptr) return;
    Unlock();
    Show(Btads, false);
    Show(BtPlay, true);
    PlaySong();
    LogCloud(Data::item_buy, AnalyticParams{{"name", SongName ? SongName->text : std::string()},
                                            {"type", std::string("Song")},
                                            {"value", std::string("0")},
                                            {"get_type", std::string("rw")}});
    songunlock_checked();
    if (result.faderankimg) result.faderankimg();
}

void SuggestItem::HandleSongFail() { Toast(ControllMenu::kWatchAdsFailed); }

void SuggestItem::BuybyGem() {
    database* data = database::Instance;
    const BaseSong* song = CatalogSong(id);
    // The checks and the balance test come before the first write, so a purchase that cannot go
    // through leaves the gems, the song and the buttons untouched.
    if (data == nullptr || song == nullptr || Progress(id) == nullptr) return;
    const std::optional<int> balance = shoprules::BalanceAfter(data->dataConfig.diamond, song->Price);
    if (!balance) return;
    Unlock();
    // The new balance was worked out before the unlock and is stored as a whole, not subtracted
    // again.
    data->dataConfig.diamond = *balance;
    if (ControllMenu* menu = ControllMenu::Instance) menu->changeTextDiamond();
    Show(BtGem, false);
    Show(BtPlay, true);
    PlaySong();
    songunlock_checked();
    if (result.faderankimg) result.faderankimg();
    LogSuggestClick(Data::LockByGem);
    LogCloud(Data::button_click, AnalyticParams{{"name", std::string("Unlock song by Gem")}});
    // The value is logged as a spend with a leading minus: a price of 50 becomes "-50". The text
    // on the card is used first, the catalog price when that widget is missing.
    LogCloud(Data::item_buy, AnalyticParams{{"name", SongName ? SongName->text : std::string()},
                                            {"type", std::string("Song")},
                                            {"value", "-" + (CostGem ? CostGem->text : std::to_string(song->Price))},
                                            {"get_type", std::string("gem")}});
}

void SuggestItem::songunlock_checked() { unlockedsongs::CountUnlockedSong(); }

// ---- Play and like ---------------------------------------------------------------------------

void SuggestItem::PlaySong() {
    // Switched off before the play callback runs, so a song started from this card does not begin
    // with the mode left on from earlier.
    if (ControllMenu* menu = ControllMenu::Instance) menu->_enlessmode = false;
    if (result.PlaySong) result.PlaySong(id);
    if (database* data = database::Instance) data->LevelCheck(id);
}

// Keeps two records in step: the like flag in the progress entry and the favourites list. Liking
// appends the song at the end, unliking removes its first match.
void SuggestItem::ClickLike() {
    database* data = database::Instance;
    DataSongBase* progress = Progress(id);
    if (data == nullptr || progress == nullptr) return;
    progress->like = !progress->like;
    if (const ControllMenu* menu = ControllMenu::Instance; menu && Like) Like->sprite = menu->Getlikesp(progress->like);
    auto& favourites = data->listFavorite;
    if (progress->like) {
        favourites.emplace_back(id, false);
    } else {
        // Custom songs share the list and may carry the same index, so the index alone does not
        // identify a catalog song.
        const auto it = std::find_if(favourites.begin(), favourites.end(),
                                     [this](const SongFavourite& f) { return f.Index == id && !f.IsSongCustom; });
        if (it != favourites.end()) favourites.erase(it);
    }
}

// The result screen's own message hook comes first, the menu is the fallback, and with neither the
// text is dropped.
void SuggestItem::Toast(const std::string& text) const {
    if (result.SetMessage) {
        result.SetMessage(text);
    } else if (ControllMenu* menu = ControllMenu::Instance) {
        menu->ShowMessage(text);
    }
}
