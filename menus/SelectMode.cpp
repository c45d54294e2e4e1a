/*
 * Starts or unlocks a chosen song and lets the player browse balls. OpenFor stores the song index
 * in idsong, and the play, gem and ad handlers look the song up again from it; an unlock goes
 * through UnlockSong and then StartSong, which hands the choice to ControllMenu and the data
 * store. On the ball side, TransStateButton works out a state for the browsed index held in
 * ControllMenu, and SetStateCharacter draws it and keeps it for the next click on the main button.
 * LoadState must have built the cards before the picker methods can find them.
 */
#include "menus/SelectMode.h"

#include "data/SFXControl.h"
#include "data/database.h"
#include "engine/AudioSource.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "menus/BallItem.h"
#include "menus/ControllMenu.h"
#include "menus/ScrollCentre.h"
#include "menus/ShopRules.h"
#include "play/UnlockedSongs.h"
#include "services/AdHelper.h"
#include "services/AnalyticService.h"
#include "services/RewardedVideo.h"

using State = Data::StateCharacter;

namespace {

void Show(const engine::Weak<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* o = go.get()) o->SetActive(shown);
}

void LogCloud(const std::string& name, AnalyticParams params) {
    if (AnalyticService* analytics = AnalyticService::Instance()) analytics->LogEvent(name, std::move(params), ANALYTIC_MODULE::CLOUD);
}

// Takes a pointer to the member rather than the clip itself, so the clip is read only after the
// store and its sound table are known to exist.
void Sound(std::shared_ptr<engine::AudioClip> SFXControl::*clip) {
    database* data = database::Instance;
    if (data && data->sfxcontrol) data->Sfxplay((*data->sfxcontrol).*clip);
}

int BallsUnlocked() { return engine::PlayerPrefs::GetInt(Data::totalballunlock, 0); }

// The catalog entry and progress of song `index`, both or neither.
struct SongRefs {
    // Both pointers lead into the data store's own lists, so they are looked up afresh in each
    // operation and not kept between calls.
    const BaseSong* song = nullptr;
    DataSongBase* progress = nullptr;
};
// The index must fit both lists: with 10 catalog songs and 8 progress records, index 8 gives two
// null pointers. Callers can therefore test either pointer and use both.
SongRefs SongAt(int index) {
    database* data = database::Instance;
    if (data == nullptr || index < 0) return {};
    const auto at = static_cast<std::size_t>(index);
    if (at >= data->dataBaseSong.data.size() || at >= data->dataConfig.dataSong.size()) return {};
    return {&data->dataBaseSong.data[at], &data->dataConfig.dataSong[at]};
}

}  // namespace

// ---- Creation and showing --------------------------------------------------------------------

void SelectMode::Awake() {
    // The first panel created keeps the shared pointer; a later one does not replace it while it
    // is set.
    if (instance == nullptr) instance = this;
    // The cards have to exist before GetBallitem below can return the current ball's ability text.
    LoadState();
    const database* data = database::Instance;
    if (data == nullptr) return;
    if (BallItem* current = GetBallitem(data->dataConfig.CharacterCurrent)) changetextability(current->abilitystr);
}

// The order matters: the saved ball index is repaired first, then copied to the browsed index,
// then used to mark and centre the card. The main button comes last because its state is worked
// out from both indices.
void SelectMode::OnEnable() {
    database* data = database::Instance;
    ControllMenu* menu = ControllMenu::Instance;
    if (data == nullptr || menu == nullptr) return;
    checkrank();
    DataConfig& config = data->dataConfig;
    config.CharacterCurrent = shoprules::RepairIndex(config.CharacterCurrent, static_cast<int>(menu->Balllist.size()));
    // The picker opens on the current ball, so its main button acts on the ball that is marked.
    menu->CharacterId = config.CharacterCurrent;
    // BrowsedCard prefers this pointer to CharacterId, so a card left from earlier browsing would
    // otherwise still receive the main button's clicks.
    menu->ballselectcheck = GetBallitem(menu->CharacterId);
    selectball(config.CharacterCurrent);
    gotoitem(config.CharacterCurrent);
    // The ball last won from a run's gift is owned now.
    data->unlockball = shoprules::RepairIndex(data->unlockball, static_cast<int>(menu->Balllist.size()));
    // The lock is hidden only when the won index has a card, a lock object and a saved record that
    // says it is unlocked.
    if (BallItem* won = GetBallitem(data->unlockball);
        won && won->Lock() && static_cast<std::size_t>(data->unlockball) < config.dataNV.size() &&
        config.dataNV[static_cast<std::size_t>(data->unlockball)].Unlock)
        won->Lock()->SetActive(false);
    TransStateButton();
}

void SelectMode::OnDestroy() {
    // A second panel being destroyed must not clear the pointer to the one still in use.
    if (instance == this) instance = nullptr;
}

void SelectMode::LoadState() {
    // The flag is set before the checks below, so one attempt is made per panel and a second call
    // cannot append the cards again.
    if (built_) return;
    built_ = true;
    database* data = database::Instance;
    ControllMenu* menu = ControllMenu::Instance;
    if (data == nullptr || menu == nullptr || !menu->ballitem) return;
    for (const DataNV& record : data->dataConfig.dataNV) {
        BallItem* card = engine::Object::Instantiate<BallItem>(menu->ballitem, menu->lBall.get());
        // Stops instead of skipping, because a card's position in Balllist is its ball index and a
        // gap would shift the cards after it.
        if (card == nullptr) break;
        card->LoadState(record);
        menu->Balllist.emplace_back(card);
    }
}

// ---- The opener ------------------------------------------------------------------------------

bool SelectMode::OpenFor(int songIndex, bool endless) {
    // Looked up before anything is written, so a refused song leaves the previous choice and the
    // panel untouched.
    const SongRefs refs = SongAt(songIndex);
    ControllMenu* menu = ControllMenu::Instance;
    if (refs.song == nullptr || menu == nullptr) return false;
    idsong = songIndex;
    mysong = false;
    if (namesong) {
        namesong->richText = false;  // names from the catalog are shown as written
        namesong->text = refs.progress->nameSong;
    }
    if (scorenormal) scorenormal->text = kHighScore + std::to_string(refs.progress->normalsscore);
    if (scoreEnless) scoreEnless->text = kHighScore + std::to_string(refs.progress->score);
    const Melvaran::Utils::AdHelper* ads = Melvaran::Utils::AdHelper::instance;
    // Endless mode depends on the song's stars and on the switch held by AdHelper; without an
    // AdHelper the switch counts as off.
    unlockenless = shoprules::EndlessOpen(refs.progress->star, ads != nullptr && ads->enlessmodeconfig);
    buttonunlodck(unlockenless);

    // The endless opener asks for the play button whatever the song's lock says. Otherwise the
    // button follows the unlock flag and the catalog's unlock type, and an empty answer leaves the
    // three buttons as they were.
    const std::optional<shoprules::SongButton> button =
        endless ? std::optional(shoprules::SongButton::Play)
                : shoprules::SongButtonFor(refs.progress->unlock, refs.song->Type_Unlock);
    if (button) {
        // The enum value is used as the position in buttonnormal, so the values of SongButton must
        // keep the order play, gems, ad.
        for (std::size_t i = 0; i < buttonnormal.size(); ++i) Show(buttonnormal[i], static_cast<int>(i) == static_cast<int>(*button));
        if (*button == shoprules::SongButton::Gem) setgemunlock();
    }
    Show(menu->selectmodepanel, true);
    return true;
}

void SelectMode::buttonunlodck(bool active) {
    Show(buttonenless, active);
    Show(buttonenlesslock, !active);
}

// Reads the song from idsong, so OpenFor has to set that before calling here.
void SelectMode::setgemunlock() {
    const SongRefs refs = SongAt(idsong);
    if (Pricetxt && refs.song) Pricetxt->text = std::to_string(refs.song->Price);
}

// ---- Starting the song -----------------------------------------------------------------------

void SelectMode::PlayNormal() { StartSong(false); }
void SelectMode::PlayEnless() { StartSong(true); }

// Shared by both modes, which differ only in the flag passed to the menu. The speed scale is bpm /
// 100, so 120 gives 1.2; a bpm of 0, below 0 or not a number gives 1. The saved choice and the
// speed are written before the menu is asked to set up the song.
void SelectMode::StartSong(bool endless) {
    database* data = database::Instance;
    ControllMenu* menu = ControllMenu::Instance;
    const SongRefs refs = SongAt(idsong);
    if (data == nullptr || menu == nullptr || refs.song == nullptr) return;
    menu->_enlessmode = endless;
    data->dataConfig.lastSongPlay = idsong;
    data->dataConfig.IsSelectMySong = mysong;
    // Every start times the run by the song it plays; a tempo that does not read plays at 1.
    data->BmpScaleSpeed(refs.song->bpm > 0.0f ? refs.song->bpm / 100.0f : 1.0f);
    menu->SetSongplay(idsong, false, nullptr);
    Show(menu->LoadingGame, true);
    menu->LogSongStart(kSongList);
    // The cast drops the fraction, so 12.9 seconds is stored as 12.
    data->ResponseTime = static_cast<int>(engine::Time::time);
    data->Source = kSongList;
    data->LevelCheck(idsong);
    Show(menu->selectmodepanel, false);
    Sound(&SFXControl::Clicknothank);
}

// Changes the progress record in place. When the song is also the menu's lastMusic, the home play
// button is enabled and the song becomes the saved last one; without a menu the unlock itself
// still happens.
void SelectMode::UnlockSong(int index) {
    database* data = database::Instance;
    ControllMenu* menu = ControllMenu::Instance;
    const SongRefs refs = SongAt(index);
    if (data == nullptr || refs.progress == nullptr) return;
    refs.progress->unlock = true;
    refs.progress->GiftState = Data::StateGiftSong::Unlock;
    if (menu && index == menu->lastMusic) {
        if (menu->Playsong) menu->Playsong->interactable = true;
        data->dataConfig.lastSongPlay = index;
    }
}

void SelectMode::playgem() {
    database* data = database::Instance;
    ControllMenu* menu = ControllMenu::Instance;
    const SongRefs refs = SongAt(idsong);
    if (data != nullptr && menu != nullptr && refs.song != nullptr) {
        // An empty result means the purchase is refused, and the diamonds stay as they were. A
        // negative price is refused this way too, and is logged because it points to a bad catalog
        // entry.
        const std::optional<int> balance = shoprules::BalanceAfter(data->dataConfig.diamond, refs.song->Price);
        if (!balance) {
            if (refs.song->Price < 0)
                engine::Debug::LogError("SelectMode: song " + std::to_string(idsong) + " has a negative price");
            menu->ShowMessage(ControllMenu::kOutOfGems);
            Sound(&SFXControl::Clicknothank);
        } else {
            // The price is taken and the label refreshed before the unlock, so the song starts
            // with the new balance already stored. The logged value carries a minus sign: a price
            // of 30 is sent as "-30".
            data->dataConfig.diamond = *balance;
            menu->changeTextDiamond();
            UnlockSong(idsong);
            LogCloud(Data::item_buy, AnalyticParams{{"name", refs.progress->nameSong},
                                                    {"type", std::string("Song")},
                                                    {"value", "-" + std::to_string(refs.song->Price)},
                                                    {"get_type", std::string("gem")}});
            PlayNormal();
            songunlock_checked();
            Sound(&SFXControl::UnlocksongDiamon);
        }
    }
    // Counts the click itself, so it is logged for a refused purchase as well as a successful one.
    LogCloud(Data::button_click, AnalyticParams{{"name", std::string("Unlock song by Gem")}});
}

void SelectMode::playads() {
    // The advertisement can outlast the panel; the callbacks hold a weak reference and do nothing
    // once the panel is gone.
    engine::Weak<SelectMode> self(this);
    // Stored before the request is made, so the reward handler finds it even if it is called
    // before Show returns.
    rewardSong_ = idsong;
    Melvaran::Utils::RewardedVideo::Show(
        {Melvaran::Utils::RewardType::Custom, "home", "unlocksong",
         [self] {
             if (SelectMode* panel = self.get()) panel->HandleSongComplete();
         },
         [self] {
             if (SelectMode* panel = self.get()) panel->HandleSongFail();
         }},
        [] {
            if (ControllMenu* menu = ControllMenu::Instance) menu->ShowMessage(ControllMenu::kInternetError);
        });
    LogCloud(Data::button_click, AnalyticParams{{"name", std::string("Unlock song by ads")}});
    Sound(&SFXControl::Clicknothank);
}

// Restores the menu music and normal time, then unlocks and starts the song. It continues without
// a menu or audio source, and stops before the unlock if the song can't be found.
void SelectMode::HandleSongComplete() {
    ControllMenu* menu = ControllMenu::Instance;
    if (menu && menu->audioBG) menu->audioBG->UnPause();
    engine::Time::timeScale = 1.0f;
    // The reward unlocks the song it was asked for, whatever the panel shows by now.
    if (rewardSong_ >= 0) idsong = rewardSong_;
    // Cleared after use, so the value of one reward is not applied to another; with -1 the handler
    // falls back to idsong.
    rewardSong_ = -1;
    const SongRefs refs = SongAt(idsong);
    if (refs.song == nullptr) return;
    UnlockSong(idsong);
    PlayNormal();
    LogCloud(Data::item_buy, AnalyticParams{{"name", refs.progress->nameSong},
                                            {"type", std::string("Song")},
                                            {"value", std::string("0")},
                                            {"get_type", std::string("rw")}});
    songunlock_checked();
}

// Nothing is unlocked here: the music resumes and the player gets a message. The remembered song
// is replaced by the next request in playads.
void SelectMode::HandleSongFail() {
    ControllMenu* menu = ControllMenu::Instance;
    if (menu == nullptr) return;
    if (menu->audioBG) menu->audioBG->UnPause();
    menu->ShowMessage(ControllMenu::kWatchAdsFailed);
}

void SelectMode::songunlock_checked() { unlockedsongs::CountUnlockedSong(); }

// ---- Rank icon -------------------------------------------------------------------------------

void SelectMode::checkrank() {
    // IsSelectMySong decides which list lastSongPlay points into, the player's own songs or the
    // catalog progress. An index outside that list leaves rank and star at 0, which hides the
    // icon.
    const database* data = database::Instance;
    if (data == nullptr) return;
    const DataConfig& config = data->dataConfig;
    int rank = 0;
    int star = 0;
    // A negative index becomes a huge number here, so the sign is tested on the original value
    // before this one is used.
    const auto at = static_cast<std::size_t>(config.lastSongPlay);
    if (config.IsSelectMySong) {
        const auto& own = data->MyDataCustom.dataMySong;
        if (config.lastSongPlay >= 0 && at < own.size()) {
            rank = own[at].rank;
            star = own[at].MyStar;
        }
    } else if (config.lastSongPlay >= 0 && at < config.dataSong.size()) {
        rank = config.dataSong[at].rank;
        star = config.dataSong[at].star;
    }
    enablerankimg = star >= 1;
    if (rankimg) {
        rankimg->gameObject()->SetActive(enablerankimg);
        // The sprite is set even while the icon is hidden. rankIconlst has 8 entries, so
        // RankIconIndex must answer 0 to 7 for whatever rank was saved.
        rankimg->sprite = rankIconlst[static_cast<std::size_t>(shoprules::RankIconIndex(rank))];
    }
}

// ---- The picker ------------------------------------------------------------------------------

void SelectMode::selectball(int) {
    // Works from the saved current ball, not the browsed one. The clearing loop also covers the
    // current card, so it has to finish before that card is marked.
    const ControllMenu* menu = ControllMenu::Instance;
    const database* data = database::Instance;
    if (menu == nullptr || data == nullptr) return;
    for (const auto& card : menu->Balllist) {
        if (card == nullptr) continue;
        card->Unselect();
        card->UnSelected();
    }
    BallItem* current = GetBallitem(data->dataConfig.CharacterCurrent);
    if (current == nullptr) return;
    changetextability(current->abilitystr);
    BallItem::Mark(engine::Weak<engine::GameObject>(current->Selected()), true);
    BallItem::Mark(engine::Weak<engine::GameObject>(current->Select()), true);
    // The current ball is shown as owned, so its lock is taken off along with setting the two
    // marks.
    BallItem::Mark(engine::Weak<engine::GameObject>(current->Lock()), false);
}

// Gives null for an index outside the list and also for a card that no longer exists, so callers
// need just one test.
BallItem* SelectMode::GetBallitem(int index) const {
    const ControllMenu* menu = ControllMenu::Instance;
    if (menu == nullptr || index < 0 || index >= static_cast<int>(menu->Balllist.size())) return nullptr;
    return menu->Balllist[static_cast<std::size_t>(index)].get();
}

BallItem* SelectMode::BrowsedCard() const {
    const ControllMenu* menu = ControllMenu::Instance;
    if (menu == nullptr) return nullptr;
    if (BallItem* card = menu->ballselectcheck.get()) return card;
    return GetBallitem(menu->CharacterId);
}

void SelectMode::gotoitem(int i) {
    BallItem* card = GetBallitem(i);
    if (card == nullptr) return;
    // Remembered in target before scrolling; the true passed below selects the horizontal axis.
    target = card->GetComponent<engine::RectTransform>();
    shopscroll::CenterToItem(target.get(), rectscroll.get(), true);
}

void SelectMode::SetCharacterCurrent(int index) { SetItemCurrent(index, 0); }

void SelectMode::SetItemCurrent(int index, int) {
    // Moves the browsed index alone; the saved current ball, the marks and the main button are
    // left to other methods.
    if (ControllMenu* menu = ControllMenu::Instance) menu->CharacterId = index;
}

int SelectMode::GetBallId() const {
    const ControllMenu* menu = ControllMenu::Instance;
    // Without a menu the answer is 0, which is the first ball and not an error value.
    return menu ? menu->CharacterId : 0;
}

void SelectMode::changetextability(const std::string& text) {
    if (abilitytxt) abilitytxt->text = text;
}

// The index must fit both the saved records and the base data, since the state needs the unlock
// flag from one and the lock type from the other. Otherwise the button keeps its last state.
void SelectMode::TransStateButton() {
    const database* data = database::Instance;
    if (data == nullptr) return;
    const int b = GetBallId();
    const auto at = static_cast<std::size_t>(b);
    if (b < 0 || at >= data->dataConfig.dataNV.size() || at >= data->baseNV.size()) return;
    SetStateCharacter(shoprules::ItemState(data->dataConfig.dataNV[at].Unlock, b == data->dataConfig.CharacterCurrent,
                                           data->baseNV[at].lockType));
}

// Keeps the state for SelectbtnClick, then asks ViewFor how to show it, given the number of
// unlocked balls and the browsed card's lockcount, or 0 when there is no card.
void SelectMode::SetStateCharacter(State state) {
    StateCurrent = state;
    const BallItem* browsed = BrowsedCard();
    const shoprules::ButtonView view = shoprules::ViewFor(state, BallsUnlocked(), browsed ? browsed->lockcount : 0);
    if (ButtonSelect) {
        ButtonSelect->gameObject()->SetActive(view.mainShown);
        // The picture follows view.look, while a click acts on StateCurrent, so the two may differ
        // when ViewFor chooses another look.
        switch (view.look) {
            case State::Selected: ButtonSelect->sprite = SelectedSP; break;
            case State::Select: ButtonSelect->sprite = SelectSP; break;
            case State::LockbyAds: ButtonSelect->sprite = LockbyAds; break;
            case State::LockbyGem: ButtonSelect->sprite = LockbyGem; break;
        }
    }
    if (pricetxt) {
        // The number is written before the label is shown; without a browsed card the earlier text
        // stays.
        if (view.priceShown && browsed) pricetxt->text = std::to_string(browsed->Price());
        pricetxt->gameObject()->SetActive(view.priceShown);
    }
    Show(Ranklock, view.rankLockShown);
    if (ranklogtext && view.rankLockShown) ranklogtext->text = view.rankLog;
    if (stateText) stateText->text = shoprules::ButtonCaption(view.look);
}

// Acts on the state stored by the last SetStateCharacter call, so that call must follow any change
// of browsed ball. A selected ball needs no action.
void SelectMode::SelectbtnClick() {
    BallItem* card = BrowsedCard();
    if (card == nullptr) return;
    switch (StateCurrent) {
        // Through the card, so the shop's current-ball mark follows too.
        case State::Select: card->ItemSelected(); break;
        case State::LockbyAds: card->VideoADS(); break;
        case State::LockbyGem: card->ByGem(); break;
        case State::Selected: break;
    }
}

// Differs from the shop's handler in the last argument to RankLockMessage, which is false here and
// true there.
void SelectMode::clicklockrankbtb() {
    const BallItem* browsed = BrowsedCard();
    ControllMenu* menu = ControllMenu::Instance;
    if (browsed == nullptr || menu == nullptr) return;
    menu->ShowMessage(shoprules::RankLockMessage(BallsUnlocked(), browsed->lockcount,
                                                 shoprules::RarityOf(browsed->rarity).text, false));
}

void SelectMode::selectBallClick() {
    database* data = database::Instance;
    const BallItem* browsed = BrowsedCard();
    if (data == nullptr || browsed == nullptr) return;
    const auto at = static_cast<std::size_t>(browsed->Id());
    // Only a ball the player owns can become the current one.
    if (browsed->Id() < 0 || at >= data->dataConfig.dataNV.size() || !data->dataConfig.dataNV[at].Unlock) return;
    // Choosing the ball already in use stops here, so the menu is not asked to apply it again.
    if (data->dataConfig.CharacterCurrent == browsed->Id()) return;
    data->dataConfig.CharacterCurrent = browsed->Id();
    if (ControllMenu* menu = ControllMenu::Instance) menu->ApplyCurrentBall();
}
