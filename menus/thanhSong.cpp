/*
 * Paints a reusable row from two lists that share one index, the catalog songs and the player's
 * progress, and turns presses into unlocks, previews and starts. Setup stores the index and runs
 * the check methods, which also clear what the previous song left on the row. A direct start goes
 * through StartNormal or StartEndless, which write the mode and the selection before the loading
 * panel opens. The row shares lastMusic, lastSongPlay, IsSelectMySong and LoadMp3 with the menu
 * and the database, so the order of those writes matters.
 */
#include "menus/thanhSong.h"

#include "data/SFXControl.h"
#include "data/database.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGeometry.h"
#include "menus/ControllMenu.h"
#include "menus/LoopScrollVertical.h"
#include "menus/NameMarquee.h"
#include "menus/SongListRules.h"
#include "menus/SongRowLook.h"
#include "play/UnlockedSongs.h"
#include "services/AdHelper.h"
#include "services/AnalyticService.h"
#include "services/RewardedVideo.h"
#include "songs/ReadDataSong.h"

namespace {

using Clip = std::shared_ptr<engine::AudioClip>;

// Returns a pointer into the database's own list, or null without a database or for an index out
// of range. Use it at once rather than storing it.
const BaseSong* CatalogSong(int index) {
    const database* data = database::Instance;
    if (data == nullptr || index < 0 || static_cast<std::size_t>(index) >= data->dataBaseSong.data.size()) return nullptr;
    return &data->dataBaseSong.data[static_cast<std::size_t>(index)];
}

// Progress uses the same index as the catalog but is a separate list with its own length, so
// callers test both results. The pointer is writable: changes go straight into the player's data.
DataSongBase* CatalogProgress(int index) {
    database* data = database::Instance;
    if (data == nullptr || index < 0 || static_cast<std::size_t>(index) >= data->dataConfig.dataSong.size()) return nullptr;
    return &data->dataConfig.dataSong[static_cast<std::size_t>(index)];
}

void Show(const engine::Weak<engine::GameObject>& go, bool state) {
    if (go) go->SetActive(state);
}
template <class T>
void ShowOf(const engine::Weak<T>& c, bool state) {
    // Switches the whole object that carries the component, not just the component, so its
    // children go with it.
    if (c) c->gameObject()->SetActive(state);
}

void Place(const engine::Weak<engine::RectTransform>& rt, engine::Vector2 at) {
    if (rt) rt->anchoredPosition = at;
}

// Takes a pointer to a member so that the clip is read only after the database and its sfxcontrol
// are known to exist; without either, the press is silent.
void PlaySound(Clip SFXControl::*which) {
    database* data = database::Instance;
    if (data && data->sfxcontrol) data->Sfxplay((*data->sfxcontrol).*which);
}

void Log(const char* name, AnalyticParams params, ANALYTIC_MODULE module) {
    if (AnalyticService* analytics = AnalyticService::Instance()) analytics->LogEvent(name, std::move(params), module);
}

// An absent key gives an empty result, which is not the same as a stored theme 0: callers leave
// the pictures as they are when the rules return no bar for it.
std::optional<int> StoredTheme() {
    if (!engine::PlayerPrefs::HasKey(Data::themeDefaultName)) return std::nullopt;
    return engine::PlayerPrefs::GetInt(Data::themeDefaultName, 0);
}

// Every pooled row's timed routines end (a preview loop of another row).
void StopRowRoutines() {
    // The calling row is stopped too if it is in LstSong, so a caller that wants a new preview
    // loop must start it after this call.
    ControllMenu* menu = ControllMenu::Instance;
    if (menu == nullptr || !menu->LoopScroll) return;
    for (const auto& row : menu->LoopScroll->LstSong)
        if (row) row->StopAllCoroutines();
}

constexpr const char* kSongList = "Songlist";

// The menu music is still on its way. A song from the device is in before the rows of the list
// have started, a download comes after; the ring shows only while there is something to wait for,
// and the loader hides it when the load ends.
bool MenuAudioLoading() {
    const ControllMenu* menu = ControllMenu::Instance;
    const ReadDataSong* loader = ReadDataSong::Instance;
    return menu != nullptr && loader != nullptr && loader->AudioLoading(menu->audioBG.get());
}

// The steps every start from a row takes once the choice is written: the audio loaded paused,
// the loading panel, the song events and the start's context.
void OpenLoading(int index) {
    ControllMenu* menu = ControllMenu::Instance;
    database* data = database::Instance;
    if (menu == nullptr || data == nullptr) return;
    menu->SetSongplay(index, false, nullptr);
    if (menu->LoadingGame) menu->LoadingGame->SetActive(true);
    menu->LogSongStart(kSongList);
    data->ResponseTime = static_cast<int>(engine::Time::time);
    data->Source = kSongList;
    data->LevelCheck(index);
}

// The direct start of catalog song `index` in normal mode; `row` gets the selection look.
void StartNormal(int index, thanhSong* row) {
    ControllMenu* menu = ControllMenu::Instance;
    database* data = database::Instance;
    if (menu == nullptr || data == nullptr) return;
    menu->_enlessmode = false;
    // The song and the flag are written before OpenLoading, which opens the panel and logs the
    // start. IsSelectMySong is cleared here as well as in SelectSong, because row may be null
    // after a rewarded unlock.
    data->dataConfig.lastSongPlay = index;
    data->dataConfig.IsSelectMySong = false;
    if (row) row->SelectSong(true);
    OpenLoading(index);
    // The speed is the song's BPM over 100, so 120 BPM gives 1.2.
    if (const BaseSong* song = CatalogSong(index)) data->BmpScaleSpeed(song->bpm / 100.0f);
}

}  // namespace

// ---- Setup -----------------------------------------------------------------------------------

const BaseSong* thanhSong::Song() const { return CatalogSong(indexSong); }
DataSongBase* thanhSong::Progress() const { return CatalogProgress(indexSong); }

void thanhSong::ClickSound() const { PlaySound(&SFXControl::Clicknothank); }

void thanhSong::Start() {
    ControllMenu* menu = ControllMenu::Instance;
    const database* data = database::Instance;
    if (menu == nullptr || data == nullptr) return;
    // Holds only for the row of the catalog song that the menu is playing. That row hands its ring
    // to the menu as LoadMp3, so that whoever ends the load can hide it.
    if (indexSong == menu->lastMusic && !data->dataConfig.IsSelectMySong && menu->IsContent) {
        menu->LoadMp3 = Loading.get();
        Show(Loading, MenuAudioLoading());
    }
}

// Gives the row a new song and repaints it. On an index without a song or progress entry it warns
// and returns with the old look in place, but indexSong already holds the new value, so Song or
// Progress returns null from then on.
void thanhSong::Setup(int id) {
    indexSong = id;
    const BaseSong* song = Song();
    const DataSongBase* progress = Progress();
    ControllMenu* menu = ControllMenu::Instance;
    if (song == nullptr || progress == nullptr) {
        engine::Debug::LogWarning("thanhSong: song index " + std::to_string(id) + " names no catalog song");
        return;
    }
    // Songs of theme 5 share CD picture 15; the others use their own index as the picture number.
    if (avaSong && menu) avaSong->sprite = menu->GetCD(song->Theme == 5 ? 15 : indexSong);
    if (txtNameSong) txtNameSong->text = song->Name_Song;
    // Must follow the line that sets the name, because the marquee decision reads the text back
    // from txtNameSong.
    checknamesong();
    Show(Hotimg, song->Tag == "Hot");
    Show(Newimg, song->Tag == "New");
    // Both branches place the same two pieces, since a reused row may come from either case. With
    // an author, y goes from -15 to -40 for unlocktrans and from -20 to -56 for liketrans.
    if (!song->author.empty()) {
        if (textauthor) {
            textauthor->gameObject()->SetActive(true);
            textauthor->text = song->author;
        }
        Place(unlocktrans, {210.0f, -40.0f});
        Place(liketrans, {211.4f, -56.0f});
    } else {
        ShowOf(textauthor, false);
        Place(unlocktrans, {210.0f, -15.0f});
        Place(liketrans, {211.4f, -20.0f});
    }
    if (textBpm) textBpm->text = songrow::BpmText(song->bpm);
    // Has to run before checkrank, which looks at whether the gift is showing, and it is checkStar
    // that shows or hides the gift.
    checkStar();
    checkFavorite();
    checkKhung();
    const database* data = database::Instance;
    if (menu && data && indexSong == menu->lastMusic && !data->dataConfig.IsSelectMySong && menu->IsContent)
        menu->LoadMp3 = Loading.get();
    checkrank();
}

// An unlocked row gives the name a width of 454, a locked one 600, so the same name may need to
// scroll in one state and not in the other. Call it again after the name or the lock state
// changes.
void thanhSong::checknamesong() {
    const DataSongBase* progress = Progress();
    const bool unlocked = progress && progress->unlock;
    if (unlocked) {
        if (scroltrans) scroltrans->sizeDelta = {454.0f, 63.0f};
        Place(authortrans, {210.0f, 0.0f});
    } else {
        Place(authortrans, {210.0f, -10.0f});
        if (scroltrans) scroltrans->sizeDelta = {600.0f, 63.0f};
    }
    const bool scrolls = songrow::NameScrolls(txtNameSong ? txtNameSong->text : std::string(), unlocked);
    if (!scrolls) {
        // The marquee is switched off before the name goes back to the origin, so it does not move
        // the name again and a reused row does not keep a half-scrolled offset.
        if (scrol) scrol->SetEnabled(false);
        Place(songnametrans, {0.0f, 0.0f});
    } else if (scrol) {
        scrol->SetEnabled(true);
    }
}

// Repaints everything that depends on the lock state, the stars and the gift. It reads the
// progress entry afresh, so a change to unlock, star or GiftState shows only after this is called.
void thanhSong::checkStar() {
    const BaseSong* song = Song();
    DataSongBase* progress = Progress();
    ControllMenu* menu = ControllMenu::Instance;
    if (song == nullptr || progress == nullptr) return;
    // Without an AdHelper instance, endless play counts as switched off.
    const bool endlessOn = Melvaran::Utils::AdHelper::instance && Melvaran::Utils::AdHelper::instance->enlessmodeconfig;
    const songrow::LockLook look = songrow::CatalogLockLook(progress->unlock, song->Type_Unlock, progress->star, endlessOn);
    // An empty entry means that the rules have no say on that button, and it keeps its present
    // state; the star group below is treated the same way.
    for (std::size_t i = 0; i < btnType.size(); ++i)
        if (look.buttons[i]) Show(btnType[i], *look.buttons[i]);
    ShowOf(txtUnlock, look.hintShown);
    if (look.hint && txtUnlock) txtUnlock->text = *look.hint;
    if (look.priceShown && txtPriceDiamond) txtPriceDiamond->text = std::to_string(song->Price);
    if (look.starsShown) Show(star, *look.starsShown);
    ShowOf(imgLike, look.likeShown);
    if (imgbtnPlay) imgbtnPlay->color = {1.0f, 1.0f, 1.0f, look.playAlpha};
    if (avaSong) avaSong->color = look.cdColour;

    if (progress->unlock) {
        if (menu) {
            if (const auto bars = songrow::UnlockedRowBars(StoredTheme())) {
                if (My_im) My_im->sprite = menu->GetBarsp(bars->bar);
                if (imgKhung) imgKhung->sprite = menu->GetBarsp(bars->frame);
            }
            // The first `star` pictures are filled: with 2 stars, i = 0 and 1 compare true and i =
            // 2 false.
            for (int i = 0; i < static_cast<int>(imgStar.size()); ++i)
                if (imgStar[static_cast<std::size_t>(i)])
                    imgStar[static_cast<std::size_t>(i)]->sprite = menu->GetStarsp(i < progress->star);
        }
        // A gift ready to open is shown moving, one in the Unlock state is shown still, and any
        // other state, OpenedGift included, hides it.
        switch (progress->GiftState) {
            case Data::StateGiftSong::OpenGift:
                Show(Gift, true);
                if (Gift_Anim) Gift_Anim->Play();
                break;
            case Data::StateGiftSong::Unlock:
                Show(Gift, true);
                if (Gift_Anim) Gift_Anim->Stop();
                break;
            default:
                Show(Gift, false);
                break;
        }
    } else {
        // A locked row ignores the stored theme, and its gift is hidden in case the row last
        // showed a song that had one.
        if (My_im && menu) My_im->sprite = menu->GetBarsp(songrow::kLockedBar);
        Show(Gift, false);
    }
}

void thanhSong::checkFavorite() {
    const DataSongBase* progress = Progress();
    ControllMenu* menu = ControllMenu::Instance;
    if (imgLike && menu && progress) {
        imgLike->sprite = menu->Getlikesp(progress->like);
        imgLike->color = songrow::LikeTint(progress->like);
    }
}

void thanhSong::checkKhung() {
    ControllMenu* menu = ControllMenu::Instance;
    const database* data = database::Instance;
    // A row counts as selected only while no own song is chosen and its index is the menu's
    // lastMusic. The spin, the play picture and the frame all follow this one value, so they
    // cannot disagree.
    const bool s = menu && data && !data->dataConfig.IsSelectMySong && indexSong == menu->lastMusic;
    RotateCD(s);
    if (imgbtnPlay && menu) imgbtnPlay->sprite = menu->GetPlaysp(s);
    ShowOf(imgKhung, s);
}

void thanhSong::RotateCD(bool state) {
    if (CdRotate) CdRotate->SetEnabled(state);
    ControllMenu* menu = ControllMenu::Instance;
    if (menu == nullptr) return;
    // When this row is not the menu's current song, the ring held in LoadMp3 is hidden first, then
    // this row's own ring is set. For the current song the ring is left alone, so a repaint does
    // not disturb a running load.
    if (indexSong != menu->lastMusic) {
        if (menu->LoadMp3) menu->LoadMp3->SetActive(false);
        Show(Loading, state && MenuAudioLoading());
    }
    // Stays last: if LoadMp3 were replaced earlier, the hide above would hit this row's ring and
    // leave the previous row's showing.
    if (state) menu->LoadMp3 = Loading.get();
}

void thanhSong::checkrank() {
    const DataSongBase* progress = Progress();
    // The gift and the rank icon take turns in one place, so the icon waits until the gift is
    // hidden. A missing Gift counts as hidden.
    const bool giftShown = Gift && Gift->activeSelf;
    if (progress == nullptr || !progress->unlock || giftShown) {
        ShowOf(rankimg, false);
        return;
    }
    ShowOf(rankimg, true);
    // RankIcon must return 0 to 6, as its result indexes the seven names without a check.
    if (rankimg) rankimg->sprite = rankIconlst[static_cast<std::size_t>(songrow::RankIcon(progress->rank))];
}

void thanhSong::SelectSong(bool State) {
    // The flag has the opposite sense of State: true clears IsSelectMySong, while false marks the
    // player's own song as the selected one. To remove only the look, use offbtnPlay, which leaves
    // the flag alone.
    if (database* data = database::Instance) data->dataConfig.IsSelectMySong = !State;
    ShowOf(imgKhung, State);
}

void thanhSong::offbtnPlay() {
    RotateCD(false);
    if (imgbtnPlay && ControllMenu::Instance) imgbtnPlay->sprite = ControllMenu::Instance->GetPlaysp(false);
    ShowOf(imgKhung, false);
}

// Changes just the bar picture after a theme change. When the rules give no bar for the stored
// theme, locked rows are left as they are too.
void thanhSong::UploadArtStyle() {
    ControllMenu* menu = ControllMenu::Instance;
    const DataSongBase* progress = Progress();
    if (menu == nullptr || progress == nullptr || !My_im) return;
    const auto bar = songrow::ThemeBar(StoredTheme());
    if (!bar) return;
    My_im->sprite = menu->GetBarsp(progress->unlock ? *bar : songrow::kLockedBar);
}

engine::Vector3 thanhSong::SizeDelta() const {
    const engine::Vector2 size = engine::ui::RectSize(transform());
    return {size.x, size.y, 0.0f};
}

// ---- Buttons ---------------------------------------------------------------------------------

void thanhSong::OpenSong(bool endless) {
    ControllMenu* menu = ControllMenu::Instance;
    database* data = database::Instance;
    const BaseSong* song = Song();
    const DataSongBase* progress = Progress();
    if (menu == nullptr || data == nullptr || song == nullptr || progress == nullptr) return;
    if (data->enableselectmode) {
        // Pressing the song that is already lastSongPlay skips the music change, so its music is
        // not restarted.
        if (indexSong != data->dataConfig.lastSongPlay) {
            StopRowRoutines();
            // A song without a star gets the looping preview, and lastSongPlay is not written
            // here. A song with at least one star becomes the menu music and is recorded as
            // lastSongPlay.
            if (progress->star < 1) {
                menu->previewclick(indexSong, false);
                StartCoroutine(menu->Replaypreview(true, indexSong));
            } else {
                menu->swapMusic(indexSong, false);
                data->dataConfig.lastSongPlay = indexSong;
            }
        }
        SelectSong(true);
        RotateCD(true);
        // The song mode panel takes over when the home screen has one; until it exists the row
        // starts an open song itself (a locked one waits for its own unlock buttons).
        if (menu->OpenSongMode && menu->OpenSongMode(indexSong, endless)) return;
        if (!progress->unlock) return;
    }
    if (endless) {
        StartEndless();
    } else {
        Playgame();
    }
}

void thanhSong::clickPlay() {
    ClickSound();
    database* data = database::Instance;
    // Set before OpenSong, because the mode panel may take over there and return before any start
    // runs. A direct start sets the same speed again.
    if (const BaseSong* song = Song(); song && data) data->BmpScaleSpeed(song->bpm / 100.0f);
    OpenSong(false);
}

void thanhSong::btnPlayMucsic() {
    clickPlay();
    ClickSound();
}

void thanhSong::clickPlayEnlessMode() {
    ClickSound();
    OpenSong(true);
}

void thanhSong::StartEndless() {
    ControllMenu* menu = ControllMenu::Instance;
    database* data = database::Instance;
    const BaseSong* song = Song();
    if (menu == nullptr || data == nullptr || song == nullptr) return;
    // The mode flag stays on the menu between starts, so each start writes it: true here, false in
    // StartNormal.
    menu->_enlessmode = true;
    data->dataConfig.lastSongPlay = indexSong;
    SelectSong(true);
    menu->SetSongplay(indexSong, false, nullptr);
    if (menu->LoadingGame) menu->LoadingGame->SetActive(true);
    Log(Data::start_endless_mode,
        AnalyticParams{{"name song", data->dataConfig.IsSelectMySong ? std::string("local_song") : song->Name_Song}},
        ANALYTIC_MODULE::ALL_EXCLUDE_ATTRIBUTION);
    menu->LogSongStart(kSongList);
    data->ResponseTime = static_cast<int>(engine::Time::time);
    data->Source = kSongList;
    data->LevelCheck(indexSong);
    // An endless run is timed by the song it plays, like every other start.
    data->BmpScaleSpeed(song->bpm / 100.0f);
}

void thanhSong::Playgame() { StartNormal(indexSong, this); }

void thanhSong::clickDiamond() {
    ControllMenu* menu = ControllMenu::Instance;
    database* data = database::Instance;
    const BaseSong* song = Song();
    DataSongBase* progress = Progress();
    if (menu && data && song && progress) {
        // A balance equal to the price is enough: 50 gems buy a song priced 50 and leave 0. With
        // fewer, the message is shown and nothing in the player's data changes.
        if (data->dataConfig.diamond < song->Price) {
            menu->ShowMessage(ControllMenu::kOutOfGems);
        } else {
            data->dataConfig.diamond -= song->Price;
            menu->changeTextDiamond();
            progress->unlock = true;
            progress->GiftState = Data::StateGiftSong::Unlock;
            // The unlock and gift state are written first because checkStar paints from them. The
            // two buttons are set afterwards, since checkStar may leave a button as it was.
            checkStar();
            Show(btnType[songrow::Play], true);
            Show(btnType[songrow::Gem], false);
            PlaySound(&SFXControl::UnlocksongDiamon);
            // When the bought song is the one playing in the menu, the menu's own play button is
            // enabled as well.
            if (indexSong == menu->lastMusic) {
                if (menu->Playsong) menu->Playsong->interactable = true;
                data->dataConfig.lastSongPlay = indexSong;
            }
            Log(Data::item_buy,
                AnalyticParams{{"name", txtNameSong ? txtNameSong->text : song->Name_Song},
                               {"type", std::string("Song")},
                               {"value", "-" + (txtPriceDiamond ? txtPriceDiamond->text : std::to_string(song->Price))},
                               {"get_type", std::string("gem")}},
                ANALYTIC_MODULE::CLOUD);
            Playgame();
            songunlock_checked();
        }
    }
    // Records the press itself, so it is logged for a refused purchase too; the item_buy event
    // above is logged only for a completed one.
    Log(Data::button_click, AnalyticParams{{"name", std::string("Unlock song by Gem")}}, ANALYTIC_MODULE::CLOUD);
}

void thanhSong::clickWatchAds() {
    // The request keeps its own song: the row may show another one, or be gone, by the end.
    const int index = indexSong;
    engine::Weak<thanhSong> self(this);
    Melvaran::Utils::RewardedVideo::Show(
        {Melvaran::Utils::RewardType::Custom, "home", "unlocksong", [index, self] { RewardedUnlock(index, self); },
         [] { RewardFailed(); }},
        [] {
            if (ControllMenu* menu = ControllMenu::Instance) menu->ShowMessage(ControllMenu::kInternetError);
        });
    // Logs the request, not its result; a granted reward is logged as item_buy in RewardedUnlock.
    Log(Data::button_click, AnalyticParams{{"name", std::string("Unlock song by ads")}}, ANALYTIC_MODULE::CLOUD);
}

// Passes the index that the row holds at the time of this call, whereas the callback in
// clickWatchAds passes the one kept from the press.
void thanhSong::HandleSongComplete() { RewardedUnlock(indexSong, engine::Weak<thanhSong>(this)); }
void thanhSong::HandleSongFail() { RewardFailed(); }

void thanhSong::RewardedUnlock(int index, engine::Weak<thanhSong> row) {
    ControllMenu* menu = ControllMenu::Instance;
    database* data = database::Instance;
    const BaseSong* song = CatalogSong(index);
    DataSongBase* progress = CatalogProgress(index);
    // The music and the time scale are restored before the lookup is checked, so a song that
    // cannot be found does not leave the menu silent or stopped.
    if (menu && menu->audioBG) menu->audioBG->UnPause();
    engine::Time::timeScale = 1.0f;
    if (data == nullptr || song == nullptr || progress == nullptr) {
        engine::Debug::LogError("thanhSong: a rewarded unlock for song " + std::to_string(index) + ", which is not in the catalog");
        return;
    }
    progress->unlock = true;
    progress->GiftState = Data::StateGiftSong::Unlock;
    // If the request was made for song 12 and the row now shows 30, song 12 is unlocked and
    // started, but shown becomes null and the row keeps the look of song 30.
    thanhSong* shown = row.get();
    if (shown && shown->indexSong != index) shown = nullptr;  // recycled: its look is another song's now
    if (shown) {
        shown->checkStar();
        Show(shown->btnType[songrow::Play], true);
        Show(shown->btnType[songrow::Ads], false);
    }
    // Compares the requested index, not the row's, so the menu's play button is enabled even when
    // the row is gone.
    if (menu && index == menu->lastMusic) {
        if (menu->Playsong) menu->Playsong->interactable = true;
        data->dataConfig.lastSongPlay = index;
    }
    StartNormal(index, shown);
    PlaySound(&SFXControl::UnlockSongads);
    Log(Data::item_buy,
        AnalyticParams{{"name", song->Name_Song},
                       {"type", std::string("Song")},
                       {"value", std::string("0")},
                       {"get_type", std::string("rw")}},
        ANALYTIC_MODULE::CLOUD);
    CountUnlockedSong();
}

// Needs no row, because a failed advertisement changes no progress: it resumes the menu music and
// shows the message.
void thanhSong::RewardFailed() {
    ControllMenu* menu = ControllMenu::Instance;
    if (menu == nullptr) return;
    if (menu->audioBG) menu->audioBG->UnPause();
    menu->ShowMessage(ControllMenu::kWatchAdsFailed);
}

void thanhSong::songunlock_checked() { CountUnlockedSong(); }

void thanhSong::CountUnlockedSong() { unlockedsongs::CountUnlockedSong(); }

void thanhSong::previewSong() {
    ClickSound();
    // Comes before StartCoroutine below; the other way round it would end the loop just started by
    // this row.
    StopRowRoutines();
    ControllMenu* menu = ControllMenu::Instance;
    if (menu == nullptr) return;
    if (imgbtnPlay) imgbtnPlay->sprite = menu->GetPlaysp(true);
    menu->previewclick(indexSong, false);
    // Here the loop depends on the lock, not on the stars as in OpenSong: an unlocked song is
    // previewed without Replaypreview.
    if (const DataSongBase* progress = Progress(); progress && !progress->unlock)
        StartCoroutine(menu->Replaypreview(true, indexSong));
    RotateCD(true);
    // Shows the frame directly instead of through SelectSong, so a preview does not change
    // IsSelectMySong.
    ShowOf(imgKhung, true);
}

void thanhSong::clickLike() {
    DataSongBase* progress = Progress();
    database* data = database::Instance;
    ControllMenu* menu = ControllMenu::Instance;
    if (progress == nullptr || data == nullptr) return;
    progress->like = !progress->like;
    if (imgLike && menu) {
        imgLike->sprite = menu->Getlikesp(progress->like);
        imgLike->color = songrow::LikeTint(progress->like);
    }
    // The like flag and listFavorite hold the same fact twice, so each press updates both.
    if (progress->like) {
        songlist::AddFavourite(data->listFavorite, indexSong, false);
    } else {
        songlist::RemoveFavourite(data->listFavorite, indexSong, false);
    }
}

void thanhSong::OpenGift() {
    ControllMenu* menu = ControllMenu::Instance;
    const DataSongBase* progress = Progress();
    // Presses on a gift in any other state do nothing, so an opened gift cannot be opened again
    // from here.
    if (menu == nullptr || progress == nullptr || progress->GiftState != Data::StateGiftSong::OpenGift) return;
    const int index = indexSong;
    engine::Weak<thanhSong> self(this);
    // The callback may run when the row is gone or shows another song. The weak handle and the
    // index test keep OpenedGift, which works on the current indexSong, from marking the wrong
    // song.
    menu->SelectThanhSong(this, index, [self, index] {
        if (self && self->indexSong == index) self->OpenedGift();
    });
    menu->ShowGiftPanel();
}

void thanhSong::OpenedGift() {
    // This state falls under the default case of checkStar, so the gift stays hidden on later
    // repaints.
    if (DataSongBase* progress = Progress()) progress->GiftState = Data::StateGiftSong::OpenedGift;
    // The gift goes first: the rank icon takes its place at once.
    Show(Gift, false);
    checkrank();
}
