/*
 * Shows one of the player's own songs as a list row and starts it in normal or endless mode. The
 * row keeps only an index and looks its record up in the database on each use, so edits to stars
 * or likes appear at the next refresh. Both ways of playing write the mode and the selection
 * first, then refresh the catalog rows, and finally go through OpenLoading.
 */
#include "menus/SongItem.h"

#include "data/database.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/ControllMenu.h"
#include "menus/LoopScrollVertical.h"
#include "menus/SongListRules.h"
#include "menus/SongRowLook.h"
#include "menus/thanhSong.h"
#include "services/AdHelper.h"
#include "services/AnalyticService.h"

namespace {

constexpr const char* kSongList = "Songlist";

// An empty result means no theme was ever stored, which callers can tell apart from a stored theme
// 0.
std::optional<int> StoredTheme() {
    if (!engine::PlayerPrefs::HasKey(Data::themeDefaultName)) return std::nullopt;
    return engine::PlayerPrefs::GetInt(Data::themeDefaultName, 0);
}

// Without an AdHelper instance endless mode counts as off.
bool EndlessEnabled() { return Melvaran::Utils::AdHelper::instance && Melvaran::Utils::AdHelper::instance->enlessmodeconfig; }

}  // namespace

// Null when the database is absent or id lies outside the list. The pointer refers into the vector
// itself, so use it at once and do not keep it over a change to the list.
BaseMySong* SongItem::Record() const {
    database* data = database::Instance;
    if (data == nullptr) return nullptr;
    auto& own = data->MyDataCustom.dataMySong;
    if (id < 0 || static_cast<std::size_t>(id) >= own.size()) return nullptr;
    return &own[static_cast<std::size_t>(id)];
}

// Binds the row to a song and fills it in. The index is stored even when no record exists; Record
// then keeps returning null, so the play and like buttons do nothing. The tempo label is drawn
// anew on each call, so the same song may show a different number next time.
void SongItem::SetUp(int songId) {
    id = songId;
    ControllMenu* menu = ControllMenu::Instance;
    const BaseMySong* record = Record();
    if (record == nullptr) {
        engine::Debug::LogWarning("SongItem: own song " + std::to_string(songId) + " does not exist");
        return;
    }
    if (Cd && menu) Cd->sprite = menu->GetCD(id);
    if (SongNametxt) SongNametxt->text = record->Name_Song;
    // The label is a decoration: the stored tempo is not what it shows.
    if (bpmtxt) bpmtxt->text = std::to_string(engine::Random::Range(90, 120)) + " BPM";
    ShowStars(record->MyStar);
    const database* data = database::Instance;
    // lastSongPlay is only an index, and IsSelectMySong says whether it means an own song. With
    // lastSongPlay 2 and the flag off, own row 2 is not highlighted.
    if (data && data->dataConfig.IsSelectMySong && data->dataConfig.lastSongPlay == id) {
        ShowSelection(true);
        // Gives the menu the loading indicator of the selected row.
        if (menu) menu->LoadMp3 = Loading.get();
    }
    if (imgLike && menu) {
        imgLike->sprite = menu->Getlikesp(record->IsLike);
        imgLike->color = songrow::LikeTint(record->IsLike);
    }
    UploadArtStyle();
    ShowEndless(record->MyStar);
}

// Lights the first images and dims the rest: with 2 stars and three images, 0 and 1 are lit and 2
// is not. Unset slots are skipped.
void SongItem::ShowStars(int stars) {
    ControllMenu* menu = ControllMenu::Instance;
    if (menu == nullptr) return;
    for (int i = 0; i < static_cast<int>(Stars.size()); ++i)
        if (Stars[static_cast<std::size_t>(i)]) Stars[static_cast<std::size_t>(i)]->sprite = menu->GetStarsp(i < stars);
}

void SongItem::ShowSelection(bool s) {
    if (SelectIcon) SelectIcon->SetActive(s);
    if (CdRotate) CdRotate->SetEnabled(s);
    if (playicon && ControllMenu::Instance) playicon->sprite = ControllMenu::Instance->GetPlaysp(s);
}

// The two buttons are switched as opposites, so a row never offers both: slot 1 shows when endless
// is open, slot 0 when it is not.
void SongItem::ShowEndless(int stars) {
    const bool open = songrow::EndlessOpen(stars, EndlessEnabled());
    if (btntype[1]) btntype[1]->SetActive(open);
    if (btntype[0]) btntype[0]->SetActive(!open);
}

void SongItem::UploadArtStyle() {
    ControllMenu* menu = ControllMenu::Instance;
    if (menu == nullptr || !My_Im) return;
    // A theme without a bar of its own leaves the current sprite in place.
    if (const auto bar = songrow::ThemeBar(StoredTheme())) My_Im->sprite = menu->GetBarsp(*bar);
}

// Refreshes what can change after SetUp and leaves name, disc and tempo label alone. The selection
// is passed on when false too, so a row that lost it drops its highlight. The bar is restyled
// before the record lookup and so does not depend on it.
void SongItem::UpdateStateSong() {
    UploadArtStyle();
    const BaseMySong* record = Record();
    if (record == nullptr) return;
    ShowStars(record->MyStar);
    const database* data = database::Instance;
    ShowSelection(data && data->dataConfig.IsSelectMySong && data->dataConfig.lastSongPlay == id);
    if (imgLike && ControllMenu::Instance) {
        imgLike->sprite = ControllMenu::Instance->Getlikesp(record->IsLike);
        imgLike->color = songrow::LikeTint(record->IsLike);
    }
    ShowEndless(record->MyStar);
}

// Writes the shared flag as well as the icon, unlike ShowSelection, which only draws. It does not
// set lastSongPlay; the caller has to.
void SongItem::SelectSong(bool state) {
    if (database* data = database::Instance) data->dataConfig.IsSelectMySong = state;
    if (SelectIcon) SelectIcon->SetActive(state);
}

// Resets the row's look only; the saved selection stays as it was.
void SongItem::offbtnPlay() {
    if (CdRotate) CdRotate->SetEnabled(false);
    if (playicon && ControllMenu::Instance) playicon->sprite = ControllMenu::Instance->GetPlaysp(false);
    if (Loading) Loading->SetActive(false);
    if (SelectIcon) SelectIcon->SetActive(false);
}

void SongItem::RefreshCatalogRows() {
    ControllMenu* menu = ControllMenu::Instance;
    if (menu == nullptr || !menu->LoopScroll) return;
    for (const auto& row : menu->LoopScroll->LstSong) {
        if (!row) continue;
        row->checkKhung();
        // Stopping comes after checkKhung, so coroutines that call may start on the row are ended
        // too.
        row->StopAllCoroutines();
    }
}

// Hands the song to the menu, shows the loading screen and reports the start. Callers must have
// set _enlessmode, IsSelectMySong and lastSongPlay before this, as nothing here does.
void SongItem::OpenLoading() {
    ControllMenu* menu = ControllMenu::Instance;
    database* data = database::Instance;
    if (menu == nullptr || data == nullptr) return;
    menu->SetSongplay(id, false, nullptr);
    if (menu->LoadingGame) menu->LoadingGame->SetActive(true);
    // The reported level counts from 1, so id 0 is sent as "1a".
    const std::string level = std::to_string(id + 1) + "a";
    if (AnalyticService* analytics = AnalyticService::Instance()) {
        analytics->LogEvent(Data::song_click,
                            AnalyticParams{{"song_id", std::string("local_song")},
                                           {"level", level},
                                           {"unlock", std::string("Default")},
                                           {"item_source", std::string(kSongList)}},
                            ANALYTIC_MODULE::CLOUD);
        analytics->LogEvent(Data::song_start,
                            AnalyticParams{{"song_id", std::string("local_song")},
                                           {"level", level},
                                           {"item_source", std::string(kSongList)},
                                           {"unlock", std::string("Default")}},
                            ANALYTIC_MODULE::CLOUD);
    }
    // The cast drops the fraction: 12.9 is kept as 12.
    data->ResponseTime = static_cast<int>(engine::Time::time);
    data->Source = kSongList;
    // Own songs play at their own speed: the data store keeps 1 while one is selected.
    data->BmpScaleSpeed(1.0f);
}

// The record is checked before anything is written, so a row whose song is gone leaves the saved
// selection untouched. Resetting _enlessmode keeps an earlier endless run from carrying over.
void SongItem::PlaySong() {
    ControllMenu* menu = ControllMenu::Instance;
    database* data = database::Instance;
    if (menu == nullptr || data == nullptr || Record() == nullptr) return;
    menu->_enlessmode = false;
    data->dataConfig.IsSelectMySong = true;
    data->dataConfig.lastSongPlay = id;
    SelectSong(true);
    RefreshCatalogRows();
    OpenLoading();
}

void SongItem::PlayWithEnless() {
    ControllMenu* menu = ControllMenu::Instance;
    database* data = database::Instance;
    if (menu == nullptr || data == nullptr || Record() == nullptr) return;
    menu->_enlessmode = true;
    // The catalog rows follow the choice once it is written.
    data->dataConfig.IsSelectMySong = true;
    data->dataConfig.lastSongPlay = id;
    RefreshCatalogRows();
    if (AnalyticService* analytics = AnalyticService::Instance())
        analytics->LogEvent(Data::start_endless_mode, AnalyticParams{{"name song", std::string("local_song")}},
                            ANALYTIC_MODULE::ALL_EXCLUDE_ATTRIBUTION);
    // The flag is already set by now; this call is here for the row's own icon.
    SelectSong(true);
    OpenLoading();
}

// Flips the like in the record, then brings the icon and the favourites list into line with it.
void SongItem::clickLike() {
    BaseMySong* record = Record();
    database* data = database::Instance;
    if (record == nullptr || data == nullptr) return;
    record->IsLike = !record->IsLike;
    if (imgLike && ControllMenu::Instance) {
        imgLike->sprite = ControllMenu::Instance->Getlikesp(record->IsLike);
        imgLike->color = songrow::LikeTint(record->IsLike);
    }
    if (record->IsLike) {
        songlist::AddFavourite(data->listFavorite, id, true);
    } else {
        // Uses the same id and flag as the add above, so it takes out the entry an earlier like
        // put in.
        songlist::RemoveFavourite(data->listFavorite, id, true);
    }
}
